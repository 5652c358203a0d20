#pragma once
#include "ui/calculator_window.h"

namespace varnock::ui {

// Form5: a group of high-strength bolts in tension or friction.
class BoltWindow : public CalculatorWindow {
    Q_OBJECT
public:
    BoltWindow();

private:
    // Shows the friction-surface field and the diagram of the chosen case.
    void showLoadCase(bool friction);

    QWidget* m_surfaces[2] = {};   // Label7 and Text4, friction only
    QWidget* m_friction = nullptr; // Image1
    QWidget* m_tension = nullptr;  // Image2
};

} // namespace varnock::ui
