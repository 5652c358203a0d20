/*
 * Drives the lug calculator window through Qt Test. It first checks the untouched window's fields,
 * captions, read-only outputs and colours. It then fills one worked example and clicks Command1 to
 * see the allowable load in Text9 and the verdict in Text10. RecordingDialogs is created before
 * each window that may raise a box, and its boxes list shows what was raised. The message tests
 * compute a good result first so they can prove that a rejected input leaves that result
 * untouched.
 */
#include <QLabel>

#include "window_test_support.h"

using varnock::ui::CalculatorWindow;

class LugWindowTest : public QObject {
    Q_OBJECT

private:
    // The worked example: Q235, R 60, d 40, t 20, no cheek plates.
    static void fillExample(CalculatorWindow& w, const QString& load)
    {
        setText(&w, "Text6", "60");
        setText(&w, "Text7", "20");
        setText(&w, "Text8", "40");
        setText(&w, "Text11", load);
    }

private slots:
    void opensWithItsDefaults()
    {
        CalculatorWindow w(checkNamed("lug"));
        QCOMPARE(w.windowTitle(), QStringLiteral("吊耳强度计算"));
        QCOMPARE(w.size(), QSize(669, 591));
        QCOMPARE(text(&w, "Combo1"), QStringLiteral("Q235"));
        auto* combo = child<QComboBox>(&w, "Combo1");
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(1), QStringLiteral("Q345"));
        QCOMPARE(text(&w, "Text2"), QStringLiteral("2.5"));
        QCOMPARE(text(&w, "Text3"), QStringLiteral("1.5"));
        QCOMPARE(text(&w, "Text4"), QStringLiteral("0"));
        QCOMPARE(text(&w, "Text5"), QStringLiteral("0"));
        for (const char* empty : {"Text6", "Text7", "Text8", "Text11", "Text9", "Text10"})
            QCOMPARE(text(&w, empty), QString());
        QVERIFY(child<QLineEdit>(&w, "Text9")->isReadOnly());
        QVERIFY(child<QLineEdit>(&w, "Text10")->isReadOnly());
        // The output colours hold from the start: Text10 is already red before any calculation, so
        // only a pass turns it blue.
        QCOMPARE(colourOf(&w, "Text9"), kBlue);
        QCOMPARE(colourOf(&w, "Text10"), kRed);
        QCOMPARE(
            child<QLabel>(&w, "Label3")->text(),
            QStringLiteral("说明：①.以上计算仅仅为吊耳强度计算，不包括焊缝强度计算；        "));
        QCOMPARE(child<QLabel>(&w, "Label2_13")->text(), QStringLiteral("不均匀受力系数："));
        QCOMPARE(child<QPushButton>(&w, "Command1")->text(), QStringLiteral("计 算"));
        QCOMPARE(child<QPushButton>(&w, "Command2")->text(), QStringLiteral("打 印"));
        QCOMPARE(child<QPushButton>(&w, "Command3")->text(), QStringLiteral("返 回"));
        QVERIFY(child<varnock::ui::CaptionFrame>(&w, "Frame1_0")->redOutline());
    }

    void calculatesTheExampleAsAFailureInRed()
    {
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("lug"));
        fillExample(w, "5.9");
        click(&w, "Command1");
        // A failing strength is reported as a verdict in Text10, never as a message box.
        QVERIFY(dialogs.boxes.isEmpty());
        // The shown allowable load is rounded to 6, yet a load of 5.9 fails here while 5 passes in
        // the next test. So the verdict compares against the unrounded allowable load, which lies
        // between 5 and 5.9.
        QCOMPARE(text(&w, "Text9"), QStringLiteral("6"));
        QCOMPARE(text(&w, "Text10"), QStringLiteral("吊耳强度不合格"));
        QCOMPARE(colourOf(&w, "Text10"), kRed);
    }

    void aPassIsBlue()
    {
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("lug"));
        fillExample(w, "5");
        click(&w, "Command1");
        QCOMPARE(text(&w, "Text10"), QStringLiteral("吊耳强度合格"));
        QCOMPARE(colourOf(&w, "Text10"), kBlue);
    }

    // Each row spoils one input after a good calculation. The three non-numeric rows share one
    // message. The lower-case grade gets the material message, so the grade match is case
    // sensitive.
    void messagesLeaveEarlierResultsAlone_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        const QString invalid = QStringLiteral("输入参数存在字符或空格等\n 非数字数值,请重新输入!");
        QTest::newRow("empty_radius") << "Text6"
                                      << "" << invalid;
        QTest::newRow("thickness_with_unit") << "Text7"
                                             << "12abc" << invalid;
        QTest::newRow("empty_cheek_thickness") << "Text5"
                                               << "" << invalid;
        QTest::newRow("lower_case_grade")
            << "Combo1"
            << "q235" << QStringLiteral("材质必须为Q235或Q345,\n 请重新输入！");
    }

    void messagesLeaveEarlierResultsAlone()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("lug"));
        fillExample(w, "5");
        click(&w, "Command1");
        setText(&w, field.toLatin1().constData(), value);
        // A thickness of 30 would show 9 if the calculation ran, as the last test shows. Text9
        // still reading 6 therefore proves the rejected click wrote nothing. The thickness row
        // keeps its own bad value here.
        setText(&w, "Text7", field == "Text7" ? value : QStringLiteral("30"));
        click(&w, "Command1");
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].kind, QStringLiteral("warning"));
        QCOMPARE(dialogs.boxes[0].title, QStringLiteral("错误信息"));
        QCOMPARE(dialogs.boxes[0].text, message);
        QCOMPARE(text(&w, "Text9"), QStringLiteral("6"));
        QCOMPARE(text(&w, "Text10"), QStringLiteral("吊耳强度合格"));
        QCOMPARE(colourOf(&w, "Text10"), kBlue);
    }

    void aBadActualLoadWritesTheAllowableLoadFirst()
    {
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("lug"));
        fillExample(w, "5");
        click(&w, "Command1");
        setText(&w, "Text7", "30"); // fy 225, A 2400: P = 8.816..., shown 9
        setText(&w, "Text11", "");
        click(&w, "Command1");
        QCOMPARE(dialogs.boxes.size(), 1);
        // With a valid thickness and an empty load, Text9 moves to 9 while Text10 keeps the
        // earlier pass. So the allowable load is written before the actual load is read and
        // rejected.
        QCOMPARE(text(&w, "Text9"), QStringLiteral("9"));
        QCOMPARE(text(&w, "Text10"), QStringLiteral("吊耳强度合格"));
    }

    void screenshot()
    {
        // Skips unless a screenshot directory is given. The failing example is used so the red
        // verdict appears in the picture.
        SKIP_WITHOUT_SCREENSHOT_DIR();
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("lug"));
        fillExample(w, "5.9");
        click(&w, "Command1");
        saveScreenshot(&w, QStringLiteral("form1"));
    }
};

QTEST_MAIN(LugWindowTest)
#include "lug_window_test.moc"
