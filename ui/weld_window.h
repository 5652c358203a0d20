#pragma once
#include "ui/calculator_window.h"

namespace varnock::ui {

// Form3: strength of the welds that hold a lifting lug.
class WeldWindow : public CalculatorWindow {
    Q_OBJECT
public:
    WeldWindow();

protected:
    CheckResult runCheck() override;
};

} // namespace varnock::ui
