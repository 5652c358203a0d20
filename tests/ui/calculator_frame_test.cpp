/*
 * Qt Test cases for the calculator window that each check gets. One case builds a window for every
 * check and confirms that its form name is unique and that it has a control for each field, option
 * button, result box, frame and diagram the check lists. The remaining cases use the "lug" window:
 * its fixed frame, then the Command2 print path driven through RecordingDialogs. That path is
 * exercised when the dialog is cancelled, when it prints to a PDF file, and when the printer
 * cannot start. The print cases calculate first through calculateExample, so there are results on
 * the page and in the boxes to check afterwards.
 */
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QSvgWidget>
#include <QTemporaryDir>

#include "window_test_support.h"

using varnock::ui::CalculatorWindow;

class CalculatorFrameTest : public QObject {
    Q_OBJECT

private:
    // Types radius, thickness, hole diameter and load into Text6, Text7, Text8 and Text11 of the
    // lug window, then clicks Command1 to calculate. With these inputs the tests expect Text9 to
    // read 6 and Text10 to show the failing verdict.
    static void calculateExample(CalculatorWindow& w)
    {
        setText(&w, "Text6", "60");
        setText(&w, "Text7", "20");
        setText(&w, "Text8", "40");
        setText(&w, "Text11", "5.9");
        click(&w, "Command1");
    }

    // Renders the first page of a PDF with poppler and tells how much of it is not white.
    static double inkedFraction(const QString& pdf, const QString& dir)
    {
        // Returns -1 when pdftoppm is not on the PATH, so the caller can skip instead of failing.
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (tool.isEmpty())
            return -1;
        const QString prefix = dir + QStringLiteral("/page");
        // At 40 dpi the render stays small. With -singlefile, pdftoppm writes prefix.png with no
        // page-number suffix. A nonzero exit status gives -1.
        if (QProcess::execute(tool,
                              {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"),
                               QStringLiteral("-singlefile"), pdf, prefix}) != 0)
            return -1;
        QImage page(prefix + QStringLiteral(".png"));
        int inked = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (QColor(page.pixel(x, y)).lightness() < 200)
                    ++inked;
        return double(inked) / (page.width() * page.height());
    }

    // Passes the view's size explicitly, so the text needs no terminating null.
    static QString qs(std::string_view text)
    {
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }

    // findChild searches all descendants by default, so controls inside frames are found too.
    template <typename T> static bool has(const QWidget& w, std::string_view object)
    {
        return w.findChild<T*>(qs(object)) != nullptr;
    }

private slots:
    // A layout table that leaves out a field would have the calculation
    // read that field's default text whatever the user sees; every field,
    // option button, result box, frame and diagram of each check has its
    // control, and each check its own window.
    void everyCheckHasAWindowWithAllItsControls()
    {
        // Collects form names so that two checks sharing one window name fail the test.
        QSet<QString> windows;
        for (const varnock::Check* check : varnock::all_checks()) {
            CalculatorWindow w(*check);
            const QString form = w.objectName();
            QVERIFY2(!windows.contains(form), qPrintable(form));
            windows.insert(form);
            // A field may be shown either as a line edit or as a combo box.
            for (const varnock::FieldSpec& f : check->fields)
                QVERIFY2(has<QLineEdit>(w, f.object) || has<QComboBox>(w, f.object),
                         qPrintable(form + ' ' + qs(f.object)));
            for (const varnock::ChoiceSpec& c : check->choices)
                for (const varnock::ChoiceItem& item : c.items)
                    QVERIFY2(has<QRadioButton>(w, item.object),
                             qPrintable(form + ' ' + qs(item.object)));
            for (const varnock::BoxSpec& box : check->boxes)
                QVERIFY2(has<QLineEdit>(w, box.object), qPrintable(form + ' ' + qs(box.object)));
            for (const varnock::GroupSpec& group : check->groups)
                QVERIFY2(has<varnock::ui::CaptionFrame>(w, group.object),
                         qPrintable(form + ' ' + qs(group.object)));
            for (const varnock::DiagramSpec& diagram : check->diagrams)
                QVERIFY2(has<QSvgWidget>(w, diagram.object),
                         qPrintable(form + ' ' + qs(diagram.object)));
        }
        // Confirms that each check yielded exactly one distinct window.
        QCOMPARE(windows.size(), qsizetype(varnock::all_checks().size()));
    }

    void hasAFixedFrameWithOnlyACloseBox()
    {
        CalculatorWindow w(checkNamed("lug"));
        const Qt::WindowFlags flags = w.windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QVERIFY(!w.windowIcon().isNull());
        QVERIFY(w.testAttribute(Qt::WA_DeleteOnClose));
    }

    void cancelledPrintDoesNothing()
    {
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("lug"));
        calculateExample(w);
        // The printer dialog is refused. Only the request is counted, no message box appears, and
        // the results and inputs stay as calculated.
        dialogs.printerAccepted = false;
        click(&w, "Command2");
        QCOMPARE(dialogs.printerRequests, 1);
        QVERIFY(dialogs.boxes.isEmpty());
        QCOMPARE(text(&w, "Text9"), QStringLiteral("6"));
        QCOMPARE(text(&w, "Text10"), QStringLiteral("吊耳强度不合格"));
        QCOMPARE(text(&w, "Text6"), QStringLiteral("60"));
    }

    void printsTheWindowOnOnePage()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pdf = dir.filePath(QStringLiteral("lug.pdf"));
        RecordingDialogs dialogs;
        dialogs.printerAccepted = true;
        // Redirects the window's printer to a PDF file in the temporary directory, so no real
        // printer is needed.
        dialogs.configurePrinter = [&pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
        };
        CalculatorWindow w(checkNamed("lug"));
        calculateExample(w);
        click(&w, "Command2");
        QVERIFY(dialogs.boxes.isEmpty());

        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Counts page objects. Requiring a newline or space after "/Type /Page" keeps the "/Type
        // /Pages" tree node out of the count, so this demands exactly one page.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1);
        // A lossless image, sharp but small: not the page's resolution.
        QVERIFY2(bytes.size() <= 500 * 1024, QByteArray::number(bytes.size()));
        const double ink = inkedFraction(pdf, dir.path());
        if (ink < 0)
            QSKIP("pdftoppm is not installed");
        // More than 1% of the rendered pixels must be inked, otherwise the page is taken as blank.
        QVERIFY2(ink > 0.01, "the printed page is blank");
        // When the variable is set, the PDF is also kept for a person to look at.
        if (!qgetenv("VARNOCK_SCREENSHOT_DIR").isEmpty())
            QFile::copy(pdf, QString::fromLocal8Bit(qgetenv("VARNOCK_SCREENSHOT_DIR")) +
                                 "/lug_print.pdf");
        // Printing must not change the calculated result.
        QCOMPARE(text(&w, "Text9"), QStringLiteral("6"));
    }

    void aPrinterThatCannotStartPrintsNothingAndSaysNothing()
    {
        RecordingDialogs dialogs;
        dialogs.printerAccepted = true;
        dialogs.configurePrinter = [](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            // The directory does not exist, so the printer cannot open its output. The window must
            // neither show a message nor stop.
            printer.setOutputFileName(QStringLiteral("/nonexistent-dir/x/out.pdf"));
        };
        CalculatorWindow w(checkNamed("lug"));
        click(&w, "Command2");
        QVERIFY(dialogs.boxes.isEmpty());
    }
};

// QTEST_MAIN builds the application object and runs every private slot as a test.
QTEST_MAIN(CalculatorFrameTest)
#include "calculator_frame_test.moc"
