// The calculation report in the windows: the background's context menu, its
// two items enabled only by a calculation that ended without a message, the
// export through the header and save dialogs, the clipboard, and the printer
// dialog's choice of printing the report.
#include <QAction>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

#include "ui/open_lift.h"
#include "ui/report_menu.h"
#include "window_catalog.h"

using namespace varnock;
using namespace varnock::ui;

namespace {

// Sets fields and option buttons by their command-line names, through the
// window's own description.
void fill(CalculatorWindow& w, const cases::Options& options)
{
    apply(&w, settingsOf(w.check(), options));
}

const cases::Options& lugExample() { return cases::worked_example("lug").options; }

QString pdfText(const QString& pdf)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    QProcess p;
    p.start(tool, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class ReportMenuTest : public QObject {
    Q_OBJECT

private slots:
    void itemsFollowTheLastCalculationWithoutAMessage()
    {
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("lug"));
        QCOMPARE(w.contextMenuPolicy(), Qt::ActionsContextMenu);
        QAction* exportItem = w.reportMenu().exportAction();
        QAction* wordItem = w.reportMenu().exportWordAction();
        QAction* copyItem = w.reportMenu().copyAction();
        QVERIFY(w.actions().contains(exportItem) && w.actions().contains(copyItem));
        // The Word item stands beside the PDF one.
        QCOMPARE(w.actions().indexOf(wordItem), w.actions().indexOf(exportItem) + 1);
        QCOMPARE(exportItem->text(), QStringLiteral("导出计算书（PDF）…"));
        QCOMPARE(wordItem->text(), QStringLiteral("导出计算书（Word）…"));
        QCOMPARE(copyItem->text(), QStringLiteral("复制计算书"));
        QVERIFY(!exportItem->isEnabled() && !wordItem->isEnabled() && !copyItem->isEnabled());

        // A message leaves the items as they were: still disabled.
        click(&w, "Command1");
        QCOMPARE(dialogs.boxes.size(), 1);
        QVERIFY(!exportItem->isEnabled() && !copyItem->isEnabled());

        fill(w, lugExample());
        click(&w, "Command1");
        QVERIFY(exportItem->isEnabled() && wordItem->isEnabled() && copyItem->isEnabled());

        // A later message keeps the report on the last good calculation,
        // with its inputs as they were then, once asked whether to use it.
        setText(&w, "Text6", "abc");
        click(&w, "Command1");
        QCOMPARE(dialogs.boxes.size(), 2);
        QVERIFY(exportItem->isEnabled() && copyItem->isEnabled());
        dialogs.staleChoice = varnock::ui::Dialogs::StaleChoice::UseLast;
        copyItem->trigger();
        QCOMPARE(dialogs.boxes.size(), 3);
        QCOMPARE(dialogs.boxes.last().kind, QStringLiteral("stale"));
        QVERIFY(dialogs.copied.startsWith(QStringLiteral("吊耳强度计算书\n")));
        QVERIFY2(dialogs.copied.contains(QStringLiteral("吊耳主板半径\tR\t60\t60\tmm")),
                 qPrintable(dialogs.copied));
        QVERIFY(!dialogs.copied.contains(QStringLiteral("abc")));
        QVERIFY(dialogs.copied.contains(QStringLiteral("吊耳强度不合格")));
    }

    void eachWindowExportsItsReport()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        QTemporaryDir dir;
        for (const Check* check : all_checks()) {
            const cases::Case& e = cases::worked_example(check->name);
            RecordingDialogs dialogs;
            auto w = std::make_unique<CalculatorWindow>(*check);
            fill(*w, e.options);
            w->calculate();
            QVERIFY2(dialogs.boxes.isEmpty(), e.name.c_str());

            dialogs.headerLines = {"二号炉改造", "DZ-07", "张三", "李四", "1999-01-01", "王五"};
            dialogs.savePath = dir.filePath(QString::fromStdString(e.check) + ".pdf");
            w->reportMenu().exportAction()->trigger();
            QCOMPARE(dialogs.headerRequests, 1);
            QVERIFY(dialogs.suggestedFileName.startsWith(
                QString::fromUtf8(w->check().report_title.data(),
                                  qsizetype(w->check().report_title.size())) +
                QLatin1Char('_')));
            QVERIFY(dialogs.suggestedFileName.endsWith(QStringLiteral(".pdf")));

            const QString text = pdfText(dialogs.savePath);
            const QString verdict = QString::fromStdString(e.shown.back().text);
            for (const QString& expected :
                 {QStringLiteral("二号炉改造"), QStringLiteral("DZ-07"), QStringLiteral("李四"),
                  QStringLiteral("Varnock"), verdict})
                QVERIFY2(text.simplified().contains(expected.simplified()),
                         qPrintable(QString::fromStdString(e.check) + QStringLiteral(": no ") +
                                    expected));
            // The steps with their figures, though the window keeps none of
            // them for itself; typeset, a formula's text is spaced as it is set.
            if (e.check == "lug")
                QVERIFY(QString(text)
                            .remove(QLatin1Char(' '))
                            .contains(QStringLiteral("=(2×60−40)×20=1600mm²")));
            // The date is the calculation's, not the one the presenter handed back.
            QVERIFY(!text.contains(QStringLiteral("1999-01-01")));
            QVERIFY(QFileInfo(dialogs.savePath).size() <= 300 * 1024);
        }
    }

    void headerLinesAreRememberedAndCancellingWritesNothing()
    {
        QTemporaryDir dir;
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("lug"));
        fill(w, lugExample());
        click(&w, "Command1");
        rememberedReportHeader() = {};

        dialogs.headerAccepted = false;
        dialogs.savePath = dir.filePath(QStringLiteral("never.pdf"));
        w.reportMenu().exportAction()->trigger();
        QVERIFY(!QFile::exists(dialogs.savePath));

        dialogs.headerAccepted = true;
        dialogs.headerLines.project = "三号线";
        dialogs.savePath.clear(); // the save dialog is cancelled
        w.reportMenu().exportAction()->trigger();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
        QCOMPARE(rememberedReportHeader().project, std::string("三号线"));
        QCOMPARE(w.reportMenu().report().header[0].value, std::string("三号线"));
    }

    // With a lift open, the header offered is the lift's, not the last one
    // typed; the name suggested carries the title, 工程名称 and 吊装编号 (a
    // character no file name holds made "_") and the date.
    void theOpenLiftsHeaderIsOffered()
    {
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("lug"));
        fill(w, lugExample());
        click(&w, "Command1");
        rememberedReportHeader() = {"旧工程", "旧编号", "甲", "乙", "", "丙"};
        openLift() = {};
        openLift().lift.header = {"二号炉改造", "DZ/07", "张三", "李四", "王五"};
        openLift().path = QStringLiteral("/tmp/吊装.json");
        dialogs.headerLines = {"二号炉改造", "DZ/07", "张三", "李四", "", "王五"};
        w.reportMenu().exportAction()->trigger();
        QCOMPARE(dialogs.headerRequests, 1);
        QCOMPARE(dialogs.headerOffered.project, std::string("二号炉改造"));
        QCOMPARE(dialogs.headerOffered.lift, std::string("DZ/07"));
        QCOMPARE(dialogs.headerOffered.designer, std::string("张三"));
        QCOMPARE(dialogs.headerOffered.checker, std::string("李四"));
        QCOMPARE(dialogs.headerOffered.approver, std::string("王五"));
        QCOMPARE(dialogs.suggestedFileName, QStringLiteral("吊耳强度计算书_二号炉改造_DZ_07_") +
                                                QDate::currentDate().toString(Qt::ISODate) +
                                                QStringLiteral(".pdf"));

        // No lift open: the last header typed.
        openLift() = {};
        w.reportMenu().exportAction()->trigger();
        QCOMPARE(dialogs.headerOffered.project, std::string("二号炉改造"));
        rememberedReportHeader() = {"旧工程", "", "", "", "", ""};
        w.reportMenu().exportAction()->trigger();
        QCOMPARE(dialogs.headerOffered.project, std::string("旧工程"));
        rememberedReportHeader() = {};
    }

    // The Word item asks for the same header lines and suggests the same
    // name with ".docx"; the file is a zip with the document and, for the
    // beam, its picture.
    void eachWindowExportsItsWordFile()
    {
        QTemporaryDir dir;
        for (const char* name : {"lug", "beam"}) {
            RecordingDialogs dialogs;
            CalculatorWindow w(checkNamed(name));
            fill(w, cases::worked_example(name).options);
            click(&w, "Command1");
            dialogs.headerLines = {"二号炉改造", "DZ-07", "张三", "李四", "", ""};
            dialogs.savePath = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".docx"));
            w.reportMenu().exportWordAction()->trigger();
            QCOMPARE(dialogs.headerRequests, 1);
            QCOMPARE(rememberedReportHeader().lift, std::string("DZ-07"));
            QCOMPARE(dialogs.suggestedFileName,
                     QString::fromStdString(report_file_name(w.reportMenu().report(), ".docx")));
            QVERIFY(dialogs.suggestedFileName.endsWith(QStringLiteral(".docx")));
            QFile file(dialogs.savePath);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QVERIFY(bytes.startsWith("PK\x03\x04"));
            QVERIFY(bytes.contains("word/document.xml"));
            QCOMPARE(bytes.contains("word/media/plot.png"), std::string(name) == "beam");
            QVERIFY(dialogs.boxes.isEmpty());
        }
    }

    // The clipboard's HTML form, as a word processor takes it: LibreOffice
    // makes a Word file of it whose first tables are the header block and
    // the inputs, a row for each input under the column names.
    void theCopiedHtmlPastesItsTablesIntoAWordProcessor()
    {
        const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        // Debian's python3, which python3-docx installs into.
        const QString python =
            QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
        if (office.isEmpty() || python.isEmpty())
            QSKIP("LibreOffice or python3 is not installed");
        RecordingDialogs dialogs;
        CalculatorWindow w(checkNamed("lug"));
        fill(w, lugExample());
        click(&w, "Command1");
        w.reportMenu().copyAction()->trigger();
        QVERIFY(dialogs.copied.startsWith(QStringLiteral("吊耳强度计算书\n")));
        QVERIFY(dialogs.copiedHtml.contains(QStringLiteral("<i>K</i><sub>1</sub>")));

        QTemporaryDir dir;
        QFile html(dir.filePath(QStringLiteral("copied.html")));
        QVERIFY(html.open(QIODevice::WriteOnly));
        html.write(dialogs.copiedHtml.toUtf8());
        html.close();
        QProcess convert;
        convert.start(office,
                      {QStringLiteral("--headless"),
                       QStringLiteral("-env:UserInstallation=file://") + dir.filePath("lo"),
                       QStringLiteral("--convert-to"), QStringLiteral("docx:MS Word 2007 XML"),
                       QStringLiteral("--outdir"), dir.path(), html.fileName()});
        QVERIFY(convert.waitForFinished(180000));
        QVERIFY2(QFile::exists(dir.filePath(QStringLiteral("copied.docx"))),
                 convert.readAllStandardError().constData());

        // Each table's rows, a line each, cells between tabs.
        QProcess read;
        read.start(python, {QStringLiteral("-c"), QStringLiteral(R"(import sys, docx
for t in docx.Document(sys.argv[1]).tables:
    print('table')
    for r in t.rows:
        print('\t'.join(c.text.strip() for c in r.cells))
)"),
                            dir.filePath(QStringLiteral("copied.docx"))});
        QVERIFY(read.waitForFinished(60000));
        const QStringList tables =
            QString::fromUtf8(read.readAllStandardOutput()).split(QStringLiteral("table\n"));
        QVERIFY2(tables.size() >= 3, read.readAllStandardError().constData());
        const QStringList inputs = tables[2].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const Report r = w.reportMenu().report();
        QCOMPARE(inputs.size(), qsizetype(r.inputs.size() + 1));
        QCOMPARE(inputs[0], QStringLiteral("参数\t符号\t输入\t取值\t单位\t说明"));
        // K with its subscript 1 reads K1.
        QVERIFY2(inputs.contains(QStringLiteral("吊耳主板半径\tR\t60\t60\tmm\t")),
                 qPrintable(inputs.join(QLatin1Char('\n'))));
        QVERIFY2(inputs.contains(QStringLiteral("不均匀受力系数\tK1\t1.5\t1.5\t\t")),
                 qPrintable(inputs.join(QLatin1Char('\n'))));
    }

    void aFileThatCannotBeWrittenIsSaid()
    {
        for (const QString& path : {QStringLiteral("/nonexistent-dir/r.pdf"),
                                    QStringLiteral("/nonexistent-dir/r.docx")}) {
            RecordingDialogs dialogs;
            CalculatorWindow w(checkNamed("lug"));
            fill(w, lugExample());
            click(&w, "Command1");
            dialogs.savePath = path;
            (path.endsWith(QStringLiteral(".pdf")) ? w.reportMenu().exportAction()
                                                   : w.reportMenu().exportWordAction())
                ->trigger();
            QCOMPARE(dialogs.boxes.size(), 1);
            QCOMPARE(dialogs.boxes[0].title, QStringLiteral("导出计算书"));
            QVERIFY(dialogs.boxes[0].text.contains(path));
        }
    }

    void thePrinterDialogOffersTheReport()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
        RecordingDialogs dialogs;
        dialogs.configurePrinter = [&pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
        };
        CalculatorWindow w(checkNamed("lug"));
        click(&w, "Command2");
        QVERIFY(!dialogs.reportOffered);

        fill(w, lugExample());
        click(&w, "Command1");
        dialogs.printerAccepted = true;
        dialogs.printWhat = PrintWhat::Report;
        click(&w, "Command2");
        QVERIFY(dialogs.reportOffered);
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("吊耳强度计算书")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("5.8776")));
    }
};

QTEST_MAIN(ReportMenuTest)
#include "report_menu_test.moc"
