#pragma once
#include "ui/calculator_window.h"

namespace varnock::ui {

// Form6: deflection and slope of a beam with overhangs, with its curve.
class BeamWindow : public CalculatorWindow {
    Q_OBJECT
public:
    BeamWindow();

protected:
    CheckResult runCheck() override;
};

} // namespace varnock::ui
