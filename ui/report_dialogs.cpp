// The modal boxes the calculation report adds: the printer dialog with its
// choice of what to print, the header lines, the save dialog and the
// clipboard. They go through Dialogs so that window tests answer them.
#include <QBoxLayout>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include "core/program.h"
#include "ui/controls.h"
#include "ui/dialogs.h"

namespace varnock::ui {

namespace {

// Gives the Ok and Cancel buttons the program's own captions; a box lacking either button keeps
// the other as it is.
void chineseButtons(QDialogButtonBox& buttons)
{
    if (QPushButton* ok = buttons.button(QDialogButtonBox::Ok))
        ok->setText(ui_text(program::kOk));
    if (QPushButton* cancel = buttons.button(QDialogButtonBox::Cancel))
        cancel->setText(ui_text(program::kCancel));
}

} // namespace

// `what` is read as the preselection and written back only when the dialog is accepted; on cancel
// it stays untouched and false is returned.
bool Dialogs::choosePrinter(QPrinter& printer, QWidget* parent, PrintWhat& what, bool reportReady)
{
    QPrintDialog dialog(&printer, parent);
    // Lets the user print to a file instead of a printer.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);

    // The choice stands at the top of the dialog, in sight as it opens,
    // rather than among the options Qt folds away.
    auto* box = new QGroupBox(QStringLiteral("打印内容"));
    box->setObjectName(QStringLiteral("printWhat"));
    auto* image = new QRadioButton(QStringLiteral("窗口图像"), box);
    image->setObjectName(QStringLiteral("printWindowImage"));
    auto* report = new QRadioButton(QStringLiteral("计算书"), box);
    report->setObjectName(QStringLiteral("printReport"));
    report->setEnabled(reportReady);
    (what == PrintWhat::Report && reportReady ? report : image)->setChecked(true);
    auto* row = new QHBoxLayout(box);
    row->addWidget(image);
    row->addWidget(report);
    row->addStretch();
    // When the dialog's layout is not a box layout, the group becomes an extra options tab instead
    // of standing at the top.
    if (auto* layout = qobject_cast<QBoxLayout*>(dialog.layout()))
        layout->insertWidget(0, box);
    else
        dialog.setOptionTabs({box});

    if (dialog.exec() != QDialog::Accepted)
        return false;
    // A disabled report button cannot be checked, so without a ready report the answer is always
    // WindowImage.
    what = report->isChecked() ? PrintWhat::Report : PrintWhat::WindowImage;
    return true;
}

// Five line edits, each pre-filled from its field of `header`; the fields are overwritten only
// when OK is pressed.
bool Dialogs::askReportHeader(QWidget* parent, ReportHeader& header)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("reportHeader"));
    dialog.setWindowTitle(ui_text(program::kReportHeaderTitle));
    dialog.setFont(dialogFont(12));
    auto* form = new QFormLayout(&dialog);
    struct Line {
        const char* name;
        QString caption;
        std::string* value;
    };
    // Indexed 0 to 4, so the caption list needs at least five entries, in the order project, lift,
    // designer, checker, approver.
    const std::string_view* caption = program::kReportHeaderCaptions;
    const Line lines[] = {{"project", ui_text(caption[0]), &header.project},
                          {"lift", ui_text(caption[1]), &header.lift},
                          {"designer", ui_text(caption[2]), &header.designer},
                          {"checker", ui_text(caption[3]), &header.checker},
                          {"approver", ui_text(caption[4]), &header.approver}};
    std::vector<QLineEdit*> edits;
    for (const Line& line : lines) {
        // Parented to the dialog, so the edits live until the function returns and are read before
        // then.
        auto* edit = new QLineEdit(QString::fromStdString(*line.value), &dialog);
        edit->setObjectName(QString::fromLatin1(line.name));
        edit->setMinimumWidth(320);
        form->addRow(line.caption, edit);
        edits.push_back(edit);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    chineseButtons(*buttons);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // `edits` was filled in the order of `lines`, so the same index pairs each edit with its
    // field.
    for (std::size_t i = 0; i < edits.size(); ++i)
        *lines[i].value = edits[i]->text().toStdString();
    return true;
}

namespace {

// Shared by the PDF and Word exports. The default suffix is added when the typed name has none, so
// "report" saves as "report.pdf". Returns an empty string when cancelled or nothing is selected.
QString saveReportFileName(QWidget* parent, const QString& suggested, const QString& filter,
                           const QString& suffix)
{
    QFileDialog dialog(parent, QStringLiteral("导出计算书"), suggested, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString Dialogs::savePdfFileName(QWidget* parent, const QString& suggested)
{
    return saveReportFileName(parent, suggested, QStringLiteral("PDF 文件 (*.pdf)"),
                              QStringLiteral("pdf"));
}

QString Dialogs::saveWordFileName(QWidget* parent, const QString& suggested)
{
    return saveReportFileName(parent, suggested, QStringLiteral("Word 文档 (*.docx)"),
                              QStringLiteral("docx"));
}

void Dialogs::copyText(const QString& text, const QString& html)
{
    // The clipboard takes ownership of the mime data once it is set.
    auto* data = new QMimeData;
    data->setText(text);
    // HTML is offered only when given; otherwise plain text is the clipboard's only format.
    if (!html.isEmpty())
        data->setHtml(html);
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace varnock::ui
