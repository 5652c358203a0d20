// Every window fits the screen: its fixed size where there is room, else
// wholly inside the available area with its title bar, its content scrolling.
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>

#include <algorithm>

#include "ui/screen_fit.h"
#include "window_catalog.h"

using namespace varnock::ui;

Q_DECLARE_METATYPE(QMargins)

namespace {

// An openbox-like frame: one-pixel borders and a 20-pixel title bar.
const QMargins kFrame(1, 20, 1, 1);
// A thicker one for the windows themselves.
const QMargins kWindowFrame(4, 24, 4, 4);
constexpr int kBar = 15;

QRect frameOf(const QRect& client, const QMargins& frame) { return client.marginsAdded(frame); }

QScrollArea* scrollerOf(const QWidget* window)
{
    return window->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
}

// The first page of a PDF as an image, or a null image without pdftoppm.
QImage firstPage(const QString& pdf)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (tool.isEmpty())
        return {};
    const QString prefix = pdf + QStringLiteral("-page");
    if (QProcess::execute(tool, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("30"),
                                 QStringLiteral("-singlefile"), pdf, prefix}) != 0)
        return {};
    return QImage(prefix + QStringLiteral(".png"));
}

QImage printed(CalculatorWindow& w, const QString& pdf)
{
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    if (!w.printTo(printer))
        return {};
    return firstPage(pdf);
}

} // namespace

class ScreenFitTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { setScreenForTesting(QRect(), QMargins()); }

    void placesAWindow_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("placed");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<bool>("horizontal");
        // Centred, its client area in the middle, as windows have always opened.
        QTest::newRow("room to spare") << QSize(699, 834) << QRect(0, 0, 1920, 1080)
                                       << QRect(610, 123, 699, 834) << false << false;
        // The deflection window on laptop screens: as tall as the area, title
        // bar at its top, a scroll bar beside the content.
        QTest::newRow("1366x768") << QSize(699, 834) << QRect(0, 0, 1366, 768)
                                  << QRect(326, 20, 714, 747) << true << false;
        QTest::newRow("1024x768") << QSize(699, 834) << QRect(0, 0, 1024, 768)
                                  << QRect(155, 20, 714, 747) << true << false;
        // 2560x1440 at scale 2, with a panel along the top.
        QTest::newRow("scale 2, panel") << QSize(699, 834) << QRect(0, 16, 1280, 704)
                                        << QRect(283, 36, 714, 683) << true << false;
        // Exactly as tall as the room: no scrolling, title bar at the top.
        QTest::newRow("fits exactly") << QSize(558, 747) << QRect(0, 0, 1024, 768)
                                      << QRect(233, 20, 558, 747) << false << false;
        // Fits centred-frame-wise but not centred-client-wise: moved down.
        QTest::newRow("moved down to show the title bar")
            << QSize(558, 740) << QRect(0, 0, 1024, 768) << QRect(233, 20, 558, 740) << false
            << false;
        // The scroll bar makes it too wide as well.
        QTest::newRow("both ways, through the scroll bar")
            << QSize(780, 834) << QRect(0, 0, 790, 600) << QRect(1, 20, 788, 579) << true << true;
        QTest::newRow("too wide only")
            << QSize(787, 300) << QRect(0, 0, 640, 480) << QRect(1, 82, 638, 315) << false << true;
    }

    void placesAWindow()
    {
        QFETCH(QSize, client);
        QFETCH(QRect, area);
        QFETCH(QRect, placed);
        QFETCH(bool, vertical);
        QFETCH(bool, horizontal);
        const ScreenPlace place = placeOnScreen(client, kFrame, area, kBar);
        QCOMPARE(place.client, placed);
        QCOMPARE(place.scrollsVertically, vertical);
        QCOMPARE(place.scrollsHorizontally, horizontal);
        QVERIFY(area.contains(frameOf(place.client, kFrame)));
    }

    // Each window on a roomy screen, on 1024x768 and on a small one: whole
    // inside the area with its frame; its natural size where that fits;
    // otherwise it scrolls over its whole content.
    void everyWindowFits_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QRect>("area");
        QStringList windows = {"Form4", "Form7"};
        for (const varnock::Check* check : varnock::all_checks())
            windows << QLatin1String(windowLayout(*check).object);
        for (const QString& window : windows)
            for (const QRect& area :
                 {QRect(0, 0, 1920, 1080), QRect(0, 0, 1024, 768), QRect(0, 24, 800, 576)})
                QTest::addRow("%s %dx%d", qPrintable(window), area.width(), area.height())
                    << window << area;
    }

    void everyWindowFits()
    {
        QFETCH(QString, window);
        QFETCH(QRect, area);
        setScreenForTesting(area, kWindowFrame);
        RecordingDialogs dialogs;
        const auto w = openWindow(window);
        const QSize natural = w->size();
        QScrollArea* scroller = scrollerOf(w.get());
        QVERIFY(scroller);
        const QSize content = scroller->widget()->size();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));

        QVERIFY2(area.contains(frameOf(w->geometry(), kWindowFrame)),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(w->geometry().x())
                                .arg(w->geometry().y())
                                .arg(w->width())
                                .arg(w->height())));
        QCOMPARE(scroller->widget()->size(), content);
        const int bar = w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w.get());
        const ScreenPlace place = placeOnScreen(natural, kWindowFrame, area, bar);
        QCOMPARE(w->geometry(), place.client);
        QCOMPARE(scroller->verticalScrollBar()->isVisible(), place.scrollsVertically);
        QCOMPARE(scroller->horizontalScrollBar()->isVisible(), place.scrollsHorizontally);
        const bool fits =
            natural.height() + kWindowFrame.top() + kWindowFrame.bottom() <= area.height();
        QCOMPARE(place.scrollsVertically, !fits);
        if (fits) {
            QCOMPARE(w->size(), natural);
            // Centred; a window nearly as tall as the area, whose title bar
            // that would put above it, just below the area's top.
            QRect centred(QPoint(), natural);
            centred.moveTopLeft(area.center() - centred.center());
            if (area.contains(frameOf(centred, kWindowFrame)))
                QCOMPARE(w->geometry().center(), area.center());
            else
                QCOMPARE(w->geometry().top(), area.top() + kWindowFrame.top());
            return;
        }
        QCOMPARE(w->height(), area.height() - kWindowFrame.top() - kWindowFrame.bottom());
        QCOMPARE(w->geometry().top(), area.top() + kWindowFrame.top());
        // The scroll bars reach every part of the content.
        QCOMPARE(scroller->verticalScrollBar()->maximum(),
                 content.height() - scroller->viewport()->height());
        QCOMPARE(scroller->horizontalScrollBar()->maximum(),
                 std::max(0, content.width() - scroller->viewport()->width()));
    }

    // In a scrolled window the controls work, a message brings its field into
    // view, and printing gives the whole client as on a roomy screen.
    void aScrolledWindowWorksAndPrintsWhole()
    {
        RecordingDialogs dialogs;
        CalculatorWindow roomy(checkNamed("beam"));
        setScreenForTesting(QRect(0, 0, 1024, 500), kWindowFrame);
        CalculatorWindow small(checkNamed("beam"));
        small.show();
        QVERIFY(QTest::qWaitForWindowActive(&small));
        QScrollArea* scroller = scrollerOf(&small);
        QVERIFY(scroller->verticalScrollBar()->isVisible());

        for (CalculatorWindow* w : {&roomy, &small}) {
            apply(w, workedExample("Form6"));
            setText(w, "Text13", "3000");
            click(w, "Command1");
        }
        QVERIFY(dialogs.boxes.isEmpty());
        QCOMPARE(text(&small, "Text14"), QStringLiteral("-1.1"));

        // The x field lies below the first screenful; its message scrolls to it.
        scroller->verticalScrollBar()->setValue(0);
        setText(&small, "Text13", "7000");
        click(&small, "Command1");
        QCOMPARE(dialogs.boxes.size(), 1);
        QWidget* x = child<QWidget>(&small, "Text13");
        QVERIFY(x->hasFocus());
        const QRect seen(x->mapTo(scroller->viewport(), QPoint()), x->size());
        QVERIFY(scroller->viewport()->rect().contains(seen));
        setText(&small, "Text13", "3000");
        x->clearFocus();

        QTemporaryDir dir;
        const QImage whole = printed(roomy, dir.filePath(QStringLiteral("roomy.pdf")));
        const QImage scrolled = printed(small, dir.filePath(QStringLiteral("small.pdf")));
        if (whole.isNull())
            QSKIP("pdftoppm is not installed");
        QCOMPARE(scrolled, whole);
    }
};

QTEST_MAIN(ScreenFitTest)
#include "screen_fit_test.moc"
