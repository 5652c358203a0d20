#pragma once
// The PDF report's tables and ruled lines: the header block, the signature
// block, the inputs table and the rows any table is made of.
#include <QColor>
#include <QFont>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/report.h"
#include "report/pdf_page.h"

class QTextDocument;

namespace varnock::pdf {

constexpr double kCellPad = 1.2; // mm, inside a table's cell

// "计算" as "计　　算", so that two-character labels line up with four.
QString spread(const QString& label);

// Two rows: project and lift number; then the lines that are signed.
void addHeader(Sheet& s, const Report& r);

// The signature block that ends a report: its lines on one row, with room
// above each rule for a hand's signature.
void addSignatures(Sheet& s, const std::vector<ReportLine>& lines);

// A row of a table: cells wrapped in columns of the given parts of the text
// width, ruled, on a shade when asked, each cell in its colour (black when
// none is given), in the body font unless another is given; a cell breaks
// anywhere unless its column is to break between words.
Item tableRow(Sheet& s, std::vector<QString> cells, std::vector<double> parts, bool shaded,
              std::vector<QColor> colours = {}, std::optional<QFont> cellFont = std::nullopt,
              std::vector<int> wraps = {}, std::pair<std::size_t, Math> typesetCell = {},
              std::vector<std::shared_ptr<QTextDocument>> documents = {});

// The inputs table: a header row, repeated on a new page, and a row per input.
void addInputs(Sheet& s, const Report& r);

} // namespace varnock::pdf
