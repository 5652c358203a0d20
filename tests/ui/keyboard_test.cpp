// Everything within reach of the keyboard, driven by key events alone: a
// calculator's background menu, the main window's menu bar and the lift's
// shortcut, and the lift dialog's table, buttons and focus frame.
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>

#include "ui/lift_dialog.h"
#include "ui/lift_menu.h"
#include "ui/main_window.h"
#include "ui/open_lift.h"
#include "ui/report_menu.h"
#include "window_catalog.h"

using namespace varnock;
using namespace varnock::ui;

namespace {

void showActive(QWidget* w)
{
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// The popup menu open now, if any.
QMenu* openPopup() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

void closePopups()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

// WCAG's contrast ratio of two colours.
double contrast(const QColor& a, const QColor& b)
{
    const auto lum = [](const QColor& c) {
        const auto part = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * part(c.redF()) + 0.7152 * part(c.greenF()) + 0.0722 * part(c.blueF());
    };
    const double x = lum(a), y = lum(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        closePopups();
        openLift() = {};
    }

    // Shift+F10 and the Menu key open the background menu, with the report's
    // and the lift's items, whichever control has the focus.
    void shiftF10AndTheMenuKeyOpenACalculatorsMenu_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
        QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    }
    void shiftF10AndTheMenuKeyOpenACalculatorsMenu()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        for (const Check* check : all_checks()) {
            CalculatorWindow w(*check);
            showActive(&w);
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused && focused->window() == &w);
            QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QTRY_VERIFY(openPopup());
            QMenu* menu = openPopup();
            QCOMPARE(menu->objectName(), QStringLiteral("backgroundMenu"));
            QCOMPARE(menu->actions(), w.actions());
            QVERIFY(menu->actions().contains(w.liftMenu().addAction()));
            QVERIFY(menu->actions().contains(w.reportMenu().exportAction()));
            QTest::keyClick(menu, Qt::Key_Escape);
            QTRY_VERIFY(!openPopup());
        }
    }

    // F10, and Alt pressed and released alone, open the first menu, 文件;
    // the arrow keys go on from there.
    void f10AndAltReachTheMenuBar_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("F10") << int(Qt::Key_F10);
        QTest::newRow("Alt") << int(Qt::Key_Alt);
    }
    void f10AndAltReachTheMenuBar()
    {
        QFETCH(int, key);
        MainWindow main;
        showActive(&main);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        QTest::keyClick(focused, Qt::Key(key));
        QTRY_VERIFY(openPopup());
        QCOMPARE(openPopup(), child<QMenu>(&main, "W"));
        QTest::keyClick(openPopup(), Qt::Key_Right);
        QTRY_COMPARE(openPopup(), child<QMenu>(&main, "DE"));
    }

    // Alt with another key is no way to the menu bar.
    void altWithAnotherKeyOpensNoMenu()
    {
        MainWindow main;
        showActive(&main);
        QWidget* focused = QApplication::focusWidget();
        QTest::keyPress(focused, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyClick(focused, Qt::Key_X, Qt::AltModifier);
        QTest::keyRelease(focused, Qt::Key_Alt);
        QTest::qWait(50);
        QVERIFY(!openPopup());
    }

    void ctrlTOpensTheLift()
    {
        MainWindow main;
        showActive(&main);
        QCOMPARE(child<QAction>(&main, "LIFT")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
        QTRY_VERIFY(main.liftDialog() && main.liftDialog()->isVisible());
        main.liftDialog()->close();
    }

    // Tab leaves the table, and Ctrl+Tab keeps its selection; Enter on a
    // focused button presses it; the focused control has a frame two pixels
    // wide that stands out from its background.
    void theLiftDialogByKeys()
    {
        io::Lift& lift = openLift().lift;
        const Check& lug = *find_check("lug");
        lift.items = {{"一号吊耳", &lug, lug.defaults()}, {"二号吊耳", &lug, lug.defaults()}};
        LiftDialog d(nullptr);
        showActive(&d);
        QTableWidget* table = d.table();
        table->setFocus();
        QTRY_VERIFY(table->hasFocus());
        QCOMPARE(d.selected(), 0);

        QTest::keyClick(table, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(d.selected(), 0);
        QTest::keyClick(table, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        QVERIFY(next && next != table && !table->isAncestorOf(next));
        QCOMPARE(d.selected(), 0);

        // Enter on 复制 copies the selected item; on 下移 moves the copy down.
        auto* duplicate = child<QPushButton>(&d, "liftDuplicate");
        duplicate->setFocus();
        QTest::keyClick(duplicate, Qt::Key_Return);
        QCOMPARE(lift.items.size(), std::size_t(3));
        QCOMPARE(lift.items[1].name, std::string("一号吊耳 副本"));
        // The frame: its outer two pixels in the ring's colour all round,
        // far from the button's face.
        QTRY_VERIFY(duplicate->hasFocus());
        const QImage shot = duplicate->grab().toImage();
        const QColor face = duplicate->palette().color(QPalette::Button);
        const QColor ring = shot.pixelColor(0, shot.height() / 2);
        for (const QPoint p :
             {QPoint(0, shot.height() / 2), QPoint(1, shot.height() / 2),
              QPoint(shot.width() - 1, shot.height() / 2),
              QPoint(shot.width() - 2, shot.height() / 2), QPoint(shot.width() / 2, 0),
              QPoint(shot.width() / 2, 1), QPoint(shot.width() / 2, shot.height() - 1),
              QPoint(shot.width() / 2, shot.height() - 2)})
            QCOMPARE(shot.pixelColor(p), ring);
        QVERIFY2(contrast(ring, face) >= 3, qPrintable(ring.name()));
        QVERIFY(contrast(ring, table->palette().color(QPalette::Base)) >= 3);
        auto* down = child<QPushButton>(&d, "liftDown");
        down->setFocus();
        QTest::keyClick(down, Qt::Key_Enter);
        QCOMPARE(lift.items[2].name, std::string("一号吊耳 副本"));

        d.close();
    }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
