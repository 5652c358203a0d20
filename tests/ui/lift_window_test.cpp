// The whole lift in the windows: items added from the calculators' menu, the
// "汇总计算书…" dialog that edits, opens, saves and exports the lift, and the
// question on unsaved changes when the program ends.
#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>

#include "ui/lift_dialog.h"
#include "ui/lift_menu.h"
#include "ui/open_lift.h"
#include "window_catalog.h"

using namespace varnock;
using namespace varnock::ui;

namespace {

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The main window's menu item "汇总计算书…", and the dialog it opened.
LiftDialog* openLiftDialog(MainWindow& main)
{
    child<QAction>(&main, "LIFT")->trigger();
    return qobject_cast<LiftDialog*>(main.liftDialog());
}

QStringList column(const LiftDialog& d, int c)
{
    QStringList texts;
    for (int r = 0; r < d.table()->rowCount(); ++r)
        texts << d.table()->item(r, c)->text();
    return texts;
}

// The calculator of the check, the worked example calculated in it.
CalculatorWindow* calculated(MainWindow& main, const Check& check)
{
    main.openCalculator(check);
    CalculatorWindow* w = main.calculator();
    apply(w, settingsOf(check, cases::worked_example(check.name).options));
    w->calculate();
    return w;
}

// A lift file as the program writes it: two spaces of indent, the header
// lines, and every option of an item in the order lug --help lists them. The
// second item's radius ends its calculation with an input error.
const char kLugLift[] = R"({
  "format": "varnock-lift",
  "version": 1,
  "header": {
    "project": "二号炉改造",
    "lift": "DZ-07",
    "designer": "张三",
    "checker": "",
    "approver": ""
  },
  "items": [
    {
      "name": "主吊耳",
      "check": "lug",
      "inputs": {
        "grade": "Q235",
        "safety-factor": "2.5",
        "uneven-factor": "1.5",
        "radius": "60",
        "thickness": "20",
        "cheek-diameter": "0",
        "cheek-thickness": "0",
        "hole-diameter": "40",
        "load": "5.9"
      }
    },
    {
      "name": "副吊耳",
      "check": "lug",
      "inputs": {
        "grade": "Q345",
        "safety-factor": "3",
        "uneven-factor": "2",
        "radius": "abc",
        "thickness": "16",
        "cheek-diameter": "0",
        "cheek-thickness": "0",
        "hole-diameter": "30",
        "load": "2"
      }
    }
  ]
}
)";

} // namespace

class LiftWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { openLift() = {}; }

    // Each worked example added from its calculator, the lift saved and the
    // program ended; a new one opens the file and exports the same report.
    void theWorkedExamplesSurviveTheProgramsEnd()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        QTemporaryDir dir;
        RecordingDialogs dialogs;
        AllowRealModal dialogShown;
        const QString file = dir.filePath(QStringLiteral("lift.json"));
        QString first;
        {
            MainWindow main;
            main.show();
            QStringList expected;
            for (const Check* check : all_checks()) {
                CalculatorWindow* w = calculated(main, *check);
                QAction* add = w->liftMenu().addAction();
                QCOMPARE(add->text(), QStringLiteral("加入汇总计算书…"));
                // After the input menu's items, behind a separator of its own.
                const QList<QAction*> menu = w->actions();
                QCOMPARE(menu.last(), add);
                QVERIFY(menu[menu.size() - 2]->isSeparator());
                const QString name = qs(check->name) + QStringLiteral(" 项");
                dialogs.answers = {name};
                add->trigger();
                expected << name;
                // The name suggested is the check's title.
                QCOMPARE(dialogs.boxes.last().text, QStringLiteral("名称：") + qs(check->title));
                w->close();
                QTRY_VERIFY(!main.calculator());
            }
            QVERIFY(openLift().changed);

            // 文件: the item stands above 退出, with Ctrl+T.
            const QList<QAction*> menu = child<QMenu>(&main, "W")->actions();
            QAction* item = child<QAction>(&main, "LIFT");
            QCOMPARE(menu.indexOf(item) + 1, menu.indexOf(child<QAction>(&main, "EXIT")));
            QCOMPARE(item->text(), QStringLiteral("汇总计算书…"));
            QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
            LiftDialog* d = openLiftDialog(main);
            QVERIFY(d && d->isVisible() && d->isModal());
            QCOMPARE(d->windowTitle(), QStringLiteral("汇总计算书"));
            QCOMPARE(column(*d, 0), expected);
            QStringList titles;
            for (const Check* check : all_checks())
                titles << qs(check->title);
            QCOMPARE(column(*d, 1), titles);
            // The verdicts as the windows write them, in their colours; the
            // beam gives none. The lug: 5.9 / 5.8776 = 1.0038.
            QStringList verdicts;
            for (const Check* check : all_checks()) {
                const cases::Case& e = cases::worked_example(check->name);
                verdicts << (e.colour == cases::Colour::None ? QStringLiteral("仅计算，无判定")
                                                             : qs(e.shown.back().text));
            }
            QCOMPARE(column(*d, 2), verdicts);
            QCOMPARE(d->table()->item(0, 3)->text(), QStringLiteral("1.0038"));
            QCOMPARE(d->table()->item(0, 2)->foreground().color(), kRed);
            QCOMPARE(d->table()->item(1, 2)->foreground().color(), kBlue);

            // Typed, as a person's input method hands the text over.
            QTest::sendKeyEvent(QTest::Click, child<QLineEdit>(d, "project"), Qt::Key_unknown,
                                QStringLiteral("二号炉改造"), Qt::NoModifier);
            QCOMPARE(openLift().lift.header.project, std::string("二号炉改造"));
            dialogs.liftSavePath = file;
            click(d, "liftSave");
            QVERIFY(QFile::exists(file));
            QVERIFY(!openLift().changed);
            dialogs.savePath = dir.filePath(QStringLiteral("first.pdf"));
            click(d, "liftExportPdf");
            first = pdfText(dialogs.savePath);
            QVERIFY(first.contains(QStringLiteral("二号炉改造")));
            for (const QString& text : expected + verdicts)
                QVERIFY2(QString(first)
                             .remove(QRegularExpression(QStringLiteral("\\s")))
                             .contains(QString(text).remove(QLatin1Char(' '))),
                         qPrintable(text));
        }
        // The lift ended with the program.
        QVERIFY(openLift().lift.items.empty());
        MainWindow main;
        main.show();
        LiftDialog* d = openLiftDialog(main);
        QCOMPARE(d->table()->rowCount(), 0);
        dialogs.liftOpenPath = file;
        click(d, "liftOpen");
        QCOMPARE(d->table()->rowCount(), int(all_checks().size()));
        QCOMPARE(child<QLineEdit>(d, "project")->text(), QStringLiteral("二号炉改造"));
        dialogs.savePath = dir.filePath(QStringLiteral("second.pdf"));
        click(d, "liftExportPdf");
        QCOMPARE(pdfText(dialogs.savePath), first);
        // The Word form is written too: a zip whose document holds the header.
        dialogs.savePath = dir.filePath(QStringLiteral("second.docx"));
        click(d, "liftExportWord");
        const QByteArray docx = bytesOf(dialogs.savePath);
        QVERIFY(docx.startsWith("PK\x03\x04"));
        QVERIFY(docx.contains("word/document.xml"));
        for (const RecordedBox& box : dialogs.boxes)
            QCOMPARE(box.kind, QStringLiteral("text"));
    }

    // A file opened and saved again is the same bytes; an item opened in its
    // window shows its inputs there, the input error's row its message.
    void aFileRoundTripsAndAnItemOpensInItsWindow()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("吊装.json"));
        write(path, kLugLift);
        RecordingDialogs dialogs;
        AllowRealModal dialogShown;
        MainWindow main;
        main.show();
        LiftDialog* d = openLiftDialog(main);
        dialogs.liftOpenPath = path;
        click(d, "liftOpen");
        QCOMPARE(column(*d, 0), (QStringList{"主吊耳", "副吊耳"}));
        QCOMPARE(d->table()->item(1, 2)->text(),
                 QStringLiteral("输入错误：输入参数存在字符或空格等 非数字数值,请重新输入!"));
        QCOMPARE(d->table()->item(1, 2)->foreground().color(), kRed);
        QCOMPARE(child<QLineEdit>(d, "lift")->text(), QStringLiteral("DZ-07"));
        click(d, "liftSave");
        QVERIFY(dialogs.boxes.isEmpty());
        QCOMPARE(bytesOf(path), QByteArray(kLugLift));

        d->select(1);
        click(d, "liftOpenItem");
        QTRY_VERIFY(!main.liftDialog());
        CalculatorWindow* w = main.calculator();
        QVERIFY(w && w->isVisible() && !main.isVisible());
        QCOMPARE(w->check().name, std::string_view("lug"));
        for (const auto& [field, value] : {std::pair{"Text6", "abc"},
                                           {"Text7", "16"},
                                           {"Text8", "30"},
                                           {"Text11", "2"},
                                           {"Text2", "3"},
                                           {"Text3", "2"},
                                           {"Combo1", "Q345"}})
            QCOMPARE(text(w, field), QString::fromUtf8(value));
        w->close();
    }

    // An item opened in its window and added back keeps its name and place,
    // saying so; leaving the window, by 返 回 or the close box, brings the
    // lift back.
    void anItemEditedInItsWindowReplacesItself_data()
    {
        QTest::addColumn<bool>("byReturn");
        QTest::newRow("return") << true;
        QTest::newRow("close box") << false;
    }
    void anItemEditedInItsWindowReplacesItself()
    {
        QFETCH(bool, byReturn);
        RecordingDialogs dialogs;
        AllowRealModal dialogShown;
        const Check& lug = *find_check("lug");
        CheckInput example = lug.defaults();
        for (const auto& [option, value] : cases::worked_example("lug").options)
            QVERIFY(lug.set(example, option, value));
        openLift().lift.items = {{"主吊耳", &lug, example}, {"副吊耳", &lug, example}};
        MainWindow main;
        main.show();
        LiftDialog* d = openLiftDialog(main);
        d->select(1);
        click(d, "liftOpenItem");
        QTRY_VERIFY(!main.liftDialog());
        CalculatorWindow* w = main.calculator();
        QVERIFY(w);
        setText(w, "Text11", "5.8");
        w->calculate();
        dialogs.answers = {QStringLiteral("副吊耳")};
        w->liftMenu().addAction()->trigger();
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].text, QStringLiteral("名称：副吊耳"));
        QCOMPARE(dialogs.informed,
                 QStringList{QStringLiteral("已替换汇总计算书中的“副吊耳”（第 2 项），共 2 项。")});
        const std::vector<LiftItem>& items = openLift().lift.items;
        QCOMPARE(items.size(), std::size_t(2));
        QCOMPARE(items[1].name, std::string("副吊耳"));
        QCOMPARE(items[1].input.texts[*lug.field_named("Text11")], std::string("5.8"));
        QCOMPARE(items[0].input.texts[*lug.field_named("Text11")], std::string("5.9"));

        if (byReturn)
            click(w, "Command3");
        else
            w->close();
        QTRY_VERIFY(main.liftDialog() && main.liftDialog()->isVisible());
        QVERIFY(!main.calculator());
        main.liftDialog()->close();
        openLift() = {};
    }

    // Adding a new item says its name and the lift's count.
    void addingSaysWhatItDid()
    {
        RecordingDialogs dialogs;
        MainWindow main;
        CalculatorWindow* w = calculated(main, checkNamed("weld"));
        dialogs.answers = {QStringLiteral("焊缝")};
        w->liftMenu().addAction()->trigger();
        QCOMPARE(dialogs.informed,
                 QStringList{QStringLiteral("已将“焊缝”加入汇总计算书（第 1 项），共 1 项。")});
        w->close();
        openLift() = {};
    }

    // The selected row's verdict keeps its colour: red ink in the selected
    // failing row's conclusion cell.
    void theSelectedRowKeepsItsVerdictsColour()
    {
        const Check& lug = *find_check("lug");
        openLift().lift.items = {{"空", &lug, lug.defaults()}, {"空 2", &lug, lug.defaults()}};
        LiftDialog d(nullptr);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.select(0);
        QTableWidget* table = d.table();
        const QRect cell = table->visualRect(table->model()->index(0, 2));
        const QImage shot = table->viewport()->grab(cell).toImage();
        int red = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                red += c.red() > 180 && c.green() < 90 && c.blue() < 90;
            }
        QVERIFY2(red > 20, qPrintable(QString::number(red)));
        openLift() = {};
    }

    // Names stay unique: the same name from a calculator asks to replace the
    // item in its place; a copy, a rename and the rows of an input file are
    // told apart. Removing asks; the buttons follow the selection.
    void namesOrderAndRemoval()
    {
        QTemporaryDir dir;
        RecordingDialogs dialogs;
        MainWindow main;
        const auto addFrom = [&main, &dialogs](const char* check, const QStringList& answers) {
            CalculatorWindow* w = calculated(main, checkNamed(check));
            for (const QString& answer : answers) {
                dialogs.answers = {answer};
                w->liftMenu().addAction()->trigger();
            }
            w->close();
            QTRY_VERIFY(!main.calculator());
        };
        // Nothing to add before a calculation ends without an input error.
        main.openCalculator(checkNamed("lug"));
        QAction* add = main.calculator()->liftMenu().addAction();
        QVERIFY(!add->isEnabled());
        main.calculator()->calculate(); // the fields are empty
        QCOMPARE(dialogs.boxes.size(), 1);
        QVERIFY(!add->isEnabled());
        main.calculator()->close();
        QTRY_VERIFY(!main.calculator());
        dialogs.boxes.clear();

        addFrom("lug", {QStringLiteral("A")});
        // A name the lift has: asked, and nothing added on Cancel; an empty
        // name adds nothing either.
        dialogs.answerOk = false;
        addFrom("weld", {QStringLiteral("A"), QStringLiteral("B"), QString()});
        QCOMPARE(dialogs.boxes.size(), 5); // three prompts and the question
        QCOMPARE(dialogs.boxes[2].kind, QStringLiteral("question"));
        QCOMPARE(dialogs.boxes[2].text, QStringLiteral("汇总计算书中已有“A”，是否替换？"));
        QCOMPARE(openLift().lift.items.size(), std::size_t(2));
        // OK replaces it in its place.
        dialogs.answerOk = true;
        addFrom("bolt", {QStringLiteral("A")});

        LiftDialog d(&main);
        QCOMPARE(column(d, 0), (QStringList{"A", "B"}));
        QCOMPARE(column(d, 1), (QStringList{"螺栓强度校核", "吊耳焊缝强度计算"}));

        const auto enabled = [&d] {
            QString s;
            for (const char* b : {"liftRename", "liftDuplicate", "liftUp", "liftDown", "liftRemove",
                                  "liftOpenItem"})
                s += child<QPushButton>(&d, b)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
            return s;
        };
        d.select(-1);
        QCOMPARE(enabled(), QStringLiteral("000000"));
        d.select(0);
        QCOMPARE(enabled(), QStringLiteral("110111"));
        d.select(1);
        QCOMPARE(enabled(), QStringLiteral("111011"));

        // Copies of B: "B 副本", then "B 副本（2）", each after its original.
        d.select(1);
        click(&d, "liftDuplicate");
        d.select(1);
        click(&d, "liftDuplicate");
        QCOMPARE(column(d, 0), (QStringList{"A", "B", "B 副本（2）", "B 副本"}));
        QCOMPARE(d.selected(), 2);
        // A rename to a name the lift has is refused.
        dialogs.answers = {QStringLiteral("A")};
        click(&d, "liftRename");
        QCOMPARE(dialogs.boxes.last().text, QStringLiteral("汇总计算书中已有“A”。"));
        dialogs.answers = {QStringLiteral("C")};
        click(&d, "liftRename");
        click(&d, "liftUp");
        click(&d, "liftUp");
        QCOMPARE(column(d, 0), (QStringList{"C", "A", "B", "B 副本"}));
        QCOMPARE(d.selected(), 0);
        d.select(3);
        click(&d, "liftDown"); // already last
        dialogs.answerOk = false;
        click(&d, "liftRemove");
        QCOMPARE(dialogs.boxes.last().text, QStringLiteral("是否删除“B 副本”？"));
        QCOMPARE(d.table()->rowCount(), 4);
        dialogs.answerOk = true;
        click(&d, "liftRemove");
        QCOMPARE(column(d, 0), (QStringList{"C", "A", "B"}));
        QCOMPARE(d.selected(), 2);

        // A file of two rows: an item each, named as varnock-cli lift --from
        // names them; "A" there is the lift's already.
        const QString csv = dir.filePath(QStringLiteral("A.csv"));
        write(csv, "\xEF\xBB\xBFradius,thickness,hole-diameter,load\r\n60,20,40,5.9\r\n"
                   "60,20,40,5\r\n");
        dialogs.inputOpenPath = csv;
        click(&d, "liftAddFromFile");
        QCOMPARE(column(d, 0), (QStringList{"C", "A", "B", "A 第 2 行", "A 第 3 行"}));
        QCOMPARE(column(d, 2).last(), QStringLiteral("吊耳强度合格"));
        const QString single = dir.filePath(QStringLiteral("A.csv"));
        write(single, "\xEF\xBB\xBFradius,thickness,hole-diameter,load\r\n60,20,40,5.9\r\n");
        click(&d, "liftAddFromFile");
        QCOMPARE(column(d, 0).last(), QStringLiteral("A（2）"));
        QCOMPARE(openLift().lift.items.back().check, &checkNamed("lug"));
    }

    // A file that cannot be opened says why, as its reader does, and the
    // open lift stays as it was; a report that cannot be written says so.
    void aFileThatCannotBeReadChangesNothing()
    {
        QTemporaryDir dir;
        RecordingDialogs dialogs;
        MainWindow main;
        CalculatorWindow* w = calculated(main, checkNamed("lug"));
        dialogs.answers = {QStringLiteral("主吊耳")};
        w->liftMenu().addAction()->trigger();
        w->close();
        QTRY_VERIFY(!main.calculator());
        LiftDialog d(&main);
        dialogs.saveChoice = Dialogs::SaveChoice::Discard;
        const struct {
            QByteArray bytes;
            QString message;
        } cases[] = {
            {R"({"format": "varnock-lift", "version": 2, "items": []})",
             "汇总计算书的版本 2 不受支持，本程序读取版本 1。"},
            {"{\n  \"format\": \"varnock-lift\",\n  \"version\" 1}",
             "文件不是正确的 JSON：第 3 行第 13 列附近有误。"},
        };
        for (const auto& c : cases) {
            dialogs.boxes.clear();
            dialogs.liftOpenPath = dir.filePath(QStringLiteral("bad.json"));
            write(dialogs.liftOpenPath, c.bytes);
            click(&d, "liftOpen");
            QCOMPARE(dialogs.boxes.size(), 2); // the unsaved changes, then the warning
            QCOMPARE(dialogs.boxes[1].kind, QStringLiteral("warning"));
            QCOMPARE(dialogs.boxes[1].text, c.message);
            QCOMPARE(column(d, 0), QStringList{QStringLiteral("主吊耳")});
            QCOMPARE(openLift().lift.items.size(), std::size_t(1));
            QCOMPARE(openLift().lift.items[0].name, std::string("主吊耳"));
            QVERIFY(openLift().changed && openLift().path.isEmpty());
        }
        // A report that cannot be written says so.
        dialogs.boxes.clear();
        dialogs.savePath = dir.filePath(QStringLiteral("no such folder/lift.pdf"));
        click(&d, "liftExportPdf");
        QCOMPARE(dialogs.boxes.size(), 1);
        QVERIFY2(dialogs.boxes[0].text.startsWith(QStringLiteral("无法写入 ") + dialogs.savePath),
                 qPrintable(dialogs.boxes[0].text));
        // An input file of no check: the reader's message too.
        dialogs.boxes.clear();
        dialogs.inputOpenPath = dir.filePath(QStringLiteral("head.csv"));
        write(dialogs.inputOpenPath, "radius,thickness\r\n");
        click(&d, "liftAddFromFile");
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].text, QStringLiteral("文件中只有表头，没有输入数据。"));
        QCOMPARE(d.table()->rowCount(), 1);
    }

    // Leaving with unsaved changes asks once, after the exit question or on
    // the close box; Cancel stays; without changes nothing new is asked.
    void leavingWithUnsavedChanges_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("byMenu"); // 退出 after "是否退出系统？", else the close box
        QTest::addColumn<bool>("exitOk");
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("named"); // the save dialog gives a name
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("saved");
        const int cancel = int(Dialogs::SaveChoice::Cancel);
        const int discard = int(Dialogs::SaveChoice::Discard);
        const int save = int(Dialogs::SaveChoice::Save);
        const QStringList exitQuestion{"question"};
        const QStringList both{"question", "save"};
        const QStringList saveQuestion{"save"};
        QTest::newRow("no change")
            << false << true << true << cancel << false << exitQuestion << true << false;
        QTest::newRow("no change, close box")
            << false << false << true << cancel << false << QStringList{} << true << false;
        QTest::newRow("exit cancelled")
            << true << true << false << save << true << exitQuestion << false << false;
        QTest::newRow("cancel") << true << true << true << cancel << true << both << false << false;
        QTest::newRow("discard") << true << true << true << discard << true << both << true
                                 << false;
        QTest::newRow("save") << true << true << true << save << true << both << true << true;
        QTest::newRow("save, name cancelled")
            << true << true << true << save << false << both << false << false;
        QTest::newRow("close box, cancel")
            << true << false << true << cancel << true << saveQuestion << false << false;
        QTest::newRow("close box, save")
            << true << false << true << save << true << saveQuestion << true << true;
    }

    void leavingWithUnsavedChanges()
    {
        QFETCH(bool, changed);
        QFETCH(bool, byMenu);
        QFETCH(bool, exitOk);
        QFETCH(int, choice);
        QFETCH(bool, named);
        QFETCH(QStringList, asked);
        QFETCH(bool, closed);
        QFETCH(bool, saved);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("lift.json"));
        RecordingDialogs dialogs;
        dialogs.answerOk = exitOk;
        dialogs.saveChoice = Dialogs::SaveChoice(choice);
        if (named)
            dialogs.liftSavePath = file;
        MainWindow main;
        main.show();
        if (changed) {
            CalculatorWindow* w = calculated(main, checkNamed("lug"));
            dialogs.answers = {QStringLiteral("主吊耳")};
            w->liftMenu().addAction()->trigger();
            w->close();
            QTRY_VERIFY(main.isVisible());
            dialogs.boxes.clear();
        }
        if (byMenu)
            child<QAction>(&main, "EXIT")->trigger();
        else
            main.close();
        const auto kinds = [&dialogs] {
            QStringList k;
            for (const RecordedBox& box : dialogs.boxes)
                k << box.kind;
            return k;
        };
        QCOMPARE(kinds(), asked);
        if (asked.contains(QStringLiteral("save")))
            QCOMPARE(dialogs.boxes.last().text, QStringLiteral("汇总计算书已改动，是否保存？"));
        QCOMPARE(main.isVisible(), !closed);
        QCOMPARE(QFile::exists(file), saved);
        if (saved)
            QVERIFY(bytesOf(file).contains("主吊耳"));
        // A later request to close (the session ending) asks nothing more.
        if (closed) {
            QCloseEvent again;
            QApplication::sendEvent(&main, &again);
            QCOMPARE(kinds(), asked);
        }
    }
};

QTEST_MAIN(LiftWindowTest)
#include "lift_window_test.moc"
