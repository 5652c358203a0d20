/*
 * Builds the Form3 weld window by hand on CalculatorWindow with weld_check(). It keeps the
 * controls whose visibility follows the choices: the offset row, the plate and leg rows, the two
 * weld-form buttons and three diagrams that share one rectangle. Checking a position button calls
 * applyPosition. That method shows the matching diagram and the offset row, and may check a form
 * button. The toggle of a form button calls applyForm, which shows either the plate row or the leg
 * row and enables only that row's field. The constructor sets the starting state directly rather
 * than through these handlers.
 */
#include "ui/weld_window.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSvgWidget>

#include "ui/controls.h"

namespace varnock::ui {

namespace {

constexpr double kPt = 12;
constexpr int kRowHeight = 360;
constexpr int kFieldWidth = 1095;

// The two columns of the material and size frames (twips inside the frame).
constexpr int kLeftLabelX = 240, kLeftFieldX = 1560, kLeftUnitX = 2760;
// The right column starts at x 3240 within Frame1 and Frame2, which are 7695 wide; its unit ends
// at 6960 + 600 = 7560.
constexpr int kRightLabelX = 3240, kRightFieldX = 5760, kRightUnitX = 6960;

} // namespace

// addRow returns caption, field and unit in that order, indexed 0 to 2 and iterable with
// range-for. The caption spans from labelX to fieldX, for example 1560 − 240 = 1320 twips.
WeldWindow::Row WeldWindow::addRow(QWidget* frame, const char* label, const char* field,
                                   const char* unit, int labelX, int fieldX, int unitX, int y)
{
    QWidget* caption =
        addCaption(frame, label, field, twRect(labelX, y, fieldX - labelX, kRowHeight), kPt);
    QWidget* edit = addField(frame, field, twRect(fieldX, y, kFieldWidth, kRowHeight), kPt);
    QWidget* unitLabel = addUnit(frame, unit, field, twRect(unitX, y, 600, kRowHeight), kPt);
    return {caption, edit, unitLabel};
}

WeldWindow::WeldWindow()
    : CalculatorWindow(weld_check(), "Form3", 8370, 10500, QStringLiteral(":/icon_weld.svg"))
{
    // Created first so that Frame3, drawn later, lies over it.
    auto* line = new QFrame(client());
    line->setObjectName(QStringLiteral("Line18"));
    // Both corners share y 5020, so the QRect is one pixel high and 2280 twips long. The frame
    // draws nothing of itself, so the black Window colour with auto-fill is what makes the line
    // visible.
    line->setGeometry(QRect(QPoint(tw(360), tw(5020)), QPoint(tw(2640), tw(5020))));
    line->setAutoFillBackground(true);
    QPalette linePalette = line->palette();
    linePalette.setColor(QPalette::Window, Qt::black);
    line->setPalette(linePalette);

    QWidget* material = makeFrame(client(), "Frame1", QStringLiteral("材料参数"),
                                  twRect(360, 240, 7695, 1215), kPt, true);
    addRow(material, "Label1_1", "Text2", "Label1_2", kLeftLabelX, kLeftFieldX, kLeftUnitX, 480);
    addRow(material, "Label1_0", "Text1", "Label1_3", kRightLabelX, kRightFieldX, kRightUnitX, 480);

    QWidget* size = makeFrame(client(), "Frame2", QStringLiteral("尺寸参数"),
                              twRect(360, 1680, 7695, 1095), kPt, true);
    addRow(size, "Label4", "Text3", "Label2_0", kLeftLabelX, kLeftFieldX, kLeftUnitX, 420);
    // Only the right-hand size row is kept, because applyPosition shows it solely for
    // WeldPosition::Upright.
    m_offset =
        addRow(size, "Label8", "Text7", "Label9", kRightLabelX, kRightFieldX, kRightUnitX, 420);

    QWidget* position = makeFrame(client(), "Frame3", QStringLiteral("安装位置"),
                                  twRect(360, 3000, 2295, 2055), kPt, true);
    QRadioButton* positions[] = {
        addChoice(position, "Option1", twRect(240, 480, 1935, 360), kPt),
        addChoice(position, "Option2", twRect(240, 960, 1935, 360), kPt),
        addChoice(position, "Option3", twRect(240, 1440, 1935, 360), kPt),
    };

    QWidget* groove = makeFrame(client(), "Frame4", QStringLiteral("坡口形式"),
                                twRect(2880, 3000, 5175, 2055), kPt, true);
    m_cjp = addChoice(groove, "Option4", twRect(240, 600, 1275, 360), kPt);
    m_fillet = addChoice(groove, "Option5", twRect(240, 1200, 1275, 360), kPt);
    // The plate and leg rows use the same columns at y 600 and 1200, next to Option4 and Option5.
    m_plate = addRow(groove, "Label3", "Text4", "Label6", 1560, 3480, 4680, 600);
    m_leg = addRow(groove, "Label5", "Text5", "Label7", 1560, 3480, 4680, 1200);
    // Set against their fields, clear of the option captions on the left.
    static_cast<QLabel*>(m_plate[0])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    static_cast<QLabel*>(m_leg[0])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_diagrams[0] = makePicture(client(), "Image1", QStringLiteral(":/weld_on_plate.svg"),
                                twRect(600, 5280, 7020, 2895));
    m_diagrams[1] = makePicture(client(), "Image2", QStringLiteral(":/weld_lapped.svg"),
                                twRect(600, 5280, 7020, 2895));
    m_diagrams[2] = makePicture(client(), "Image3", QStringLiteral(":/weld_upright.svg"),
                                twRect(600, 5280, 7020, 2895));

    QWidget* result = makeFrame(client(), "Frame5", QStringLiteral("强度校核结果"),
                                twRect(360, 8520, 7695, 1095), kPt, true);
    // The verdict box shows blue text.
    QLineEdit* verdict = addResultBox(result, "Text6", twRect(240, 480, 6855, 360), kPt);
    setTextColour(verdict, QColor(0, 0, 255));

    addButton(Role::Calculate, "Command1", QStringLiteral("计算"), twRect(960, 9840, 1215, 495),
              kPt);
    addButton(Role::Print, "Command2", QStringLiteral("打印"), twRect(3600, 9840, 1215, 495), kPt);
    addButton(Role::Return, "Command3", QStringLiteral("返回"), twRect(6360, 9840, 1215, 495), kPt);

    // The layout follows the selection, whether a click or code made it.
    for (int p = 0; p < 3; ++p) {
        const auto chosen = static_cast<WeldPosition>(p);
        connect(positions[p], &QRadioButton::toggled, this, [this, chosen](bool checked) {
            if (checked)
                applyPosition(chosen);
        });
    }
    connect(m_cjp, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            applyForm(WeldForm::Cjp);
    });
    connect(m_fillet, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            applyForm(WeldForm::Fillet);
    });

    // Load: on a plate, CJP, the first diagram.
    const bool cjp = m_cjp->isChecked();
    m_plate[1]->setEnabled(cjp);
    m_leg[1]->setEnabled(!cjp);
    for (QWidget* w : m_offset)
        w->hide();
    for (QWidget* w : m_leg)
        w->hide();
    for (QWidget* w : m_plate)
        w->show();
    m_diagrams[1]->hide();
    m_diagrams[2]->hide();
    m_diagrams[0]->show();
}

void WeldWindow::applyPosition(WeldPosition position)
{
    // The offset row shows only for Upright. Exactly one diagram shows, the one whose index equals
    // the position.
    const bool upright = position == WeldPosition::Upright;
    for (QWidget* w : m_offset)
        w->setVisible(upright);
    for (int p = 0; p < 3; ++p)
        m_diagrams[p]->setVisible(p == static_cast<int>(position));
    switch (position) {
    case WeldPosition::OnPlate:
        // setChecked emits toggled only if m_cjp was not already checked, and through that it runs
        // applyForm. When the button is already checked, the rows already match.
        m_cjp->setChecked(true);
        m_cjp->show();
        break;
    case WeldPosition::Lapped:
        // A lapped weld is always a fillet, so the CJP button is hidden; OnPlate and Upright show
        // it again.
        m_fillet->setChecked(true);
        m_fillet->show();
        m_cjp->hide();
        break;
    case WeldPosition::Upright:
        m_cjp->show(); // the weld form stays as it was
        break;
    }
}

void WeldWindow::applyForm(WeldForm form)
{
    // The field of the hidden row is disabled as well as hidden, the same rule as weld_layout's
    // enableSizes.
    const bool cjp = form == WeldForm::Cjp;
    for (QWidget* w : m_plate)
        w->setVisible(cjp);
    for (QWidget* w : m_leg)
        w->setVisible(!cjp);
    m_plate[1]->setEnabled(cjp);
    m_leg[1]->setEnabled(!cjp);
}

} // namespace varnock::ui
