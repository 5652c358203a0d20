#pragma once
#include "ui/calculator_window.h"

namespace varnock::ui {

// Form1: tensile strength of a lifting lug.
class LugWindow : public CalculatorWindow {
    Q_OBJECT
public:
    LugWindow();

protected:
    CheckResult runCheck() override;
};

} // namespace varnock::ui
