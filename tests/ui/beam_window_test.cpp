/*
 * Drives the beam deflection window through its named child widgets, as a user would. Fields are
 * filled by name, the calculate button is clicked, and then the two result boxes, the message
 * boxes caught by RecordingDialogs and the CurvePicture image are checked. Two fillers set up one
 * beam in the uniform-load state or the point-load state, and most tests start from one of them
 * and then change a single field. The picture is compared either as raw pixels or through lines(),
 * which blackens every non-background pixel so that a curve redrawn in another colour still
 * matches.
 */
#include <QLabel>
#include <QSvgWidget>
#include <QTextDocument>

#include "ui/curve_picture.h"
#include "window_test_support.h"

using varnock::ui::CalculatorWindow;
using varnock::ui::CaptionFrame;
using varnock::ui::CurvePicture;

namespace {

// Widgets visible only in the uniform-load state (Option1); the state tests check that each is
// shown there and hidden in the point state.
const char* const kUniformOnly[] = {"Text3", "Label1", "Label9", "Image1"};
// Widgets visible only in the point-load state (Option2), the mirror of kUniformOnly.
const char* const kPointOnly[] = {"Text7",   "Text8",   "Text9",   "Text10",  "Text11",
                                  "Text12",  "Label13", "Label14", "Label15", "Label16",
                                  "Label17", "Label18", "Label19", "Label20", "Label21",
                                  "Label22", "Label23", "Label24", "Image2"};
// Widgets visible in both states, including the inputs shared by both, the results, the picture
// and the three buttons.
const char* const kAlwaysShown[] = {"Text1",   "Text2",   "Text4",    "Text5",    "Text6",
                                    "Text13",  "Text14",  "Text15",   "Label29",  "Picture1",
                                    "Option1", "Option2", "Command1", "Command2", "Command3"};

// Expected for any unusable input: empty, letters, zero or negative lengths and loads, a zero q in
// the uniform state, and a value beyond double range.
const QString kGeneral = QStringLiteral("输入参数存在字符或空格等\n 非数字数值,请重新输入!");
// Expected only when x is empty, in either state.
const QString kNoX = QStringLiteral("请输入计算点位置参数x!");
// Expected when x lies outside the beam, below 0 or beyond 6000, the total length of the fillers'
// beam.
const QString kRange = QStringLiteral("计算点位置不在吊梁范围\n内，请重新输入参数！");

// isVisibleTo tells whether the widget would show if the window were shown, so the layout can be
// checked without showing the window.
bool shownIn(const QWidget* w, const char* name) { return child<QWidget>(w, name)->isVisibleTo(w); }

// E 206 GPa, I 1e8 mm^4, overhangs of 1000 mm on a 4000 mm span, q 0.001 T/mm.
void fillUniform(const QWidget* w, const QString& x)
{
    // Text4, Text5 and Text6 are the left overhang, the span and the right overhang, so the beam
    // is 1000 + 4000 + 1000 = 6000 long.
    setText(w, "Text1", "206");
    setText(w, "Text2", "100000000");
    setText(w, "Text4", "1000");
    setText(w, "Text5", "4000");
    setText(w, "Text6", "1000");
    setText(w, "Text3", "0.001");
    setText(w, "Text13", x);
}

// The same beam with p1 1 T at 500, p2 2 T at 3000, p3 1 T at 5500.
void fillPoint(const QWidget* w, const QString& x)
{
    fillUniform(w, x);
    setText(w, "Text3", "");
    // Text7, Text8 and Text9 are successive distances: the loads sit at 500, 500 + 2500 = 3000 and
    // 3000 + 2500 = 5500.
    setText(w, "Text7", "500");
    setText(w, "Text8", "2500");
    setText(w, "Text9", "2500");
    // Text11 holds p1 and Text10 holds p2, so the 2 T load is the middle one, and the loads are
    // symmetric about 3000.
    setText(w, "Text11", "1");
    setText(w, "Text10", "2");
    setText(w, "Text12", "1");
    // Option2 is clicked only after the point fields are typed while still hidden.
    click(w, "Option2");
}

// The picture's own image of its inner area, which is available whether or not the window is
// shown.
QImage picture(const QWidget* w) { return child<CurvePicture>(w, "Picture1")->image(); }

// The picture's lines, whatever their colour: a changed input greys the curve
// and keeps its lines.
QImage lines(const QWidget* w)
{
    QImage image = picture(w);
    // Any pixel that differs from the picture's Base palette colour counts as part of a line.
    const QColor background = child<CurvePicture>(w, "Picture1")->palette().color(QPalette::Base);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background)
                image.setPixelColor(x, y, Qt::black);
    return image;
}

// Counts pixels exactly equal to opaque black. A fresh picture has none, and a calculation draws
// axes and curve in black.
int blackPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == QColor(0, 0, 0);
    return n;
}

} // namespace

class BeamWindowTest : public QObject {
    Q_OBJECT

private slots:
    void opensInTheUniformLoadState()
    {
        // checkNamed selects the calculator. The object name, title and size are those of this
        // window.
        CalculatorWindow w(checkNamed("beam"));
        QCOMPARE(w.objectName(), QStringLiteral("Form6"));
        QCOMPARE(w.windowTitle(), QStringLiteral("典型简支梁挠度"));
        QCOMPARE(w.size(), QSize(699, 834));
        QVERIFY(child<QRadioButton>(&w, "Option1")->isChecked());
        QVERIFY(!child<QRadioButton>(&w, "Option2")->isChecked());
        for (const char* name : kUniformOnly)
            QVERIFY2(shownIn(&w, name), name);
        for (const char* name : kPointOnly)
            QVERIFY2(!shownIn(&w, name), name);
        for (const char* name : kAlwaysShown)
            QVERIFY2(shownIn(&w, name), name);
        // Every input and both result boxes, Text1 to Text15, start empty.
        for (int i = 1; i <= 15; ++i) {
            const QByteArray name = "Text" + QByteArray::number(i);
            QCOMPARE(text(&w, name.constData()), QString());
        }
        // Only the two result boxes are read-only; x stays editable.
        QVERIFY(child<QLineEdit>(&w, "Text14")->isReadOnly());
        QVERIFY(child<QLineEdit>(&w, "Text15")->isReadOnly());
        QVERIFY(!child<QLineEdit>(&w, "Text13")->isReadOnly());
        for (const char* frame : {"Frame1", "Frame2", "Frame3", "Frame4"})
            QVERIFY(!child<CaptionFrame>(&w, frame)->redOutline());
        QCOMPARE(child<QPushButton>(&w, "Command1")->text(), QStringLiteral("计  算"));
        QCOMPARE(child<QPushButton>(&w, "Command2")->text(), QStringLiteral("打  印"));
        QCOMPARE(child<QPushButton>(&w, "Command3")->text(), QStringLiteral("返  回"));
        // Return, print, calculate from top to bottom.
        QVERIFY(child<QWidget>(&w, "Command3")->y() < child<QWidget>(&w, "Command2")->y());
        QVERIFY(child<QWidget>(&w, "Command2")->y() < child<QWidget>(&w, "Command1")->y());
        // Label29 holds rich text. Passing it through QTextDocument compares the shown text, with
        // its runs of spaces, rather than the markup.
        QTextDocument note;
        note.setHtml(child<QLabel>(&w, "Label29")->text());
        QCOMPARE(
            note.toPlainText(),
            QStringLiteral("说明：") + QString(20, ' ') +
                QStringLiteral(
                    "①.集中载荷在计算挠度时可以任意2个载荷为0或任意1个为0，然后进行叠加计算。") +
                QString(12, ' ') +
                QStringLiteral("②.输入的尺寸参数尽量满足图示关系：即L4 "
                               "<l1、L1<L4+L5<L1+l2、L1+L2<L4+L5+L6<L1+L2 +L3."));
        QCOMPARE(child<QLabel>(&w, "Label1")->text(), QStringLiteral("均布载荷q:"));
        QCOMPARE(child<QLabel>(&w, "Label19")->text(), QStringLiteral("集中载荷p1:"));
        QCOMPARE(child<QLabel>(&w, "Label30")->text(), QStringLiteral("x点转角值θ:"));
        // q and p1 with their captions and units share one place.
        QCOMPARE(child<QWidget>(&w, "Text3")->geometry(), child<QWidget>(&w, "Text11")->geometry());
        QCOMPARE(child<QWidget>(&w, "Label1")->pos(), child<QWidget>(&w, "Label19")->pos());
        QCOMPARE(child<QWidget>(&w, "Label9")->pos(), child<QWidget>(&w, "Label23")->pos());
        QCOMPARE(child<QWidget>(&w, "Image1")->pos(), child<QWidget>(&w, "Image2")->pos());
        // The inner area is 4 pixels smaller each way, as the 100 by 50 picture below with its 96
        // by 46 image shows, so here it is 677 by 189 pixels.
        QCOMPARE(child<QWidget>(&w, "Picture1")->size(), QSize(681, 193));
        auto* pic = child<CurvePicture>(&w, "Picture1");
        // Inner units are 15 per pixel: 10155 / 15 = 677 and 2835 / 15 = 189.
        QCOMPARE(pic->innerWidth(), 10155.0);
        QCOMPARE(pic->innerHeight(), 2835.0);
        // Nothing is drawn before the first calculation.
        QCOMPARE(blackPixels(pic->image()), 0);
    }

    void switchingCasesClearsNothing()
    {
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("beam"));
        // Point state at midspan, which calculates f -0.8 and theta 0, as in the "point midspan"
        // row.
        fillPoint(&w, "3000");
        for (const char* name : kPointOnly)
            QVERIFY2(shownIn(&w, name), name);
        for (const char* name : kUniformOnly)
            QVERIFY2(!shownIn(&w, name), name);
        click(&w, "Command1");
        // Lines only, so the comparison holds even if switching recolours the curve.
        const QImage curve = lines(&w);
        click(&w, "Option1");
        for (const char* name : kUniformOnly)
            QVERIFY2(shownIn(&w, name), name);
        for (const char* name : kPointOnly)
            QVERIFY2(!shownIn(&w, name), name);
        // The hidden point fields keep their texts, and the results stay those of the point
        // calculation.
        QCOMPARE(text(&w, "Text10"), QStringLiteral("2"));
        QCOMPARE(text(&w, "Text7"), QStringLiteral("500"));
        QCOMPARE(text(&w, "Text14"), QStringLiteral("-0.8"));
        QCOMPARE(text(&w, "Text15"), QStringLiteral("0"));
        QCOMPARE(lines(&w), curve);
        // Selecting from code lays out the window as a click does.
        child<QRadioButton>(&w, "Option2")->setChecked(true);
        // Image2 and Text3 come from opposite lists, so one check from each shows the point
        // layout.
        QVERIFY(shownIn(&w, "Image2"));
        QVERIFY(!shownIn(&w, "Text3"));
        QVERIFY(dialogs.boxes.isEmpty());
    }

    void calculatesTheExamples_data()
    {
        // Each row gives the state, x and the expected theta and f texts, worked by hand for the
        // fillers' beam.
        QTest::addColumn<bool>("point");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("theta");
        QTest::addColumn<QString>("f");
        QTest::newRow("uniform midspan") << false << "3000"
                                         << "0"
                                         << "-1.1";
        QTest::newRow("uniform left end") << false << "0"
                                          << "-0.04"
                                          << "0.7";
        QTest::newRow("uniform 2000") << false << "2000"
                                      << "-0.04"
                                      << "-0.8";
        // A single space in x gives the results of x 0, whereas an empty x raises kNoX.
        QTest::newRow("uniform blank x") << false << " "
                                         << "-0.04"
                                         << "0.7";
        QTest::newRow("point midspan") << true << "3000"
                                       << "0"
                                       << "-0.8";
        QTest::newRow("point left end") << true << "0"
                                        << "-0.02"
                                        << "0.4";
        // The loads and overhangs are symmetric about 3000, so the right end mirrors the left end:
        // theta changes sign and f stays 0.4.
        QTest::newRow("point right end") << true << "6000"
                                         << "0.02"
                                         << "0.4";
    }

    void calculatesTheExamples()
    {
        QFETCH(bool, point);
        QFETCH(QString, x);
        QFETCH(QString, theta);
        QFETCH(QString, f);
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("beam"));
        if (point)
            fillPoint(&w, x);
        else
            fillUniform(&w, x);
        // Records the order in which the result boxes change. Both start empty, so each setText
        // that writes a result adds one entry.
        QStringList order;
        for (const char* box : {"Text14", "Text15"})
            connect(child<QLineEdit>(&w, box), &QLineEdit::textChanged, &w,
                    [&order, box] { order << QString::fromLatin1(box); });
        click(&w, "Command1");
        QVERIFY(dialogs.boxes.isEmpty());
        QCOMPARE(text(&w, "Text15"), theta);
        QCOMPARE(text(&w, "Text14"), f);
        // theta is written before f.
        QCOMPARE(order, QStringList({"Text15", "Text14"}));
        QVERIFY(blackPixels(picture(&w)) > 600); // axes and curve
    }

    void messagesLeaveResultsAndPictureAlone_data()
    {
        QTest::addColumn<bool>("point");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // Each row first has a good calculation, then sets one field and expects exactly this
        // message.
        QTest::newRow("E empty") << false << "Text1"
                                 << "" << kGeneral;
        QTest::newRow("I letters") << true << "Text2"
                                   << "abc" << kGeneral;
        // A zero length is refused just as letters are.
        QTest::newRow("L3 zero") << false << "Text6"
                                 << "0" << kGeneral;
        // A zero q is refused in the uniform state, yet theUnusedCaseIsNotTested accepts it in the
        // point state.
        QTest::newRow("uniform q 0") << false << "Text3"
                                     << "0" << kGeneral;
        QTest::newRow("point p2 empty") << true << "Text10"
                                        << "" << kGeneral;
        QTest::newRow("point L6 -1") << true << "Text9"
                                     << "-1" << kGeneral;
        QTest::newRow("x empty") << false << "Text13"
                                 << "" << kNoX;
        QTest::newRow("x empty, point") << true << "Text13"
                                        << "" << kNoX;
        QTest::newRow("x -1") << false << "Text13"
                              << "-1" << kRange;
        QTest::newRow("x Lt+1") << true << "Text13"
                                << "6001" << kRange;
        // 1e400 is beyond double range and is refused as unusable.
        QTest::newRow("E overflows") << false << "Text1"
                                     << "1e400" << kGeneral;
    }

    void messagesLeaveResultsAndPictureAlone()
    {
        QFETCH(bool, point);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("beam"));
        // x 2000 lies inside the beam in both states, so the first click succeeds and leaves
        // results and lines to compare against.
        if (point)
            fillPoint(&w, "2000");
        else
            fillUniform(&w, "2000");
        click(&w, "Command1");
        QVERIFY(dialogs.boxes.isEmpty());
        const QString theta = text(&w, "Text15");
        const QString f = text(&w, "Text14");
        // Compared as lines, so a recoloured curve still matches.
        const QImage before = lines(&w);
        // The field names are plain ASCII, so toLatin1 yields the object name.
        setText(&w, field.toLatin1().constData(), value);
        click(&w, "Command1");
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].kind, QStringLiteral("warning"));
        QCOMPARE(dialogs.boxes[0].title, QStringLiteral("错误信息"));
        QCOMPARE(dialogs.boxes[0].text, message);
        // A refused calculation leaves both results and the curve's lines as they were.
        QCOMPARE(text(&w, "Text15"), theta);
        QCOMPARE(text(&w, "Text14"), f);
        QCOMPARE(lines(&w), before);
    }

    // In the point state q is not read and a zero point load is accepted, unlike the rows with a
    // zero q and an empty p2 in messagesLeaveResultsAndPictureAlone.
    void theUnusedCaseIsNotTested()
    {
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("beam"));
        fillPoint(&w, "3000");
        setText(&w, "Text3", "0");  // q only counts in the uniform case
        setText(&w, "Text10", "0"); // a load may be zero
        click(&w, "Command1");
        QVERIFY(dialogs.boxes.isEmpty());
        // The two overhang loads alone lift the middle of the span.
        QCOMPARE(text(&w, "Text14"), QStringLiteral("0.5"));
    }

    // The first window calculates the point case and then the uniform one, and the fresh window
    // calculates only the uniform one. Equal raw images, colours included, mean the second
    // calculation clears the old curve instead of drawing over it.
    void aSecondCalculationReplacesTheCurve()
    {
        RecordingDialogs dialogs;
        CalculatorWindow first(checkNamed("beam"));
        fillPoint(&first, "3000");
        click(&first, "Command1");
        // fillUniform leaves the point fields filled; the uniform state does not read them.
        fillUniform(&first, "3000");
        click(&first, "Option1");
        click(&first, "Command1");

        CalculatorWindow fresh(checkNamed("beam"));
        fillUniform(&fresh, "3000");
        click(&fresh, "Command1");
        QVERIFY(dialogs.boxes.isEmpty());
        QCOMPARE(picture(&first), picture(&fresh));
    }

    void theCurveSurvivesHidingAndRepaints()
    {
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("beam"));
        fillUniform(&w, "3000");
        click(&w, "Command1");
        // The image as drawn before the window was ever shown.
        const QImage drawn = picture(&w);
        w.show();
        // Waiting for exposure makes sure the window has really been painted before it is hidden.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.hide();
        w.show();
        w.repaint();
        QCOMPARE(picture(&w), drawn);
        // The window's grab is cut to the picture's inner rectangle, shifted by the picture's
        // position, and compared with the stored image. Both are converted to RGB32 so that a
        // difference in pixel format does not count.
        const QImage shown = w.client()->grab().toImage();
        const QRect inner = child<CurvePicture>(&w, "Picture1")
                                ->contentsRect()
                                .translated(child<QWidget>(&w, "Picture1")->pos());
        QCOMPARE(shown.copy(inner).convertToFormat(QImage::Format_RGB32),
                 drawn.convertToFormat(QImage::Format_RGB32));
    }

    void noLoadsDrawAFlatLine()
    {
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("beam"));
        fillPoint(&w, "3000");
        // With all three point loads zero, nothing bends.
        for (const char* load : {"Text11", "Text10", "Text12"})
            setText(&w, load, "0");
        click(&w, "Command1");
        QVERIFY(dialogs.boxes.isEmpty());
        QCOMPARE(text(&w, "Text15"), QStringLiteral("0"));
        QCOMPARE(text(&w, "Text14"), QStringLiteral("0"));
        // Only the two axes: the flat curve lies on the horizontal one.
        const QImage image = picture(&w);
        // 2835 / 2 = 1417 units, and 1417 / 15 = 94, the inner pixel row of the horizontal axis.
        const int axisRow = 2835 / 2 / 15;
        int onAxis = 0;
        for (int x = 0; x < image.width(); ++x)
            onAxis += image.pixelColor(x, axisRow) == QColor(0, 0, 0);
        // At least 600 of the 677 columns in that row must be black.
        QVERIFY(onAxis > 600);
        // 650 pixels of horizontal axis, 162 of vertical axis.
        QVERIFY(blackPixels(image) <= 650 + 163);
    }

    void thePictureCutsLinesAtItsEdge()
    {
        // A bare CurvePicture, sized directly, lets clipping be tested without a window.
        CurvePicture p;
        p.setGeometry(0, 0, 100, 50); // inner area 96 x 46 pixels
        p.clear();
        // Coordinates are inner units, 15 per pixel: y 375 is row 25 and x 750 is column 50. The
        // far ends are huge, so they must be clipped at the edge rather than overflow.
        p.drawLines({{-3e38, 375, 3e38, 375},
                     {750, -1e30, 750, 1e30},
                     {0, 0, 1e38, 1e38},
                     {-3e38, -3e38, -1e38, 3e38}});
        const QImage image = p.image();
        QCOMPARE(image.size(), QSize(96, 46));
        for (const QPoint& at : {QPoint(0, 25), QPoint(95, 25), QPoint(50, 0), QPoint(50, 45)})
            QCOMPARE(image.pixelColor(at), QColor(0, 0, 0));
        // The diagonal from the top-left corner crosses the horizontal line;
        // the last line lies wholly outside.
        QCOMPARE(image.pixelColor(45, 45), QColor(0, 0, 0));
        // 96 pixels of row 25, then the 46 pixels of column 50 less their crossing, then the 46 of
        // the diagonal less its crossing at (25, 25). The diagonal would reach column 50 only
        // below the image.
        QCOMPARE(blackPixels(image), 96 + 46 - 1 + 46 - 1);
    }

    void oddInputNeverShowsANonNumber_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("tiny E") << "Text1"
                                << "1e-310";
        QTest::newRow("huge q") << "Text3"
                                << "1e300";
        QTest::newRow("huge L1") << "Text4"
                                 << "1e80";
        QTest::newRow("tiny span") << "Text5"
                                   << "1e-300";
        QTest::newRow("tiny I") << "Text2"
                                << "1e-301";
        QTest::newRow("huge x") << "Text13"
                                << "1e400";
        QTest::newRow("full-width x") << "Text13" << QStringLiteral("３０００");
        QTest::newRow("huge L3") << "Text6"
                                 << "1e305";
    }

    // Each row puts one extreme or unusual value into an otherwise valid uniform case.
    void oddInputNeverShowsANonNumber()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("beam"));
        // x 0, so only the overridden field is odd.
        fillUniform(&w, "0");
        setText(&w, field.toLatin1().constData(), value);
        click(&w, "Command1");
        for (const char* box : {"Text14", "Text15"}) {
            const QString shown = text(&w, box);
            // A result with an n or an i in it would be a text such as nan or inf; plain numbers,
            // even with an exponent, contain neither.
            QVERIFY2(!shown.contains(QLatin1Char('n'), Qt::CaseInsensitive) &&
                         !shown.contains(QLatin1Char('i'), Qt::CaseInsensitive),
                     qPrintable(shown));
        }
        // An odd value may calculate or raise one message, but never more than one.
        QVERIFY(dialogs.boxes.size() <= 1);
    }

    void screenshots()
    {
        // Runs only when a screenshot folder is given; otherwise the test is skipped.
        SKIP_WITHOUT_SCREENSHOT_DIR();
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("beam"));
        fillUniform(&w, "2000");
        click(&w, "Command1");
        saveScreenshot(&w, "beam_uniform");
        // The same window is refilled in the point state, so the uniform q is emptied and the
        // point fields are added.
        fillPoint(&w, "3000");
        click(&w, "Command1");
        saveScreenshot(&w, "beam_point");
        QVERIFY(dialogs.boxes.isEmpty());
    }
};

QTEST_MAIN(BeamWindowTest)
#include "beam_window_test.moc"
