#include "ui/bolt_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgWidget>

#include "core/bolt.h"
#include "ui/controls.h"

namespace varnock::ui {

namespace {

constexpr double kPt = 12; // every control of this window
constexpr int kFieldHeight = 375;
constexpr int kLabelHeight = 300;

} // namespace

BoltWindow::BoltWindow()
    : CalculatorWindow("Form5", QStringLiteral("螺栓强度校核"), 7950, 10455,
                       QStringLiteral(":/icon_bolt.svg"))
{
    // This window has no red outlines over its frames.
    QWidget* loadCase = makeFrame(this, "Frame1", QStringLiteral("承载形式"),
                                  twRect(240, 240, 7335, 975), kPt, false);
    QRadioButton* tension = makeOption(loadCase, "Option1", QStringLiteral("单纯受拉"),
                                       twRect(240, 360, 1815, kFieldHeight), kPt, true);
    QRadioButton* friction = makeOption(loadCase, "Option2", QStringLiteral("摩擦连接"),
                                        twRect(4320, 360, 1815, kFieldHeight), kPt, false);

    QWidget* material = makeFrame(this, "Frame2", QStringLiteral("材料参数"),
                                  twRect(240, 1440, 7335, 1575), kPt, false);
    makeLabel(material, "Label1", QStringLiteral("螺栓强度等级："),
              twRect(240, 420, 1800, kLabelHeight), kPt);
    QComboBox* grade =
        makeCombo(material, "Combo1", {QStringLiteral("8.8S"), QStringLiteral("10.9S")},
                  QStringLiteral("8.8S"), twRect(2040, 360, 1095, kFieldHeight), kPt);
    makeLabel(material, "Label2", QStringLiteral("螺栓规格：M"),
              twRect(4320, 420, 1440, kLabelHeight), kPt);
    QComboBox* size = makeCombo(material, "Combo2",
                                {QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14"),
                                 QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"),
                                 QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("27"),
                                 QStringLiteral("30"), QStringLiteral("33"), QStringLiteral("36")},
                                QStringLiteral("22"), twRect(5760, 360, 1215, kFieldHeight), kPt);
    makeLabel(material, "Label3", QStringLiteral("安全系数："),
              twRect(240, 1020, 1800, kLabelHeight), kPt);
    QLineEdit* safety = makeEdit(material, "Text1", QStringLiteral("3"),
                                 twRect(2040, 960, 1095, kFieldHeight), kPt);
    makeLabel(material, "Label9", QStringLiteral("(3～2)"), twRect(3240, 1020, 960, kLabelHeight),
              kPt);
    makeLabel(material, "Label7", QStringLiteral("摩擦面数："),
              twRect(4320, 1020, 1440, kLabelHeight), kPt);
    QLineEdit* surfaces =
        makeEdit(material, "Text4", QString(), twRect(5760, 960, 1215, kFieldHeight), kPt);

    QWidget* load = makeFrame(this, "Frame4", QStringLiteral("承载参数"),
                              twRect(240, 3240, 7335, 1215), kPt, false);
    makeLabel(load, "Label4", QStringLiteral("螺栓数量："), twRect(240, 555, 1800, kLabelHeight),
              kPt);
    QLineEdit* count =
        makeEdit(load, "Text2", QString(), twRect(2040, 480, 1095, kFieldHeight), kPt);
    makeLabel(load, "Label5", QStringLiteral("承载重量W："), twRect(4320, 555, 1440, kLabelHeight),
              kPt);
    QLineEdit* weight =
        makeEdit(load, "Text3", QString(), twRect(5760, 480, 1095, kFieldHeight), kPt);
    makeLabel(load, "Label6", QStringLiteral("T"), twRect(6960, 555, 255, kLabelHeight), kPt);

    QWidget* result = makeFrame(this, "Frame3", QStringLiteral("强度校核结果"),
                                twRect(240, 4680, 7335, 1695), kPt, false);
    // An ordinary text box: the user may edit the verdict before printing.
    QLineEdit* verdict =
        makeEdit(result, "Text5", QString(), twRect(240, 480, 6735, kFieldHeight), kPt);
    QLabel* note = makeLabel(
        result, "Label8", QStringLiteral("说明：此软件仅使用于8.8S或10.9S粗牙常规螺栓强度校核！"),
        twRect(240, 1080, 6855, 495), kPt);
    note->setWordWrap(true);

    makePicture(this, "Image1", QStringLiteral(":/bolt_friction.svg"),
                twRect(360, 6480, 6885, 2940));
    makePicture(this, "Image2", QStringLiteral(":/bolt_tension.svg"),
                twRect(360, 6480, 7005, 2880));

    QPushButton* calculate = addButton(Role::Calculate, "Command2", QStringLiteral("计 算"),
                                       twRect(960, 9720, 1215, 375), kPt);
    QPushButton* print = addButton(Role::Print, "Command3", QStringLiteral("打 印"),
                                   twRect(3360, 9720, 1095, 375), kPt);
    QPushButton* back = addButton(Role::Return, "Command1", QStringLiteral("返 回"),
                                  twRect(5760, 9720, 975, 375), kPt);

    QWidget* order[] = {back,      tension, friction, grade,  size,     safety,
                        calculate, print,   count,    weight, surfaces, verdict};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    back->setFocus();

    // Selecting an option, by click or from code, lays out its case.
    connect(tension, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showLoadCase(false);
    });
    connect(friction, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showLoadCase(true);
    });
    showLoadCase(false);
}

void BoltWindow::showLoadCase(bool friction)
{
    // Only the layout changes: Text4 keeps its text and Text5 its verdict.
    findChild<QLabel*>(QStringLiteral("Label7"))->setVisible(friction);
    findChild<QLineEdit*>(QStringLiteral("Text4"))->setVisible(friction);
    findChild<QSvgWidget*>(QStringLiteral("Image1"))->setVisible(friction);
    findChild<QSvgWidget*>(QStringLiteral("Image2"))->setVisible(!friction);
}

CheckResult BoltWindow::runCheck()
{
    BoltInput in;
    in.grade = fieldText("Combo1");
    in.size = fieldText("Combo2");
    in.safety = fieldText("Text1");
    in.count = fieldText("Text2");
    in.load = fieldText("Text3");
    in.surfaces = fieldText("Text4");
    in.load_case = findChild<QRadioButton*>(QStringLiteral("Option2"))->isChecked()
                       ? BoltCase::Friction
                       : BoltCase::Tension;
    return check_bolt_strength(in);
}

} // namespace varnock::ui
