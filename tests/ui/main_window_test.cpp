#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include "ui/main_window.h"
#include "window_test_support.h"

using namespace varnock::ui;

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    static QAction* action(MainWindow& w, const char* name) { return child<QAction>(&w, name); }

    static void pressShortcut(MainWindow& w, const QKeySequence& keys)
    {
        QTest::keySequence(&w, keys);
        QApplication::processEvents();
    }

private slots:
    void showsItsControls()
    {
        MainWindow w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Varnock"));
        QCOMPARE(w.centralWidget()->size(), QSize(642, 438));
        QCOMPARE(child<QPushButton>(&w, "Command4")->text(), QStringLiteral("退 出 系 统"));
        QCOMPARE(child<QPushButton>(&w, "Command6")->text(), QStringLiteral("典型简支梁挠度"));
        QCOMPARE(child<QLabel>(&w, "Label2")->text(), QStringLiteral("^..^开开心心每一天！Tobrin"));
        QCOMPARE(child<QMenu>(&w, "bz")->title(), QStringLiteral("帮助"));
        QCOMPARE(action(w, "rjsm")->text(), QStringLiteral("软件声明"));
        QCOMPARE(action(w, "EXIT")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
        QVERIFY(child<QTimer>(&w, "Timer1")->isActive());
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
        QVERIFY(!drawn.isNull());
        QCOMPARE(shown.size(), QSize(473, 342));
        QCOMPARE(shown.toImage().convertToFormat(QImage::Format_RGB32), drawn);
    }

    // Each button and each menu shortcut opens its calculator and hides Form4;
    // returning shows Form4 again.
    void opensEachCalculator_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caption");
        QTest::newRow("lug") << "Command1" << QKeySequence(Qt::CTRL | Qt::Key_D) << "Form1"
                             << "吊耳强度计算";
        QTest::newRow("weld") << "Command2" << QKeySequence(Qt::CTRL | Qt::Key_H) << "Form3"
                              << "吊耳焊缝强度计算";
        QTest::newRow("spreader") << "Command3" << QKeySequence(Qt::CTRL | Qt::Key_V) << "Form2"
                                  << "吊梁强度校核";
        QTest::newRow("deflection") << "Command6" << QKeySequence(Qt::CTRL | Qt::Key_R) << "Form6"
                                    << "典型简支梁挠度";
        QTest::newRow("bolt") << "Command5" << QKeySequence(Qt::CTRL | Qt::Key_L) << "Form5"
                              << "螺栓强度校核";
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
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        click(&w, button.toLatin1().constData());
        QVERIFY(w.calculator());
        QCOMPARE(w.calculator()->objectName(), form);
        QCOMPARE(w.calculator()->windowTitle(), caption);
        QVERIFY(w.calculator()->isVisible());
        QVERIFY(!w.isVisible());
        w.calculator()->goBack();
        QApplication::processEvents();
        QTRY_VERIFY(!w.calculator());
        QVERIFY(w.isVisible());

        QVERIFY(QTest::qWaitForWindowActive(&w));
        pressShortcut(w, keys);
        QVERIFY(w.calculator());
        QCOMPARE(w.calculator()->objectName(), form);
        QVERIFY(!w.isVisible());
        w.calculator()->close(); // the close box does what return does
        QTRY_VERIFY(!w.calculator());
        QVERIFY(w.isVisible());
        QVERIFY(dialogs.boxes.isEmpty());
    }

    void reopeningStartsFromTheDefaults()
    {
        RecordingDialogs dialogs;
        MainWindow w;
        w.show();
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
        QVERIFY(!w.isEnabled());

        // Buttons, menu items and shortcuts are dead meanwhile.
        click(&w, "Command1");
        action(w, "DJ")->trigger();
        QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_D));
        click(&w, "Command4");
        QVERIFY(!w.calculator());
        QVERIFY(dialogs.boxes.isEmpty());

        declaration->close();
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
        dialogs.answerOk = false;
        click(&w, "Command4");
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].kind, QStringLiteral("question"));
        QCOMPARE(dialogs.boxes[0].title, QStringLiteral("退出系统"));
        QCOMPARE(dialogs.boxes[0].text, QStringLiteral("是否退出系统？"));
        QVERIFY(w.isVisible());

        dialogs.answerOk = true;
        action(w, "EXIT")->trigger();
        QCOMPARE(dialogs.boxes.size(), 2);
        QVERIFY(!w.isVisible());
    }

    void theCloseBoxEndsWithoutAsking()
    {
        RecordingDialogs dialogs;
        MainWindow w;
        w.show();
        w.close();
        QVERIFY(!w.isVisible());
        QVERIFY(dialogs.boxes.isEmpty());
    }

    void theGreetingScrollsAndWraps()
    {
        MainWindow w;
        child<QTimer>(&w, "Timer1")->stop();
        QLabel* greeting = child<QLabel>(&w, "Label2");
        QCOMPARE(w.greetingLeft(), 3360);
        for (int tick = 1; tick <= 31; ++tick) {
            w.scrollGreeting();
            QCOMPARE(w.greetingLeft(), 3360 - 200 * tick);
        }
        QCOMPARE(w.greetingLeft(), -2840);
        w.scrollGreeting(); // -3040 becomes 7000 in the same tick
        QCOMPARE(w.greetingLeft(), 7000);
        QCOMPARE(greeting->x(), 467);
        for (int tick = 1; tick <= 50; ++tick)
            w.scrollGreeting();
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
        QTest::qWait(300);
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(dir) +
                                                             "/form7_screen.png");
        w.declaration()->close();
        QTRY_VERIFY(w.isEnabled());
        // The presenter's own class shows the real box, closed again below.
        AllowRealModal realBox;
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
