#include "ui/beam_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSvgWidget>

#include "core/beam.h"
#include "core/beam_curve.h"
#include "ui/controls.h"
#include "ui/curve_picture.h"

namespace varnock::ui {

namespace {

constexpr double kPt = 12; // every control of this window
constexpr int kRowHeight = 375;
constexpr int kFieldWidth = 1335;

// Two columns of caption, field and unit (twips within the frame).
constexpr int kLeftCaption = 240, kLeftField = 1800, kLeftUnit = 3240;
constexpr int kRightCaption = 4560, kRightField = 5520, kRightUnit = 7080;
// Long right-hand captions start further left.
constexpr int kWideRightCaption = 4080;

} // namespace

struct BeamWindow::Row {
    const char* label;
    const char* field;
    const char* unit;
    int captionX, fieldX, unitX, y;
};

namespace {

BeamWindow::Row left(const char* label, const char* field, const char* unit, int y)
{
    return {label, field, unit, kLeftCaption, kLeftField, kLeftUnit, y};
}

BeamWindow::Row right(const char* label, const char* field, const char* unit, int y,
                      int captionX = kRightCaption)
{
    return {label, field, unit, captionX, kRightField, kRightUnit, y};
}

} // namespace

BeamWindow::Controls BeamWindow::addRow(QWidget* frame, const Row& row, bool result)
{
    // The caption is created first, so a long one may reach under its field.
    QWidget* caption =
        addCaption(frame, row.label, row.field,
                   twRect(row.captionX, row.y, row.fieldX - row.captionX + 120, kRowHeight), kPt);
    // A right-hand unit reaches to the frame's border, no further.
    const int unitWidth = row.unitX < kRightCaption ? 800 : 7545 - row.unitX;
    QWidget* unit =
        addUnit(frame, row.unit, row.field, twRect(row.unitX, row.y, unitWidth, kRowHeight), kPt);
    const QRect place = twRect(row.fieldX, row.y, kFieldWidth, kRowHeight);
    QWidget* field = result ? addResultBox(frame, row.field, place, kPt)
                            : addField(frame, row.field, place, kPt);
    return {caption, field, unit};
}

BeamWindow::BeamWindow()
    : CalculatorWindow(beam_check(), "Form6", 10485, 12510, QStringLiteral(":/icon_beam.svg"))
{
    QWidget* loading = makeFrame(client(), "Frame1", QStringLiteral("承载方式"),
                                 twRect(120, 120, 7575, 3135), kPt, false);
    m_uniform = addChoice(loading, "Option1", twRect(360, 480, 1800, 345), kPt);
    m_point = addChoice(loading, "Option2", twRect(4440, 360, 1800, 345), kPt);
    m_diagrams[0] = makePicture(loading, "Image1", QStringLiteral(":/beam_uniform.svg"),
                                twRect(120, 840, 7215, 2055));
    m_diagrams[1] = makePicture(loading, "Image2", QStringLiteral(":/beam_point.svg"),
                                twRect(120, 840, 7260, 2055));

    QWidget* size = makeFrame(client(), "Frame3", QStringLiteral("尺寸参数"),
                              twRect(120, 3360, 7575, 3015), kPt, false);
    const Row sizeRows[] = {
        left("Label2", "Text4", "Label5", 360),
        right("Label13", "Text7", "Label14", 360),
        left("Label3", "Text5", "Label6", 840),
        right("Label15", "Text8", "Label16", 840),
        left("Label4", "Text6", "Label7", 1320),
        right("Label17", "Text9", "Label18", 1320),
        // q and p1 share one place; only one of them is ever shown.
        left("Label1", "Text3", "Label9", 1920),
        left("Label19", "Text11", "Label23", 1920),
        right("Label20", "Text12", "Label22", 1920, kWideRightCaption),
        left("Label21", "Text10", "Label24", 2520),
    };
    for (const Row& row : sizeRows)
        m_sizeRows.push_back({addRow(size, row), *check().field_named(row.field)});

    QWidget* material = makeFrame(client(), "Frame2", QStringLiteral("材料参数"),
                                  twRect(120, 6480, 7575, 975), kPt, false);
    addRow(material, left("Label8", "Text1", "Label10", 420));
    // "mm^4" is the widest unit; it starts a little left to fit the frame.
    Row inertia = right("Label11", "Text2", "Label12", 420, kWideRightCaption);
    inertia.unitX = 6945;
    addRow(material, inertia);

    QWidget* results = makeFrame(client(), "Frame4", QStringLiteral("计算结果"),
                                 twRect(120, 7560, 7575, 1575), kPt, false);
    addRow(results, left("Label25", "Text13", "Label26", 480));
    // The θ caption is the widest of all; both result captions start before it.
    constexpr int kResultCaption = 3960;
    addRow(results, right("Label27", "Text14", "Label28", 480, kResultCaption), true);
    addRow(results, right("Label30", "Text15", "Label31", 1080, kResultCaption), true);

    m_picture = new CurvePicture(client());
    m_picture->setObjectName(QStringLiteral("Picture1"));
    m_picture->setGeometry(twRect(120, 9480, 10215, 2895));

    addButton(Role::Return, "Command3", QStringLiteral("返  回"), twRect(8520, 3480, 1215, 495),
              kPt);
    addButton(Role::Print, "Command2", QStringLiteral("打  印"), twRect(8520, 5520, 1215, 495),
              kPt);
    addButton(Role::Calculate, "Command1", QStringLiteral("计  算"), twRect(8520, 7680, 1215, 495),
              kPt);

    // The runs of blanks push each remark onto a line of its own.
    QLabel* note = makeLabel(client(), "Label29", QString(), twRect(7800, 240, 2535, 2775), kPt);
    setSpacedText(
        note, QStringLiteral(
                  "说明：                    ①.集中载荷在计算挠度时可以任意2个载荷为0或任意1个为0，"
                  "然后进行叠加计算。            ②.输入的尺寸参数尽量满足图示关系：即L4 "
                  "<l1、L1<L4+L5<L1+l2、L1+L2<L4+L5+L6<L1+L2 +L3."));
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Setting an option from code lays the window out as a click does.
    connect(m_uniform, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showLoadCase(false);
    });
    connect(m_point, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showLoadCase(true);
    });
    showLoadCase(false);
}

void BeamWindow::showLoadCase(bool point)
{
    m_diagrams[0]->setVisible(!point);
    m_diagrams[1]->setVisible(point);
    // A row shows when its field belongs to the case.
    CheckInput chosen = check().defaults();
    chosen.choices[0] = point ? 1 : 0;
    for (const auto& [controls, field] : m_sizeRows) {
        const bool shown = check().applies(field, chosen);
        for (QWidget* w : controls)
            w->setVisible(shown);
    }
}

void BeamWindow::drawCurve(const Outcome& outcome)
{
    const CurveDrawing curve = outcome.curve(m_picture->innerWidth(), m_picture->innerHeight());
    m_picture->clear();
    m_picture->drawLines(curve.axes);
    m_picture->drawLines(curve.segments);
}

} // namespace varnock::ui
