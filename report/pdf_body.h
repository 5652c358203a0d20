#pragma once
// A report's parts after its title and header, as the PDF lays them out:
// inputs, steps, conclusion and its drawing, if any.
#include <QString>

#include "core/report.h"
#include "report/pdf_page.h"

namespace varnock::pdf {

// The headings of a report's parts: "一、输入参数", or "3.1 输入参数" in a
// lift's report; a drawing's is its number ("四、", "3.4 ") and its title.
struct Headings {
    QString inputs, steps, conclusion, drawing;
};

void addBody(Sheet& s, const Report& r, const Headings& h);

} // namespace varnock::pdf
