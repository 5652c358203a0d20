/*
 * Tests for the spreader check's calculator window: its defaults, captions and layout, four worked
 * examples with their verdict text and colour, and how input errors and odd inputs are handled.
 * Each slot builds its own window from the spreader check, so no state carries from one slot to
 * the next. The calculating slots follow one order: fill the fields with fillExample, possibly
 * change one field, click Command1, then read Text1's text and colour and the message boxes
 * RecordingDialogs has recorded.
 */
#include <QLabel>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTextCursor>
#include <QTextDocument>

#include "window_test_support.h"

using varnock::ui::CalculatorWindow;

namespace {

// A passing verdict is this prefix followed by the actual safety factor to one decimal, e.g. the
// 4000 mm example gives prefix + "2.3".
const QString kPassedPrefix = QStringLiteral("吊梁强度合格  吊梁实际安全系数K=");
// The exact warning text every rejected input gives, compared whole, including the newline and the
// space that opens its second line.
const QString kInvalid = QStringLiteral("输入参数存在字符或空格等\n 非数字数值,请重新输入!");

// The worked example: 219 x 8 tube, 3000 mm ropes and upper spacing, 5 t.
void fillExample(CalculatorWindow& w, const QString& lowerSpacing)
{
    // Text2 (safety factor) and Text8 (h2) are not set here, so the examples use the window's
    // defaults 2.5 and 0, as opensWithItsDefaults checks.
    setText(&w, "Text3", lowerSpacing);
    setText(&w, "Text4", "3000");
    setText(&w, "Text5", "3000");
    setText(&w, "Text7", "100");
    setText(&w, "Text9", "219");
    setText(&w, "Text10", "8");
    setText(&w, "Text11", "5");
}

} // namespace

class SpreaderWindowTest : public QObject {
    Q_OBJECT

private slots:
    // A new window shows object name Form2, its title, a fixed 787x684 size, a one-item material
    // box, default values and empty, editable size fields.
    void opensWithItsDefaults()
    {
        CalculatorWindow w(checkNamed("spreader"));
        QCOMPARE(w.objectName(), QStringLiteral("Form2"));
        QCOMPARE(w.windowTitle(), QStringLiteral("吊梁强度校核"));
        QCOMPARE(w.size(), QSize(787, 684));

        auto* combo = child<QComboBox>(&w, "Combo1");
        QCOMPARE(combo->count(), 1);
        QCOMPARE(combo->itemText(0), QStringLiteral("Q235"));
        QCOMPARE(text(&w, "Combo1"), QStringLiteral("Q235"));
        QCOMPARE(text(&w, "Text2"), QStringLiteral("2.5"));
        QCOMPARE(text(&w, "Text8"), QStringLiteral("0"));
        // Text1 is the read-only result box, so it starts empty along with the seven size and load
        // fields.
        for (const char* empty :
             {"Text3", "Text4", "Text5", "Text7", "Text9", "Text10", "Text11", "Text1"})
            QCOMPARE(text(&w, empty), QString());
        QVERIFY(child<QLineEdit>(&w, "Text1")->isReadOnly());
        QVERIFY(!child<QLineEdit>(&w, "Text3")->isReadOnly());

        // Captions compared as UTF-8 literals, so full-width colons and spaces must match exactly.
        const struct {
            const char* name;
            const char* caption;
        } labels[] = {
            {"Label1", "吊梁材质："},
            {"Label2", "安全系数K："},
            {"Label3", "2.5～3"},
            {"Label4", "下吊耳间距L："},
            {"Label5", "钢丝绳长度L1："},
            {"Label6", "上吊耳间距L2："},
            {"Label8", "上吊耳倾斜尺寸h1:"},
            {"Label9", "上吊耳倾斜尺寸h2:"},
            {"Label10", "吊梁外径D："},
            {"Label11", "吊梁臂厚b："},
            {"Label14", "承   载P："},
            {"Label12_0", "mm"},
            {"Label12_6", "mm"},
            {"Label12_7", "T"},
        };
        for (const auto& l : labels)
            QCOMPARE(child<QLabel>(&w, l.name)->text(), QString::fromUtf8(l.caption));

        // Each row's caption, field and unit share a line, 600 twips (40 px) apart.
        const char* rowFields[] = {"Text3", "Text4", "Text5",  "Text7",
                                   "Text8", "Text9", "Text10", "Text11"};
        // Rows run 40 px apart from y = 28: row 3 (Text7) has its top at 28 + 40·3 = 148, and its
        // unit label Label12_3 must share that top.
        for (int row = 0; row < 8; ++row) {
            const QRect field = child<QLineEdit>(&w, rowFields[row])->geometry();
            QCOMPARE(field.left(), 176);
            QCOMPARE(field.width(), 89);
            QCOMPARE(field.top(), 28 + 40 * row);
            const QByteArray unit = "Label12_" + QByteArray::number(row);
            QCOMPARE(child<QLabel>(&w, unit.constData())->geometry().top(), field.top());
        }

        // Label13 holds rich text; loading it into a QTextDocument gives plain lines to compare
        // and a character format for the colour check.
        QTextDocument shown;
        shown.setHtml(child<QLabel>(&w, "Label13")->text());
        const QStringList note = shown.toPlainText().split('\n');
        QCOMPARE(note,
                 QStringList({
                     QStringLiteral("使用说明："),
                     QStringLiteral("1.若上下吊耳在同一个位置则输入相同尺寸L=L2即可；"),
                     QStringLiteral("2.若下吊耳在上吊耳内侧，则输入的参数L<L2即可；"),
                     QStringLiteral("3.一般情况取L1=L2；"),
                     QStringLiteral("4.若上吊耳为垂直状态，将参数h2输入为0即可；"),
                     QStringLiteral("5.吊梁吊耳强度校核请返回后进入主界面选择“吊耳强度”一栏。"),
                 }));
        QTextCursor noteText(&shown);
        // A cursor reports the format of the character before it, so it moves one step to read the
        // first character's colour.
        noteText.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(noteText.charFormat().foreground().color(), kBlue);
        QCOMPARE(child<QLabel>(&w, "Label13")->frameShape(), QFrame::Box);

        QVERIFY(child<QSvgWidget>(&w, "Image1")->renderer()->isValid());
        QCOMPARE(child<QSvgWidget>(&w, "Image1")->geometry(), QRect(344, 8, 435, 318));
        QVERIFY(!w.windowIcon().isNull());

        // The frames are both CaptionFrame and QGroupBox, so the same objects answer the outline
        // check and the title checks below.
        for (const char* frame : {"Frame1", "Frame2", "Frame3"})
            QVERIFY(child<varnock::ui::CaptionFrame>(&w, frame)->redOutline());
        QCOMPARE(child<QGroupBox>(&w, "Frame1")->title(), QStringLiteral("材料参数"));
        QCOMPARE(child<QGroupBox>(&w, "Frame2")->title(), QStringLiteral("尺寸参数"));
        QCOMPARE(child<QGroupBox>(&w, "Frame3")->title(), QStringLiteral("强度校核结果"));
        QCOMPARE(child<QPushButton>(&w, "Command1")->text(), QStringLiteral("计 算"));
        QCOMPARE(child<QPushButton>(&w, "Command2")->text(), QStringLiteral("打 印"));
        QCOMPARE(child<QPushButton>(&w, "Command3")->text(), QStringLiteral("返 回"));
    }

    // Lower spacings around the 3000 mm upper spacing: 3000 gives the no-bending case with factor
    // 18.9, while 2000 and 4000 lie 1000 mm inside and outside and both give 2.3. The failing row
    // compares the full text, stress and stiffness included, and expects red.
    void calculatesTheExamples_data()
    {
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("bending_passes") << "4000" << kPassedPrefix + "2.3" << kBlue;
        QTest::newRow("bending_fails")
            << "5000" << QStringLiteral("吊梁强度不合格！吊梁实际应力σ=181.55  吊梁刚度λ=28.42")
            << kRed;
        QTest::newRow("no_bending") << "3000" << kPassedPrefix + "18.9" << kBlue;
        QTest::newRow("inside_mirrors_outside") << "2000" << kPassedPrefix + "2.3" << kBlue;
    }

    // A valid example raises no message box and writes its verdict text and colour to Text1.
    void calculatesTheExamples()
    {
        QFETCH(QString, lower);
        QFETCH(QString, verdict);
        QFETCH(QColor, colour);
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("spreader"));
        fillExample(w, lower);
        click(&w, "Command1");
        QVERIFY(dialogs.boxes.isEmpty());
        QCOMPARE(text(&w, "Text1"), verdict);
        QCOMPARE(colourOf(&w, "Text1"), colour);
    }

    // The material box is set to another grade and then emptied, yet the verdict still passes at
    // 2.3, turns red for 5000 and raises no warning: the calculation never reads Combo1.
    void theMaterialBoxIsNotRead()
    {
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("spreader"));
        fillExample(w, "4000");
        setText(&w, "Combo1", "Q345");
        click(&w, "Command1");
        QCOMPARE(text(&w, "Text1"), kPassedPrefix + "2.3");
        setText(&w, "Combo1", "");
        setText(&w, "Text3", "5000");
        click(&w, "Command1");
        QVERIFY(dialogs.boxes.isEmpty());
        QCOMPARE(colourOf(&w, "Text1"), kRed);
    }

    // After a passing run the box is blue. On the failing rerun the textChanged hook records the
    // colour at the moment of writing; a single blue entry shows one text write made before the
    // colour turned red.
    void theVerdictIsWrittenBeforeItsColour()
    {
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("spreader"));
        fillExample(w, "4000");
        click(&w, "Command1");
        QCOMPARE(colourOf(&w, "Text1"), kBlue);

        auto* box = child<QLineEdit>(&w, "Text1");
        QList<QColor> colourWhenWritten;
        connect(box, &QLineEdit::textChanged, this,
                [&] { colourWhenWritten.append(colourOf(&w, "Text1")); });
        setText(&w, "Text3", "5000");
        click(&w, "Command1");
        QCOMPARE(colourWhenWritten, QList<QColor>({kBlue}));
        QCOMPARE(colourOf(&w, "Text1"), kRed);
    }

    // Each row breaks one input: empty, non-numeric, zero, a geometry the calculation refuses (h2
    // equal to L2, a 6000 mm rope, a wall as thick as the diameter), or 1e400, which lies beyond
    // double's range.
    void inputErrorsLeaveTheVerdictAlone_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("empty_h2") << "Text8"
                                  << "";
        QTest::newRow("empty_h1") << "Text7"
                                  << "";
        QTest::newRow("letters_for_L") << "Text3"
                                       << "abc";
        QTest::newRow("zero_safety_factor") << "Text2"
                                            << "0";
        QTest::newRow("empty_safety_factor") << "Text2"
                                             << "";
        QTest::newRow("h2_equal_to_L2") << "Text8"
                                        << "3000";
        QTest::newRow("flat_rope_triangle") << "Text4"
                                            << "6000";
        QTest::newRow("wall_equal_to_D") << "Text10"
                                         << "219";
        QTest::newRow("no_load") << "Text11"
                                 << "";
        QTest::newRow("beyond_double_range") << "Text9"
                                             << "1e400";
    }

    // Starts from a failing, red verdict, then sets a lower spacing that alone would pass. One
    // warning, plus an unchanged text and red colour, shows the error stops the calculation before
    // anything is written.
    void inputErrorsLeaveTheVerdictAlone()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("spreader"));
        fillExample(w, "5000");
        click(&w, "Command1");
        const QString before = text(&w, "Text1");
        setText(&w, "Text3", "4000"); // would pass, and turn the box blue
        setText(&w, field.toLatin1().constData(), value);
        click(&w, "Command1");
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].kind, QStringLiteral("warning"));
        QCOMPARE(dialogs.boxes[0].title, QStringLiteral("错误信息"));
        QCOMPARE(dialogs.boxes[0].text, kInvalid);
        QCOMPARE(text(&w, "Text1"), before);
        QCOMPARE(colourOf(&w, "Text1"), kRed);
    }

    // Unlike an empty h2, which is rejected, letters in h2 give the same 2.3 verdict as the
    // default 0.
    void anH2WithoutNumberCountsAsZero()
    {
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("spreader"));
        fillExample(w, "4000");
        setText(&w, "Text8", "abc");
        click(&w, "Command1");
        QVERIFY(dialogs.boxes.isEmpty());
        QCOMPARE(text(&w, "Text1"), kPassedPrefix + "2.3");
    }

    // Saves one passing and one failing screenshot, and only when a screenshot folder is
    // configured.
    void screenshots()
    {
        SKIP_WITHOUT_SCREENSHOT_DIR();
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("spreader"));
        fillExample(w, "4000");
        click(&w, "Command1");
        saveScreenshot(&w, "spreader_passed");
        setText(&w, "Text3", "5000");
        click(&w, "Command1");
        QCOMPARE(colourOf(&w, "Text1"), kRed);
        saveScreenshot(&w, "spreader_failed");
    }
};

// QTEST_MAIN supplies main(), and the moc include brings in the meta-object code that Q_OBJECT
// needs in a .cpp file.
QTEST_MAIN(SpreaderWindowTest)
#include "spreader_window_test.moc"
