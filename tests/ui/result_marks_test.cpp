/*
 * Checks how a calculator window marks results that no longer match its inputs, and how it
 * shortens a result too wide for its box. Each test builds a CalculatorWindow for a named check
 * and runs that check's worked example through calculateExample. It then changes inputs with the
 * shared helpers and reads the result boxes back. marked and plain compare a box's base colour and
 * tooltip with the stale grey and note, while the pixel counters read the curve, the printed image
 * and a painted page. Each data-driven test takes its rows from the _data function of the same
 * name through QFETCH.
 */
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "cases.h"
#include "ui/curve_picture.h"
#include "ui/lift_menu.h"
#include "ui/open_lift.h"
#include "ui/report_menu.h"
#include "window_test_support.h"

using varnock::CheckInput;
using varnock::ui::CalculatorWindow;
using varnock::ui::CurvePicture;

namespace {

// Base colour of a stale result box; marked compares it exactly, and the print test counts pixels
// of it.
const QColor kStale(230, 230, 230);
// Colour of the curve's lines while stale; the curve test expects exactly as many of these pixels
// as there were black ones, so the grey redraw must cover the same pixels.
const QColor kStaleCurve(160, 160, 160);
// Tooltip of a stale box or curve; when the box's text is also cut off, the whole text follows
// this note after a newline.
const QString kStaleNote = QStringLiteral("输入已改动，结果未更新，请重新计算");

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Puts the check's worked example into its window and calculates it.
CheckInput calculateExample(CalculatorWindow& w)
{
    // The example is looked up by the check's name, so every check named in the data rows needs a
    // worked example.
    const cases::Case& example = cases::worked_example(w.check().name);
    // Starts from the check's defaults so that options the example leaves out keep them; an option
    // the check rejects stops the run with qFatal instead of letting the test pass on defaults.
    CheckInput in = w.check().defaults();
    for (const auto& [option, value] : example.options)
        if (!w.check().set(in, option, value))
            qFatal("no option %s", option.c_str());
    // setInput fills the whole window before calculating; the returned input lets a test put back
    // exactly what was calculated.
    w.setInput(in);
    w.calculate();
    return in;
}

// True only with both the stale colour and the stale note; a box with one but not the other is
// neither marked nor plain.
bool marked(const QWidget* w, const char* box)
{
    const auto* edit = child<QLineEdit>(w, box);
    return edit->palette().color(QPalette::Base) == kStale && edit->toolTip() == kStaleNote;
}

// Compares against the application palette for this widget rather than a fixed colour, and needs
// an empty tooltip; a cut-off result carries its whole text as a tooltip, so it would not count as
// plain.
bool plain(const QWidget* w, const char* box)
{
    const auto* edit = child<QLineEdit>(w, box);
    return edit->palette().color(QPalette::Base) ==
               QApplication::palette(edit).color(QPalette::Base) &&
           edit->toolTip().isEmpty();
}

// Option buttons are clicked; any other value goes through setText, which these tests also use for
// combo boxes such as Combo1.
void change(const QWidget* w, const QString& object, const QString& value)
{
    if (value.isEmpty())
        click(w, object.toLatin1().constData());
    else
        setText(w, object.toLatin1().constData(), value);
}

// A result box without a cutMark child stops the run, so every box passed here must own one.
const QWidget* cutMarkOf(const QLineEdit* box)
{
    const auto* mark = box->findChild<QWidget*>(QStringLiteral("cutMark"));
    if (!mark)
        qFatal("%s has no cut mark", qPrintable(box->objectName()));
    return mark;
}

// Counts pixels whose grey level is under 128, as a one-bit printer thresholding at 50 % would
// print them black; the stale grey gives qGray(230,230,230) = 230, so it prints white and the
// stale state needs a hatch to show.
int blackAt50(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
    return n;
}

// Only exact colour matches count, so antialiased pixels in a neighbouring shade are left out.
int pixelsOf(const QImage& image, const QColor& colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

} // namespace

class ResultMarksTest : public QObject {
    Q_OBJECT

private slots:
    // A value of "" clicks the object, an option button.
    void aChangedInputMarksTheResultsUntilItIsRestored_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("value");
        // The rows cover a typed field, a combo box and option buttons in two other checks, so
        // every kind of input is shown to set the marks.
        QTest::newRow("lug_load_text") << "lug"
                                       << "Text11"
                                       << "5";
        QTest::newRow("lug_grade_combo") << "lug"
                                         << "Combo1"
                                         << "Q345";
        QTest::newRow("weld_position_option") << "weld"
                                              << "Option2"
                                              << "";
        QTest::newRow("beam_load_case_option") << "beam"
                                               << "Option2"
                                               << "";
    }

    void aChangedInputMarksTheResultsUntilItIsRestored()
    {
        QFETCH(QString, check);
        QFETCH(QString, object);
        QFETCH(QString, value);
        // Records any message box; the final check that none appeared shows that a change alone
        // opens no dialog.
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed(check.toLatin1().constData()));
        const CheckInput in = calculateExample(w);
        const cases::Case& example = cases::worked_example(w.check().name);
        // Right after the calculation, every result box of the example is plain.
        for (const cases::Box& box : example.shown)
            QVERIFY2(plain(&w, box.object.c_str()), box.object.c_str());
        // The verdict is the last of the example's shown boxes; its colour is kept to prove that
        // staleness leaves it unchanged.
        const QColor verdict = colourOf(&w, example.shown.back().object.c_str());

        change(&w, object, value);
        // After one change, each result keeps its text but is marked.
        for (const cases::Box& box : example.shown) {
            QVERIFY2(marked(&w, box.object.c_str()), box.object.c_str());
            QCOMPARE(text(&w, box.object.c_str()), qs(box.text));
        }
        QCOMPARE(colourOf(&w, example.shown.back().object.c_str()), verdict);

        // Putting back the calculated input clears the marks without a new calculation, so the
        // marks follow whether the inputs equal the last calculated ones, not whether any edit
        // happened.
        w.setInput(in);
        for (const cases::Box& box : example.shown)
            QVERIFY2(plain(&w, box.object.c_str()), box.object.c_str());
        QVERIFY(dialogs.boxes.isEmpty());
    }

    void aNewCalculationClearsTheMarks()
    {
        CalculatorWindow w(checkNamed("lug"));
        calculateExample(w);
        setText(&w, "Text11", "5");
        QVERIFY(marked(&w, "Text9") && marked(&w, "Text10"));
        // A fresh calculation clears both marks and rewrites the verdict.
        w.calculate();
        QVERIFY(plain(&w, "Text9") && plain(&w, "Text10"));
        QCOMPARE(text(&w, "Text10"), QStringLiteral("吊耳强度合格"));
    }

    // A calculation that ends with a message leaves each box it did not
    // write with the inputs it was computed from: an unreadable load ends it
    // after the allowable load is written, an empty radius before.
    void aMessageKeepsWhatTheUnwrittenBoxesWereComputedFrom_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("restored");
        QTest::addColumn<bool>("allowableWritten");
        // Each restored value is the example's own, so restoring it makes the inputs match the
        // earlier calculation again.
        QTest::newRow("unreadable_load") << "Text11"
                                         << "5.9" << true;
        QTest::newRow("empty_radius") << "Text6"
                                      << "60" << false;
    }

    void aMessageKeepsWhatTheUnwrittenBoxesWereComputedFrom()
    {
        QFETCH(QString, field);
        QFETCH(QString, restored);
        QFETCH(bool, allowableWritten);
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("lug"));
        calculateExample(w);
        setText(&w, field.toLatin1().constData(), QString());
        w.calculate();
        // Emptying the field and calculating ends with exactly one message.
        QCOMPARE(dialogs.boxes.size(), 1);
        // The allowable-load box is marked exactly when the calculation stopped before rewriting
        // it.
        QCOMPARE(marked(&w, "Text9"), !allowableWritten);
        QCOMPARE(plain(&w, "Text9"), allowableWritten);
        QVERIFY(marked(&w, "Text10"));
        // The verdict is not rewritten; it keeps the example's text and is marked because the
        // inputs now differ from it.
        QCOMPARE(text(&w, "Text10"), QStringLiteral("吊耳强度不合格"));

        setText(&w, field.toLatin1().constData(), restored);
        // With the example value back, the verdict's inputs match again.
        QVERIFY(plain(&w, "Text10"));
        // The allowable load now shown was computed with the field empty.
        QCOMPARE(marked(&w, "Text9"), allowableWritten);
    }

    void aFieldNoCalculationReadsMarksNothing()
    {
        // Combo1 in the spreader window serves as a field the calculation does not read, so
        // changing it must leave Text1 plain.
        CalculatorWindow w(checkNamed("spreader"));
        calculateExample(w);
        setText(&w, "Combo1", "Q345");
        QVERIFY(plain(&w, "Text1"));
    }

    void nothingIsMarkedBeforeTheFirstCalculation()
    {
        CalculatorWindow w(checkNamed("lug"));
        // With no calculation yet, there is nothing to be stale against.
        setText(&w, "Text11", "5");
        QVERIFY(plain(&w, "Text9") && plain(&w, "Text10"));
    }

    void theCurveTurnsGreyAndBlackAgain()
    {
        CalculatorWindow w(checkNamed("beam"));
        calculateExample(w);
        auto* picture = child<CurvePicture>(&w, "Picture1");
        // More than 100 black pixels shows that a curve was drawn.
        const int lines = pixelsOf(picture->image(), Qt::black);
        QVERIFY(lines > 100);
        QVERIFY(picture->toolTip().isEmpty());

        // Changing Text1 turns each black pixel grey, one for one, and gives the picture the stale
        // note.
        setText(&w, "Text1", "200");
        QCOMPARE(pixelsOf(picture->image(), Qt::black), 0);
        QCOMPARE(pixelsOf(picture->image(), kStaleCurve), lines);
        QCOMPARE(picture->toolTip(), kStaleNote);

        // A new calculation draws in black again and leaves no grey.
        w.calculate();
        QVERIFY(pixelsOf(picture->image(), Qt::black) > 100);
        QCOMPARE(pixelsOf(picture->image(), kStaleCurve), 0);
        QVERIFY(picture->toolTip().isEmpty());
    }

    // A stale box keeps its grey and its verdict's colour, and gains a hatch
    // that a one-bit printer keeps: thresholded at 50 %, the printed box
    // holds far more black than when it was current.
    void thePrintedImageShowsTheMarkInBlackAndWhite()
    {
        CalculatorWindow w(checkNamed("lug"));
        calculateExample(w);
        const auto* box = child<QLineEdit>(&w, "Text10");
        // The printed image is taken to be three times the window's scale, so the box's rectangle
        // is mapped into client coordinates and tripled.
        const QRect place(box->mapTo(w.client(), QPoint()) * 3, box->size() * 3);
        const int fresh = blackAt50(w.printedImage().copy(place));
        // Changing the load from the example's 5.9 to 5.8 makes the verdict stale.
        setText(&w, "Text11", "5.8");
        const QImage stale = w.printedImage().copy(place);
        QVERIFY(pixelsOf(stale, kStale) > 0);
        QCOMPARE(colourOf(&w, "Text10"), kRed);
        // The hatch must add more black pixels than the box is wide, so a faint mark would fail.
        QVERIFY2(blackAt50(stale) > fresh + place.width(),
                 qPrintable(QStringLiteral("%1 %2").arg(fresh).arg(blackAt50(stale))));
        // Back at 5.9, the printed box has the same black count as when it was fresh.
        setText(&w, "Text11", "5.9");
        QCOMPARE(blackAt50(w.printedImage().copy(place)), fresh);
    }

    // While any result is stale the page carries the note under the window's
    // image: thresholded at 50 %, black stands below where the current
    // window's page ends.
    void aStalePageCarriesTheNote()
    {
        CalculatorWindow w(checkNamed("lug"));
        calculateExample(w);
        // Paints the page on white and returns the lowest row holding any pixel under the 50 %
        // threshold, or -1 for a blank page.
        const auto lastBlackRow = [&w] {
            QImage page(1240, 1754, QImage::Format_RGB32);
            page.fill(Qt::white);
            QPainter painter(&page);
            w.paintPage(painter, page.rect());
            painter.end();
            int last = -1;
            for (int y = 0; y < page.height(); ++y)
                for (int x = 0; x < page.width(); ++x)
                    if (qGray(page.pixel(x, y)) < 128)
                        last = y;
            return last;
        };
        const int fresh = lastBlackRow();
        QVERIFY(!w.showsStale());
        setText(&w, "Text11", "5.8");
        QVERIFY(w.showsStale());
        // The note must reach more than ten rows below where the fresh page ends.
        QVERIFY2(lastBlackRow() > fresh + 10, qPrintable(QString::number(fresh)));
        setText(&w, "Text11", "5.9");
        QCOMPARE(lastBlackRow(), fresh);
    }

    // Using the report or adding to the lift while the inputs differ from the
    // last calculation's asks first: cancel does nothing, the last
    // calculation is used as it was, or the window calculates again and the
    // new one is used.
    void usingAStaleCalculationAsksFirst_data()
    {
        QTest::addColumn<QString>("use");
        QTest::addColumn<int>("choice");
        using Choice = varnock::ui::Dialogs::StaleChoice;
        // Builds twelve rows, one for each use with each choice, named like export_cancel; the
        // choice travels as an int to match its column.
        for (const char* use : {"export", "copy", "print", "lift"})
            for (const auto& [name, choice] :
                 {std::pair{"cancel", Choice::Cancel}, std::pair{"last", Choice::UseLast},
                  std::pair{"again", Choice::Recalculate}})
                QTest::addRow("%s_%s", use, name) << use << int(choice);
    }
    void usingAStaleCalculationAsksFirst()
    {
        QFETCH(QString, use);
        QFETCH(int, choice);
        using Choice = varnock::ui::Dialogs::StaleChoice;
        QTemporaryDir dir;
        RecordingDialogs dialogs;
        // Every dialog is answered in advance, so whichever use the row picks runs without
        // waiting: a save path, a text answer, and a printer set to write a PDF file.
        dialogs.staleChoice = Choice(choice);
        dialogs.savePath = dir.filePath(QStringLiteral("out.pdf"));
        dialogs.answers = {QStringLiteral("一号吊耳")};
        dialogs.printerAccepted = true;
        dialogs.printWhat = varnock::ui::PrintWhat::Report;
        const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
        dialogs.configurePrinter = [&printed](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
        };
        // The open lift is reached through a free function and outlives the window, so it is
        // emptied before and after.
        varnock::ui::openLift() = {};
        CalculatorWindow w(checkNamed("lug"));
        calculateExample(w);
        // 5.8 differs from the example's 5.9, so the calculation is stale before it is used.
        setText(&w, "Text11", "5.8");
        if (use == "export")
            w.reportMenu().exportPdf();
        else if (use == "copy")
            w.reportMenu().copy();
        else if (use == "print")
            w.print();
        else
            w.liftMenu().add();

        // The first box shown is the stale question, asked before any file, clipboard, printer or
        // lift work.
        QCOMPARE(dialogs.boxes.first().kind, QStringLiteral("stale"));
        const bool done = Choice(choice) != Choice::Cancel;
        if (use == "export")
            QCOMPARE(QFile::exists(dialogs.savePath), done);
        else if (use == "copy")
            QCOMPARE(!dialogs.copied.isEmpty(), done);
        else if (use == "print")
            QCOMPARE(QFile::exists(printed), done);
        else
            QCOMPARE(varnock::ui::openLift().lift.items.size(), std::size_t(done));
        // The stale marks go only with a new calculation.
        QCOMPARE(marked(&w, "Text10"), Choice(choice) != Choice::Recalculate);
        // field_named gives the load's index into input.texts; UseLast stores the calculated 5.9,
        // while Recalculate stores the 5.8 that was typed.
        if (use == "lift" && done) {
            const std::size_t load = *w.check().field_named("Text11");
            QCOMPARE(varnock::ui::openLift().lift.items[0].input.texts[load],
                     std::string(Choice(choice) == Choice::UseLast ? "5.9" : "5.8"));
        }
        varnock::ui::openLift() = {};
    }

    // The inputs restored, nothing is asked.
    void aCurrentCalculationAsksNothing()
    {
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("lug"));
        calculateExample(w);
        setText(&w, "Text11", "5.8");
        // Changing the load and then restoring it leaves the inputs equal to those calculated, so
        // copy asks nothing and no box appears.
        setText(&w, "Text11", "5.9");
        w.reportMenu().copy();
        QVERIFY(!dialogs.copied.isEmpty());
        QVERIFY(dialogs.boxes.isEmpty());
    }

    // P = 225·(2·1e200 − 40)·20·0.6 / (1.5·2.5·9800) = 1.46938775510204e199.
    void aResultThatDoesNotFitShowsItsStartAndEndAndItsWholeText()
    {
        CalculatorWindow w(checkNamed("lug"));
        calculateExample(w);
        const auto* allowable = child<QLineEdit>(&w, "Text9");
        const auto* verdict = child<QLineEdit>(&w, "Text10");
        QVERIFY(cutMarkOf(allowable)->isHidden());
        // A radius of 1e200 makes the allowable load too long to fit its box.
        setText(&w, "Text6", "1e200");
        w.calculate();
        const QString whole = QStringLiteral("1.46938775510204E+199");
        // The box keeps its whole text, which is also its tooltip, while the cut mark shows the
        // start, "…" and the exponent.
        QCOMPARE(allowable->text(), whole);
        QCOMPARE(allowable->toolTip(), whole);
        QVERIFY(!cutMarkOf(allowable)->isHidden());
        const QString shown = cutMarkOf(allowable)->property("shownText").toString();
        QVERIFY2(shown.endsWith(QStringLiteral("…E+199")), qPrintable(shown));
        QVERIFY(shown.size() > 8);
        // The part before "…" must be a prefix of the whole text.
        QVERIFY(whole.startsWith(shown.section(QStringLiteral("…"), 0, 0)));
        QVERIFY(verdict->toolTip().isEmpty());
        QVERIFY(cutMarkOf(verdict)->isHidden());

        // Drawn over the box, wherever it is drawn (the printed image too):
        // the box with its children differs from the box alone.
        QImage withMark(allowable->size(), QImage::Format_RGB32);
        QImage alone = withMark;
        // render draws the widget's children by default, so the cut mark appears in withMark; the
        // second call passes only DrawWindowBackground, leaving the mark out of alone.
        child<QLineEdit>(&w, "Text9")->render(&withMark);
        child<QLineEdit>(&w, "Text9")
            ->render(&alone, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        QVERIFY(withMark != alone);

        setText(&w, "Text11", "5");
        // While stale, the tooltip puts the note ahead of the whole text, and the cut mark stays.
        QCOMPARE(allowable->toolTip(), kStaleNote + QLatin1Char('\n') + whole);
        QVERIFY(!cutMarkOf(allowable)->isHidden());
        setText(&w, "Text6", "60");
        // Back at 60 and calculated, the text fits, so the tooltip and the mark both go.
        w.calculate();
        QVERIFY(allowable->toolTip().isEmpty());
        QVERIFY(cutMarkOf(allowable)->isHidden());
    }

    // The start, "…" and the end in exactly the width of the expected text;
    // one character more of the start would not fit.
    void aShortenedTextKeepsItsEnd_data()
    {
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("shown");
        QTest::newRow("exponent") << QStringLiteral("1.81405894058957E+16")
                                  << QStringLiteral("1.81405…E+16");
        QTest::newRow("negative exponent")
            << QStringLiteral("-2.5123456789E-11") << QStringLiteral("-2.51…E-11");
        QTest::newRow("digits and unit")
            << QStringLiteral("螺栓强度不合格，安全系数为：K=1.2233445566778811个")
            << QStringLiteral("螺栓强度不合格，安全系数为：K=1.22…11个");
        // When the whole text fits the width, it comes back unchanged.
        QTest::newRow("fits") << QStringLiteral("吊耳强度合格") << QStringLiteral("吊耳强度合格");
    }
    void aShortenedTextKeepsItsEnd()
    {
        QFETCH(QString, whole);
        QFETCH(QString, shown);
        const QFontMetrics metrics(varnock::ui::songFont(12));
        // The width passed is the advance of the expected text itself, so shortenedText must pick
        // exactly that split.
        QCOMPARE(varnock::ui::shortenedText(whole, metrics, metrics.horizontalAdvance(shown)),
                 shown);
    }

    // The bolt's verdict box can be typed into: while it has the focus it
    // shows its whole text, and the shortened one again when it loses it.
    void aFocusedBoxShowsItsWholeText()
    {
        CalculatorWindow w(checkNamed("bolt"));
        w.show();
        w.activateWindow();
        // The window must be shown and active for the focus changes to take effect.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* verdict = child<QLineEdit>(&w, "Text5");
        const QString whole = QStringLiteral("螺栓强度不合格，安全系数为：K=1.2233445566778811个") +
                              QString(40, QLatin1Char('9'));
        verdict->setText(whole);
        QVERIFY(!cutMarkOf(verdict)->isHidden());
        QCOMPARE(verdict->toolTip(), whole);
        verdict->setFocus();
        // QTRY_VERIFY waits because the mark changes only after the focus event is handled.
        QTRY_VERIFY(cutMarkOf(verdict)->isHidden());
        child<QWidget>(&w, "Text1")->setFocus();
        QTRY_VERIFY(!cutMarkOf(verdict)->isHidden());
    }

    void screenshot()
    {
        // Runs only when a screenshot directory is set.
        SKIP_WITHOUT_SCREENSHOT_DIR();
        CalculatorWindow w(checkNamed("lug"));
        calculateExample(w);
        setText(&w, "Text11", "5");
        saveScreenshot(&w, QStringLiteral("form1_stale"));
        setText(&w, "Text6", "1e200");
        w.calculate();
        saveScreenshot(&w, QStringLiteral("form1_cut"));
        // Restoring the load while the radius stays 1e200 leaves the cut-off result stale, which
        // both the saved image and the PDF capture.
        setText(&w, "Text11", "5.9");
        const QString dir = qEnvironmentVariable("VARNOCK_SCREENSHOT_DIR");
        w.printedImage().save(dir + QStringLiteral("/form1_cut_stale_printed.png"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir + QStringLiteral("/form1_cut_stale_print.pdf"));
        QVERIFY(w.printTo(printer));
    }
};

QTEST_MAIN(ResultMarksTest)
#include "result_marks_test.moc"
