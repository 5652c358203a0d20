/*
 * Drives the bolt strength window through its named child widgets. Combo boxes and fields are
 * typed by name, the calculate button is clicked, and the verdict box Text5 is read with its
 * colour, while RecordingDialogs catches message boxes and print requests. A verdict is built from
 * kPassed or failed() with the safety factor and, on failure, the number of bolts needed. The
 * message tests first produce a failing red verdict and then break one input, so that a refused
 * calculation can be seen to leave its text and colour unchanged.
 */
#include <QLabel>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QSvgWidget>

#include "window_test_support.h"

using varnock::ui::CalculatorWindow;

namespace {

// Expected for an input that is not a usable number: empty, zero, letters, a size written with
// letters, or a value beyond range.
const QString kNumbers = QStringLiteral("输入参数存在字符或空格等\n 非数字数值,请重新输入!");
// Expected for a grade other than the two exact item texts; letter case and a leading blank both
// count.
const QString kGrade = QStringLiteral("螺栓等级等级必须为8.8S或\n 10.9S,请重新输入！");
// Expected in the friction case when the surface count is empty or zero.
const QString kSurfaces = QStringLiteral("请重新输入摩擦面数！");
// Expected for a size that is a number but is refused, such as 23 or 3.6.
const QString kSize = QStringLiteral("螺栓规格不符合国标\n要求 ,请重新输入！");

// The passing verdict; the factor is appended, as in kPassed + "3.67".
const QString kPassed = QStringLiteral("螺栓强度合格，安全系数为：K=");

// The failing verdict: the factor, then the number of bolts needed, e.g. failed("1.22", "11") for
// four bolts under 30 T.
QString failed(const QString& factor, const QString& count)
{
    return QStringLiteral("螺栓强度不合格，安全系数为：K=") + factor +
           QStringLiteral("需要螺栓数量为：") + count + QStringLiteral("个");
}

// isHidden reads the widget's own hidden flag, so it also works on a window that was never shown.
bool shown(const QWidget* w, const char* name) { return !child<QWidget>(w, name)->isHidden(); }

} // namespace

class BoltWindowTest : public QObject {
    Q_OBJECT

private:
    // Four bolts carrying 10 t, with the defaults 8.8S, M22, K 3.
    static void fillExample(CalculatorWindow& w)
    {
        // Text2 is the bolt count and Text3 the load in T; every other input keeps its opening
        // value.
        setText(&w, "Text2", "4");
        setText(&w, "Text3", "10");
    }

private slots:
    void opensWithItsDefaults()
    {
        CalculatorWindow w(checkNamed("bolt"));
        QCOMPARE(w.objectName(), QStringLiteral("Form5"));
        QCOMPARE(w.windowTitle(), QStringLiteral("螺栓强度校核"));
        QCOMPARE(w.size(), QSize(530, 697));

        // The grade and size boxes are editable, so typed texts outside the lists reach the check,
        // as " 8 " and "M22" below do.
        auto* grade = child<QComboBox>(&w, "Combo1");
        QVERIFY(grade->isEditable());
        QCOMPARE(grade->count(), 2);
        QCOMPARE(grade->itemText(0), QStringLiteral("8.8S"));
        QCOMPARE(grade->itemText(1), QStringLiteral("10.9S"));
        QCOMPARE(text(&w, "Combo1"), QStringLiteral("8.8S"));
        auto* size = child<QComboBox>(&w, "Combo2");
        QVERIFY(size->isEditable());
        QStringList sizes;
        for (int i = 0; i < size->count(); ++i)
            sizes << size->itemText(i);
        QCOMPARE(sizes, QStringList({"10", "12", "14", "16", "18", "20", "22", "24", "27", "30",
                                     "33", "36"}));
        QCOMPARE(text(&w, "Combo2"), QStringLiteral("22"));
        // Text1 is the safety factor, 3 by default.
        QCOMPARE(text(&w, "Text1"), QStringLiteral("3"));
        for (const char* empty : {"Text2", "Text3", "Text4", "Text5"})
            QCOMPARE(text(&w, empty), QString());
        // The verdict box is not read-only.
        QVERIFY(!child<QLineEdit>(&w, "Text5")->isReadOnly());

        QVERIFY(child<QRadioButton>(&w, "Option1")->isChecked());
        QVERIFY(!child<QRadioButton>(&w, "Option2")->isChecked());
        QCOMPARE(child<QRadioButton>(&w, "Option1")->text(), QStringLiteral("单纯受拉"));
        QCOMPARE(child<QRadioButton>(&w, "Option2")->text(), QStringLiteral("摩擦连接"));

        const struct {
            const char* name;
            const char* caption;
        } labels[] = {
            {"Label1", "螺栓强度等级："},
            {"Label2", "螺栓规格：M"},
            {"Label3", "安全系数："},
            {"Label4", "螺栓数量："},
            {"Label5", "承载重量W："},
            {"Label6", "T"},
            {"Label7", "摩擦面数："},
            {"Label9", "(3～2)"},
            {"Label8", "说明：此软件仅使用于8.8S或10.9S粗牙常规螺栓强度校核！"},
        };
        for (const auto& label : labels)
            QCOMPARE(child<QLabel>(&w, label.name)->text(), QString::fromUtf8(label.caption));

        const struct {
            const char* name;
            const char* caption;
        } frames[] = {{"Frame1", "承载形式"},
                      {"Frame2", "材料参数"},
                      {"Frame4", "承载参数"},
                      {"Frame3", "强度校核结果"}};
        // Each CaptionFrame carries both the title and the red-outline flag; no frame is outlined
        // at opening.
        for (const auto& frame : frames) {
            auto* f = child<varnock::ui::CaptionFrame>(&w, frame.name);
            QCOMPARE(f->title(), QString::fromUtf8(frame.caption));
            QVERIFY(!f->redOutline());
        }

        QCOMPARE(child<QPushButton>(&w, "Command1")->text(), QStringLiteral("返 回"));
        QCOMPARE(child<QPushButton>(&w, "Command2")->text(), QStringLiteral("计 算"));
        QCOMPARE(child<QPushButton>(&w, "Command3")->text(), QStringLiteral("打 印"));
        // No button is default or auto-default.
        for (const char* button : {"Command1", "Command2", "Command3"}) {
            QVERIFY(!child<QPushButton>(&w, button)->isDefault());
            QVERIFY(!child<QPushButton>(&w, button)->autoDefault());
        }
        // The buttons stand left to right: calculate, print, return.
        QVERIFY(child<QWidget>(&w, "Command2")->x() < child<QWidget>(&w, "Command3")->x());
        QVERIFY(child<QWidget>(&w, "Command3")->x() < child<QWidget>(&w, "Command1")->x());

        // Tension case: no friction-surface field, the tension diagram.
        QVERIFY(!shown(&w, "Label7"));
        QVERIFY(!shown(&w, "Text4"));
        QVERIFY(shown(&w, "Image2"));
        QVERIFY(!shown(&w, "Image1"));
        // Both diagrams share the corner 24, 432, so the shown one takes the place of the other.
        QCOMPARE(child<QWidget>(&w, "Image1")->geometry(), QRect(24, 432, 459, 196));
        QCOMPARE(child<QWidget>(&w, "Image2")->geometry(), QRect(24, 432, 467, 192));
        // Both pictures must load as valid SVG, whether hidden or not.
        QVERIFY(child<QSvgWidget>(&w, "Image1")->renderer()->isValid());
        QVERIFY(child<QSvgWidget>(&w, "Image2")->renderer()->isValid());
    }

    void focusStartsOnReturnAndFollowsTheLayoutOrder()
    {
        CalculatorWindow w(checkNamed("bolt"));
        QCOMPARE(w.focusWidget(), child<QWidget>(&w, "Command1"));
        // The expected relative order in the focus chain; other widgets may sit between these.
        const char* order[] = {"Command1", "Option1",  "Option2", "Combo1", "Combo2", "Text1",
                               "Command2", "Command3", "Text2",   "Text3",  "Text4",  "Text5"};
        QList<QWidget*> chain;
        QWidget* start = child<QWidget>(&w, "Command1");
        QWidget* next = start;
        // Walks the chain once round from Command1; the cap of 500 ends the loop if the chain
        // never leads back.
        do {
            chain << next;
            next = next->nextInFocusChain();
        } while (next != start && chain.size() < 500);
        int last = -1;
        for (const char* name : order) {
            const int at = chain.indexOf(child<QWidget>(&w, name));
            // A missing widget gives index -1 and fails as well, since -1 is never above last.
            QVERIFY2(at > last, name);
            last = at;
        }
    }

    void calculatesTheExamples_data()
    {
        // Each row types grade, size, safety, count, load and surfaces and expects the verdict
        // text and its colour, worked by hand.
        QTest::addColumn<bool>("friction");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("safety");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("load");
        QTest::addColumn<QString>("surfaces");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("tension_passes") << false << "8.8S"
                                        << "22"
                                        << "3"
                                        << "4"
                                        << "10"
                                        << "" << kPassed + "3.67" << kBlue;
        // Three times the load of tension_passes: 3.67 / 3 gives 1.22.
        QTest::newRow("tension_fails") << false << "8.8S"
                                       << "22"
                                       << "3"
                                       << "4"
                                       << "30"
                                       << "" << failed("1.22", "11") << kRed;
        // The same four bolts under 10 T, but with one friction surface: 1.58, and 9 bolts needed.
        QTest::newRow("friction_fails") << true << "8.8S"
                                        << "22"
                                        << "3"
                                        << "4"
                                        << "10"
                                        << "1" << failed("1.58", "9") << kRed;
        QTest::newRow("friction_10.9S") << true << "10.9S"
                                        << "20"
                                        << "2"
                                        << "8"
                                        << "10"
                                        << "2" << kPassed + "7.47" << kBlue;
        QTest::newRow("M10_one_more") << false << "8.8S"
                                      << "10"
                                      << "3"
                                      << "1"
                                      << "1"
                                      << "" << failed("1.73", "3") << kRed;
        // From tension_passes, one M22 bolt holds about 3.67 × 10 / 4 = 9.175; divided by 3.06
        // that gives 2.998, shown as 3. The verdict still fails, so it is judged on the unrounded
        // factor, and the shown factor drops trailing zeros.
        QTest::newRow("shows_3_yet_fails") << false << "8.8S"
                                           << "22"
                                           << "3"
                                           << "1"
                                           << "3.06"
                                           << "" << failed("3", "2") << kRed;
        // In tension the surface field is not read, so letters in it cause no message.
        QTest::newRow("tension_ignores_surfaces") << false << "8.8S"
                                                  << "22"
                                                  << "3"
                                                  << "4"
                                                  << "10"
                                                  << "abc" << kPassed + "3.67" << kBlue;
        // Blanks around the size are accepted, and 8 is allowed although the list does not offer
        // it.
        QTest::newRow("typed_size_M8") << false << "8.8S"
                                       << " 8 "
                                       << "3"
                                       << "1"
                                       << "0.1"
                                       << "" << kPassed + "10.89" << kBlue;
    }

    void calculatesTheExamples()
    {
        QFETCH(bool, friction);
        QFETCH(QString, grade);
        QFETCH(QString, size);
        QFETCH(QString, safety);
        QFETCH(QString, count);
        QFETCH(QString, load);
        QFETCH(QString, surfaces);
        QFETCH(QString, verdict);
        QFETCH(QColor, colour);
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("bolt"));
        // Friction is selected before the fields are typed.
        if (friction)
            click(&w, "Option2");
        setText(&w, "Combo1", grade);
        setText(&w, "Combo2", size);
        setText(&w, "Text1", safety);
        setText(&w, "Text2", count);
        setText(&w, "Text3", load);
        setText(&w, "Text4", surfaces);
        // Command2 is the calculate button in this window.
        click(&w, "Command2");
        QVERIFY(dialogs.boxes.isEmpty());
        QCOMPARE(text(&w, "Text5"), verdict);
        QCOMPARE(colourOf(&w, "Text5"), colour);
    }

    void messagesLeaveTheVerdictAlone_data()
    {
        QTest::addColumn<bool>("friction");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty_safety") << false << "Text1"
                                      << "" << kNumbers;
        QTest::newRow("zero_count") << false << "Text2"
                                    << "0" << kNumbers;
        QTest::newRow("letters_load") << false << "Text3"
                                      << "abc" << kNumbers;
        // The grade is matched exactly: lower case and a leading blank are refused, unlike the
        // blanks around a size.
        QTest::newRow("lower_case_grade") << false << "Combo1"
                                          << "8.8s" << kGrade;
        QTest::newRow("grade_with_blank") << false << "Combo1"
                                          << " 8.8S" << kGrade;
        QTest::newRow("no_surfaces") << true << "Text4"
                                     << "" << kSurfaces;
        QTest::newRow("zero_surfaces") << true << "Text4"
                                       << "0" << kSurfaces;
        QTest::newRow("size_23") << false << "Combo2"
                                 << "23" << kSize;
        QTest::newRow("size_3.6") << false << "Combo2"
                                  << "3.6" << kSize;
        // A size with letters fails the number check before the size check is reached.
        QTest::newRow("size_M22") << false << "Combo2"
                                  << "M22" << kNumbers;
        QTest::newRow("empty_size") << false << "Combo2"
                                    << "" << kNumbers;
        // 1e400 is beyond double range, and 1e305 is refused with the same message.
        QTest::newRow("load_beyond_range") << false << "Text3"
                                           << "1e400" << kNumbers;
        QTest::newRow("load_overflows") << false << "Text3"
                                        << "1e305" << kNumbers;
    }

    void messagesLeaveTheVerdictAlone()
    {
        QFETCH(bool, friction);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("bolt"));
        // Four bolts under 30 T give the failing red verdict of tension_fails, a known non-empty
        // text to compare against.
        fillExample(w);
        setText(&w, "Text3", "30");
        // The friction rows need a valid surface count first, so that the first click still
        // succeeds.
        if (friction) {
            click(&w, "Option2");
            setText(&w, "Text4", "1");
        }
        click(&w, "Command2");
        QVERIFY(dialogs.boxes.isEmpty());
        const QString before = text(&w, "Text5");
        QVERIFY(!before.isEmpty());
        QCOMPARE(colourOf(&w, "Text5"), kRed);

        setText(&w, field.toLatin1().constData(), value);
        click(&w, "Command2");
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].kind, QStringLiteral("warning"));
        QCOMPARE(dialogs.boxes[0].title, QStringLiteral("错误信息"));
        QCOMPARE(dialogs.boxes[0].text, message);
        QCOMPARE(text(&w, "Text5"), before);
        QCOMPARE(colourOf(&w, "Text5"), kRed);
        // The refused text stays in its field.
        QCOMPARE(text(&w, field.toLatin1().constData()), value);
    }

    // Each click reports only the first failing check: numbers before grade, and grade before
    // size.
    void onlyTheFirstFailingStepSpeaks()
    {
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("bolt"));
        fillExample(w);
        setText(&w, "Text1", "");
        // Both the empty safety factor and the grade 9.8S are wrong; only the number message
        // appears.
        setText(&w, "Combo1", "9.8S");
        click(&w, "Command2");
        setText(&w, "Text1", "3");
        // With the safety factor restored, the grade is still wrong and size 40 is wrong as well;
        // only the grade message appears.
        setText(&w, "Combo2", "40");
        click(&w, "Command2");
        QCOMPARE(dialogs.boxes.size(), 2);
        QCOMPARE(dialogs.boxes[0].text, kNumbers);
        QCOMPARE(dialogs.boxes[1].text, kGrade);
        // No calculation succeeded, so the verdict was never written.
        QCOMPARE(text(&w, "Text5"), QString());
    }

    void switchingTheCaseKeepsTextsAndVerdict()
    {
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("bolt"));
        fillExample(w);
        // Switching shows the surface field and swaps the tension diagram for the friction one.
        click(&w, "Option2");
        QVERIFY(shown(&w, "Label7"));
        QVERIFY(shown(&w, "Text4"));
        QVERIFY(shown(&w, "Image1"));
        QVERIFY(!shown(&w, "Image2"));
        setText(&w, "Text4", "1");
        click(&w, "Command2");
        QCOMPARE(text(&w, "Text5"), failed("1.58", "9"));
        QCOMPARE(colourOf(&w, "Text5"), kRed);

        // Back in tension, the hidden surface field keeps its text, and the verdict keeps its text
        // and colour until the next calculation.
        click(&w, "Option1");
        QVERIFY(!shown(&w, "Label7"));
        QVERIFY(!shown(&w, "Text4"));
        QVERIFY(!shown(&w, "Image1"));
        QVERIFY(shown(&w, "Image2"));
        QCOMPARE(text(&w, "Text4"), QStringLiteral("1"));
        QCOMPARE(text(&w, "Text5"), failed("1.58", "9"));
        QCOMPARE(colourOf(&w, "Text5"), kRed);

        // Recalculating in tension ignores the surface count and gives the tension_passes verdict.
        click(&w, "Command2");
        QCOMPARE(text(&w, "Text5"), kPassed + "3.67");
        QCOMPARE(colourOf(&w, "Text5"), kBlue);

        // Selecting from code lays out the case as a click does.
        child<QRadioButton>(&w, "Option2")->setChecked(true);
        QVERIFY(shown(&w, "Text4"));
        QVERIFY(shown(&w, "Image1"));
        QCOMPARE(text(&w, "Text5"), kPassed + "3.67");
        QVERIFY(dialogs.boxes.isEmpty());
    }

    void printAndReturnButtons()
    {
        RecordingDialogs dialogs;
        // Made on the heap because the return button closes the window and it is then deleted,
        // which the QPointer below detects.
        auto* w = new CalculatorWindow(checkNamed("bolt"));
        fillExample(*w);
        click(w, "Command2");
        const QString verdict = text(w, "Text5");
        // Command3 prints: one printer request is recorded, no box appears and the verdict is
        // untouched.
        click(w, "Command3");
        QCOMPARE(dialogs.printerRequests, 1);
        QVERIFY(dialogs.boxes.isEmpty());
        QCOMPARE(text(w, "Text5"), verdict);

        QPointer<CalculatorWindow> alive(w);
        QSignalSpy closed(w, &CalculatorWindow::closed);
        w->show();
        click(w, "Command1");
        // The closed signal fires once for the click.
        QCOMPARE(closed.count(), 1);
        // Retries until the window is gone, since its deletion may come later in the event loop.
        QTRY_VERIFY(alive.isNull());
    }

    void screenshots()
    {
        SKIP_WITHOUT_SCREENSHOT_DIR();
        RecordingDialogs dialogs;
        CalculatorWindow tension(checkNamed("bolt"));
        fillExample(tension);
        // The tension shot shows the failing red verdict under 30 T, and the friction shot a 10.9S
        // case with two surfaces.
        setText(&tension, "Text3", "30");
        click(&tension, "Command2");
        saveScreenshot(&tension, "bolt_tension");

        CalculatorWindow friction(checkNamed("bolt"));
        fillExample(friction);
        click(&friction, "Option2");
        setText(&friction, "Combo1", "10.9S");
        setText(&friction, "Text4", "2");
        click(&friction, "Command2");
        saveScreenshot(&friction, "bolt_friction");
        QVERIFY(dialogs.boxes.isEmpty());
    }
};

QTEST_MAIN(BoltWindowTest)
#include "bolt_window_test.moc"
