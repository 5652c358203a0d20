#include "ui/curve_picture.h"

#include <QPainter>

#include <cmath>

#include "ui/controls.h"

namespace varnock::ui {

namespace {

// Cuts a line to the rectangle (Liang-Barsky); false when nothing is left.
// Lines far outside the surface (a curve part beyond the scale) would
// otherwise reach the painter with coordinates it cannot handle.
bool clipLine(QLineF& line, const QRectF& rect)
{
    const double dx = line.dx();
    const double dy = line.dy();
    double t0 = 0;
    double t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {line.x1() - rect.left(), rect.right() - line.x1(),
                         line.y1() - rect.top(), rect.bottom() - line.y1()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF start = line.p1();
    line = QLineF(start.x() + t0 * dx, start.y() + t0 * dy, start.x() + t1 * dx,
                  start.y() + t1 * dy);
    return std::isfinite(line.x1()) && std::isfinite(line.y1()) && std::isfinite(line.x2()) &&
           std::isfinite(line.y2());
}

} // namespace

CurvePicture::CurvePicture(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
}

double CurvePicture::innerWidth() const { return double(contentsRect().width()) * kTwipsPerPixel; }

double CurvePicture::innerHeight() const
{
    return double(contentsRect().height()) * kTwipsPerPixel;
}

void CurvePicture::ensureImage()
{
    if (m_image.size() != contentsRect().size()) {
        m_image = QImage(contentsRect().size(), QImage::Format_RGB32);
        m_image.fill(palette().color(QPalette::Base));
    }
}

void CurvePicture::clear()
{
    ensureImage();
    m_image.fill(palette().color(QPalette::Base));
    update();
}

void CurvePicture::drawLines(const std::vector<CurveLine>& lines)
{
    ensureImage();
    QPainter painter(&m_image);
    painter.setPen(QPen(QColor(0, 0, 0), 1, Qt::SolidLine));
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
    QFrame::paintEvent(event);
    ensureImage();
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), m_image);
}

} // namespace varnock::ui
