/*
 * Keeps an off-screen image of a sunken panel's inside, draws curve lines given in twips onto it,
 * and paints that image within the frame. Every line passed to drawLines is kept, so setLineColour
 * can clear the image and redraw them all in the new colour; clear empties both the image and the
 * kept lines. Before painting, each line is turned into pixels and cut to the image widened by two
 * pixels. The image is remade at the contents size whenever that size changes.
 */
#include "ui/curve_picture.h"

#include <QPainter>

#include <cmath>

#include "ui/controls.h"

namespace varnock::ui {

namespace {

// Cuts a line to the rectangle (Cohen-Sutherland); false when nothing is
// left. Lines far outside the surface (a curve part beyond the scale) would
// otherwise reach the painter with coordinates it cannot handle. Each cut
// puts the end exactly on the border, so even enormous ends keep the line.
bool clipLine(QLineF& line, const QRectF& rect)
{
    // Outcode bits: one of Left/Right and one of Top/Bottom can be set per point.
    enum { Left = 1, Right = 2, Top = 4, Bottom = 8 };
    auto code = [&rect](const QPointF& p) {
        int c = 0;
        if (p.x() < rect.left())
            c |= Left;
        else if (p.x() > rect.right())
            c |= Right;
        if (p.y() < rect.top())
            c |= Top;
        else if (p.y() > rect.bottom())
            c |= Bottom;
        return c;
    };
    QPointF a = line.p1();
    QPointF b = line.p2();
    // Each round moves one outside end onto a border; a line not accepted within eight rounds is
    // dropped.
    for (int round = 0; round < 8; ++round) {
        const int ca = code(a);
        const int cb = code(b);
        if ((ca | cb) == 0) {
            line = QLineF(a, b);
            // A NaN coordinate fails every comparison and so gets code 0; this check keeps it from
            // being drawn.
            return std::isfinite(a.x()) && std::isfinite(a.y()) && std::isfinite(b.x()) &&
                   std::isfinite(b.y());
        }
        // Both ends lie beyond the same side, so no part crosses the rectangle.
        if (ca & cb)
            return false;
        const int out = ca ? ca : cb;
        QPointF& end = ca ? a : b;
        // Interpolate from the end nearer to the border, so that an enormous
        // far end does not swallow the digits of the near one.
        const QPointF moved = end;
        const QPointF other = ca ? b : a;
        if (out & (Top | Bottom)) {
            const double y = out & Top ? rect.top() : rect.bottom();
            // E.g. top 0, moved end at y -1e20, other at y 5: the other end is nearer, so
            // interpolation starts from it.
            const bool fromOther = std::fabs(other.y() - y) < std::fabs(moved.y() - y);
            const QPointF p = fromOther ? other : moved;
            const QPointF q = fromOther ? moved : other;
            end = QPointF(p.x() + (q.x() - p.x()) * ((y - p.y()) / (q.y() - p.y())), y);
        } else {
            const double x = out & Left ? rect.left() : rect.right();
            const bool fromOther = std::fabs(other.x() - x) < std::fabs(moved.x() - x);
            const QPointF p = fromOther ? other : moved;
            const QPointF q = fromOther ? moved : other;
            end = QPointF(x, p.y() + (q.y() - p.y()) * ((x - p.x()) / (q.x() - p.x())));
        }
    }
    return false;
}

} // namespace

CurvePicture::CurvePicture(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
}

// Contents pixels times 15, e.g. 100 px gives 1500 twips.
double CurvePicture::innerWidth() const { return double(contentsRect().width()) * kTwipsPerPixel; }

double CurvePicture::innerHeight() const
{
    return double(contentsRect().height()) * kTwipsPerPixel;
}

void CurvePicture::ensureImage()
{
    // Only a size change remakes the image, which discards what was drawn on it.
    if (m_image.size() != contentsRect().size()) {
        m_image = QImage(contentsRect().size(), QImage::Format_RGB32);
        m_image.fill(palette().color(QPalette::Base));
    }
}

void CurvePicture::clear()
{
    ensureImage();
    m_image.fill(palette().color(QPalette::Base));
    m_lines.clear();
    update();
}

void CurvePicture::drawLines(const std::vector<CurveLine>& lines)
{
    // Kept so a later colour change can redraw them.
    m_lines.insert(m_lines.end(), lines.begin(), lines.end());
    paintLines(lines);
}

void CurvePicture::setLineColour(const QColor& colour)
{
    // Same colour: nothing to redraw.
    if (colour == m_colour)
        return;
    m_colour = colour;
    ensureImage();
    m_image.fill(palette().color(QPalette::Base));
    paintLines(m_lines);
}

void CurvePicture::paintLines(const std::vector<CurveLine>& lines)
{
    ensureImage();
    QPainter painter(&m_image);
    painter.setPen(QPen(m_colour, 1, Qt::SolidLine));
    // Two pixels of slack let lines lying on or just past the edge still reach it.
    const QRectF bounds = QRectF(m_image.rect()).adjusted(-2, -2, 2, 2);
    for (const CurveLine& l : lines) {
        QLineF line(l.x1 / kTwipsPerPixel, l.y1 / kTwipsPerPixel, l.x2 / kTwipsPerPixel,
                    l.y2 / kTwipsPerPixel);
        if (clipLine(line, bounds))
            painter.drawLine(line);
    }
    update();
}

const QImage& CurvePicture::image()
{
    ensureImage();
    return m_image;
}

void CurvePicture::paintEvent(QPaintEvent* event)
{
    // The frame is drawn first; the image then fills the contents rectangle.
    QFrame::paintEvent(event);
    ensureImage();
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), m_image);
}

} // namespace varnock::ui
