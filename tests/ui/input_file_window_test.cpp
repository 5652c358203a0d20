// Saving a calculator's inputs and opening them again: the file the window
// writes, the same case through varnock-cli, rows of a file a spreadsheet
// edited, and files that cannot be opened leaving the window as it was.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "io/csv_reader.h"
#include "report/qt_text.h"
#include "window_catalog.h"

using namespace varnock::ui;
using varnock::ui_text;

namespace {

using Options = QList<std::pair<QString, QString>>;

// Types the options into the window as a user does: texts into fields, a
// click on the option button of each choice.
void fill(CalculatorWindow& w, const Options& options)
{
    // Each option name is looked up first as a field. Any other name is taken as a choice, and its
    // value must name one of that choice's items.
    const varnock::Check& check = w.check();
    for (const auto& [option, value] : options) {
        const std::string name = option.toStdString();
        if (const auto i = check.field(name)) {
            // ui_text gives a QString, while the test helpers look controls up by a char pointer,
            // hence the Latin-1 conversion.
            setText(&w, ui_text(check.fields[*i].object).toLatin1().constData(), value);
            continue;
        }
        const auto k = check.choice(name).value();
        const int item = check.choice_item(k, value.toStdString()).value();
        click(&w, ui_text(check.choices[k].items[std::size_t(item)].object).toLatin1().constData());
    }
}

// Every result box's text, in the order the check writes them.
QStringList results(const CalculatorWindow& w)
{
    // Results are listed in the order of check.boxes, so two windows, or a window and the CLI, can
    // be compared item by item.
    QStringList shown;
    for (const varnock::BoxSpec& box : w.check().boxes)
        shown << text(&w, ui_text(box.object).toLatin1().constData());
    return shown;
}

// Every field's text and every option button's state.
QStringList inputs(const CalculatorWindow& w)
{
    // Field texts come first, then "1" or "0" for every option button of every choice in check
    // order.
    QStringList s;
    for (const varnock::FieldSpec& f : w.check().fields)
        s << text(&w, ui_text(f.object).toLatin1().constData());
    for (const varnock::ChoiceSpec& c : w.check().choices)
        for (const varnock::ChoiceItem& item : c.items)
            s << QString::number(
                child<QRadioButton>(&w, ui_text(item.object).toLatin1().constData())->isChecked());
    return s;
}

// The inputs and the results.
QStringList state(const CalculatorWindow& w) { return inputs(w) + results(w); }

// A file that cannot be opened yields an empty array, so the comparison fails instead of the test
// stopping.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncate makes a second write to the same path replace the earlier contents, which
// optionsAreSelectedAsClicksSelectThem relies on.
void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The result-box columns of varnock-cli's batch output for one row.
QStringList cliResults(const varnock::Check& check, const QString& path)
{
    QProcess cli;
    // Runs the command-line build with the check's name and --csv on the saved file, then collects
    // its standard output as CSV.
    cli.start(QStringLiteral(VARNOCK_CLI), {ui_text(check.name), QStringLiteral("--csv"), path});
    cli.waitForFinished();
    const QByteArray out = cli.readAllStandardOutput();
    // The reader pulls bytes through this callback, and `at` marks how far out has been consumed.
    // For example, with 10 bytes and a buffer of 4, successive calls return 4, 4, 2 and then 0 to
    // signal the end.
    varnock::csv::Reader reader([&out, at = qsizetype(0)](char* buffer, std::size_t size) mutable {
        const qsizetype n = std::min(qsizetype(size), out.size() - at);
        std::memcpy(buffer, out.constData() + at, std::size_t(n));
        at += n;
        return long(n);
    });
    std::vector<QStringList> rows;
    varnock::csv::Record record;
    while (reader.next(record)) {
        QStringList row;
        for (std::string_view f : record.fields)
            row << ui_text(f);
        rows.push_back(row);
    }
    // A header and one data row are expected. Any other count comes back as a one-item message
    // list, so QCOMPARE prints it.
    if (rows.size() != 2)
        return {QStringLiteral("varnock-cli gave %1 rows").arg(rows.size())};
    QStringList shown;
    for (const varnock::BoxSpec& box : check.boxes)
        shown << rows[1].at(rows[0].indexOf(ui_text(box.object)));
    return shown;
}

QAction* action(const CalculatorWindow& w, const char* name)
{
    auto* found = w.findChild<QAction*>(QLatin1String(name));
    // qFatal stops the whole run, so a missing action is reported by name rather than followed by
    // a null dereference.
    if (!found)
        qFatal("no action %s", name);
    return found;
}

} // namespace

class InputFileWindowTest : public QObject {
    Q_OBJECT

private:
    // One temporary directory serves every slot of this object and is removed when the object is
    // destroyed.
    QTemporaryDir m_dir;
    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

private slots:
    void theMenuOffersSaveAndOpen()
    {
        CalculatorWindow w(checkNamed("lug"));
        QCOMPARE(action(w, "saveInput")->text(), QStringLiteral("保存输入…"));
        QCOMPARE(action(w, "openInput")->text(), QStringLiteral("打开输入…"));
        QVERIFY(action(w, "saveInput")->isEnabled());
        QVERIFY(action(w, "openInput")->isEnabled());
    }

    void savesEveryTextAsItStands()
    {
        RecordingDialogs dialogs;
        // The save dialog is answered with this path and records the file name the window
        // suggested.
        dialogs.inputSavePath = path("lug.csv");
        CalculatorWindow w(checkNamed("lug"));
        // The texts carry a surrounding space, a comma and a quote. The saved file must keep them
        // exactly as typed.
        fill(w, {{"radius", " 60 "}, {"thickness", "2,0"}, {"load", "5.9\"t"}});
        action(w, "saveInput")->trigger();
        QVERIFY(dialogs.boxes.isEmpty());
        QVERIFY(dialogs.suggestedFileName.startsWith(QStringLiteral("吊耳强度计算_输入_")));
        // The saved file is UTF-8 with a byte-order mark and CRLF line ends, and has one column
        // per input in check order. Untouched inputs are written with their defaults. The comma
        // field is quoted, and the quote inside a field is doubled.
        QCOMPARE(contents(dialogs.inputSavePath),
                 QByteArray("\xEF\xBB\xBFgrade,safety-factor,uneven-factor,radius,thickness,"
                            "cheek-diameter,cheek-thickness,hole-diameter,load\r\n"
                            "Q235,2.5,1.5, 60 ,\"2,0\",0,0,,\"5.9\"\"t\"\r\n"));
    }

    // Each asymmetric case, in which every input differs, saved from one
    // window, runs through varnock-cli to the same results, and opens in a
    // new window to the same fields, options and results.
    void roundTrip_data()
    {
        // Each row carries the form name of the check's window layout, which openWindow takes,
        // along with the case's option pairs as strings.
        QTest::addColumn<QString>("form");
        QTest::addColumn<Options>("options");
        for (const cases::Case& c : cases::asymmetric_cases()) {
            Options options;
            for (const auto& [option, value] : c.options)
                options.append({QString::fromStdString(option), QString::fromStdString(value)});
            QTest::newRow(c.name.c_str())
                << ui_text(windowLayout(checkNamed(c.check.c_str())).object) << options;
        }
    }

    void roundTrip()
    {
        QFETCH(QString, form);
        QFETCH(Options, options);
        RecordingDialogs dialogs;
        // Both dialogs point to one file, so the second window opens exactly what the first one
        // saved.
        dialogs.inputSavePath = dialogs.inputOpenPath = path("case.csv");

        auto saved = openWindow(form);
        auto& first = static_cast<CalculatorWindow&>(*saved);
        fill(first, options);
        click(&first, calculateButtonOf(first.check()).c_str());
        QVERIFY(dialogs.boxes.isEmpty());
        const QStringList shown = results(first);
        // Every box the option state shows has its text.
        const std::vector<int> choices = first.input().choices;
        for (std::size_t b = 0; b < first.check().boxes.size(); ++b)
            if (first.check().applies(first.check().boxes[b].use, choices))
                QVERIFY(!shown[qsizetype(b)].isEmpty());
        action(first, "saveInput")->trigger();

        // The CLI must reach the same box texts from the saved file as the window did.
        QCOMPARE(cliResults(first.check(), dialogs.inputSavePath), shown);

        auto opened = openWindow(form);
        auto& second = static_cast<CalculatorWindow&>(*opened);
        action(second, "openInput")->trigger();
        QVERIFY(dialogs.boxes.isEmpty());
        QVERIFY(dialogs.rowsOffered.isEmpty()); // one row: opened without asking
        QCOMPARE(inputs(second), inputs(first));
        click(&second, calculateButtonOf(second.check()).c_str());
        // Recalculating after opening must reproduce the first window's results.
        QCOMPARE(results(second), shown);
    }

    void opensTheRowChosenFromAFileASpreadsheetEdited()
    {
        RecordingDialogs dialogs;
        dialogs.inputOpenPath = path("edited.csv");
        write(dialogs.inputOpenPath, "\xEF\xBB\xBFradius,thickness,hole-diameter,load\r\n"
                                     "60,20,40,5.9\r\n"
                                     "\"80\r\n\",20,40,5.9\r\n"
                                     "70,25,45,6\r\n");
        dialogs.chosenRow = 2;
        CalculatorWindow w(checkNamed("lug"));
        setText(&w, "Text9", QStringLiteral("9"));
        action(w, "openInput")->trigger();
        QVERIFY(dialogs.boxes.isEmpty());
        // In an offered label, the embedded CR and LF each appear as a space.
        QCOMPARE(dialogs.rowsOffered, (QStringList{QStringLiteral("第 2 行：60, 20, 40, 5.9"),
                                                   QStringLiteral("第 3 行：80  , 20, 40, 5.9"),
                                                   QStringLiteral("第 5 行：70, 25, 45, 6")}));
        QCOMPARE(text(&w, "Text6"), QStringLiteral("70"));
        QCOMPARE(text(&w, "Text7"), QStringLiteral("25"));
        QCOMPARE(text(&w, "Text8"), QStringLiteral("45"));
        QCOMPARE(text(&w, "Text11"), QStringLiteral("6"));
        // Columns the file leaves out take their defaults; results stay.
        QCOMPARE(text(&w, "Text2"), QStringLiteral("2.5"));
        QCOMPARE(text(&w, "Text9"), QStringLiteral("9"));

        // Cancelling the choice leaves every field as it was.
        dialogs.chosenRow = -1;
        setText(&w, "Text6", QStringLiteral("61"));
        action(w, "openInput")->trigger();
        QCOMPARE(text(&w, "Text6"), QStringLiteral("61"));
    }

    // The options are selected as clicks select them, position before form:
    // a lapped lug keeps its fillet welds, the CJP button being hidden.
    void optionsAreSelectedAsClicksSelectThem()
    {
        RecordingDialogs dialogs;
        dialogs.inputOpenPath = path("lapped.csv");
        // Position is applied before form, even though the file names form a value whose button
        // the lapped position hides. So Option4 stays hidden and the weld leg field Text5 is shown
        // and filled.
        write(dialogs.inputOpenPath, "position,form,leg\r\nlapped,cjp,8\r\n");
        CalculatorWindow w(checkNamed("weld"));
        action(w, "openInput")->trigger();
        QVERIFY(child<QRadioButton>(&w, "Option2")->isChecked());
        QVERIFY(child<QRadioButton>(&w, "Option5")->isChecked());
        QVERIFY(child<QWidget>(&w, "Option4")->isHidden());
        QVERIFY(!child<QWidget>(&w, "Text5")->isHidden());
        QCOMPARE(text(&w, "Text5"), QStringLiteral("8"));

        // With the upright position, the same form value selects Option4 and shows Text7.
        write(dialogs.inputOpenPath, "position,form\r\nupright,cjp\r\n");
        action(w, "openInput")->trigger();
        QVERIFY(child<QRadioButton>(&w, "Option3")->isChecked());
        QVERIFY(child<QRadioButton>(&w, "Option4")->isChecked());
        QVERIFY(!child<QWidget>(&w, "Text7")->isHidden());
    }

    // These four files are refused for different reasons: columns that belong to another check, a
    // stray character after a closing quote, bytes that are not valid UTF-8, and a size of 1 MiB
    // of digits plus the header line, which is just over the limit.
    void aFileThatCannotBeOpenedChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("another check's")
            << QByteArray("position,load\r\nlapped,5\r\n")
            << QStringLiteral("文件中的列“position”不是“吊耳强度计算”的输入参数。\n"
                              "这是“吊耳焊缝强度计算”的输入文件，请在该窗口中打开。");
        QTest::newRow("malformed")
            << QByteArray("radius,load\r\n60,\"5\"t\r\n")
            << QStringLiteral("文件第 2 行不是正确的 CSV：右引号后还有别的字符。");
        QTest::newRow("not UTF-8")
            << QByteArray("radius\r\n\xB0\xEB\r\n")
            << QStringLiteral("文件不是 UTF-8 编码的文本。\n用电子表格编辑过的文件，请另存为“CSV "
                              "UTF-8”格式后再打开。");
        QTest::newRow("over 1 MiB") << QByteArray("radius\r\n") + QByteArray(1 << 20, '6')
                                    << QStringLiteral("文件大于 1 MiB，不是保存的输入文件。");
    }

    void aFileThatCannotBeOpenedChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        RecordingDialogs dialogs;
        dialogs.inputOpenPath = path("bad.csv");
        write(dialogs.inputOpenPath, bytes);
        CalculatorWindow w(checkNamed("lug"));
        // The window is filled and calculated first, so the check covers both inputs and results.
        fill(w, {{"radius", "60"}, {"thickness", "20"}, {"hole-diameter", "40"}, {"load", "5.9"}});
        click(&w, "Command1");
        const QStringList before = state(w);
        action(w, "openInput")->trigger();
        // Each refusal produces exactly one message box, with the open-input title and the reason.
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].title, QStringLiteral("打开输入"));
        QCOMPARE(dialogs.boxes[0].text, message);
        QCOMPARE(state(w), before);
    }

    void aMissingFileOrACancelledDialogChangesNothing()
    {
        // By default RecordingDialogs supplies no paths, which the window treats as both dialogs
        // being cancelled, so no message appears.
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("weld"));
        const QStringList before = state(w);
        action(w, "openInput")->trigger(); // the dialog cancelled
        action(w, "saveInput")->trigger();
        QVERIFY(dialogs.boxes.isEmpty());
        // A path inside a directory that does not exist makes reading and then writing fail. Each
        // failure adds one message, and neither changes the window.
        dialogs.inputOpenPath = path("nowhere/none.csv");
        action(w, "openInput")->trigger();
        QCOMPARE(dialogs.boxes.size(), 1);
        QVERIFY(dialogs.boxes[0].text.startsWith(QStringLiteral("无法读取 ")));
        dialogs.inputSavePath = path("nowhere/none.csv");
        action(w, "saveInput")->trigger();
        QCOMPARE(dialogs.boxes.size(), 2);
        QVERIFY(dialogs.boxes[1].text.startsWith(QStringLiteral("无法写入 ")));
        QCOMPARE(state(w), before);
    }
};

QTEST_MAIN(InputFileWindowTest)
#include "input_file_window_test.moc"
