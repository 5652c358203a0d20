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

struct Row {
    const char* label;
    const char* caption;
    const char* field;
    const char* unit;
    const char* unitText;
    int captionX, fieldX, unitX, y;
};

// The caption is created first, so a long one may reach under its field.
void addRow(QWidget* frame, const Row& row, bool readOnly = false)
{
    makeLabel(frame, row.label, QString::fromUtf8(row.caption),
              twRect(row.captionX, row.y, row.fieldX - row.captionX + 120, kRowHeight), kPt);
    // A right-hand unit reaches to the frame's border, no further.
    const int unitWidth = row.unitX < kRightCaption ? 800 : 7545 - row.unitX;
    makeLabel(frame, row.unit, QString::fromUtf8(row.unitText),
              twRect(row.unitX, row.y, unitWidth, kRowHeight), kPt);
    const QRect place = twRect(row.fieldX, row.y, kFieldWidth, kRowHeight);
    if (readOnly)
        makeResultBox(frame, row.field, place, kPt);
    else
        makeEdit(frame, row.field, QString(), place, kPt);
}

Row left(const char* label, const char* caption, const char* field, const char* unit,
         const char* unitText, int y)
{
    return {label, caption, field, unit, unitText, kLeftCaption, kLeftField, kLeftUnit, y};
}

Row right(const char* label, const char* caption, const char* field, const char* unit,
          const char* unitText, int y, int captionX = kRightCaption)
{
    return {label, caption, field, unit, unitText, captionX, kRightField, kRightUnit, y};
}

// The controls that only one load case shows.
const char* const kUniformOnly[] = {"Text3", "Label1", "Label9"};
const char* const kPointOnly[] = {"Text7",   "Text8",   "Text9",   "Text10",  "Text11",  "Text12",
                                  "Label13", "Label14", "Label15", "Label16", "Label17", "Label18",
                                  "Label19", "Label20", "Label21", "Label22", "Label23", "Label24"};

} // namespace

BeamWindow::BeamWindow()
    : CalculatorWindow("Form6", QStringLiteral("典型简支梁挠度"), 10485, 12510,
                       QStringLiteral(":/icon_beam.svg"))
{
    QWidget* loading = makeFrame(this, "Frame1", QStringLiteral("承载方式"),
                                 twRect(120, 120, 7575, 3135), kPt, false);
    m_uniform = makeOption(loading, "Option1", QStringLiteral("均布置载荷"),
                           twRect(360, 480, 1800, 345), kPt, true);
    m_point = makeOption(loading, "Option2", QStringLiteral("集中载荷"),
                         twRect(4440, 360, 1800, 345), kPt, false);
    makePicture(loading, "Image1", QStringLiteral(":/beam_uniform.svg"),
                twRect(120, 840, 7215, 2055));
    makePicture(loading, "Image2", QStringLiteral(":/beam_point.svg"),
                twRect(120, 840, 7260, 2055));

    QWidget* size = makeFrame(this, "Frame3", QStringLiteral("尺寸参数"),
                              twRect(120, 3360, 7575, 3015), kPt, false);
    const Row sizeRows[] = {
        left("Label2", "尺寸L1：", "Text4", "Label5", "mm", 360),
        right("Label13", "尺寸L4：", "Text7", "Label14", "mm", 360),
        left("Label3", "尺寸L2：", "Text5", "Label6", "mm", 840),
        right("Label15", "尺寸L5：", "Text8", "Label16", "mm", 840),
        left("Label4", "尺寸L3：", "Text6", "Label7", "mm", 1320),
        right("Label17", "尺寸L6：", "Text9", "Label18", "mm", 1320),
        // q and p1 share one place; only one of them is ever shown.
        left("Label1", "均布载荷q:", "Text3", "Label9", "T/mm", 1920),
        left("Label19", "集中载荷p1:", "Text11", "Label23", "T", 1920),
        right("Label20", "集中载荷p3:", "Text12", "Label22", "T", 1920, kWideRightCaption),
        left("Label21", "集中载荷p2:", "Text10", "Label24", "T", 2520),
    };
    for (const Row& row : sizeRows)
        addRow(size, row);

    QWidget* material = makeFrame(this, "Frame2", QStringLiteral("材料参数"),
                                  twRect(120, 6480, 7575, 975), kPt, false);
    addRow(material, left("Label8", "弹性模量E：", "Text1", "Label10", "GPa", 420));
    // "mm^4" is the widest unit; it starts a little left to fit the frame.
    Row inertia = right("Label11", "惯性矩I：", "Text2", "Label12", "mm^4", 420, kWideRightCaption);
    inertia.unitX = 6945;
    addRow(material, inertia);

    QWidget* results = makeFrame(this, "Frame4", QStringLiteral("计算结果"),
                                 twRect(120, 7560, 7575, 1575), kPt, false);
    addRow(results, left("Label25", "计算点位置x:", "Text13", "Label26", "mm", 480));
    // The θ caption is the widest of all; both result captions start before it.
    constexpr int kResultCaption = 3960;
    addRow(results, right("Label27", "x点挠度值f:", "Text14", "Label28", "mm", 480, kResultCaption),
           true);
    addRow(results,
           right("Label30", "x点转角值θ:", "Text15", "Label31", "度", 1080, kResultCaption), true);

    m_picture = new CurvePicture(this);
    m_picture->setObjectName(QStringLiteral("Picture1"));
    m_picture->setGeometry(twRect(120, 9480, 10215, 2895));

    addButton(Role::Return, "Command3", QStringLiteral("返  回"), twRect(8520, 3480, 1215, 495),
              kPt);
    addButton(Role::Print, "Command2", QStringLiteral("打  印"), twRect(8520, 5520, 1215, 495),
              kPt);
    addButton(Role::Calculate, "Command1", QStringLiteral("计  算"), twRect(8520, 7680, 1215, 495),
              kPt);

    // The runs of blanks push each remark onto a line of its own.
    QLabel* note = makeLabel(
        this, "Label29",
        QStringLiteral(
            "说明：                    ①.集中载荷在计算挠度时可以任意2个载荷为0或任意1个为0，"
            "然后进行叠加计算。            ②.输入的尺寸参数尽量满足图示关系：即L4 "
            "<l1、L1<L4+L5<L1+l2、L1+L2<L4+L5+L6<L1+L2 +L3."),
        twRect(7800, 240, 2535, 2775), kPt);
    note->setWordWrap(true);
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
    findChild<QWidget*>(QStringLiteral("Image1"))->setVisible(!point);
    findChild<QWidget*>(QStringLiteral("Image2"))->setVisible(point);
    for (const char* name : kUniformOnly)
        findChild<QWidget*>(QString::fromLatin1(name))->setVisible(!point);
    for (const char* name : kPointOnly)
        findChild<QWidget*>(QString::fromLatin1(name))->setVisible(point);
}

CheckResult BeamWindow::runCheck()
{
    BeamInput in;
    in.E = fieldText("Text1");
    in.I = fieldText("Text2");
    in.q = fieldText("Text3");
    in.L1 = fieldText("Text4");
    in.L2 = fieldText("Text5");
    in.L3 = fieldText("Text6");
    in.L4 = fieldText("Text7");
    in.L5 = fieldText("Text8");
    in.L6 = fieldText("Text9");
    in.p1 = fieldText("Text11");
    in.p2 = fieldText("Text10");
    in.p3 = fieldText("Text12");
    in.x = fieldText("Text13");
    in.load_case =
        m_point->isChecked() && !m_uniform->isChecked() ? BeamCase::Point : BeamCase::Uniform;
    const BeamResult result = compute_beam_deflection(in);

    // The curve is redrawn only after a full calculation; the result boxes are
    // written by the caller in the same handler, before anything repaints.
    if (result.computed && result.model) {
        const BeamCurve curve =
            plot_deflection_curve(*result.model, m_picture->innerWidth(), m_picture->innerHeight());
        m_picture->clear();
        m_picture->drawLines(curve.axes);
        m_picture->drawLines(curve.segments);
    }
    return result.check;
}

} // namespace varnock::ui
