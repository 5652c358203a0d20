#pragma once
// Every modal box of the program goes through one replaceable presenter, so
// that the window tests can answer the boxes without a person.
#include <QString>
#include <QStringList>

#include <string_view>

#include "core/number.h"
#include "core/report.h"
#include "report/qt_text.h"

class QWidget;
class QPrinter;

namespace varnock::ui {

// What the print button prints: the window's image, or the calculation report.
enum class PrintWhat { WindowImage, Report };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Warning box with the exclamation icon and OK.
    virtual void warning(QWidget* parent, const QString& title, const QString& text);
    // Information box with OK: what was done.
    virtual void information(QWidget* parent, const QString& title, const QString& text);
    // Question box with OK and Cancel; true when OK was pressed.
    virtual bool question(QWidget* parent, const QString& title, const QString& text);
    // The printer dialog (printer, paper, orientation) with the choice of
    // what to print, the window's image first; the report can be chosen once
    // `reportReady`. True when accepted.
    virtual bool choosePrinter(QPrinter& printer, QWidget* parent, PrintWhat& what,
                               bool reportReady);
    // The report's header lines, starting from those given; true on OK.
    virtual bool askReportHeader(QWidget* parent, ReportHeader& header);
    // A save dialog for a PDF file; the empty text when cancelled.
    virtual QString savePdfFileName(QWidget* parent, const QString& suggested);
    // The same for a Word file (.docx).
    virtual QString saveWordFileName(QWidget* parent, const QString& suggested);
    // Puts the text on the clipboard, with an HTML form beside it where one
    // is given.
    virtual void copyText(const QString& text, const QString& html = {});
    // Save and open dialogs for an input file (CSV); the empty text when
    // cancelled.
    virtual QString saveInputFileName(QWidget* parent, const QString& suggested);
    virtual QString openInputFileName(QWidget* parent);
    // Which of a file's rows to open, each named by a line of text; -1 when
    // cancelled.
    virtual int chooseInputRow(QWidget* parent, const QStringList& rows);
    // A line of text, starting from `text`; the empty text when cancelled.
    virtual QString askText(QWidget* parent, const QString& title, const QString& label,
                            const QString& text);
    // Whether to save the changes first.
    enum class SaveChoice { Save, Discard, Cancel };
    virtual SaveChoice askSaveChanges(QWidget* parent, const QString& title, const QString& text);
    // Before a calculation's report or lift item is used while the inputs
    // shown differ from the calculation's: recalculate first (the default),
    // use the last calculation, or cancel.
    enum class StaleChoice { Recalculate, UseLast, Cancel };
    virtual StaleChoice askStale(QWidget* parent, const QString& title, const QString& text);
    // Save and open dialogs for a lift file (JSON); the empty text when
    // cancelled.
    virtual QString saveLiftFileName(QWidget* parent, const QString& suggested);
    virtual QString openLiftFileName(QWidget* parent);
};

Dialogs& dialogs();
// Installs a presenter (not owned); nullptr restores the real boxes.
void setDialogs(Dialogs* presenter);

// The input-error box: title "错误信息", first text, line feed, second text.
void show_input_error(QWidget* parent, const InputError& error);

} // namespace varnock::ui
