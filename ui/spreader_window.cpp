/*
 * Builds the Form2 calculator window by hand on CalculatorWindow, which is given spreader_check(),
 * the client size in twips and the icon. The constructor adds three red-outlined frames: material,
 * sizes and result. It also adds a picture, a blue boxed usage note, and the calculate, print and
 * return buttons. Each control comes from a controls.h helper with a twRect in twips and an object
 * name. A caption and a unit name the field they belong to. The geometry repeats spreader_layout's
 * table entry by entry, so a change to one needs the same change in the other.
 */
#include "ui/spreader_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "core/spreader.h"
#include "ui/controls.h"

namespace varnock::ui {

namespace {

// The point size given to every text control of this window.
constexpr double kPt = 12;
constexpr int kRowHeight = 360;
constexpr int kFieldWidth = 1335;
// Narrower in the material frame, so that the hint fits beside the factor.
constexpr int kMaterialFieldWidth = 1095;
constexpr int kLabelX = 240;
constexpr int kFieldX = 2640;
constexpr int kUnitX = 4200;

// The rows of the size frame, top to bottom: caption label and field.
constexpr std::pair<const char*, const char*> kSizeRows[] = {
    {"Label4", "Text3"}, {"Label5", "Text4"},  {"Label6", "Text5"},   {"Label8", "Text7"},
    {"Label9", "Text8"}, {"Label10", "Text9"}, {"Label11", "Text10"}, {"Label14", "Text11"},
};

// The heading and five numbered usage lines. They are joined with newlines into Label13 so that
// each one starts a line of its own.
const char* const kNoteLines[] = {
    "使用说明：",
    "1.若上下吊耳在同一个位置则输入相同尺寸L=L2即可；",
    "2.若下吊耳在上吊耳内侧，则输入的参数L<L2即可；",
    "3.一般情况取L1=L2；",
    "4.若上吊耳为垂直状态，将参数h2输入为0即可；",
    "5.吊梁吊耳强度校核请返回后进入主界面选择“吊耳强度”一栏。",
};

} // namespace

SpreaderWindow::SpreaderWindow()
    : CalculatorWindow(spreader_check(), "Form2", 11805, 10260,
                       QStringLiteral(":/icon_spreader.svg"))
{
    QWidget* material = makeFrame(client(), "Frame1", QStringLiteral("材料参数"),
                                  twRect(120, 360, 4815, 1695), kPt, true);
    addCaption(material, "Label1", "Combo1", twRect(kLabelX, 480, kFieldX - kLabelX, kRowHeight),
               kPt);
    addListField(material, "Combo1", twRect(kFieldX, 480, kMaterialFieldWidth, kRowHeight), kPt);
    addCaption(material, "Label2", "Text2", twRect(kLabelX, 1080, kFieldX - kLabelX, kRowHeight),
               kPt);
    addField(material, "Text2", twRect(kFieldX, 1080, kMaterialFieldWidth, kRowHeight), kPt);
    // The unit is placed at 3840 because the material field is only 1095 wide: 2640 + 1095 = 3735.
    addUnit(material, "Label3", "Text2", twRect(3840, 1080, 900, kRowHeight), kPt);

    QWidget* size = makeFrame(client(), "Frame2", QStringLiteral("尺寸参数"),
                              twRect(120, 2400, 4935, 5175), kPt, true);
    // y starts at 420 and steps by 600 for each of the eight rows (420, 1020, …, 4620), so the
    // last row ends at 4980, inside the frame's height of 5175.
    int y = 420;
    int index = 0;
    for (const auto& [label, field] : kSizeRows) {
        addCaption(size, label, field, twRect(kLabelX, y, kFieldX - kLabelX, kRowHeight), kPt);
        addField(size, field, twRect(kFieldX, y, kFieldWidth, kRowHeight), kPt);
        // The unit names Label12_0 to Label12_7 follow the row index. unitName keeps the bytes
        // alive while addUnit reads constData().
        const QByteArray unitName = "Label12_" + QByteArray::number(index++);
        addUnit(size, unitName.constData(), field, twRect(kUnitX, y, 600, kRowHeight), kPt);
        y += 600;
    }

    makePicture(client(), "Image1", QStringLiteral(":/spreader_beam.svg"),
                twRect(5160, 120, 6525, 4770));

    // The heading and each note start a line of their own; blue text in a
    // plain dark border.
    QStringList note;
    for (const char* line : kNoteLines)
        note << QString::fromUtf8(line);
    QLabel* usage = makeLabel(client(), "Label13", QString(), twRect(5280, 5040, 6255, 2775), kPt);
    // The colour (0, 0, 255) gives the blue note text; the box frame, top-left alignment and a
    // 4-pixel margin follow below.
    setSpacedText(usage, note.join(QLatin1Char('\n')), QColor(0, 0, 255));
    usage->setFrameShape(QFrame::Box);
    usage->setLineWidth(1);
    usage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    usage->setMargin(4);

    QWidget* result = makeFrame(client(), "Frame3", QStringLiteral("强度校核结果"),
                                twRect(120, 8040, 11295, 1335), kPt, true);
    // The box that the calculation's verdict is written into.
    addResultBox(result, "Text1", twRect(240, 480, 10815, 495), kPt);

    addButton(Role::Calculate, "Command1", QStringLiteral("计 算"), twRect(1320, 9600, 1335, 495),
              kPt);
    addButton(Role::Print, "Command2", QStringLiteral("打 印"), twRect(5160, 9600, 1335, 495), kPt);
    addButton(Role::Return, "Command3", QStringLiteral("返 回"), twRect(9000, 9600, 1335, 495),
              kPt);
}

} // namespace varnock::ui
