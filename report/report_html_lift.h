#pragma once
// The calculation report of a whole lift as HTML, from the same data as its
// PDF: the cover with the header lines and the list of items, the summary
// table, each item's report as a numbered section, and the signature block.
// Standard C++ only: the browser page prints a lift with it.
#include <string>

#include "core/lift_report.h"

namespace varnock {

// The lift's report as an <article class="varnock-report varnock-lift">,
// styled by lift_report_html_style().
std::string lift_report_html_article(const LiftReport& lift);

// The article as the browser prints it, its running header repeated at the
// top of every page.
std::string lift_report_html_printed(const LiftReport& lift);

// The single report's stylesheet, and the rules of the cover, the summary table and the sections.
std::string lift_report_html_style(const LiftReport& lift);

} // namespace varnock
