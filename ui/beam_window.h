#pragma once
#include "ui/calculator_window.h"

class QRadioButton;

namespace varnock::ui {

class CurvePicture;

// Form6: deflection and slope of a beam with overhangs, with its curve.
class BeamWindow : public CalculatorWindow {
    Q_OBJECT
public:
    BeamWindow();

protected:
    CheckResult runCheck() override;

private:
    // Shows the diagram and the fields of one load case; changes nothing else.
    void showLoadCase(bool point);

    QRadioButton* m_uniform = nullptr;
    QRadioButton* m_point = nullptr;
    CurvePicture* m_picture = nullptr;
};

} // namespace varnock::ui
