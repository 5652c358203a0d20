// The guards of the window tests: a box that a test did not expect fails it
// at once instead of blocking until the test program is killed.
#include <QElapsedTimer>
#include <QMessageBox>

#include "window_test_support.h"

using varnock::ui::CalculatorWindow;

class UnexpectedBoxTest : public QObject {
    Q_OBJECT

private slots:
    void aMessageOutsideARecordingFails()
    {
        CalculatorWindow w(checkNamed("lug"));
        setText(&w, "Text6", "60");
        QEXPECT_FAIL("", "the input-error box was not expected", Continue);
        click(&w, "Command1");
        QCOMPARE(text(&w, "Text9"), QString());
    }

    void aRecordingExpectsBoxesAndRestoresTheGuard()
    {
        CalculatorWindow w(checkNamed("lug"));
        {
            RecordingDialogs dialogs;
            click(&w, "Command1");
            QCOMPARE(dialogs.boxes.size(), 1);
        }
        QCOMPARE(&varnock::ui::dialogs(), static_cast<varnock::ui::Dialogs*>(&unexpectedBoxes));
    }

    void aRealModalBoxIsFailedAndClosed()
    {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("错误信息"), QStringLiteral("x"),
                        QMessageBox::Ok);
        QElapsedTimer clock;
        clock.start();
        QEXPECT_FAIL("", "the real box was not expected", Continue);
        box.exec();
        QVERIFY(clock.elapsed() < 5000);
        QVERIFY(!box.isVisible());
    }
};

QTEST_MAIN(UnexpectedBoxTest)
#include "unexpected_box_test.moc"
