/*
 * Tests the main window as a launcher: the five placed checks' buttons, shelf-menu items,
 * shortcuts and calculator forms listed in kPlaces, the 校核 menu that lists every check, and the
 * extra shelves that checks without a place get below them. Opening a calculator hides the main
 * window, and closing or returning shows it again, while w.calculator() reports the window that is
 * open. RecordingDialogs stands in for message boxes, recording each one and answering questions
 * by answerOk. The greeting's position is normally driven by Timer1, but most tests stop the timer
 * and call scrollGreeting() directly to step it.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <vector>

#include "throwaway_checks.h"
#include "ui/main_window.h"
#include "ui/window_layout.h"
#include "window_test_support.h"

using namespace varnock::ui;

namespace {

// The main window's layout of its five places: a check's button, the item
// of its shelf's menu with its shortcut, and its window.
struct Place {
    // Names the entry of varnock::all_checks() this place belongs to; placeOf matches on it.
    const char* check;
    const char* button;
    // objectName of the shelf menu's action, which is separate from the check's JH_ item in the
    // checks menu.
    const char* item;
    QKeySequence keys;
    const char* form;
};
const Place kPlaces[] = {
    {"lug", "Command1", "DJ", QKeySequence(Qt::CTRL | Qt::Key_D), "Form1"},
    {"weld", "Command2", "DH", QKeySequence(Qt::CTRL | Qt::Key_H), "Form3"},
    {"spreader", "Command3", "KY", QKeySequence(Qt::CTRL | Qt::Key_V), "Form2"},
    {"beam", "Command6", "RD", QKeySequence(Qt::CTRL | Qt::Key_R), "Form6"},
    {"bolt", "Command5", "LQ", QKeySequence(Qt::CTRL | Qt::Key_L), "Form5"},
};

// Linear search by name. nullptr means the check has no fixed place and goes on a lower shelf
// instead.
const Place* placeOf(const varnock::Check& check)
{
    for (const Place& place : kPlaces)
        if (check.name == place.check)
            return &place;
    return nullptr;
}

// The listed checks that have a place: the window as it is with them alone.
std::vector<const varnock::Check*> placedChecks()
{
    std::vector<const varnock::Check*> placed;
    for (const varnock::Check* check : varnock::all_checks())
        if (placeOf(*check))
            placed.push_back(check);
    return placed;
}

QString qstr(std::string_view text)
{
    // A string_view need not end in a null, so the length is passed explicitly and the bytes are
    // read as UTF-8.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QStringList menuTitles(QMainWindow& w)
{
    QStringList titles;
    for (const QAction* menu : w.menuBar()->actions())
        titles << menu->text();
    return titles;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    static QAction* action(MainWindow& w, const char* name) { return child<QAction>(&w, name); }

    static void pressShortcut(MainWindow& w, const QKeySequence& keys)
    {
        QTest::keySequence(&w, keys);
        // Processing events lets the shortcut's action run before the caller looks for the
        // calculator.
        QApplication::processEvents();
    }

private slots:
    void showsItsControls()
    {
        // Every kPlaces name must match a listed check. The window built next then carries exactly
        // the five places, with the base size of 642 by 438 that the shelf test adds to.
        QCOMPARE(placedChecks().size(), std::size(kPlaces));
        MainWindow w(placedChecks());
        QCOMPARE(w.windowTitle(), QStringLiteral("Varnock"));
        QCOMPARE(w.centralWidget()->size(), QSize(642, 438));
        QCOMPARE(child<QPushButton>(&w, "Command4")->text(), QStringLiteral("退 出 系 统"));
        QCOMPARE(child<QPushButton>(&w, "Command6")->text(), QStringLiteral("典型简支梁挠度"));
        QCOMPARE(child<QLabel>(&w, "Label2")->text(), QStringLiteral("^..^开开心心每一天！Tobrin"));
        QCOMPARE(child<QMenu>(&w, "bz")->title(), QStringLiteral("帮助"));
        QCOMPARE(action(w, "rjsm")->text(), QStringLiteral("软件声明"));
        QCOMPARE(action(w, "EXIT")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
        QVERIFY(child<QTimer>(&w, "Timer1")->isActive());
        // 200 ms per tick, which theTimerRunsWhileHidden relies on when it waits up to 2000 ms for
        // a step.
        QCOMPARE(child<QTimer>(&w, "Timer1")->interval(), 200);
    }

    // The main picture is compiled in as raw pixels: it must show exactly
    // the drawing it was made from, at its place's size.
    void showsTheMainPicture()
    {
        MainWindow w;
        const QPixmap shown = child<QLabel>(&w, "Image1")->pixmap();
        const QImage drawn =
            QImage(QStringLiteral(VARNOCK_SOURCE_DIR "/resources/main_picture.png"))
                .convertToFormat(QImage::Format_RGB32);
        // Fails plainly if the drawing could not be loaded, rather than comparing against a null
        // image.
        QVERIFY(!drawn.isNull());
        QCOMPARE(shown.size(), QSize(473, 342));
        QCOMPARE(shown.toImage().convertToFormat(QImage::Format_RGB32), drawn);
    }

    // Each check's button and its menu shortcut open its calculator and hide
    // Form4; returning shows Form4 again. A check without a place has a
    // button on a shelf below and no shortcut of its own.
    void opensEachCalculator_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caption");
        // There is one row per listed check, unplaced ones included. The default-built window must
        // therefore carry a Command_ button for each of those. Their empty key sequence skips the
        // shortcut half of the test.
        for (const varnock::Check* check : varnock::all_checks()) {
            const QString name = qstr(check->name);
            const Place* place = placeOf(*check);
            QTest::newRow(check->name.data())
                << (place ? QString::fromLatin1(place->button) : "Command_" + name)
                << (place ? place->keys : QKeySequence())
                << (place ? QString::fromLatin1(place->form) : "Form_" + name)
                << qstr(check->title);
        }
    }

    void opensEachCalculator()
    {
        QFETCH(QString, button);
        QFETCH(QKeySequence, keys);
        QFETCH(QString, form);
        QFETCH(QString, caption);
        RecordingDialogs dialogs;
        MainWindow w;
        w.show();
        // Waiting for exposure makes the later visibility checks meaningful before the click hides
        // the window.
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        click(&w, button.toLatin1().constData());
        QVERIFY(w.calculator());
        QCOMPARE(w.calculator()->objectName(), form);
        QCOMPARE(w.calculator()->windowTitle(), caption);
        QVERIFY(w.calculator()->isVisible());
        QVERIFY(!w.isVisible());
        w.calculator()->goBack();
        QApplication::processEvents();
        // The pointer may clear only after queued events, so it is polled rather than checked at
        // once.
        QTRY_VERIFY(!w.calculator());
        QVERIFY(w.isVisible());

        // Window shortcuts fire only in the active window, so the reshown main window must take
        // focus before keys are pressed.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        if (!keys.isEmpty()) {
            pressShortcut(w, keys);
            QVERIFY(w.calculator());
            QCOMPARE(w.calculator()->objectName(), form);
            QVERIFY(!w.isVisible());
            w.calculator()->close(); // the close box does what return does
            QTRY_VERIFY(!w.calculator());
            QVERIFY(w.isVisible());
        }
        QVERIFY(dialogs.boxes.isEmpty());
    }

    // 校核, between the shelves' menus and 帮助, lists every check by its
    // title in the order of the list; each item opens its check's window.
    // The shortcuts are the shelves' items'.
    void theChecksMenuListsEveryCheck()
    {
        RecordingDialogs dialogs;
        MainWindow w;
        w.show();
        const QList<QAction*> menus = w.menuBar()->actions();
        auto* checksMenu = child<QMenu>(&w, "JH");
        QCOMPARE(checksMenu->title(), QStringLiteral("校核"));
        // JH's index plus one equals bz's, so 校核 sits directly before 帮助.
        QCOMPARE(menus.indexOf(checksMenu->menuAction()) + 1,
                 menus.indexOf(child<QMenu>(&w, "bz")->menuAction()));
        for (const char* shelf : {"W", "DE", "DL", "BOLT"})
            QVERIFY(menus.indexOf(child<QMenu>(&w, shelf)->menuAction()) <
                    menus.indexOf(checksMenu->menuAction()));
        const QList<QAction*> items = checksMenu->actions();
        QCOMPARE(items.size(), qsizetype(varnock::all_checks().size()));
        for (qsizetype i = 0; i < items.size(); ++i) {
            const varnock::Check& check = *varnock::all_checks()[std::size_t(i)];
            QAction* item = items[i];
            QCOMPARE(item->objectName(), "JH_" + qstr(check.name));
            QCOMPARE(item->text(), qstr(check.title));
            // Items for placed checks carry no shortcut, so each key sequence stays bound once, on
            // its shelf item.
            if (placeOf(check))
                QVERIFY(item->shortcut().isEmpty());
            // Triggering opens the window at once. Its check must be this very object, and its
            // name must be what windowLayout gives for that check.
            item->trigger();
            QVERIFY(w.calculator());
            QCOMPARE(&w.calculator()->check(), &check);
            QCOMPARE(w.calculator()->objectName(), qstr(windowLayout(check).object));
            QVERIFY(!w.isVisible());
            w.calculator()->close();
            QTRY_VERIFY(!w.calculator());
        }
        QVERIFY(dialogs.boxes.isEmpty());
    }

    // Checks without a place stand on shelves below the five, a frame for
    // each shelf they name, one without a caption for those naming none;
    // the exit button and the labels move down by the frames and their
    // gaps: 2 · (225 + 1095) = 2640 twips, 176 pixels.
    void checksWithoutAPlaceStandOnShelvesBelow()
    {
        RecordingDialogs dialogs;
        // Starts from the five placed checks and adds two throwaway checks: kPin names a shelf and
        // kPlate names none.
        std::vector<const varnock::Check*> checks = placedChecks();
        checks.push_back(&throwaway::kPin);
        checks.push_back(&throwaway::kPlate);
        MainWindow w(checks);
        // 2640 twips at 15 twips per pixel gives the 176 extra pixels.
        QCOMPARE(w.centralWidget()->size(), QSize(642, 438 + 176));
        auto* pinShelf = child<CaptionFrame>(&w, "Frame4");
        QCOMPARE(pinShelf->title(), QStringLiteral("销轴强度"));
        // The shelves are 88 pixels apart: a 1095-twip frame (73 pixels, the height in both
        // geometries) plus a 225-twip gap (15 pixels).
        QCOMPARE(pinShelf->geometry(), QRect(8, 360, 137, 73));
        auto* plateShelf = child<CaptionFrame>(&w, "Frame5");
        QCOMPARE(plateShelf->title(), QString());
        QCOMPARE(plateShelf->geometry(), QRect(8, 448, 137, 73));
        auto* pin = child<QPushButton>(&w, "Command_pin");
        QCOMPARE(pin->parentWidget(), pinShelf);
        QCOMPARE(pin->geometry(), QRect(16, 24, 105, 33));
        QCOMPARE(pin->text(), QStringLiteral("销轴剪切强度"));
        QCOMPARE(child<QPushButton>(&w, "Command_plate")->parentWidget(), plateShelf);
        // 5400 + 2640, 5500 + 2640 and 6000 + 2640 twips.
        QCOMPARE(child<QPushButton>(&w, "Command4")->geometry(), QRect(24, 536, 105, 33));
        // (5500 + 2640) / 15 = 542.67, rounded to 543; Command4's 536 and Label2's 576 are the
        // other two sums divided by 15.
        QCOMPARE(child<QLabel>(&w, "Label1")->y(), 543);
        QCOMPARE(child<QLabel>(&w, "Label2")->y(), 576);
        child<QTimer>(&w, "Timer1")->stop();
        // A scroll step moves the greeting sideways only and keeps its shifted y.
        w.scrollGreeting();
        QCOMPARE(child<QLabel>(&w, "Label2")->y(), 576);

        // The new shelf's menu stands after the others; the plate's shelf,
        // without a caption, has none.
        QCOMPARE(menuTitles(w), (QStringList{"文件", "吊耳强度", "吊梁强度", "螺栓强度", "销轴强度",
                                             "校核", "帮助"}));
        QAction* pinItem = action(w, "Item_pin");
        QCOMPARE(pinItem->text(), QStringLiteral("销轴剪切强度"));
        QCOMPARE(pinItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_J));
        QVERIFY(action(w, "JH_pin")->shortcut().isEmpty());
        // Ctrl+D is the lug's: the plate gets no shortcut.
        QVERIFY(!w.findChild<QAction*>(QStringLiteral("Item_plate")));
        QVERIFY(action(w, "JH_plate")->shortcut().isEmpty());

        // Tab: the five, the lower shelves' buttons, then the exit button.
        QWidget* next = child<QWidget>(&w, "Command5");
        // The do-while steps past labels and frames in the focus chain and stops only at the next
        // push button.
        for (const char* name : {"Command_pin", "Command_plate", "Command4"}) {
            do
                next = next->nextInFocusChain();
            while (!qobject_cast<QPushButton*>(next));
            QCOMPARE(next->objectName(), QString::fromLatin1(name));
        }

        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Ctrl+J opens the pin check and Ctrl+D below still opens the lug, so the new shelf took
        // no shortcut from the five.
        pressShortcut(w, QKeySequence(Qt::CTRL | Qt::Key_J));
        QVERIFY(w.calculator());
        QCOMPARE(&w.calculator()->check(), &throwaway::kPin);
        w.calculator()->close();
        QTRY_VERIFY(!w.calculator());
        // The window must be active again before the next shortcut can fire.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        pressShortcut(w, QKeySequence(Qt::CTRL | Qt::Key_D));
        QVERIFY(w.calculator());
        QCOMPARE(w.calculator()->check().name, std::string_view("lug"));
        w.calculator()->close();
        QTRY_VERIFY(!w.calculator());
        // The plate has no shelf item, but its button still opens it, in a window named with the
        // Form_ prefix.
        click(&w, "Command_plate");
        QVERIFY(w.calculator());
        QCOMPARE(&w.calculator()->check(), &throwaway::kPlate);
        QCOMPARE(w.calculator()->objectName(), QStringLiteral("Form_plate"));
        w.calculator()->close();
        QVERIFY(dialogs.boxes.isEmpty());
    }

    void reopeningStartsFromTheDefaults()
    {
        RecordingDialogs dialogs;
        MainWindow w;
        w.show();
        // Here Command1 is the main window's lug button; inside the lug window, Command1
        // calculates and Command3 returns.
        click(&w, "Command1");
        CalculatorWindow* lug = w.calculator();
        setText(lug, "Text6", "60");
        setText(lug, "Text7", "20");
        setText(lug, "Text8", "40");
        setText(lug, "Text11", "5");
        click(lug, "Command1");
        QCOMPARE(text(lug, "Text9"), QStringLiteral("6"));
        click(lug, "Command3");
        QTRY_VERIFY(!w.calculator());

        click(&w, "Command1");
        // A fresh open shows empty inputs and outputs, so nothing from the earlier session carries
        // over.
        QCOMPARE(text(w.calculator(), "Text6"), QString());
        QCOMPARE(text(w.calculator(), "Text9"), QString());
        QCOMPARE(text(w.calculator(), "Text10"), QString());
        w.calculator()->close();
    }

    void theDeclarationDisablesTheMainWindowUntilItCloses()
    {
        RecordingDialogs dialogs;
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        action(w, "rjsm")->trigger();
        QWidget* declaration = w.declaration();
        QVERIFY(declaration);
        QCOMPARE(declaration->objectName(), QStringLiteral("Form7"));
        QCOMPARE(declaration->windowTitle(), QStringLiteral("软件声明"));
        QCOMPARE(declaration->size(), QSize(608, 224));
        QVERIFY(child<QLabel>(declaration, "Label1")->text().contains(QStringLiteral("2008年1月")));
        QVERIFY(w.isVisible());
        // The main window stays on screen but is disabled while Form7 is open.
        QVERIFY(!w.isEnabled());

        // Buttons, menu items and shortcuts are dead meanwhile.
        click(&w, "Command1");
        action(w, "DJ")->trigger();
        QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_D));
        // Command4 would otherwise ask the exit question; the empty box list shows it was blocked
        // too.
        click(&w, "Command4");
        QVERIFY(!w.calculator());
        QVERIFY(dialogs.boxes.isEmpty());

        declaration->close();
        // Re-enabling follows the close through events, so it is polled.
        QTRY_VERIFY(w.isEnabled());
        click(&w, "Command1");
        QVERIFY(w.calculator());
        w.calculator()->close();
    }

    void exitAsksFirst()
    {
        RecordingDialogs dialogs;
        MainWindow w;
        w.show();
        // Declining the question keeps the window open.
        dialogs.answerOk = false;
        click(&w, "Command4");
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].kind, QStringLiteral("question"));
        QCOMPARE(dialogs.boxes[0].title, QStringLiteral("退出系统"));
        QCOMPARE(dialogs.boxes[0].text, QStringLiteral("是否退出系统？"));
        QVERIFY(w.isVisible());

        dialogs.answerOk = true;
        // The EXIT action asks the same question. Accepting hides the window, which makes two
        // boxes in total.
        action(w, "EXIT")->trigger();
        QCOMPARE(dialogs.boxes.size(), 2);
        QVERIFY(!w.isVisible());
    }

    void theCloseBoxEndsWithoutAsking()
    {
        RecordingDialogs dialogs;
        MainWindow w;
        w.show();
        // Unlike Command4 and EXIT, closing the window directly raises no question.
        w.close();
        QVERIFY(!w.isVisible());
        QVERIFY(dialogs.boxes.isEmpty());
    }

    void theGreetingScrollsAndWraps()
    {
        MainWindow w;
        child<QTimer>(&w, "Timer1")->stop();
        QLabel* greeting = child<QLabel>(&w, "Label2");
        // The position is in twips and falls by 200 per tick: 31 ticks take it from 3360 to -2840.
        QCOMPARE(w.greetingLeft(), 3360);
        for (int tick = 1; tick <= 31; ++tick) {
            w.scrollGreeting();
            QCOMPARE(w.greetingLeft(), 3360 - 200 * tick);
        }
        QCOMPARE(w.greetingLeft(), -2840);
        w.scrollGreeting(); // -3040 becomes 7000 in the same tick
        QCOMPARE(w.greetingLeft(), 7000);
        // 7000 twips at 15 per pixel is 466.67, placed at x 467.
        QCOMPARE(greeting->x(), 467);
        for (int tick = 1; tick <= 50; ++tick)
            w.scrollGreeting();
        // Fifty ticks from 7000 reach exactly -3000, which is kept. The next step would give
        // -3200, which becomes 7000, so only positions below -3000 wrap.
        QCOMPARE(w.greetingLeft(), -3000);
        w.scrollGreeting();
        QCOMPARE(w.greetingLeft(), 7000);
    }

    void theTimerRunsWhileHidden()
    {
        RecordingDialogs dialogs;
        MainWindow w;
        w.show();
        click(&w, "Command5");
        QVERIFY(!w.isVisible());
        const int before = w.greetingLeft();
        // Command5 opens the bolt calculator and hides the main window; the live Timer1 must still
        // move the greeting within 2000 ms.
        QTRY_VERIFY_WITH_TIMEOUT(w.greetingLeft() != before, 2000);
        w.calculator()->close();
    }

    // Pictures for a person to look at: the main window, the declaration in
    // front of the disabled main window, and the real exit question.
    void screenshots()
    {
        SKIP_WITHOUT_SCREENSHOT_DIR();
        const QByteArray dir = qgetenv("VARNOCK_SCREENSHOT_DIR");
        MainWindow w;
        saveScreenshot(&w, QStringLiteral("form4"));
        action(w, "rjsm")->trigger();
        saveScreenshot(w.declaration(), QStringLiteral("form7"));
        // The pause lets the declaration and the disabled main window paint before the grab;
        // grabWindow(0) takes the whole screen.
        QTest::qWait(300);
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(dir) +
                                                             "/form7_screen.png");
        w.declaration()->close();
        QTRY_VERIFY(w.isEnabled());
        // The presenter's own class shows the real box, closed again below.
        AllowRealModal realBox;
        // question() below blocks until its box closes. The grab and the close are therefore
        // queued beforehand and run from inside that box's event loop 800 ms later.
        QTimer::singleShot(800, [dir] {
            QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(dir) +
                                                                 "/exit_question.png");
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
        varnock::ui::Dialogs().question(&w, QStringLiteral("退出系统"),
                                        QStringLiteral("是否退出系统？"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
