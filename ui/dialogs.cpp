/*
 * Supplies the built-in modal boxes behind the replaceable presenter: warning, information,
 * question, text entry, save-changes and stale-calculation boxes. Each is built on the stack, gets
 * its button texts from the program's own strings, and runs modally before its answer is mapped to
 * the method's return value. The presenter in use is held by one global pointer: dialogs() returns
 * whatever it points to, and setDialogs() repoints it.
 */
#include "ui/dialogs.h"

#include <algorithm>

#include <QAbstractButton>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "core/program.h"
#include "ui/controls.h"

namespace varnock::ui {

namespace {

// The fallback presenter, and the pointer that dialogs() follows; it starts at the fallback, so
// there is always a presenter before setDialogs is called.
Dialogs g_realDialogs;
Dialogs* g_dialogs = &g_realDialogs;

// The button texts are set here, so the boxes read in Chinese even where
// Qt's own translation is not installed.
void setButtonText(QMessageBox& box, QMessageBox::StandardButton which, const QString& text)
{
    // button() returns null for a standard button the box does not hold, so only buttons that
    // exist are renamed.
    if (QAbstractButton* button = box.button(which))
        button->setText(text);
}

} // namespace

void Dialogs::warning(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    setButtonText(box, QMessageBox::Ok, ui_text(program::kOk));
    box.exec();
}

void Dialogs::information(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    setButtonText(box, QMessageBox::Ok, ui_text(program::kOk));
    box.exec();
}

bool Dialogs::question(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    setButtonText(box, QMessageBox::Ok, ui_text(program::kOk));
    setButtonText(box, QMessageBox::Cancel, ui_text(program::kCancel));
    // Escape and the close box count as Cancel, so any answer other than pressing OK returns
    // false.
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

QString Dialogs::askText(QWidget* parent, const QString& title, const QString& label,
                         const QString& text)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(text);
    // The 12-point dialog font, then a width of at least 400 pixels and the height the dialog asks
    // for.
    dialog.setFont(dialogFont(12));
    dialog.setOkButtonText(ui_text(program::kOk));
    dialog.setCancelButtonText(ui_text(program::kCancel));
    dialog.resize(std::max(dialog.sizeHint().width(), 400), dialog.sizeHint().height());
    // Cancel gives the empty text. An accepted text is trimmed, so an all-blank entry also comes
    // back empty and cannot be told apart from a cancel.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue().trimmed();
}

Dialogs::SaveChoice Dialogs::askSaveChanges(QWidget* parent, const QString& title,
                                            const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    setButtonText(box, QMessageBox::Save, ui_text(program::kSaveButton));
    setButtonText(box, QMessageBox::Discard, ui_text(program::kDontSave));
    setButtonText(box, QMessageBox::Cancel, ui_text(program::kCancel));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    // exec() returns the standard button pressed; anything else, such as Escape or closing the
    // box, falls through to Cancel.
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChoice::Save;
    case QMessageBox::Discard:
        return SaveChoice::Discard;
    default:
        return SaveChoice::Cancel;
    }
}

Dialogs::StaleChoice Dialogs::askStale(QWidget* parent, const QString& title, const QString& text)
{
    // No standard buttons: the three added buttons carry their own texts and roles.
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton* again = box.addButton(QStringLiteral("重新计算"), QMessageBox::AcceptRole);
    QPushButton* last = box.addButton(QStringLiteral("使用上次计算"), QMessageBox::ActionRole);
    QPushButton* cancel = box.addButton(ui_text(program::kCancel), QMessageBox::RejectRole);
    box.setDefaultButton(again);
    box.setEscapeButton(cancel);
    box.exec();
    // With added buttons, the answer is read from clickedButton() compared by identity, not from
    // exec's return value.
    if (box.clickedButton() == again)
        return StaleChoice::Recalculate;
    if (box.clickedButton() == last)
        return StaleChoice::UseLast;
    // Covers the cancel button, Escape and closing the box.
    return StaleChoice::Cancel;
}

Dialogs& dialogs() { return *g_dialogs; }

// A null presenter restores the fallback, so the pointer is never null.
void setDialogs(Dialogs* presenter) { g_dialogs = presenter ? presenter : &g_realDialogs; }

// The warning goes through the current presenter, so a test presenter also receives input errors.
void show_input_error(QWidget* parent, const InputError& error)
{
    dialogs().warning(parent, ui_text(program::kInputErrorTitle),
                      QString::fromStdString(error.prompt()));
}

} // namespace varnock::ui
