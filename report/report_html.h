#pragma once
// The calculation report as HTML: the title, the header lines, the inputs
// table, the steps, the conclusion in the verdict's colour and the drawing,
// if any, as inline SVG, with an A4 print stylesheet. Standard
// C++ only: the browser page renders its report with it, and a clipboard's
// HTML form can take its tables from it.
#include <string>
#include <string_view>
#include <vector>

#include "core/report.h"

namespace varnock {

// The text with &, <, >, " and ' written as entities.
std::string html_escape(std::string_view text);

// The report as an <article class="varnock-report">, styled by
// report_html_style() (or by the border attributes of its tables alone, as a
// word processor pasting it sees it).
std::string report_html_article(const Report& report);

// The article as the browser prints it: inside a table whose head, the
// running header (the title, 工程名称 and 吊装编号 above a rule), the browser
// repeats at the top of every page; the stylesheet hides it on the screen.
std::string report_html_printed(const Report& report);
// An article, a check's or a lift's, in that table under this title and
// header.
std::string html_with_running_header(std::string_view title, const std::vector<ReportLine>& header,
                                     const std::string& article);

// The report's stylesheet: screen and A4 print, every rule under
// .varnock-report, with the program and page number in the printed footer.
std::string report_html_style(const Report& report);

// A whole HTML document: the stylesheet and the article.
std::string report_html(const Report& report);

// "计算" as "计　　算", so that two-character labels line up with four.
std::string html_spread(const std::string& label);

// A line of words with the names written with an underscore ("σ_M") set
// with their subscripts.
std::string html_phrase(const std::string& line);

// The headings of a report's parts; a drawing's is followed by its title.
struct ReportHeadings {
    std::string inputs, steps, conclusion, drawing;
};

// The inputs table, the steps, the conclusion and the drawing under those
// headings, appended to `out`: a report's body, alone or as a lift's section;
// the signatures, if any, kept on the conclusion's page.
void add_report_html_body(std::string& out, const Report& report, const ReportHeadings& headings,
                          const std::vector<ReportLine>& signatures = {});

// The row of blanks to sign that ends a report.
void add_report_html_signatures(std::string& out, const std::vector<ReportLine>& lines);

// A report's drawing as one <svg>, in mm of an A4 page's text width.
std::string report_drawing_svg(const ReportDrawing& drawing);
// A drawing as a picture on its own: `width_mm` wide, `foot_mm` higher than
// the drawing, on white paper, with the report's faces. The page turns it into
// the PNG of a Word file.
std::string report_picture_svg(const ReportDrawing& drawing, double width_mm, double foot_mm);

} // namespace varnock
