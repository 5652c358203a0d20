#pragma once
// The lift's summary table as both renderers lay it out: the columns' widths
// and each cell's lines. Lines break only between phrases, so that a figure
// or a verdict's word never runs onto two lines; the same break points in
// the PDF and in Word keep their texts alike. Needs no Qt.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/lift_report.h"

namespace varnock {

// The columns' widths as parts of the text width, with the 注意 column or
// without: 序号 and 利用率 take a figure, 校核项目 the longest caption, and
// 判据 and 结论 their longest phrase.
std::vector<double> lift_summary_columns(bool notes);

// The texts of the summary's row for the `k`-th item, column by column
// (序号 to 注意), each with whether it breaks only between phrases.
std::vector<std::pair<std::string, bool>> lift_summary_cells(const LiftRow& row, std::size_t k);

// A cell's text in lines no wider than `width_em` (in em of its font),
// broken after a space or a clause's punctuation or before a Latin word or
// figure that follows Chinese; a phrase wider than that is broken where
// Chinese follows a figure, and only a longer one between other characters
// (a bracket kept with what it encloses while it can). The widths are
// reckoned from a serif face's advances, a little wide: a line fits. A
// line keeps the spaces it ends with, which take no room: the lines run
// together give back the text.
std::vector<std::string> summary_cell_lines(std::string_view text, double width_em);

} // namespace varnock
