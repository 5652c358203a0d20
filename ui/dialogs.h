#pragma once
// Every modal box of the program goes through one replaceable presenter, so
// that the window tests can answer the boxes without a person.
#include <QString>

#include "core/number.h"

class QWidget;
class QPrinter;

namespace varnock::ui {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Warning box with the exclamation icon and OK.
    virtual void warning(QWidget* parent, const QString& title, const QString& text);
    // Question box with OK and Cancel; true when OK was pressed.
    virtual bool question(QWidget* parent, const QString& title, const QString& text);
    // The printer dialog (printer, paper, orientation); true when accepted.
    virtual bool choosePrinter(QPrinter& printer, QWidget* parent);
};

Dialogs& dialogs();
// Installs a presenter (not owned); nullptr restores the real boxes.
void setDialogs(Dialogs* presenter);

// The input-error box: title "错误信息", first text, line feed, second text.
void show_input_error(QWidget* parent, const InputError& error);

} // namespace varnock::ui
