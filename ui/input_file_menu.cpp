/*
 * Saves a calculator window's inputs to a CSV file and reads them back, through actions added to
 * the window's context menu. The CSV file dialogs and the row chooser are also defined here, on
 * the presenter. Saving builds a suggested name, asks the presenter for a path, turns the window's
 * check and inputs into text with the io layer, and writes it atomically. Opening asks for a path
 * and reads a capped number of bytes. The io layer parses them against the window's check, the
 * user picks a row if there are several, and that row goes to setInput; any failure shows a
 * warning and returns before the window is touched.
 */
#include "ui/input_file_menu.h"

#include <QAction>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include "core/program.h"
#include "io/input_file.h"
#include "ui/calculator_window.h"
#include "ui/dialogs.h"

namespace varnock::ui {

namespace {

// Titles and the file filter shared by the dialogs and by the warnings shown after them.
const QString kSaveTitle = ui_text(program::kSaveInputTitle);
const QString kOpenTitle = ui_text(program::kOpenInputTitle);
const QString kFilter = QStringLiteral("CSV 文件 (*.csv);;所有文件 (*)");

} // namespace

QString Dialogs::saveInputFileName(QWidget* parent, const QString& suggested)
{
    QFileDialog dialog(parent, kSaveTitle, suggested, kFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets .csv added.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString Dialogs::openInputFileName(QWidget* parent)
{
    QFileDialog dialog(parent, kOpenTitle, QString(), kFilter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only an existing file can be chosen.
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

int Dialogs::chooseInputRow(QWidget* parent, const QStringList& rows)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(kOpenTitle);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(ui_text(program::kChooseRow), &dialog));
    auto* list = new QListWidget(&dialog);
    list->addItems(rows);
    // The first row is preselected, so pressing OK straight away opens it.
    list->setCurrentRow(0);
    list->setMinimumWidth(480);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(ui_text(program::kOk));
    buttons->button(QDialogButtonBox::Cancel)->setText(ui_text(program::kCancel));
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Double-clicking a row accepts the dialog with that row current.
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return list->currentRow();
}

// Both actions and the menu object are children of the window and are destroyed with it.
InputFileMenu::InputFileMenu(CalculatorWindow* window)
    : QObject(window), m_window(window), m_save(new QAction(QStringLiteral("保存输入…"), window)),
      m_open(new QAction(QStringLiteral("打开输入…"), window))
{
    m_save->setObjectName(QStringLiteral("saveInput"));
    m_open->setObjectName(QStringLiteral("openInput"));
    // The window's background menu shows its actions, after the report's.
    auto* separator = new QAction(window);
    separator->setSeparator(true);
    window->addAction(separator);
    window->addAction(m_save);
    window->addAction(m_open);
    connect(m_save, &QAction::triggered, this, &InputFileMenu::save);
    connect(m_open, &QAction::triggered, this, &InputFileMenu::open);
}

void InputFileMenu::save()
{
    // Built from the check's title, the marker text, today's date in ISO form and the .csv
    // extension.
    const QString suggested = ui_text(m_window->check().title) + QStringLiteral("_输入_") +
                              QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".csv");
    const QString path = dialogs().saveInputFileName(m_window, suggested);
    if (path.isEmpty())
        return;
    const std::string bytes = io::input_file_text(m_window->check(), m_window->input());
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // save leaves any existing file as it was.
    QSaveFile file(path);
    // A short write counts as a failure, as does a failed open or commit; the warning shows the
    // path and the file's error text.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file.commit())
        dialogs().warning(m_window, kSaveTitle,
                          QStringLiteral("无法写入 %1\n%2").arg(path, file.errorString()));
}

void InputFileMenu::open()
{
    const QString path = dialogs().openInputFileName(m_window);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        dialogs().warning(m_window, kOpenTitle,
                          QStringLiteral("无法读取 %1\n%2").arg(path, file.errorString()));
        return;
    }
    // Read one byte past the limit, so that a larger file is told as such.
    const QByteArray bytes = file.read(qint64(io::kInputFileLimit) + 1);
    const io::InputFile read = io::read_input_file(
        m_window->check(), std::string_view(bytes.constData(), std::size_t(bytes.size())));
    // A non-empty error text means the file was rejected; the window's inputs are left unchanged.
    if (!read.error.empty()) {
        dialogs().warning(m_window, kOpenTitle, ui_text(read.error));
        return;
    }
    // A file with one row opens it directly, without the chooser.
    std::size_t chosen = 0;
    if (read.rows.size() > 1) {
        QStringList rows;
        for (const io::InputFileRow& row : read.rows)
            rows << ui_text(program::kRowBefore) + QString::number(row.line) +
                        ui_text(program::kRowAfter) + ui_text(row.head);
        const int index = dialogs().chooseInputRow(m_window, rows);
        // A negative index means the chooser was cancelled.
        if (index < 0)
            return;
        chosen = std::size_t(index);
    }
    m_window->setInput(read.rows.at(chosen).input);
}

} // namespace varnock::ui
