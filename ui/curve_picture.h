#pragma once
// Picture1 of the beam window: a picture box whose drawing is kept in an
// image, so it survives repaints and hiding until it is cleared.
//
// Lines are given in twips of the inner area (origin at its top-left corner,
// y downward) and drawn one pixel wide, at 15 twips to the pixel, in the line
// colour (black unless set otherwise).
#include <QFrame>
#include <QImage>

#include <vector>

#include "core/beam_curve.h"

namespace varnock::ui {

class CurvePicture : public QFrame {
    Q_OBJECT
public:
    explicit CurvePicture(QWidget* parent = nullptr);

    // The inner area in twips, as the curve is laid out on it.
    double innerWidth() const;
    double innerHeight() const;

    // Fills the inner area with the background (the system's window colour).
    void clear();
    void drawLines(const std::vector<CurveLine>& lines);
    // Draws the lines drawn since the last clear, and those to come, in this colour.
    void setLineColour(const QColor& colour);
    QColor lineColour() const { return m_colour; }

    // The retained drawing, for those who need to look at it.
    const QImage& image();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ensureImage();
    void paintLines(const std::vector<CurveLine>& lines);
    QImage m_image;
    QColor m_colour{0, 0, 0};
    std::vector<CurveLine> m_lines; // drawn since the last clear, to redraw in another colour
};

} // namespace varnock::ui
