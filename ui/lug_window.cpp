#include "ui/lug_window.h"

#include <QLineEdit>

#include "core/lug.h"
#include "ui/controls.h"

namespace varnock::ui {

namespace {

// One labelled row of a two-column frame: caption, field, unit (twips).
struct Row {
    const char* label;
    const char* labelText;
    const char* field;
    const char* defaultText;
    const char* unit;
    const char* unitText;
    int labelX, fieldX, unitX, y;
};

constexpr double kCaptionPt = 15;
constexpr double kLabelPt = 14.25;
constexpr double kFieldPt = 12;
constexpr int kFieldWidth = 1455;
constexpr int kRowHeight = 375;

void addRow(QWidget* frame, const Row& row)
{
    // The caption may reach a few pixels under its field; the field is drawn
    // over it, and the full-width colon's right half is blank.
    makeLabel(frame, row.label, QString::fromUtf8(row.labelText),
              twRect(row.labelX, row.y, row.fieldX - row.labelX + 120, kRowHeight), kLabelPt);
    if (row.unit)
        makeLabel(frame, row.unit, QString::fromUtf8(row.unitText),
                  twRect(row.unitX, row.y, 1035, kRowHeight), kLabelPt);
    if (row.field)
        makeEdit(frame, row.field, QString::fromUtf8(row.defaultText),
                 twRect(row.fieldX, row.y, kFieldWidth, kRowHeight), kFieldPt);
}

} // namespace

LugWindow::LugWindow()
    : CalculatorWindow("Form1", QStringLiteral("吊耳强度计算"), 10035, 8865,
                       QStringLiteral(":/icon_lug.svg"))
{
    QWidget* material = makeFrame(this, "Frame1_1", QStringLiteral("材料参数:"),
                                  twRect(240, 120, 9615, 1935), kCaptionPt, true);
    QWidget* size = makeFrame(this, "Frame1_0", QStringLiteral("尺寸参数:"),
                              twRect(240, 2280, 9615, 2535), kCaptionPt, true);
    QWidget* result = makeFrame(this, "Frame1_2", QStringLiteral("计算结果："),
                                twRect(240, 5040, 9615, 1815), kCaptionPt, true);

    addRow(material,
           {"Label2_9", "材      质：", nullptr, nullptr, nullptr, nullptr, 240, 2520, 4080, 600});
    makeCombo(material, "Combo1", {QStringLiteral("Q235"), QStringLiteral("Q345")},
              QStringLiteral("Q235"), twRect(2520, 600, kFieldWidth, kRowHeight), kFieldPt);
    const Row rows[] = {
        {"Label2_11", "安全系数：", "Text2", "2.5", "Label2_10", "2.5～3", 5280, 6960, 8520, 600},
        {"Label2_13", "不均匀受力系数：", "Text3", "1.5", "Label2_12", "1.5～2", 240, 2520, 4080,
         1320},
    };
    for (const Row& row : rows)
        addRow(material, row);

    const Row sizeRows[] = {
        {"Label2_0", "吊耳主板半径：", "Text6", "", "Label2_1", "mm", 240, 2520, 4080, 600},
        {"Label2_2", "主板厚度：", "Text7", "", "Label2_3", "mm", 5280, 6960, 8520, 600},
        {"Label2_4", "重镑板直径：", "Text4", "0", "Label2_5", "mm", 240, 2520, 4080, 1200},
        {"Label2_7", "重镑板厚度：", "Text5", "0", "Label2_8", "mm", 5280, 6960, 8520, 1200},
        {"Label2_14", "吊耳孔直径：", "Text8", "", "Label2_15", "mm", 240, 2520, 4080, 1800},
        {"Label2_16", "实际吊重：", "Text11", "", "Label2_17", "T", 5280, 6960, 8520, 1800},
    };
    for (const Row& row : sizeRows)
        addRow(size, row);

    addRow(result, {"Label2_27", "吊耳允许吊重：", nullptr, nullptr, "Label2_26", "T", 240, 2520,
                    4080, 600});
    addRow(result,
           {"Label2_6", "强度校核结果：", nullptr, nullptr, nullptr, nullptr, 240, 2520, 0, 1200});
    QLineEdit* allowable =
        makeResultBox(result, "Text9", twRect(2520, 600, 1455, kRowHeight), kFieldPt);
    setTextColour(allowable, QColor(0, 0, 255));
    QLineEdit* verdict =
        makeResultBox(result, "Text10", twRect(2520, 1200, 2655, kRowHeight), kFieldPt);
    setTextColour(verdict, QColor(255, 0, 0));

    addButton(Role::Calculate, "Command1", QStringLiteral("计 算"), twRect(1800, 7080, 1335, 495),
              14.25);
    addButton(Role::Print, "Command2", QStringLiteral("打 印"), twRect(4680, 7080, 1335, 495),
              kFieldPt);
    addButton(Role::Return, "Command3", QStringLiteral("返 回"), twRect(7440, 7080, 1335, 495),
              kFieldPt);

    makeLabel(this, "Label3",
              QStringLiteral("说明：①.以上计算仅仅为吊耳强度计算，不包括焊缝强度计算；        "),
              twRect(240, 7800, 9600, 330), kFieldPt);
    makeLabel(this, "Label4", QStringLiteral("②.若无重镑板则将重镑板直径和厚度输入“0”即可。"),
              twRect(960, 8280, 8880, 330), kFieldPt);
}

CheckResult LugWindow::runCheck()
{
    LugInput in;
    in.grade = fieldText("Combo1");
    in.safety = fieldText("Text2");
    in.uneven = fieldText("Text3");
    in.cheek_d = fieldText("Text4");
    in.cheek_t = fieldText("Text5");
    in.radius = fieldText("Text6");
    in.thickness = fieldText("Text7");
    in.hole = fieldText("Text8");
    in.load = fieldText("Text11");
    return check_lug_strength(in);
}

} // namespace varnock::ui
