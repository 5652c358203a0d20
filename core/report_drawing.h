#pragma once
// A drawing in a calculation report, as data: lines, arrows, rings and labels
// in the order they are drawn. A check's report code makes it; each renderer
// draws every drawing by one routine that knows nothing of what it shows.
//
// A drawing is as wide as the page's text, which is not the same in every
// renderer, and `height` mm high. Down, a place is a distance in mm from the
// top. Across, it is a value on the drawing's scale, which spans the width
// less a margin at each side (or a share of the whole width), and then a
// distance in mm to the right of that: a drawing to a length keeps its
// marks and labels at their sizes on any width.
#include <array>
#include <string>
#include <variant>
#include <vector>

#include "core/outcome.h"

namespace varnock {

struct DrawingScale {
    double from = 0, to = 0; // the values at the inner edges of the margins
    double margin = 0;       // mm at each side
};

struct DrawingPoint {
    double x = 0;  // on the scale; a share of the width where `on_scale` is false
    double dx = 0; // mm to the right of x
    double y = 0;  // mm from the top
    bool on_scale = true;
};

struct DrawingStroke {
    double width = 0.25; // mm
    Rgb colour{0, 0, 0};
    bool dashed = false;
};

// Straight lines through the points, back to the first when closed.
struct DrawingLine {
    std::vector<DrawingPoint> points;
    DrawingStroke stroke;
    bool closed = false;
};

// A line from `from` to `to` with a filled head at `to`.
struct DrawingArrow {
    DrawingPoint from, to;
    DrawingStroke stroke;
};

struct DrawingRing {
    DrawingPoint centre;
    double radius = 0; // mm
    DrawingStroke stroke;
};

enum class DrawingAlign { Left, Centre, Right };

// A text whose bottom is at a point: beginning there, centred on it or
// ending there, and kept within the drawing's width. Names written with an
// underscore ("f_max") are set with their subscripts.
struct DrawingLabel {
    DrawingPoint at;
    std::string text;
    DrawingAlign align = DrawingAlign::Left;
    Rgb colour{0, 0, 0};
};

using DrawingPart = std::variant<DrawingLine, DrawingArrow, DrawingRing, DrawingLabel>;

struct ReportDrawing {
    std::string title; // "荷载简图与挠度曲线": its heading's words after the number
    double height = 0; // mm
    DrawingScale scale;
    std::vector<DrawingPart> parts; // in the order drawn
};

// An arrow's head, mm: its length along the arrow and half its width.
inline constexpr double kArrowHeadLength = 2.2;
inline constexpr double kArrowHeadHalfWidth = 0.9;

// Where a point lies across a drawing placed from `left` over `width`, in
// units of which `mm` make a millimetre. A value beyond the scale lies at
// the scale's nearer end and one that is not a number at its start; on a
// scale of no length (or of no finite length) every value lies at its start.
double drawing_x(const ReportDrawing& drawing, const DrawingPoint& point, double left, double width,
                 double mm);

// Where a point lies down a drawing placed from `top`.
inline double drawing_y(const DrawingPoint& point, double top, double mm)
{
    return top + point.y * mm;
}

// The corners of an arrow's head beside its tip, for an arrow from `from` to
// `tip`, in units of which `mm` make a millimetre; both at the tip when the
// arrow has no length.
struct DrawingXY {
    double x, y;
};
std::array<DrawingXY, 2> arrow_head(DrawingXY from, DrawingXY tip, double mm);

} // namespace varnock
