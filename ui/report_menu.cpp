/*
 * Builds the calculation report of a calculator window from its last good calculation, and offers
 * it through three actions on the window's background context menu. The actions stay disabled
 * until calculated() stores a copy of the input and the day's date. Every report is rebuilt on
 * demand by running the check again on that stored input. Export and copy both go through ready()
 * and the optional gate. Export then asks for the header lines, a file name, and finally writes
 * the file. The header lines live in one function-local static that is shared by every ReportMenu
 * while the program runs.
 */
#include "ui/report_menu.h"

#include <QAction>
#include <QDate>
#include <QWidget>

#include "report/report_html.h"
#include "report/report_pdf.h"
#include "report/report_word.h"
#include "ui/dialogs.h"
#include "ui/open_lift.h"

namespace varnock::ui {

// A single header serves every window and lasts until exit; exportAs writes each accepted header
// back here, so the next dialog starts from it.
ReportHeader& rememberedReportHeader()
{
    static ReportHeader header;
    return header;
}

// This object and the actions are all parented to the window, which deletes them; m_check is only
// referenced, so the Check must outlive the menu.
ReportMenu::ReportMenu(const Check& check, QWidget* window)
    : QObject(window), m_check(check), m_window(window),
      m_export(new QAction(QStringLiteral("导出计算书（PDF）…"), window)),
      m_exportWord(new QAction(QStringLiteral("导出计算书（Word）…"), window)),
      m_copy(new QAction(QStringLiteral("复制计算书"), window))
{
    m_export->setObjectName(QStringLiteral("exportReport"));
    m_exportWord->setObjectName(QStringLiteral("exportReportWord"));
    m_copy->setObjectName(QStringLiteral("copyReport"));
    // Adding the actions to the window is what puts them in its ActionsContextMenu; calculated()
    // is the only place that enables them.
    for (QAction* action : {m_export, m_exportWord, m_copy}) {
        action->setEnabled(false);
        window->addAction(action);
    }
    // Fields and buttons keep their own menus; the background offers these.
    window->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_export, &QAction::triggered, this, &ReportMenu::exportPdf);
    connect(m_exportWord, &QAction::triggered, this, &ReportMenu::exportWord);
    connect(m_copy, &QAction::triggered, this, &ReportMenu::copy);
}

void ReportMenu::calculated(const CheckInput& input)
{
    // The input is stored as a copy, so later edits in the fields do not alter the report; the
    // date is fixed at calculation time in ISO YYYY-MM-DD form.
    m_last = input;
    m_date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    m_export->setEnabled(true);
    m_exportWord->setEnabled(true);
    m_copy->setEnabled(true);
}

Report ReportMenu::report() const
{
    // The date set here overrides any date held in the remembered header; *m_last requires
    // ready().
    ReportHeader header = rememberedReportHeader();
    header.date = m_date;
    return make_report(m_check, *m_last, m_check.run(*m_last, Depth::Sheet), header);
}

void ReportMenu::exportPdf() { exportAs(Format::Pdf); }

void ReportMenu::exportWord() { exportAs(Format::Word); }

void ReportMenu::exportAs(Format format)
{
    // An empty gate counts as a yes; a gate that returns false stops the export before any dialog
    // appears.
    if (!ready() || (m_gate && !m_gate()))
        return;
    // The open lift's header, where a lift is open; else the last one typed.
    ReportHeader header = rememberedReportHeader();
    // A lift counts as open when it has items or a file path; only its five name lines are copied,
    // and the other header fields keep their remembered values.
    if (const OpenLift& open = openLift(); !open.lift.items.empty() || !open.path.isEmpty()) {
        const LiftHeader& lift = open.lift.header;
        header.project = lift.project;
        header.lift = lift.lift;
        header.designer = lift.designer;
        header.checker = lift.checker;
        header.approver = lift.approver;
    }
    // If the dialog is cancelled, the function returns before anything is remembered.
    if (!dialogs().askReportHeader(m_window, header))
        return;
    // This must come before report(), because report() reads the header from here.
    rememberedReportHeader() = header;
    const Report r = report();
    const bool word = format == Format::Word;
    const QString suggested = QString::fromStdString(report_file_name(r, word ? ".docx" : ".pdf"));
    const QString path = word ? dialogs().saveWordFileName(m_window, suggested)
                              : dialogs().savePdfFileName(m_window, suggested);
    // An empty path means the save dialog was cancelled.
    if (path.isEmpty())
        return;
    // The writers return an error message, which is empty on success.
    const QString error = word ? write_report_word(r, path) : write_report_pdf(r, path);
    if (!error.isEmpty())
        dialogs().warning(m_window, QStringLiteral("导出计算书"),
                          QStringLiteral("无法写入 %1\n%2").arg(path, error));
}

void ReportMenu::copy()
{
    // Copying asks for no header lines and uses the remembered ones as they stand.
    if (ready() && (!m_gate || m_gate())) {
        // Word processors take the HTML form, with its tables, colours and
        // scripts; a plain editor the text.
        const Report r = report();
        dialogs().copyText(QString::fromStdString(report_text(r)),
                           QString::fromStdString(report_html(r)));
    }
}

} // namespace varnock::ui
