#include "ui/weld_window.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "ui/controls.h"

namespace varnock::ui {

namespace {

constexpr double kPt = 12;
constexpr int kRowHeight = 360;
constexpr int kFieldWidth = 1095;

// The two columns of the material and size frames (twips inside the frame).
constexpr int kLeftLabelX = 240, kLeftFieldX = 1560, kLeftUnitX = 2760;
constexpr int kRightLabelX = 3240, kRightFieldX = 5760, kRightUnitX = 6960;

void addRow(QWidget* frame, const char* label, const char* caption, const char* field,
            const char* defaultText, const char* unit, const char* unitText, int labelX, int fieldX,
            int unitX, int y)
{
    makeLabel(frame, label, QString::fromUtf8(caption),
              twRect(labelX, y, fieldX - labelX, kRowHeight), kPt);
    makeEdit(frame, field, QString::fromUtf8(defaultText),
             twRect(fieldX, y, kFieldWidth, kRowHeight), kPt);
    makeLabel(frame, unit, QString::fromUtf8(unitText), twRect(unitX, y, 600, kRowHeight), kPt);
}

} // namespace

WeldWindow::WeldWindow()
    : CalculatorWindow("Form3", QStringLiteral("吊耳焊缝强度计算"), 8370, 10500,
                       QStringLiteral(":/icon_weld.svg"))
{
    // Created first so that Frame3, drawn later, lies over it.
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line18"));
    line->setGeometry(QRect(QPoint(tw(360), tw(5020)), QPoint(tw(2640), tw(5020))));
    line->setAutoFillBackground(true);
    QPalette linePalette = line->palette();
    linePalette.setColor(QPalette::Window, Qt::black);
    line->setPalette(linePalette);

    QWidget* material = makeFrame(this, "Frame1", QStringLiteral("材料参数"),
                                  twRect(360, 240, 7695, 1215), kPt, true);
    addRow(material, "Label1_1", "吊耳吊重P：", "Text2", "", "Label1_2", "T", kLeftLabelX,
           kLeftFieldX, kLeftUnitX, 480);
    addRow(material, "Label1_0", "母材的抗拉强度σb：", "Text1", "375", "Label1_3", "Mpa",
           kRightLabelX, kRightFieldX, kRightUnitX, 480);

    QWidget* size = makeFrame(this, "Frame2", QStringLiteral("尺寸参数"),
                              twRect(360, 1680, 7695, 1095), kPt, true);
    addRow(size, "Label4", "焊缝长度L：", "Text3", "", "Label2_0", "mm", kLeftLabelX, kLeftFieldX,
           kLeftUnitX, 420);
    addRow(size, "Label8", "吊耳中心距侧板距离b：", "Text7", "", "Label9", "mm", kRightLabelX,
           kRightFieldX, kRightUnitX, 420);

    QWidget* position = makeFrame(this, "Frame3", QStringLiteral("安装位置"),
                                  twRect(360, 3000, 2295, 2055), kPt, true);
    makeOption(position, "Option1", QStringLiteral("装于面板之上"), twRect(240, 480, 1935, 360),
               kPt, true);
    makeOption(position, "Option2", QStringLiteral("贴焊于侧板"), twRect(240, 960, 1935, 360), kPt,
               false);
    makeOption(position, "Option3", QStringLiteral("竖焊于侧板"), twRect(240, 1440, 1935, 360), kPt,
               false);

    QWidget* groove = makeFrame(this, "Frame4", QStringLiteral("坡口形式"),
                                twRect(2880, 3000, 5175, 2055), kPt, true);
    makeOption(groove, "Option4", QStringLiteral("CJP"), twRect(240, 600, 1275, 360), kPt, true);
    makeOption(groove, "Option5", QStringLiteral("不开坡口"), twRect(240, 1200, 1275, 360), kPt,
               false);
    addRow(groove, "Label3", "吊耳主板厚度d：", "Text4", "", "Label6", "mm", 1560, 3480, 4680, 600);
    addRow(groove, "Label5", "焊角尺寸K：", "Text5", "", "Label7", "mm", 1560, 3480, 4680, 1200);
    // Set against their fields, clear of the option captions on the left.
    for (const char* name : {"Label3", "Label5"})
        findChild<QLabel*>(QString::fromLatin1(name))
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    makePicture(this, "Image1", QStringLiteral(":/weld_on_plate.svg"),
                twRect(600, 5280, 7020, 2895));
    makePicture(this, "Image2", QStringLiteral(":/weld_lapped.svg"), twRect(600, 5280, 7020, 2895));
    makePicture(this, "Image3", QStringLiteral(":/weld_upright.svg"),
                twRect(600, 5280, 7020, 2895));

    QWidget* result = makeFrame(this, "Frame5", QStringLiteral("强度校核结果"),
                                twRect(360, 8520, 7695, 1095), kPt, true);
    QLineEdit* verdict = makeResultBox(result, "Text6", twRect(240, 480, 6855, 360), kPt);
    setTextColour(verdict, QColor(0, 0, 255));

    addButton(Role::Calculate, "Command1", QStringLiteral("计算"), twRect(960, 9840, 1215, 495),
              kPt);
    addButton(Role::Print, "Command2", QStringLiteral("打印"), twRect(3600, 9840, 1215, 495), kPt);
    addButton(Role::Return, "Command3", QStringLiteral("返回"), twRect(6360, 9840, 1215, 495), kPt);

    // The layout follows the selection, whether a click or code made it.
    const struct {
        const char* name;
        WeldPosition position;
    } positions[] = {{"Option1", WeldPosition::OnPlate},
                     {"Option2", WeldPosition::Lapped},
                     {"Option3", WeldPosition::Upright}};
    for (const auto& p : positions) {
        auto* option = findChild<QRadioButton*>(QString::fromLatin1(p.name));
        const WeldPosition chosen = p.position;
        connect(option, &QRadioButton::toggled, this, [this, chosen](bool checked) {
            if (checked)
                applyPosition(chosen);
        });
    }
    connect(findChild<QRadioButton*>(QStringLiteral("Option4")), &QRadioButton::toggled, this,
            [this](bool checked) {
                if (checked)
                    applyForm(WeldForm::Cjp);
            });
    connect(findChild<QRadioButton*>(QStringLiteral("Option5")), &QRadioButton::toggled, this,
            [this](bool checked) {
                if (checked)
                    applyForm(WeldForm::Fillet);
            });

    // Load: on a plate, CJP, the first diagram.
    const bool cjp = findChild<QRadioButton*>(QStringLiteral("Option4"))->isChecked();
    setEnabledByName("Text4", cjp);
    setEnabledByName("Text5", !cjp);
    for (const char* name :
         {"Label8", "Label9", "Text7", "Label5", "Label7", "Text5", "Image2", "Image3"})
        setShown(name, false);
    for (const char* name : {"Label3", "Label6", "Image1"})
        setShown(name, true);
}

void WeldWindow::setShown(const char* name, bool visible)
{
    findChild<QWidget*>(QString::fromLatin1(name))->setHidden(!visible);
}

void WeldWindow::setEnabledByName(const char* name, bool enabled)
{
    findChild<QWidget*>(QString::fromLatin1(name))->setEnabled(enabled);
}

void WeldWindow::applyPosition(WeldPosition position)
{
    const bool upright = position == WeldPosition::Upright;
    for (const char* name : {"Label8", "Label9", "Text7"})
        setShown(name, upright);
    setShown("Image1", position == WeldPosition::OnPlate);
    setShown("Image2", position == WeldPosition::Lapped);
    setShown("Image3", upright);
    switch (position) {
    case WeldPosition::OnPlate:
        findChild<QRadioButton*>(QStringLiteral("Option4"))->setChecked(true);
        setShown("Option4", true);
        break;
    case WeldPosition::Lapped:
        findChild<QRadioButton*>(QStringLiteral("Option5"))->setChecked(true);
        setShown("Option5", true);
        setShown("Option4", false);
        break;
    case WeldPosition::Upright:
        setShown("Option4", true); // the weld form stays as it was
        break;
    }
}

void WeldWindow::applyForm(WeldForm form)
{
    const bool cjp = form == WeldForm::Cjp;
    for (const char* name : {"Text4", "Label3", "Label6"})
        setShown(name, cjp);
    for (const char* name : {"Text5", "Label5", "Label7"})
        setShown(name, !cjp);
    setEnabledByName("Text4", cjp);
    setEnabledByName("Text5", !cjp);
}

CheckResult WeldWindow::runCheck()
{
    WeldInput in;
    in.strength = fieldText("Text1");
    in.load = fieldText("Text2");
    in.length = fieldText("Text3");
    in.plate = fieldText("Text4");
    in.leg = fieldText("Text5");
    in.offset = fieldText("Text7");
    if (findChild<QRadioButton*>(QStringLiteral("Option2"))->isChecked())
        in.position = WeldPosition::Lapped;
    else if (findChild<QRadioButton*>(QStringLiteral("Option3"))->isChecked())
        in.position = WeldPosition::Upright;
    else
        in.position = WeldPosition::OnPlate;
    in.form = findChild<QRadioButton*>(QStringLiteral("Option4"))->isChecked() ? WeldForm::Cjp
                                                                               : WeldForm::Fillet;
    return check_lug_weld(in);
}

} // namespace varnock::ui
