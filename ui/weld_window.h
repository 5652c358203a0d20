#pragma once
#include "core/weld.h"
#include "ui/calculator_window.h"

namespace varnock::ui {

// Form3: strength of the welds that hold a lifting lug. The diagram, the
// field b and the d/K rows follow the chosen position and weld form.
class WeldWindow : public CalculatorWindow {
    Q_OBJECT
public:
    WeldWindow();

protected:
    CheckResult runCheck() override;

private:
    void applyPosition(WeldPosition position);
    void applyForm(WeldForm form);
    void setShown(const char* name, bool visible);
    void setEnabledByName(const char* name, bool enabled);
};

} // namespace varnock::ui
