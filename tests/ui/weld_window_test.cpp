/*
 * Tests of the weld calculator window: its default layout, captions, frames and fonts, the
 * verdicts of worked examples, the handling of bad input, and the controls shown for each choice
 * of options. Each test builds its own CalculatorWindow from the check named "weld" and drives it
 * through the shared click, setText and text helpers. Layouts are compared as one text built by
 * state() against the k… constants, so a wrong control shows up as a readable string difference.
 * Tests that expect boxes install a RecordingDialogs; in all others, any box fails the test
 * through the shared guards.
 */
#include <QFrame>
#include <QLabel>
#include <QSvgRenderer>
#include <QSvgWidget>

#include "window_test_support.h"

using varnock::ui::CalculatorWindow;

namespace {

// A prefix only: the tests append the safety factor to it, e.g. kPassed + "18.37", with two
// decimals in every row below.
const QString kPassed = QStringLiteral("吊耳焊缝强度合格；安全系数为：K=");
const QString kFailed = QStringLiteral("吊耳焊缝强度不合格");
// The exact warning text, embedded newline included; a box is only accepted if its text matches
// this character for character.
const QString kInvalid = QStringLiteral("输入参数存在字符或空格等\n 非数字数值,请重新输入!");

// isVisibleTo rather than isVisible, because most tests never show the window, so isVisible would
// be false for every control; this asks whether the control would be visible once the window is
// shown.
bool shown(const CalculatorWindow& w, const char* name)
{
    return child<QWidget>(&w, name)->isVisibleTo(&w);
}

bool checked(const CalculatorWindow& w, const char* name)
{
    return child<QRadioButton>(&w, name)->isChecked();
}

// Every control's visibility and the option states, as one comparable text.
QString state(const CalculatorWindow& w)
{
    QStringList parts;
    // Only checked options are listed, in this fixed order, so the constants below must name them
    // in the same order.
    for (const char* name : {"Option1", "Option2", "Option3", "Option4", "Option5"})
        if (checked(w, name))
            parts << QString::fromLatin1(name);
    // Option4 appears here a second time, as "+Option4", for its visibility rather than its
    // checked state; kLapped lacks it, so the CJP button is hidden in the lapped layout.
    for (const char* name : {"Option4", "Label8", "Label9", "Text7", "Label3", "Text4", "Label6",
                             "Label5", "Text5", "Label7", "Image1", "Image2", "Image3"})
        if (shown(w, name))
            parts << QStringLiteral("+") + QString::fromLatin1(name);
    // Enabled state is recorded separately from visibility, as "Text4on" or "Text5on".
    if (child<QWidget>(&w, "Text4")->isEnabled())
        parts << QStringLiteral("Text4on");
    if (child<QWidget>(&w, "Text5")->isEnabled())
        parts << QStringLiteral("Text5on");
    // Parts are joined with single spaces in the order collected, so two states are equal only if
    // every part matches in the same position.
    return parts.join(QLatin1Char(' '));
}

// The layouts each choice should give.
const QString kOnPlateCjp = "Option1 Option4 +Option4 +Label3 +Text4 +Label6 +Image1 Text4on";
// In this layout Option4 is shown but not checked, so it appears only as "+Option4".
const QString kOnPlateFillet = "Option1 Option5 +Option4 +Label5 +Text5 +Label7 +Image1 Text5on";
// Lapped has Option5 checked, Option4 hidden, and Text4 neither shown nor enabled.
const QString kLapped = "Option2 Option5 +Label5 +Text5 +Label7 +Image2 Text5on";
const QString kUprightCjp =
    "Option3 Option4 +Option4 +Label8 +Label9 +Text7 +Label3 +Text4 +Label6 +Image3 Text4on";
// The upright layouts add Label8, Label9 and Text7 to the matching on-plate layout and show Image3
// instead of Image1.
const QString kUprightFillet =
    "Option3 Option5 +Option4 +Label8 +Label9 +Text7 +Label5 +Text5 +Label7 +Image3 Text5on";

// Fills every field that any layout reads; Text1 keeps its default of 375, and Text6 is the
// verdict, which is never filled.
void fillExample(const CalculatorWindow& w)
{
    setText(&w, "Text2", "5");
    setText(&w, "Text3", "200");
    setText(&w, "Text4", "20");
    setText(&w, "Text5", "8");
    setText(&w, "Text7", "100");
}

} // namespace

class WeldWindowTest : public QObject {
    Q_OBJECT

private slots:
    void opensWithItsDefaults()
    {
        CalculatorWindow w(checkNamed("weld"));
        QCOMPARE(w.objectName(), QStringLiteral("Form3"));
        QCOMPARE(w.windowTitle(), QStringLiteral("吊耳焊缝强度计算"));
        QCOMPARE(w.size(), QSize(558, 700));
        QCOMPARE(text(&w, "Text1"), QStringLiteral("375"));
        for (const char* empty : {"Text2", "Text3", "Text4", "Text5", "Text7", "Text6"})
            QCOMPARE(text(&w, empty), QString());
        auto* verdict = child<QLineEdit>(&w, "Text6");
        QVERIFY(verdict->isReadOnly());
        QCOMPARE(colourOf(&w, "Text6"), kBlue);
        // Text6 is read-only, blue at first, and placed where twRect(240, 480, 6855, 360) puts it.
        QCOMPARE(verdict->geometry(), varnock::ui::twRect(240, 480, 6855, 360));
        // A fresh window has Option1 and Option4 checked, the same as after choosing "on plate"
        // with CJP.
        QCOMPARE(state(w), kOnPlateCjp);

        const struct {
            const char* name;
            const char* caption;
        } captions[] = {
            {"Label1_1", "吊耳吊重P："},         {"Label1_2", "T"},
            {"Label1_0", "母材的抗拉强度σb："},  {"Label1_3", "Mpa"},
            {"Label4", "焊缝长度L："},           {"Label2_0", "mm"},
            {"Label8", "吊耳中心距侧板距离b："}, {"Label9", "mm"},
            {"Label3", "吊耳主板厚度d："},       {"Label6", "mm"},
            {"Label5", "焊角尺寸K："},           {"Label7", "mm"},
        };
        for (const auto& c : captions)
            QCOMPARE(child<QLabel>(&w, c.name)->text(), QString::fromUtf8(c.caption));
        const struct {
            const char* name;
            const char* caption;
        } buttons[] = {
            {"Option1", "装于面板之上"}, {"Option2", "贴焊于侧板"}, {"Option3", "竖焊于侧板"},
            {"Option4", "CJP"},          {"Option5", "不开坡口"},   {"Command1", "计算"},
            {"Command2", "打印"},        {"Command3", "返回"},
        };
        for (const auto& b : buttons)
            QCOMPARE(child<QAbstractButton>(&w, b.name)->text(), QString::fromUtf8(b.caption));
        const struct {
            const char* name;
            const char* caption;
            QRect place;
        } frames[] = {
            {"Frame1", "材料参数", varnock::ui::twRect(360, 240, 7695, 1215)},
            {"Frame2", "尺寸参数", varnock::ui::twRect(360, 1680, 7695, 1095)},
            {"Frame3", "安装位置", varnock::ui::twRect(360, 3000, 2295, 2055)},
            {"Frame4", "坡口形式", varnock::ui::twRect(2880, 3000, 5175, 2055)},
            {"Frame5", "强度校核结果", varnock::ui::twRect(360, 8520, 7695, 1095)},
        };
        for (const auto& f : frames) {
            auto* frame = child<varnock::ui::CaptionFrame>(&w, f.name);
            QCOMPARE(frame->title(), QString::fromUtf8(f.caption));
            QCOMPARE(frame->geometry(), f.place);
            QVERIFY(frame->redOutline());
        }
        // Every control in 宋体 12 pt (16 px at 96 dpi).
        for (QWidget* control : w.findChildren<QWidget*>())
            if (!qobject_cast<QSvgWidget*>(control) && !control->objectName().isEmpty() &&
                !control->objectName().startsWith(QLatin1String("qt_")))
                QVERIFY2(control->font().pixelSize() == 16, qPrintable(control->objectName()));
        // The three diagrams share one place.
        const QRect place = child<QWidget>(&w, "Image1")->geometry();
        QCOMPARE(child<QWidget>(&w, "Image2")->geometry(), place);
        QCOMPARE(child<QWidget>(&w, "Image3")->geometry(), place);
        // All three diagrams must sit at the same spot, so only the selected one is visible at any
        // time.
        QCOMPARE(place.topLeft(), QPoint(40, 352));
        for (const char* image : {"Image1", "Image2", "Image3"})
            QVERIFY(child<QSvgWidget>(&w, image)->renderer()->isValid());
        // A one-pixel-high line drawn in black through its palette's Window colour.
        auto* line = child<QFrame>(&w, "Line18");
        QCOMPARE(line->geometry(), QRect(24, 335, 153, 1));
        QCOMPARE(line->palette().color(QPalette::Window), QColor(Qt::black));
    }

    void calculatesTheWorkedExamples_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("load");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QColor>("colour");
        // Each row: options clicked after fillExample, the load put into Text2, the expected
        // verdict and its colour: blue on a pass, red on a fail.
        QTest::newRow("plate_cjp") << QStringList{} << "5" << kPassed + "18.37" << kBlue;
        QTest::newRow("plate_fillet")
            << QStringList{"Option5"} << "5" << kPassed + "10.39" << kBlue;
        QTest::newRow("lapped") << QStringList{"Option2"} << "5" << kPassed + "1.56" << kBlue;
        // The same lapped input that passes with a load of 5 (K=1.56) fails at 20, so the load
        // alone changes the verdict and its colour.
        QTest::newRow("lapped_fails") << QStringList{"Option2"} << "20" << kFailed << kRed;
        QTest::newRow("upright_cjp") << QStringList{"Option3"} << "5" << kPassed + "4.63" << kBlue;
        QTest::newRow("upright_fillet")
            << QStringList{"Option3", "Option5"} << "5" << kPassed + "2.62" << kBlue;
    }

    void calculatesTheWorkedExamples()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, load);
        QFETCH(QString, verdict);
        QFETCH(QColor, colour);
        // Installed before the window, so a box during the calculation is recorded and the isEmpty
        // check below reports it, instead of the guard failing the test.
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("weld"));
        fillExample(w);
        setText(&w, "Text2", load);
        // Options are clicked after the fields are filled, so the verdict depends on the final
        // layout only.
        for (const QString& option : clicks)
            click(&w, option.toLatin1().constData());
        click(&w, "Command1");
        QVERIFY(dialogs.boxes.isEmpty());
        QCOMPARE(text(&w, "Text6"), verdict);
        QCOMPARE(colourOf(&w, "Text6"), colour);
    }

    void hiddenFieldsAreNeitherTestedNorUsed()
    {
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("weld"));
        // With the default on-plate CJP layout, Text5 and Text7 are hidden; the "abc" in them must
        // raise no box, and the result must equal the plate_cjp row (18.37).
        fillExample(w);
        setText(&w, "Text5", "abc");
        setText(&w, "Text7", "abc");
        click(&w, "Command1");
        QVERIFY(dialogs.boxes.isEmpty());
        QCOMPARE(text(&w, "Text6"), kPassed + "18.37");

        // Lapped reads Text5, not Text4, so Text5 is made valid again and Text4 made invalid; the
        // verdict must equal the lapped row (1.56).
        click(&w, "Option2");
        setText(&w, "Text5", "8");
        setText(&w, "Text4", "abc");
        click(&w, "Command1");
        QVERIFY(dialogs.boxes.isEmpty());
        QCOMPARE(text(&w, "Text6"), kPassed + "1.56");
    }

    void anInputErrorLeavesTheVerdictAlone_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        // Each row selects an option and overwrites one field that the option reads; empty text,
        // zero strength and a number followed by a unit must all be rejected.
        QTest::newRow("empty_load") << "Option1"
                                    << "Text2"
                                    << "";
        QTest::newRow("zero_strength") << "Option1"
                                       << "Text1"
                                       << "0";
        QTest::newRow("plate_with_unit") << "Option1"
                                         << "Text4"
                                         << "20mm";
        QTest::newRow("strength_with_unit") << "Option1"
                                            << "Text1"
                                            << "375Mpa";
        QTest::newRow("leg_with_unit") << "Option2"
                                       << "Text5"
                                       << "8mm";
        QTest::newRow("empty_offset") << "Option3"
                                      << "Text7"
                                      << "";
    }

    void anInputErrorLeavesTheVerdictAlone()
    {
        QFETCH(QString, option);
        QFETCH(QString, field);
        QFETCH(QString, value);
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("weld"));
        fillExample(w);
        // Lapped with a load of 20 gives a red failure first, so the test can see that a later
        // input error leaves the previous verdict in place.
        setText(&w, "Text2", "20");
        click(&w, "Option2");
        click(&w, "Command1"); // a red failure to keep
        QCOMPARE(text(&w, "Text6"), kFailed);
        click(&w, option.toLatin1().constData());
        // Load reset to 5, so the chosen bad field is the only reason the calculation could stop.
        setText(&w, "Text2", "5");
        setText(&w, field.toLatin1().constData(), value);
        click(&w, "Command1");
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].kind, QStringLiteral("warning"));
        QCOMPARE(dialogs.boxes[0].title, QStringLiteral("错误信息"));
        QCOMPARE(dialogs.boxes[0].text, kInvalid);
        // The error box must neither clear nor recolour the verdict: the earlier red failure is
        // still shown.
        QCOMPARE(text(&w, "Text6"), kFailed);
        QCOMPARE(colourOf(&w, "Text6"), kRed);
    }

    void optionsSetTheLayout_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("expected");
        // Clicks are applied in order, so each row tests a sequence of choices, not just the final
        // one.
        QTest::newRow("fillet_on_plate") << QStringList{"Option5"} << kOnPlateFillet;
        QTest::newRow("back_to_cjp") << QStringList{"Option5", "Option4"} << kOnPlateCjp;
        // Choosing Option1 after an upright fillet must switch the groove back to CJP.
        QTest::newRow("plate_selects_cjp")
            << QStringList{"Option3", "Option5", "Option1"} << kOnPlateCjp;
        QTest::newRow("lapped") << QStringList{"Option2"} << kLapped;
        QTest::newRow("upright_keeps_cjp") << QStringList{"Option3"} << kUprightCjp;
        QTest::newRow("upright_keeps_fillet")
            << QStringList{"Option5", "Option3"} << kUprightFillet;
        // Lapped checks Option5, and switching to upright keeps that fillet choice while showing
        // Option4 again.
        QTest::newRow("lapped_then_upright_keeps_fillet_shows_cjp")
            << QStringList{"Option2", "Option3"} << kUprightFillet;
        QTest::newRow("lapped_then_plate") << QStringList{"Option2", "Option1"} << kOnPlateCjp;
        QTest::newRow("upright_then_lapped") << QStringList{"Option3", "Option2"} << kLapped;
    }

    void optionsSetTheLayout()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, expected);
        CalculatorWindow w(checkNamed("weld"));
        for (const QString& option : clicks)
            click(&w, option.toLatin1().constData());
        QCOMPARE(state(w), expected);
    }

    // setChecked without any mouse click must give the same layouts, so the layout follows the
    // checked state however it was set.
    void selectingFromCodeAppliesTheSameLayout()
    {
        CalculatorWindow w(checkNamed("weld"));
        child<QRadioButton>(&w, "Option2")->setChecked(true);
        QCOMPARE(state(w), kLapped);
        child<QRadioButton>(&w, "Option3")->setChecked(true);
        QCOMPARE(state(w), kUprightFillet);
        child<QRadioButton>(&w, "Option4")->setChecked(true);
        QCOMPARE(state(w), kUprightCjp);
    }

    // Fields written while visible must keep their texts after a later option hides them.
    void hiddenFieldsKeepTheirTexts()
    {
        CalculatorWindow w(checkNamed("weld"));
        click(&w, "Option3");
        setText(&w, "Text7", "100");
        setText(&w, "Text4", "20");
        click(&w, "Option2");
        setText(&w, "Text5", "8");
        click(&w, "Option1");
        QVERIFY(!shown(w, "Text7"));
        QVERIFY(!shown(w, "Text5"));
        QCOMPARE(text(&w, "Text7"), QStringLiteral("100"));
        QCOMPARE(text(&w, "Text4"), QStringLiteral("20"));
        QCOMPARE(text(&w, "Text5"), QStringLiteral("8"));
    }

    void screenshots()
    {
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("weld"));
        QLabel icon;
        // The icon check runs before the skip below, so it runs even when no screenshot directory
        // is set.
        icon.setPixmap(w.windowIcon().pixmap(32).scaled(128, 128));
        QVERIFY(!icon.pixmap().isNull());
        // Everything after this runs only when VARNOCK_SCREENSHOT_DIR is set.
        SKIP_WITHOUT_SCREENSHOT_DIR();

        fillExample(w);
        click(&w, "Command1");
        saveScreenshot(&w, "weld_on_plate");
        click(&w, "Option2");
        // Lapped with a load of 20 fails, so the second picture shows the red verdict.
        setText(&w, "Text2", "20");
        click(&w, "Command1");
        saveScreenshot(&w, "weld_lapped");
        click(&w, "Option3");
        setText(&w, "Text2", "5");
        click(&w, "Command1");
        saveScreenshot(&w, "weld_upright");
        // None of the three calculations may raise a box, even though RecordingDialogs would have
        // kept them from failing the test.
        QVERIFY(dialogs.boxes.isEmpty());
        saveScreenshot(&icon, "weld_icon");
    }
};

QTEST_MAIN(WeldWindowTest)
#include "weld_window_test.moc"
