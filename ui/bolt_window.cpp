/*
 * Builds the Form5 window by hand, all in twips at 12 points: four frames holding the two
 * load-case options, two list fields, four text fields and an editable result box, then two
 * overlapping diagrams and three buttons. The constructor keeps the Text4 caption and field in
 * m_surfaces and the two diagrams in m_friction and m_tension, which showLoadCase then shows or
 * hides. These members must be set before its first call, which comes at the end of the
 * constructor. Toggling either option goes through showLoadCase, so changing the case touches only
 * the layout.
 */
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
// Captions and units are 300 tall against 375 for fields, and are set 60 or 75 twips lower than
// the field beside them.
constexpr int kFieldHeight = 375;
constexpr int kLabelHeight = 300;

} // namespace

BoltWindow::BoltWindow()
    : CalculatorWindow(bolt_check(), "Form5", 7950, 10455, QStringLiteral(":/icon_bolt.svg"))
{
    // This window has no red outlines over its frames.
    QWidget* loadCase = makeFrame(client(), "Frame1", QStringLiteral("承载形式"),
                                  twRect(240, 240, 7335, 975), kPt, false);
    QRadioButton* tension =
        addChoice(loadCase, "Option1", twRect(240, 360, 1815, kFieldHeight), kPt);
    QRadioButton* friction =
        addChoice(loadCase, "Option2", twRect(4320, 360, 1815, kFieldHeight), kPt);

    QWidget* material = makeFrame(client(), "Frame2", QStringLiteral("材料参数"),
                                  twRect(240, 1440, 7335, 1575), kPt, false);
    addCaption(material, "Label1", "Combo1", twRect(240, 420, 1800, kLabelHeight), kPt);
    QComboBox* grade = addListField(material, "Combo1", twRect(2040, 360, 1095, kFieldHeight), kPt);
    addCaption(material, "Label2", "Combo2", twRect(4320, 420, 1440, kLabelHeight), kPt);
    QComboBox* size = addListField(material, "Combo2", twRect(5760, 360, 1215, kFieldHeight), kPt);
    addCaption(material, "Label3", "Text1", twRect(240, 1020, 1800, kLabelHeight), kPt);
    QLineEdit* safety = addField(material, "Text1", twRect(2040, 960, 1095, kFieldHeight), kPt);
    addUnit(material, "Label9", "Text1", twRect(3240, 1020, 960, kLabelHeight), kPt);
    // Caption Label7 and field Text4 form the only row that depends on the case; Text4 has no unit
    // label.
    m_surfaces[0] =
        addCaption(material, "Label7", "Text4", twRect(4320, 1020, 1440, kLabelHeight), kPt);
    QLineEdit* surfaces = addField(material, "Text4", twRect(5760, 960, 1215, kFieldHeight), kPt);
    m_surfaces[1] = surfaces;

    QWidget* load = makeFrame(client(), "Frame4", QStringLiteral("承载参数"),
                              twRect(240, 3240, 7335, 1215), kPt, false);
    addCaption(load, "Label4", "Text2", twRect(240, 555, 1800, kLabelHeight), kPt);
    QLineEdit* count = addField(load, "Text2", twRect(2040, 480, 1095, kFieldHeight), kPt);
    addCaption(load, "Label5", "Text3", twRect(4320, 555, 1440, kLabelHeight), kPt);
    QLineEdit* weight = addField(load, "Text3", twRect(5760, 480, 1095, kFieldHeight), kPt);
    addUnit(load, "Label6", "Text3", twRect(6960, 555, 255, kLabelHeight), kPt);

    QWidget* result = makeFrame(client(), "Frame3", QStringLiteral("强度校核结果"),
                                twRect(240, 4680, 7335, 1695), kPt, false);
    // An ordinary text box: the user may edit the verdict before printing.
    QLineEdit* verdict = addResultBox(result, "Text5", twRect(240, 480, 6735, kFieldHeight), kPt);
    verdict->setReadOnly(false);
    QLabel* note = makeLabel(
        result, "Label8", QStringLiteral("说明：此软件仅使用于8.8S或10.9S粗牙常规螺栓强度校核！"),
        twRect(240, 1080, 6855, 495), kPt);
    note->setWordWrap(true);

    m_friction = makePicture(client(), "Image1", QStringLiteral(":/bolt_friction.svg"),
                             twRect(360, 6480, 6885, 2940));
    m_tension = makePicture(client(), "Image2", QStringLiteral(":/bolt_tension.svg"),
                            twRect(360, 6480, 7005, 2880));

    QPushButton* calculate = addButton(Role::Calculate, "Command2", QStringLiteral("计 算"),
                                       twRect(960, 9720, 1215, 375), kPt);
    QPushButton* print = addButton(Role::Print, "Command3", QStringLiteral("打 印"),
                                   twRect(3360, 9720, 1095, 375), kPt);
    QPushButton* back = addButton(Role::Return, "Command1", QStringLiteral("返 回"),
                                  twRect(5760, 9720, 975, 375), kPt);

    // Tab goes from Return through the options, both list fields and the safety field, then to
    // Calculate and Print, and only then to the load fields, Text4 and the verdict. Captions,
    // units and the note are not in the chain. The loop links each widget to the next: 12 widgets,
    // 11 calls.
    QWidget* order[] = {back,      tension, friction, grade,  size,     safety,
                        calculate, print,   count,    weight, surfaces, verdict};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Initial focus goes to Return, the head of the tab chain.
    back->setFocus();

    // Selecting an option, by click or from code, lays out its case.
    connect(tension, &QRadioButton::toggled, this, [this](bool on) {
        // toggled also fires for the option being cleared, so this check keeps showLoadCase to one
        // call per change.
        if (on)
            showLoadCase(false);
    });
    connect(friction, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showLoadCase(true);
    });
    // Lays out the tension case once at start: Text4's row hidden and Image2 shown.
    showLoadCase(false);
}

void BoltWindow::showLoadCase(bool friction)
{
    // Only the layout changes: Text4 keeps its text and Text5 its verdict.
    for (QWidget* w : m_surfaces)
        w->setVisible(friction);
    // Image1 and Image2 share the place 360, 6480, so exactly one of them is visible.
    m_friction->setVisible(friction);
    m_tension->setVisible(!friction);
}

} // namespace varnock::ui
