#pragma once
#include "ui/calculator_window.h"

namespace varnock::ui {

// Form5: a group of high-strength bolts in tension or friction.
class BoltWindow : public CalculatorWindow {
    Q_OBJECT
public:
    BoltWindow();

protected:
    CheckResult runCheck() override;

private:
    // Shows the friction-surface field and the diagram of the chosen case.
    void showLoadCase(bool friction);
};

} // namespace varnock::ui
