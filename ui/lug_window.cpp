/*
 * Builds the lifting-lug calculator window by hand: three frames, rows of caption, field and unit
 * placed through twRect, two coloured result boxes, three buttons and two notes. Rows with input
 * fields go through addFieldRow; the list field and the result boxes get their caption and unit
 * from addRow and are added on their own. The object names and rectangles match the control table
 * in lug_layout.
 */
#include "ui/lug_window.h"

#include <QLineEdit>

#include "core/lug.h"
#include "ui/controls.h"

namespace varnock::ui {

namespace {

constexpr double kCaptionPt = 15;
constexpr double kLabelPt = 14.25;
constexpr double kFieldPt = 12;
constexpr int kFieldWidth = 1455;
constexpr int kRowHeight = 375;

} // namespace

// With the left column's x values 240 and 2520, the caption is 2520 - 240 + 120 = 2400 wide, so it
// reaches 120 under its field.
void LugWindow::addRow(QWidget* frame, const Row& row)
{
    // The caption may reach a few pixels under its field; the field is drawn
    // over it, and the full-width colon's right half is blank.
    addCaption(frame, row.label, row.object,
               twRect(row.labelX, row.y, row.fieldX - row.labelX + 120, kRowHeight), kLabelPt);
    // The unit is optional: the verdict row passes nullptr, so its unitX of 0 is never used.
    if (row.unit)
        addUnit(frame, row.unit, row.object, twRect(row.unitX, row.y, 1035, kRowHeight), kLabelPt);
}

void LugWindow::addFieldRow(QWidget* frame, const Row& row)
{
    addRow(frame, row);
    addField(frame, row.object, twRect(row.fieldX, row.y, kFieldWidth, kRowHeight), kFieldPt);
}

LugWindow::LugWindow()
    : CalculatorWindow(lug_check(), "Form1", 10035, 8865, QStringLiteral(":/icon_lug.svg"))
{
    QWidget* material = makeFrame(client(), "Frame1_1", QStringLiteral("材料参数:"),
                                  twRect(240, 120, 9615, 1935), kCaptionPt, true);
    QWidget* size = makeFrame(client(), "Frame1_0", QStringLiteral("尺寸参数:"),
                              twRect(240, 2280, 9615, 2535), kCaptionPt, true);
    QWidget* result = makeFrame(client(), "Frame1_2", QStringLiteral("计算结果："),
                                twRect(240, 5040, 9615, 1815), kCaptionPt, true);

    // Combo1 takes a list field rather than a text field, so only its caption comes from addRow.
    addRow(material, {"Label2_9", "Combo1", nullptr, 240, 2520, 4080, 600});
    addListField(material, "Combo1", twRect(2520, 600, kFieldWidth, kRowHeight), kFieldPt);
    const Row materialRows[] = {
        {"Label2_11", "Text2", "Label2_10", 5280, 6960, 8520, 600},
        {"Label2_13", "Text3", "Label2_12", 240, 2520, 4080, 1320},
    };
    for (const Row& row : materialRows)
        addFieldRow(material, row);
    const Row sizeRows[] = {
        {"Label2_0", "Text6", "Label2_1", 240, 2520, 4080, 600},
        {"Label2_2", "Text7", "Label2_3", 5280, 6960, 8520, 600},
        {"Label2_4", "Text4", "Label2_5", 240, 2520, 4080, 1200},
        {"Label2_7", "Text5", "Label2_8", 5280, 6960, 8520, 1200},
        {"Label2_14", "Text8", "Label2_15", 240, 2520, 4080, 1800},
        {"Label2_16", "Text11", "Label2_17", 5280, 6960, 8520, 1800},
    };
    for (const Row& row : sizeRows)
        addFieldRow(size, row);

    // Result rows use addRow alone; their values go in the result boxes made below, Text9 in blue
    // and the wider Text10 in red.
    addRow(result, {"Label2_27", "Text9", "Label2_26", 240, 2520, 4080, 600});
    addRow(result, {"Label2_6", "Text10", nullptr, 240, 2520, 0, 1200});
    QLineEdit* allowable =
        addResultBox(result, "Text9", twRect(2520, 600, 1455, kRowHeight), kFieldPt);
    setTextColour(allowable, QColor(0, 0, 255));
    QLineEdit* verdict =
        addResultBox(result, "Text10", twRect(2520, 1200, 2655, kRowHeight), kFieldPt);
    setTextColour(verdict, QColor(255, 0, 0));

    addButton(Role::Calculate, "Command1", QStringLiteral("计 算"), twRect(1800, 7080, 1335, 495),
              14.25);
    addButton(Role::Print, "Command2", QStringLiteral("打 印"), twRect(4680, 7080, 1335, 495),
              kFieldPt);
    addButton(Role::Return, "Command3", QStringLiteral("返 回"), twRect(7440, 7080, 1335, 495),
              kFieldPt);

    makeLabel(client(), "Label3",
              QStringLiteral("说明：①.以上计算仅仅为吊耳强度计算，不包括焊缝强度计算；        "),
              twRect(240, 7800, 9600, 330), kFieldPt);
    makeLabel(client(), "Label4", QStringLiteral("②.若无重镑板则将重镑板直径和厚度输入“0”即可。"),
              twRect(960, 8280, 8880, 330), kFieldPt);
}

} // namespace varnock::ui
