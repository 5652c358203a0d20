#pragma once
#include "ui/calculator_window.h"

namespace varnock::ui {

// Form2: compression and bending of a tubular spreader beam.
class SpreaderWindow : public CalculatorWindow {
    Q_OBJECT
public:
    SpreaderWindow();
};

} // namespace varnock::ui
