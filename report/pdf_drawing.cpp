/*
 * Paints a ReportDrawing with a QPainter. paintDrawing visits the drawing's parts in order with a
 * Painter, whose overloads draw lines, arrows, rings and labels. Each overload maps drawing points
 * through drawing_x and drawing_y and turns millimetres into device units with `dpmm`. Each part
 * sets its own pen, and a label also switches the painter's font for its subscript runs, then
 * restores the base face. report_drawing_png reuses the same painting on a white raster image
 * sized from a width in millimetres and a dpi. It leaves kDrawingPictureFootMm of blank foot below
 * the drawing and returns the image as PNG bytes.
 */
#include "report/pdf_drawing.h"

#include <algorithm>
#include <variant>
#include <vector>

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "core/formula.h"
#include "report/qt_text.h"
#include "report/report_docx.h"
#include "report/report_pdf.h"

namespace varnock::pdf {

namespace {

QFont subscriptOf(QFont f)
{
    // Subscripts are 0.72 of the label size, the same ratio the formulas use for their first
    // script level: 9 pt gives 6.48 pt.
    f.setPointSizeF(f.pointSizeF() * 0.72);
    return f;
}

// Paints a drawing's parts as they come, each with its pen and face.
class Painter {
public:
    Painter(QPainter& p, const ReportDrawing& drawing, QRectF area, double dpmm, const QFont& font)
        : m_p(p), m_drawing(drawing), m_area(area), m_dpmm(dpmm), m_font(font),
          m_metrics(font, p.device()), m_subscript(subscriptOf(font)),
          m_subscriptMetrics(m_subscript, p.device())
    {
        // The base face is set once here. The label overload switches faces per run and puts this
        // one back when done.
        m_p.setFont(m_font);
    }

    void operator()(const DrawingLine& l)
    {
        setPen(l.stroke);
        QPolygonF points;
        for (const DrawingPoint& point : l.points)
            points << at(point);
        if (l.closed) {
            // The brush is cleared so a closed outline is never filled by a brush left over from
            // earlier painting.
            m_p.setBrush(Qt::NoBrush);
            m_p.drawPolygon(points);
        } else if (points.size() == 2) {
            m_p.drawLine(points[0], points[1]);
        } else {
            m_p.drawPolyline(points);
        }
    }

    void operator()(const DrawingArrow& a)
    {
        setPen(a.stroke);
        const QPointF from = at(a.from), tip = at(a.to);
        m_p.drawLine(from, tip);
        // arrow_head gives the two back corners of the head. With the tip they form a triangle.
        const auto head = arrow_head({from.x(), from.y()}, {tip.x(), tip.y()}, m_dpmm);
        QPainterPath path;
        path.moveTo(tip);
        path.lineTo(head[0].x, head[0].y);
        path.lineTo(head[1].x, head[1].y);
        path.closeSubpath();
        // The head is filled in the pen's colour, so it matches the shaft and has no separate
        // outline.
        m_p.fillPath(path, m_p.pen().color());
    }

    void operator()(const DrawingRing& r)
    {
        setPen(r.stroke);
        m_p.setBrush(Qt::NoBrush);
        // The same radius on both axes makes the ring a circle.
        m_p.drawEllipse(at(r.centre), mm(r.radius), mm(r.radius));
    }

    // Kept inside the area by the label's measured width; a name written
    // with an underscore ("f_max") set with its subscript.
    void operator()(const DrawingLabel& l)
    {
        // Text takes the pen's colour; its width does not matter.
        QPen pen = m_p.pen();
        pen.setColor(qt_colour(l.colour));
        m_p.setPen(pen);
        const QPointF place = at(l.at);
        const std::vector<PhraseRun> runs = phrase_runs(l.text);
        // The width starts with 1 mm of margin, then adds each run's advance measured in the face
        // that run is drawn in.
        double w = mm(1);
        for (const PhraseRun& r : runs)
            w += (r.subscript ? m_subscriptMetrics : m_metrics).horizontalAdvance(ui_text(r.text));
        // Example: for w = 20 at x = 100, centre alignment starts the label at 90, right alignment
        // at 80, left at 100.
        double x = place.x() - (l.align == DrawingAlign::Centre  ? w / 2
                                : l.align == DrawingAlign::Right ? w
                                                                 : 0);
        // The left edge is clamped so the label fits inside the area, then inset by 0.5 mm. With
        // the area from 0 to 150 and w = 20, an x of 140 becomes 130.
        x = std::max(m_area.left(), std::min(x, m_area.right() - w)) + mm(0.5);
        // The baseline sits one descent above the point, so descenders end on the point's y.
        const double base = place.y() - m_metrics.descent();
        for (const PhraseRun& r : runs) {
            m_p.setFont(r.subscript ? m_subscript : m_font);
            // A subscript run is lowered by 0.2 of the base font's line height and drawn from the
            // same running x.
            m_p.drawText(QPointF(x, base + (r.subscript ? m_metrics.height() * 0.2 : 0)),
                         ui_text(r.text));
            x += (r.subscript ? m_subscriptMetrics : m_metrics).horizontalAdvance(ui_text(r.text));
        }
        m_p.setFont(m_font);
    }

private:
    double mm(double v) const { return v * m_dpmm; }

    QPointF at(const DrawingPoint& point) const
    {
        return {drawing_x(m_drawing, point, m_area.left(), m_area.width(), m_dpmm),
                drawing_y(point, m_area.top(), m_dpmm)};
    }

    void setPen(const DrawingStroke& s)
    {
        m_p.setPen(QPen(qt_colour(s.colour), mm(s.width), s.dashed ? Qt::DashLine : Qt::SolidLine));
    }

    QPainter& m_p;
    const ReportDrawing& m_drawing;
    QRectF m_area;
    double m_dpmm;
    QFont m_font;
    QFontMetricsF m_metrics;
    QFont m_subscript;
    QFontMetricsF m_subscriptMetrics;
};

} // namespace

void paintDrawing(QPainter& p, const ReportDrawing& drawing, QRectF area, double dpmm,
                  const QFont& font)
{
    Painter painter(p, drawing, area, dpmm, font);
    for (const DrawingPart& part : drawing.parts)
        std::visit(painter, part);
}

} // namespace varnock::pdf

namespace varnock {

QByteArray report_drawing_png(const ReportDrawing& drawing, double width_mm, int dpi)
{
    const double dpmm = dpi / 25.4;
    const double height_mm = drawing.height + kDrawingPictureFootMm;
    // Sizes are rounded to the nearest pixel. At 300 dpi, dpmm is about 11.81, so 150 mm becomes
    // 1772 px.
    QImage image(QSize(int(width_mm * dpmm + 0.5), int(height_mm * dpmm + 0.5)),
                 QImage::Format_RGB32);
    // The resolution is stored as dots per metre (dpmm × 1000), so the PNG records its dpi.
    image.setDotsPerMeterX(int(dpmm * 1000 + 0.5));
    image.setDotsPerMeterY(int(dpmm * 1000 + 0.5));
    image.fill(Qt::white);
    {
        // The painter lives in its own scope so that it ends its painting on the image before the
        // image is saved.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QFont f;
        f.setFamilies(report_font_families());
        f.setPointSizeF(9);
        // The painted area leaves out the foot: it is the image height less kDrawingPictureFootMm
        // × dpmm. The font is rebuilt for the image device, so its 9 pt is measured at the image's
        // dpi.
        pdf::paintDrawing(
            p, drawing, QRectF(0, 0, image.width(), image.height() - kDrawingPictureFootMm * dpmm),
            dpmm, QFont(f, &image));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace varnock
