#pragma once
#include <array>
#include <utility>
#include <vector>

#include "ui/calculator_window.h"

class QRadioButton;

namespace varnock::ui {

class CurvePicture;

// Form6: deflection and slope of a beam with overhangs, with its curve.
class BeamWindow : public CalculatorWindow {
    Q_OBJECT
public:
    BeamWindow();
    struct Row; // caption, field and unit label of one row, at places in twips

protected:
    void drawCurve(const Outcome& outcome) override;

private:
    using Controls = std::array<QWidget*, 3>; // caption, field, unit label
    Controls addRow(QWidget* frame, const Row& row, bool result = false);
    // Shows the diagram and the fields of one load case; changes nothing else.
    void showLoadCase(bool point);

    std::vector<std::pair<Controls, std::size_t>> m_sizeRows; // with the field's index
    QWidget* m_diagrams[2] = {};                              // Image1, Image2
    QRadioButton* m_uniform = nullptr;
    QRadioButton* m_point = nullptr;
    CurvePicture* m_picture = nullptr;
};

} // namespace varnock::ui
