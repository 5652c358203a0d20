#pragma once
#include "ui/calculator_window.h"

namespace varnock::ui {

// Form1: tensile strength of a lifting lug.
class LugWindow : public CalculatorWindow {
    Q_OBJECT
public:
    LugWindow();

private:
    // One labelled row of a two-column frame: caption, field (or result
    // box), unit label, at places in twips.
    struct Row {
        const char* label;
        const char* object;
        const char* unit;
        int labelX, fieldX, unitX, y;
    };
    void addRow(QWidget* frame, const Row& row);
    void addFieldRow(QWidget* frame, const Row& row);
};

} // namespace varnock::ui
