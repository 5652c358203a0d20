// Input the engineer can trust: typed text counts as typed, partly read
// fields are marked, a message puts the focus on its field, Enter presses
// the focused button. Driven through the keyboard and mouse where a user
// would, on shown and active windows.
#include <QApplication>
#include <QCompleter>
#include <QLabel>
#include <QMap>
#include <QScreen>
#include <QSignalSpy>
#include <QToolTip>

#include "window_catalog.h"

using namespace varnock::ui;

namespace {

// The message expected when a field's text cannot be taken as a number, also for values beyond the
// double range, as in the rows with 1e400 and -1e999t below.
const QString kNumbers = QStringLiteral("输入参数存在字符或空格等\n 非数字数值,请重新输入!");
// Base colour that marks a field; marked() compares a field's palette against exactly this value.
const QColor kAmber(255, 236, 179);

// Form5 calculates with Command2, where its Command1 is the return button; every other form
// calculates with Command1.
QAbstractButton* calculateButton(const QWidget& w)
{
    return child<QAbstractButton>(&w, w.objectName() == "Form5" ? "Command2" : "Command1");
}

// Shown and given the keyboard, also on a display without a window manager.
void showActive(QWidget* w)
{
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// Gives the line edit that holds a control's text: the combo's own edit for a combo box, the
// control itself for a line edit, and null for any other widget.
QLineEdit* editOf(QWidget* control)
{
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(control);
}

// A field counts as marked only when its Base palette colour equals kAmber exactly, so restoring
// any other colour clears the mark.
bool marked(const QWidget* w, const char* name)
{
    const auto* field = child<QWidget>(w, name);
    return field->palette().color(QPalette::Base) == kAmber;
}

} // namespace

// Each private slot is a test. A slot named with _data fills the rows for the slot of the same
// name, which then runs once per row.
class InputTest : public QObject {
    Q_OBJECT

private slots:
    // A completer would turn typed text into the nearest list entry, for example "3" into "M30",
    // so no combo box in any check may have one, either on the combo or on its line edit.
    void comboBoxesNeverComplete()
    {
        for (const varnock::Check* check : varnock::all_checks()) {
            // Each window is built without being shown and is destroyed at the end of its
            // iteration.
            const auto w = std::make_unique<CalculatorWindow>(*check);
            for (const QComboBox* combo : w->findChildren<QComboBox*>()) {
                QVERIFY2(!combo->completer(), qPrintable(combo->objectName()));
                QVERIFY(!combo->lineEdit()->completer());
            }
        }
    }

    // Typed key by key, left with Tab, then calculated with a click: the
    // typed text stands, and the check reads it.
    void typedTextIsWhatCounts_data()
    {
        // A row gives the form, the settings applied first, the combo to type into, the text
        // typed, and the message expected. When the message is empty, it also gives the box
        // holding the result and the result text.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("result");
        const QString grade = QStringLiteral("螺栓等级等级必须为8.8S或\n 10.9S,请重新输入！");
        const QString lugGrade = QStringLiteral("材质必须为Q235或Q345,\n 请重新输入！");
        // M3, not the M30 a completion would make of it (K=870.91).
        QTest::newRow("bolt size 3")
            << "Form5" << QStringList{"Combo1=10.9S", "Text2=7", "Text3=0.2"} << "Combo2"
            << "3" << QString() << "Text5" << QStringLiteral("螺栓强度合格，安全系数为：K=7.66");
        // "8.8" without the S, and "10.9s" in lower case, are both refused with the grade message.
        // The check compares the exact text.
        QTest::newRow("bolt grade 8.8") << "Form5" << workedExample("Form5") << "Combo1"
                                        << "8.8" << grade << QString() << QString();
        QTest::newRow("bolt grade 10.9s") << "Form5" << workedExample("Form5") << "Combo1"
                                          << "10.9s" << grade << QString() << QString();
        // A prefix such as "Q2", or lower-case "q345", is refused for the lug material in the same
        // way.
        QTest::newRow("lug grade Q2") << "Form1" << workedExample("Form1") << "Combo1"
                                      << "Q2" << lugGrade << QString() << QString();
        QTest::newRow("lug grade q345") << "Form1" << workedExample("Form1") << "Combo1"
                                        << "q345" << lugGrade << QString() << QString();
        // The spreader's material combo accepts "q2" and still gives its normal result in Text1,
        // so there the typed text only has to survive unchanged.
        QTest::newRow("spreader material q2")
            << "Form2" << workedExample("Form2") << "Combo1"
            << "q2" << QString() << "Text1"
            << QStringLiteral("吊梁强度合格  吊梁实际安全系数K=2.3");
    }

    void typedTextIsWhatCounts()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, settings);
        QFETCH(QString, combo);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, box);
        QFETCH(QString, result);
        // dialogs.boxes lists the message boxes raised during the test, with their text, for the
        // checks at the end.
        RecordingDialogs dialogs;
        const auto w = openWindow(form);
        showActive(w.get());
        // Settings are applied in order; "Name=value" sets a field and a bare name such as
        // "Option5" clicks it.
        apply(w.get(), settings);

        // Object names are ASCII, and child takes a C string, hence toLatin1.
        auto* list = child<QComboBox>(w.get(), combo.toLatin1().constData());
        list->setFocus();
        // Focus only arrives once the window is active, so the check retries instead of testing at
        // once.
        QTRY_VERIFY(list->hasFocus());
        // Ctrl+A then Backspace empties the combo, so the typed text replaces the old value
        // instead of being added to it.
        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(list, Qt::Key_Backspace);
        QTest::keyClicks(list, typed);
        // Checked after typing, after Tab takes the focus away, and after the click. A combo that
        // snapped to a list item at any of these points would fail here.
        QCOMPARE(list->currentText(), typed);
        QTest::keyClick(list, Qt::Key_Tab);
        QVERIFY(!list->hasFocus());
        QCOMPARE(list->currentText(), typed);

        QTest::mouseClick(calculateButton(*w), Qt::LeftButton);
        QCOMPARE(list->currentText(), typed);
        // No message means the check ran and wrote its result into the named box; otherwise
        // exactly one message box must have appeared, with the expected text.
        if (message.isEmpty()) {
            QVERIFY(dialogs.boxes.isEmpty());
            QCOMPARE(text(w.get(), box.toLatin1().constData()), result);
        } else {
            QCOMPARE(dialogs.boxes.size(), 1);
            QCOMPARE(dialogs.boxes[0].text, message);
        }
    }

    // Enter presses the focused button as Space does, in the calculators and
    // in the main window; Enter in a field presses nothing.
    void enterPressesTheFocusedButton()
    {
        RecordingDialogs dialogs;
        // Allocated on the heap because pressing the back button destroys the window; alive turns
        // null when that happens.
        auto* w = new CalculatorWindow(checkNamed("lug"));
        QPointer<CalculatorWindow> alive(w);
        showActive(w);
        apply(w, workedExample("Form1"));

        // Return and Enter in the field Text6 must not calculate, so Text9 stays empty.
        child<QWidget>(w, "Text6")->setFocus();
        QTest::keyClick(child<QWidget>(w, "Text6"), Qt::Key_Return);
        QTest::keyClick(child<QWidget>(w, "Text6"), Qt::Key_Enter);
        QCOMPARE(text(w, "Text9"), QString());

        auto* calculate = child<QPushButton>(w, "Command1");
        calculate->setFocus();
        // Return on the focused calculate button calculates: with the worked example, Text9
        // becomes 6.
        QTest::keyClick(calculate, Qt::Key_Return);
        QCOMPARE(text(w, "Text9"), QStringLiteral("6"));
        // Raising Text7 to 30 makes the keypad Enter give 9, against 6 for 20. This shows each
        // press really recalculates.
        setText(w, "Text7", "30");
        QTest::keyClick(calculate, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(text(w, "Text9"), QStringLiteral("9"));
        // A held key clicks once.
        setText(w, "Text7", "20");
        // A press alone counts as one click: with Text7 at 20, Text9 reads 6.
        QTest::sendKeyEvent(QTest::KeyAction::Press, calculate, Qt::Key_Return, QString(),
                            Qt::NoModifier);
        QCOMPARE(text(w, "Text9"), QStringLiteral("6"));
        setText(w, "Text7", "30");
        // The last argument marks the event as auto-repeat. With Text7 now 30, Text9 must stay 6,
        // because a repeat of a held key does not click again.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(calculate, &repeat);
        QCOMPARE(text(w, "Text9"), QStringLiteral("6"));
        // Ends the hold begun above; only the press and the repeat are checked.
        QTest::sendKeyEvent(QTest::KeyAction::Release, calculate, Qt::Key_Return, QString(),
                            Qt::NoModifier);

        auto* back = child<QPushButton>(w, "Command3");
        // closed must fire exactly once for one press of the back button. QTRY then waits until
        // the window is really destroyed.
        QSignalSpy closed(w, &CalculatorWindow::closed);
        back->setFocus();
        QTest::keyClick(back, Qt::Key_Return);
        QCOMPARE(closed.count(), 1);
        QTRY_VERIFY(alive.isNull());
        QVERIFY(dialogs.boxes.isEmpty());

        // The same rule in the main window: Return on the focused Command5 opens a calculator, and
        // it must be the bolt form, Form5.
        MainWindow main;
        showActive(&main);
        auto* opener = child<QPushButton>(&main, "Command5");
        opener->setFocus();
        QTest::keyClick(opener, Qt::Key_Return);
        QVERIFY(main.calculator());
        QCOMPARE(main.calculator()->objectName(), QStringLiteral("Form5"));
        // The bolt window opens on its return button, which Enter presses.
        CalculatorWindow* bolt = main.calculator();
        showActive(bolt);
        // The bolt window starts with the focus on its return button, Command1, so Return closes
        // it. The main window then has no calculator and stays visible.
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(bolt, "Command1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!main.calculator());
        QVERIFY(main.isVisible());
        QVERIFY(dialogs.boxes.isEmpty());
    }

    // After a message the focus is on the field it is about, its text
    // selected; after a step that leaves the double range it stays where it was.
    void theFocusGoesToTheFieldOfTheMessage_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        const QString lugGrade = QStringLiteral("材质必须为Q235或Q345,\n 请重新输入！");
        const QString boltGrade = QStringLiteral("螺栓等级等级必须为8.8S或\n 10.9S,请重新输入！");
        const QString size = QStringLiteral("螺栓规格不符合国标\n要求 ,请重新输入！");
        const QString surfaces = QStringLiteral("请重新输入摩擦面数！");
        const QString noX = QStringLiteral("请输入计算点位置参数x!");
        const QString range = QStringLiteral("计算点位置不在吊梁范围\n内，请重新输入参数！");

        // With Text8 empty and Text3 zero, the message names Text3: value tests run before the
        // tests for empty fields. The next row confirms this with Text4 empty and Text8 at -1.
        QTest::newRow("lug, first failing of two")
            << "Form1" << QStringList{"Text8=", "Text3=0"} << "Text3" << kNumbers;
        QTest::newRow("lug, not-empty tests after the others")
            << "Form1" << QStringList{"Text4=", "Text8=-1"} << "Text8" << kNumbers;
        QTest::newRow("lug grade") << "Form1" << QStringList{"Combo1=Q390"} << "Combo1" << lugGrade;
        QTest::newRow("lug thickness fails its conversion")
            << "Form1" << QStringList{"Text7=12abc"} << "Text7" << kNumbers;
        QTest::newRow("lug load fails its conversion")
            << "Form1" << QStringList{"Text11=5t"} << "Text11" << kNumbers;
        // 1e200 times 1e200 overflows a double. The number message appears, but no field is named,
        // so the focus must stay on the calculate button.
        QTest::newRow("lug area leaves the double range")
            << "Form1" << QStringList{"Text6=1e200", "Text7=1e200"} << QString() << kNumbers;
        QTest::newRow("weld, first failing")
            << "Form3" << QStringList{"Option5", "Text5=0", "Text3=x"} << "Text3" << kNumbers;
        // With Option5 chosen, the zero in Text5 is reported and the zero in Text4 is not. Only
        // fields of the chosen form are tested.
        QTest::newRow("weld, field of the chosen form")
            << "Form3" << QStringList{"Option5", "Text5=0", "Text4=0"} << "Text5" << kNumbers;
        QTest::newRow("weld upright b")
            << "Form3" << QStringList{"Option3", "Text7=-2"} << "Text7" << kNumbers;
        QTest::newRow("spreader, first failing in test order")
            << "Form2" << QStringList{"Text8=", "Text10=0", "Text4=abc"} << "Text4" << kNumbers;
        QTest::newRow("spreader h2 empty")
            << "Form2" << QStringList{"Text8="} << "Text8" << kNumbers;
        QTest::newRow("spreader infinite K")
            << "Form2" << QStringList{"Text2=1e400"} << "Text2" << kNumbers;
        QTest::newRow("spreader infinite load")
            << "Form2" << QStringList{"Text11=-1e999t"} << "Text11" << kNumbers;
        QTest::newRow("bolt grade")
            << "Form5" << QStringList{"Combo1=8.8s"} << "Combo1" << boltGrade;
        QTest::newRow("bolt size") << "Form5" << QStringList{"Combo2=23"} << "Combo2" << size;
        // "M22" is not a number, so the conversion message wins over the size message that "23"
        // gets.
        QTest::newRow("bolt size fails its conversion")
            << "Form5" << QStringList{"Combo2=M22"} << "Combo2" << kNumbers;
        QTest::newRow("bolt surfaces")
            << "Form5" << QStringList{"Option2", "Text4=0"} << "Text4" << surfaces;
        QTest::newRow("bolt, first failing")
            << "Form5" << QStringList{"Text3=", "Text1=abc"} << "Text1" << kNumbers;
        QTest::newRow("beam, first failing")
            << "Form6" << QStringList{"Text6=0", "Text2=abc"} << "Text2" << kNumbers;
        QTest::newRow("beam x missing") << "Form6" << QStringList{"Text13="} << "Text13" << noX;
        QTest::newRow("beam x out of range")
            << "Form6" << QStringList{"Text13=6001"} << "Text13" << range;
        // In the point-load case an empty Text10 is reported even though the other loads are
        // filled.
        QTest::newRow("beam point load")
            << "Form6" << QStringList{"Option2",  "Text7=500", "Text8=2500", "Text9=2500",
                                      "Text11=1", "Text10=",   "Text12=1"}
            << "Text10" << kNumbers;
    }

    void theFocusGoesToTheFieldOfTheMessage()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, settings);
        QFETCH(QString, field);
        QFETCH(QString, message);
        RecordingDialogs dialogs;
        const auto w = openWindow(form);
        showActive(w.get());
        // The worked example goes in first, so only the fields in the row's settings differ from a
        // valid input.
        apply(w.get(), workedExample(form));
        apply(w.get(), settings);

        QAbstractButton* calculate = calculateButton(*w);
        QTest::mouseClick(calculate, Qt::LeftButton);
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].text, message);
        // An empty field name stands for the overflow row: the focus stays on the button that was
        // clicked.
        if (field.isEmpty()) {
            QCOMPARE(QApplication::focusWidget(), calculate);
            return;
        }
        QWidget* control = child<QWidget>(w.get(), field.toLatin1().constData());
        QLineEdit* edit = editOf(control);
        // For a combo, the focus may sit on the combo or on its line edit, and either counts.
        QVERIFY(control->hasFocus() || edit->hasFocus());
        // The whole text is selected, so the single "7" typed next must replace it entirely.
        QCOMPARE(edit->selectedText(), edit->text());
        // Typing replaces the faulty text at once.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        QCOMPARE(edit->text(), QStringLiteral("7"));
    }

    // A field read by its leading value whose text is not a plain number is
    // marked with the value taken, until its text changes.
    void partlyReadFieldsAreMarked()
    {
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("spreader"));
        showActive(&w);
        apply(&w, workedExample("Form2"));
        // A full-width comma stops the reading after the leading 5, so the field is marked and its
        // tooltip names the value taken, 5.
        setText(&w, "Text11", QStringLiteral("5，5"));
        // Text7 is tested but never used, so "100mm" there neither stops the calculation nor gets
        // a mark.
        setText(&w, "Text7", QStringLiteral("100mm")); // h1: tested, never used
        // "4000.0" reads as a plain number and stays unmarked.
        setText(&w, "Text3", QStringLiteral("4000.0"));
        click(&w, "Command1");
        QVERIFY(dialogs.boxes.isEmpty());
        QCOMPARE(text(&w, "Text1"), QStringLiteral("吊梁强度合格  吊梁实际安全系数K=2.3"));
        QCOMPARE(colourOf(&w, "Text1"), kBlue);
        QVERIFY(marked(&w, "Text11"));
        QCOMPARE(child<QWidget>(&w, "Text11")->toolTip(), QStringLiteral("按 5 计算"));
        QVERIFY(!marked(&w, "Text7"));
        QVERIFY(child<QWidget>(&w, "Text7")->toolTip().isEmpty());
        QVERIFY(!marked(&w, "Text3"));
        saveScreenshot(&w, QStringLiteral("form2_partly_read"));

        // Any change of the text takes the mark away, typing too.
        auto* load = child<QLineEdit>(&w, "Text11");
        load->setFocus();
        // End then Backspace drops the last 5, leaving "5，". The edit alone clears the mark and
        // tooltip, and the Base colour must equal an unmarked field's, not just differ from amber.
        QTest::keyClick(load, Qt::Key_End);
        QTest::keyClick(load, Qt::Key_Backspace);
        QVERIFY(!marked(&w, "Text11"));
        QVERIFY(load->toolTip().isEmpty());
        QCOMPARE(load->palette().color(QPalette::Base),
                 child<QLineEdit>(&w, "Text3")->palette().color(QPalette::Base));

        // Each calculation marks afresh: '5，' is still read as 5, '5.5' is plain.
        click(&w, "Command1");
        QVERIFY(marked(&w, "Text11"));
        // A trailing blank does not count as partly read: "2.5 " is plain, and so is "5.5".
        setText(&w, "Text2", QStringLiteral("2.5 "));
        setText(&w, "Text11", QStringLiteral("5.5"));
        click(&w, "Command1");
        QVERIFY(!marked(&w, "Text11"));
        QVERIFY(!marked(&w, "Text2")); // blanks around a number are plain
        QCOMPARE(colourOf(&w, "Text1"), kRed);

        // A message about another field leaves no marks of the failed run.
        setText(&w, "Text11", QStringLiteral("20mm"));
        setText(&w, "Text9", QString());
        click(&w, "Command1");
        QCOMPARE(dialogs.boxes.size(), 1);
        QVERIFY(!marked(&w, "Text11"));
    }

    // The reasons stand as text below the window's own area, one line each,
    // readable without hover: the client area keeps its size and place, the
    // window grows by the strip, the printed image holds it, and a
    // calculation without reasons takes it away again.
    void reasonsStandInAStripBelowTheWindow_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("lines");
        // Each row gives the strip's exact text. The bolt row shows that one field can add two
        // lines, one for the value taken and one for the count not being whole.
        QTest::newRow("spreader load with the Chinese comma")
            << "Form2" << workedExample("Form2") + QStringList{QStringLiteral("Text11=5，5")}
            << QStringLiteral("承   载P：“5，5” 按 5 计算");
        QTest::newRow("beam L2 with letters O")
            << "Form6" << workedExample("Form6") + QStringList{"Text5=4OOO", "Text13=500"}
            << QStringLiteral("尺寸L2：“4OOO” 按 4 计算");
        QTest::newRow("bolt count, two reasons")
            << "Form5" << workedExample("Form5") + QStringList{QStringLiteral("Text2=2.5个")}
            << QStringLiteral("螺栓数量：“2.5个” 按 2.5 计算\n螺栓数量：“2.5个” 螺栓数应为整数");
    }
    void reasonsStandInAStripBelowTheWindow()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, settings);
        QFETCH(QString, lines);
        RecordingDialogs dialogs;
        const auto w = openWindow(form);
        // The window returned by openWindow is used as a CalculatorWindow, whose client() and
        // printedImage() are needed here.
        auto* window = static_cast<CalculatorWindow*>(w.get());
        showActive(window);
        // Size and client geometry are taken before any calculation, while no strip label exists
        // yet.
        const QSize plain = window->size();
        const QRect client = window->client()->geometry();
        QVERIFY(!window->findChild<QLabel*>(QStringLiteral("reasons")));

        apply(window, settings);
        QTest::mouseClick(calculateButton(*window), Qt::LeftButton);
        QVERIFY(dialogs.boxes.isEmpty());
        auto* strip = child<QLabel>(window, "reasons");
        QVERIFY(strip->isVisible());
        QCOMPARE(strip->text(), lines);
        // The client area keeps its geometry and the width stays the same. The height grows by
        // exactly the strip's height, and the strip starts right at the old bottom edge.
        QCOMPARE(window->client()->geometry(), client);
        QCOMPARE(window->width(), plain.width());
        QCOMPARE(window->height(), plain.height() + strip->height());
        QCOMPARE(strip->y(), plain.height());
        // The strip must be tall enough for its text wrapped at its own width.
        QVERIFY(strip->height() >= strip->heightForWidth(strip->width()));

        // Printed below the window's image: dark text in the band under it.
        const QImage printed = window->printedImage();
        // The printed image is three client widths wide. A client 400 pixels wide gives 1200, and
        // anything printed beyond three client heights belongs to the strip.
        QCOMPARE(printed.width(), client.width() * 3);
        QVERIFY(printed.height() > client.height() * 3);
        // Counts pixels darker than grey 96 in that lower band; more than 200 of them show the
        // reasons were printed.
        int ink = 0;
        for (int y = client.height() * 3; y < printed.height(); ++y)
            for (int x = 0; x < printed.width(); ++x)
                ink += qGray(printed.pixel(x, y)) < 96;
        QVERIFY(ink > 200);

        // A run with the plain worked example gives no reasons. The strip hides, the window gets
        // back its first size, and the printed image is exactly three times the client size.
        apply(window, workedExample(form));
        QTest::mouseClick(calculateButton(*window), Qt::LeftButton);
        QVERIFY(strip->isHidden());
        QCOMPARE(window->size(), plain);
        QCOMPARE(window->printedImage().size(), client.size() * 3);
        QVERIFY(dialogs.boxes.isEmpty());
    }

    // The strip as a person sees it, and on paper: a PDF of the printed window.
    void reasonsScreenshots_data() { reasonsStandInAStripBelowTheWindow_data(); }
    void reasonsScreenshots()
    {
        SKIP_WITHOUT_SCREENSHOT_DIR();
        QFETCH(QString, form);
        QFETCH(QStringList, settings);
        RecordingDialogs dialogs;
        const auto w = openWindow(form);
        auto* window = static_cast<CalculatorWindow*>(w.get());
        showActive(window);
        apply(window, settings);
        QTest::mouseClick(calculateButton(*window), Qt::LeftButton);
        // Form2 with tag "beam L2 with letters O" would give
        // "form2_reasons_beam_L2_with_letters_O". The same name is used for the PNG and the PDF.
        const QString name = form.toLower() + QStringLiteral("_reasons_") +
                             QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
        saveScreenshot(window, name);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(qEnvironmentVariable("VARNOCK_SCREENSHOT_DIR") + '/' + name +
                                  QStringLiteral(".pdf"));
        // printTo must report success for the PDF to count.
        QVERIFY(window->printTo(printer));
    }

    // A suspicious value is calculated with all the same, and its field is
    // marked as a partly read one is, the tooltip saying why; no other
    // field is marked. `marks` holds "Text2=tooltip" for each marked field.
    void suspiciousValuesAreMarked_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("marks");
        // Rows list each expected mark as "field=tooltip". An empty list means no field of the
        // check may be marked.
        const QString range = QStringLiteral("超出常用范围 2.5～3");
        const QString zero = QStringLiteral("吊重应大于 0");
        const QString noLoads = QStringLiteral("三个集中载荷均为 0");
        const QStringList lug = workedExample("Form1");
        // The beam's point-load case, built from the options of the case named beam_point.
        const QStringList point =
            settingsOf(checkOfForm("Form6"), cases::named("beam_point").options);
        QTest::newRow("lug safety factor")
            << "Form1" << lug + QStringList{"Text2=5"} << QStringList{"Text2=" + range};
        QTest::newRow("lug uneven factor")
            << "Form1" << lug + QStringList{"Text3=1"}
            << QStringList{QStringLiteral("Text3=超出常用范围 1.5～2")};
        QTest::newRow("lug load") << "Form1" << lug + QStringList{"Text11=0"}
                                  << QStringList{"Text11=" + zero};
        QTest::newRow("lug hole of 2R")
            << "Form1" << lug + QStringList{"Text8=120"}
            << QStringList{QStringLiteral("Text8=孔径等于 2R，净截面为零")};
        QTest::newRow("lug cheeks no wider than the hole")
            << "Form1" << lug + QStringList{"Text4=30", "Text5=10"}
            << QStringList{QStringLiteral("Text4=重镑板直径不大于孔径")};
        QTest::newRow("weld example") << "Form3" << workedExample("Form3") << QStringList();
        QTest::newRow("spreader factor and load")
            << "Form2" << workedExample("Form2") + QStringList{"Text2=2", "Text11=-1"}
            << QStringList{"Text2=" + range, "Text11=" + zero};
        QTest::newRow("bolt count") << "Form5" << workedExample("Form5") + QStringList{"Text2=2.5"}
                                    << QStringList{QStringLiteral("Text2=螺栓数应为整数")};
        QTest::newRow("bolt factor") << "Form5" << workedExample("Form5") + QStringList{"Text1=4"}
                                     << QStringList{QStringLiteral("Text1=超出常用范围 3～2")};
        QTest::newRow("bolt count partly read")
            << "Form5" << workedExample("Form5") + QStringList{"Text2=2.5个"}
            << QStringList{QStringLiteral("Text2=按 2.5 计算\n螺栓数应为整数")};
        // With all three point loads zero, each of the three fields is marked with the same
        // tooltip.
        QTest::newRow("beam no point loads")
            << "Form6" << point + QStringList{"Text11=0", "Text10=0", "Text12=0"}
            << QStringList{"Text11=" + noLoads, "Text10=" + noLoads, "Text12=" + noLoads};
        QTest::newRow("beam p1 on the support")
            << "Form6" << point + QStringList{"Text7=1300"}
            << QStringList{QStringLiteral("Text7=p1 不在左悬臂上，应 L4 < L1")};
        QTest::newRow("beam p3 past the end")
            << "Form6" << point + QStringList{"Text9=9000"}
            << QStringList{QStringLiteral(
                   "Text9=p3 不在右悬臂上，应 L1 + L2 < L4 + L5 + L6 < L1 + L2 + L3")};
        // The loads of the point case are hidden: nothing to say of them.
        QTest::newRow("beam uniform")
            << "Form6" << point + QStringList{"Text11=0", "Text10=0", "Text12=0", "Option1"}
            << QStringList();
    }
    void suspiciousValuesAreMarked()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, settings);
        QFETCH(QStringList, marks);
        RecordingDialogs dialogs;
        const auto w = openWindow(form);
        apply(w.get(), settings);
        QTest::mouseClick(calculateButton(*w), Qt::LeftButton);
        QVERIFY(dialogs.boxes.isEmpty());
        // Splits each mark at its first '='. The part after it is kept whole, even if it holds
        // further '=' signs.
        QMap<QString, QString> expected;
        for (const QString& m : marks)
            expected.insert(m.section(QLatin1Char('='), 0, 0), m.section(QLatin1Char('='), 1));
        // Every field of the check is compared. A field not expected must be unmarked with an
        // empty tooltip, which is what value() returns for a missing key.
        for (const varnock::FieldSpec& f : checkOfForm(form).fields) {
            const QString object = QString::fromUtf8(f.object.data(), qsizetype(f.object.size()));
            const QByteArray name = object.toLatin1();
            QCOMPARE(marked(w.get(), name.constData()), expected.contains(object));
            QCOMPARE(child<QWidget>(w.get(), name.constData())->toolTip(), expected.value(object));
        }
    }

    // The window as a person sees it with 2.5 bolts, the tooltip shown.
    void suspiciousBoltCountScreenshot()
    {
        SKIP_WITHOUT_SCREENSHOT_DIR();
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("bolt"));
        showActive(&w);
        apply(&w, workedExample("Form5") + QStringList{"Text2=2.5"});
        click(&w, "Command2");
        QVERIFY(dialogs.boxes.isEmpty());
        saveScreenshot(&w, QStringLiteral("form5_suspicious_count"));
        auto* count = child<QWidget>(&w, "Text2");
        // The tooltip is shown just under the field's left edge, at (4, height) mapped to screen
        // coordinates. After half a second the whole primary screen is grabbed, because the
        // tooltip is its own window.
        QToolTip::showText(count->mapToGlobal(QPoint(4, count->height())), count->toolTip(), count);
        QTest::qWait(500);
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            QString::fromLocal8Bit(qgetenv("VARNOCK_SCREENSHOT_DIR")) +
            "/form5_suspicious_count_screen.png");
    }

    void hiddenFieldsAreNotMarked()
    {
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("bolt"));
        apply(&w, workedExample("Form5"));
        // Option2 shows the surfaces field Text4. "2面" in it is read as 2 and marked.
        click(&w, "Option2");
        setText(&w, "Text4", QStringLiteral("2面"));
        click(&w, "Command2");
        QVERIFY(marked(&w, "Text4"));
        QCOMPARE(child<QWidget>(&w, "Text4")->toolTip(), QStringLiteral("按 2 计算"));
        // With Option1 the field takes no part in the check, so the next run takes away its mark
        // and tooltip.
        click(&w, "Option1");
        click(&w, "Command2");
        QVERIFY(!marked(&w, "Text4"));
        QVERIFY(child<QWidget>(&w, "Text4")->toolTip().isEmpty());
        QVERIFY(dialogs.boxes.isEmpty());
    }
};

// Creates the application and runs the test slots one after another, each _data slot before the
// test it feeds.
QTEST_MAIN(InputTest)
#include "input_test.moc"
