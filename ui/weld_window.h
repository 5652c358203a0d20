#pragma once
#include <array>

#include "core/weld.h"
#include "ui/calculator_window.h"

class QRadioButton;

namespace varnock::ui {

// Form3: strength of the welds that hold a lifting lug. The diagram, the
// field b and the d/K rows follow the chosen position and weld form.
class WeldWindow : public CalculatorWindow {
    Q_OBJECT
public:
    WeldWindow();

private:
    void applyPosition(WeldPosition position);
    void applyForm(WeldForm form);
    using Row = std::array<QWidget*, 3>; // caption, field, unit label
    // One row at places in twips within the frame.
    Row addRow(QWidget* frame, const char* label, const char* field, const char* unit, int labelX,
               int fieldX, int unitX, int y);

    QRadioButton* m_cjp = nullptr;    // Option4
    QRadioButton* m_fillet = nullptr; // Option5
    Row m_offset{};                   // Label8, Text7, Label9
    Row m_plate{};                    // Label3, Text4, Label6
    Row m_leg{};                      // Label5, Text5, Label7
    QWidget* m_diagrams[3] = {};      // Image1..Image3, one per position
};

} // namespace varnock::ui
