/*
 * Lays out the body of a report on a Sheet as a run of Items: the inputs, the numbered steps with
 * their notes and equations, and the conclusion with its verdict, warning and cautions. If the
 * report has a drawing, it follows the conclusion. Each heading is marked keep_with_next so it
 * stays on the same page as what follows it. The drawing goes in as an Item whose paint closure
 * runs later and holds the Sheet and the drawing by reference. Both must therefore outlive the
 * Sheet's painting.
 */
#include "report/pdf_body.h"

#include <QPainter>

#include "report/pdf_drawing.h"
#include "report/pdf_math.h"
#include "report/pdf_tables.h"
#include "report/qt_text.h"

namespace varnock::pdf {

namespace {

// Space left under a drawing. It counts toward the item's height but not toward the area the
// drawing is painted in.
constexpr double kBelowDrawing = 4; // mm

} // namespace

void addBody(Sheet& s, const Report& r, const Headings& h)
{
    s.paragraph(h.inputs, s.heading(), 0, 2).keep_with_next = true;
    addInputs(s, r);
    s.space(4);

    s.paragraph(h.steps, s.heading(), 0, 2).keep_with_next = true;
    for (std::size_t i = 0; i < r.steps.size(); ++i) {
        const ReportStep& step = r.steps[i];
        // Steps are shown numbered from 1: the step at index 0 is headed "1. ".
        s.paragraph(QStringLiteral("%1. %2").arg(i + 1).arg(ui_text(step.name)), s.body(), 0, 0.8)
            .keep_with_next = true;
        for (const std::string& note : step.notes)
            s.phrase(note, s.body(), kIndent, 0.8);
        for (const ReportEquation& eq : step.equations)
            addEquation(s, eq);
        s.space(1.2);
    }
    // With no steps, this placeholder still gives the kept-with-next heading a paragraph to stay
    // with.
    if (r.steps.empty())
        s.paragraph(QStringLiteral("（未计算）"), s.body(), 0, 1.2);
    s.space(3);

    s.paragraph(h.conclusion, s.heading(), 0, 2).keep_with_next = true;
    for (const std::string& line : r.conclusion.lines)
        s.phrase(line, s.body(), 0, 1.2);
    if (!r.conclusion.verdict.empty()) {
        s.paragraph(ui_text(r.conclusion.verdict), s.verdict(), 0, 1.5,
                    colourOf(r.conclusion.colour));
    }
    if (r.conclusion.warning)
        s.paragraph(ui_text(*r.conclusion.warning), s.body(), 0, 1.5, kWarning);
    if (!r.conclusion.cautions.empty()) {
        s.paragraph(ui_text(kReportCautionsHeading), s.body(), 0, 0.8, kWarning).keep_with_next =
            true;
        for (const std::string& line : r.conclusion.cautions)
            s.phrase(line, s.body(), kIndent, 0.8, kWarning);
    }

    if (r.drawing) {
        const ReportDrawing& d = *r.drawing;
        s.space(3);
        s.paragraph(h.drawing + ui_text(d.title), s.heading(), 0, 2).keep_with_next = true;
        Item drawing;
        // A drawing 60 mm high makes an item of mm(64) but is painted into a rect of mm(60),
        // leaving the 4 mm gap beneath it.
        drawing.height = s.mm(d.height + kBelowDrawing);
        // Captures `s` and `d` by reference, and `d` points into `r`. The Sheet and the Report
        // must both live until the items are painted.
        drawing.paint = [&s, &d](QPainter& p, QPointF at) {
            paintDrawing(p, d, QRectF(at.x(), at.y(), s.width(), s.mm(d.height)), s.mm(1),
                         s.small());
        };
        s.items.push_back(std::move(drawing));
    }
}

} // namespace varnock::pdf
