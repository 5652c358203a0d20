#pragma once
// The calculation report of a calculator window: a context menu on its
// background with "导出计算书（PDF）…", "导出计算书（Word）…" and "复制计算书".
// All stay disabled
// until a calculation ends without an input-error message; from then on the
// report shows the last such calculation, with its inputs as they were then.
#include <functional>
#include <optional>

#include <QObject>
#include <QString>

#include "core/report.h"

class QAction;
class QWidget;

namespace varnock::ui {

class ReportMenu : public QObject {
    Q_OBJECT
public:
    ReportMenu(const Check& check, QWidget* window);

    // A calculation on this input ended without a message.
    void calculated(const CheckInput& input);
    // Asked before the report is exported or copied: whether to go on (it
    // may calculate again first).
    void setGate(std::function<bool()> gate) { m_gate = std::move(gate); }
    bool ready() const { return m_last.has_value(); }
    // The report of the last such calculation, with the header lines given
    // so far; only when ready().
    Report report() const;

    QAction* exportAction() const { return m_export; }
    QAction* exportWordAction() const { return m_exportWord; }
    QAction* copyAction() const { return m_copy; }

public slots:
    // Asks for the header lines (starting from the open lift's, where one is
    // open), then for a file name, then writes the PDF.
    void exportPdf();
    // The same for the Word file.
    void exportWord();
    void copy();

private:
    enum class Format { Pdf, Word };
    void exportAs(Format format);

    const Check& m_check;
    QWidget* m_window;
    std::optional<CheckInput> m_last;
    std::function<bool()> m_gate;
    std::string m_date;
    QAction* m_export;
    QAction* m_exportWord;
    QAction* m_copy;
};

// The header lines of the reports, remembered while the program runs.
ReportHeader& rememberedReportHeader();

} // namespace varnock::ui
