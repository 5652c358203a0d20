#include "report/pdf_tables.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>

#include "report/pdf_math.h"
#include "report/qt_text.h"

namespace varnock::pdf {

namespace {

// A typed text may be one long word: a cell breaks it anywhere rather than
// let it run into the next column.
constexpr int kCellWrap = Qt::TextWrapAnywhere;

// Widths of the inputs table's columns, as parts of the text width.
constexpr double kColumns[] = {0.23, 0.08, 0.15, 0.16, 0.10, 0.28};

// A row of labelled lines to fill in, each label followed by its value on a
// rule; a line is at a place and of a width given as parts of the text width.
struct Field {
    ReportLine line;
    double column, width;
};

void addFields(Sheet& s, std::vector<Field> fields, double line)
{
    // Each value wrapped above its rule, the row as deep as its longest
    // value and all its rules under the last line: an item for the labels
    // and first lines, then one for each line after, so that a very long
    // value goes on on the next page.
    const QFontMetricsF metrics(s.body(), s.device());
    std::vector<QStringList> values;
    qsizetype most = 1;
    for (const Field& f : fields) {
        const QString label = spread(ui_text(f.line.label)) + QStringLiteral("：");
        const double room =
            f.width * s.width() - s.mm(3) - metrics.horizontalAdvance(label) - s.mm(1);
        values.push_back(wrappedLines(ui_text(f.line.value), s.body(), room, s.device()));
        most = std::max(most, values.back().size());
    }
    const auto shared = std::make_shared<const std::vector<Field>>(std::move(fields));
    const auto lines = std::make_shared<const std::vector<QStringList>>(std::move(values));
    for (qsizetype k = 0; k < most; ++k) {
        Item item;
        item.height = k == 0 ? line : metrics.lineSpacing();
        item.keep_with_next = k + 1 < most;
        item.paint = [&s, shared, lines, k, most, line](QPainter& p, QPointF at) {
            p.setFont(s.body());
            const QFontMetricsF metrics(s.body(), p.device());
            const double base = at.y() + (k == 0 ? line : metrics.lineSpacing()) -
                                QFontMetricsF(s.body()).height() * 0.6;
            for (std::size_t i = 0; i < shared->size(); ++i) {
                const Field& f = (*shared)[i];
                const QString label = spread(ui_text(f.line.label)) + QStringLiteral("：");
                const double x = at.x() + f.column * s.width();
                const double fieldX = x + metrics.horizontalAdvance(label);
                p.setPen(kBlack);
                if (k == 0)
                    p.drawText(QPointF(x, base), label);
                if (k < (*lines)[i].size())
                    p.drawText(QPointF(fieldX + s.mm(1), base), (*lines)[i][k]);
                if (k + 1 == most) {
                    p.setPen(s.rule());
                    p.drawLine(QPointF(fieldX, base + s.mm(1)),
                               QPointF(x + f.width * s.width() - s.mm(3), base + s.mm(1)));
                }
            }
        };
        s.items.push_back(std::move(item));
    }
}

} // namespace

QString spread(const QString& label)
{
    if (label.size() == 2)
        return label.at(0) + QStringLiteral("　　") + label.at(1);
    return label;
}

void addHeader(Sheet& s, const Report& r)
{
    const double line = QFontMetricsF(s.body()).height() * 1.9;
    std::vector<Field> first, second;
    for (std::size_t i = 0; i < r.header.size(); ++i) {
        if (i < 2)
            first.push_back({r.header[i], i == 0 ? 0.0 : 0.64, i == 0 ? 0.62 : 0.36});
        else
            second.push_back({r.header[i], 0, 0});
    }
    for (std::size_t i = 0; i < second.size(); ++i) {
        second[i].column = double(i) / double(second.size());
        second[i].width = 1.0 / double(second.size());
    }
    addFields(s, std::move(first), line);
    addFields(s, std::move(second), line);
}

void addSignatures(Sheet& s, const std::vector<ReportLine>& lines)
{
    std::vector<Field> fields;
    for (const ReportLine& line : lines)
        fields.push_back({line, 0, 0});
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields[i].column = double(i) / double(fields.size());
        fields[i].width = 1.0 / double(fields.size());
    }
    if (!fields.empty())
        addFields(s, std::move(fields), QFontMetricsF(s.body()).height() * 3.2);
}

Item tableRow(Sheet& s, std::vector<QString> cells, std::vector<double> parts, bool shaded,
              std::vector<QColor> colours, std::optional<QFont> cellFont, std::vector<int> wraps,
              std::pair<std::size_t, Math> typesetCell,
              std::vector<std::shared_ptr<QTextDocument>> documents)
{
    const QFont font = cellFont.value_or(s.body());
    std::optional<MathBox> typeset;
    const std::size_t typesetColumn = typesetCell.first;
    if (!typesetCell.second.empty() && typesetColumn < cells.size()) {
        typeset = typesetMath(typesetCell.second, font, s.device());
        cells[typesetColumn].clear();
    }
    const QFontMetricsF metrics(font, s.device());
    const double line = metrics.ascent();
    wraps.resize(cells.size(), kCellWrap);
    const double pad = s.mm(kCellPad);
    documents.resize(cells.size());
    std::vector<double> widths;
    for (double part : parts)
        widths.push_back(part * s.width());
    colours.resize(cells.size(), kBlack);
    // A subscript may hang into the cell's padding: rows keep one height.
    double h = typeset ? std::max(typeset->ascent, line) + metrics.descent() : 0;
    for (std::size_t i = 0; i < cells.size(); ++i)
        h = std::max(h, documents[i] ? documents[i]->size().height()
                                     : s.textHeight(font, cells[i], widths[i] - 2 * pad, wraps[i]));
    h += 2 * pad;
    Item item;
    item.height = h;
    item.paint = [&s, cells, widths, colours, font, wraps, h, pad, shaded, typeset, typesetColumn,
                  line, documents](QPainter& p, QPointF at) {
        double x = at.x();
        if (shaded)
            p.fillRect(QRectF(at.x(), at.y(), s.width(), h), kShade);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // A typeset cell leaves the painter in its own faces.
            p.setFont(font);
            p.setPen(colours[i]);
            if (documents[i])
                paintDocument(p, *documents[i], QPointF(x + pad, at.y() + pad), colours[i]);
            else
                p.drawText(QRectF(x + pad, at.y() + pad, widths[i] - 2 * pad, h),
                           wraps[i] | Qt::AlignLeft | Qt::AlignTop, cells[i]);
            if (typeset && i == typesetColumn)
                typeset->paint(p, QPointF(x + pad, at.y() + pad + line));
            p.setPen(s.rule());
            p.drawLine(QPointF(x, at.y()), QPointF(x, at.y() + h));
            x += widths[i];
        }
        p.drawLine(QPointF(x, at.y()), QPointF(x, at.y() + h));
        p.drawLine(QPointF(at.x(), at.y()), QPointF(x, at.y()));
        p.drawLine(QPointF(at.x(), at.y() + h), QPointF(x, at.y() + h));
    };
    return item;
}

void addInputs(Sheet& s, const Report& r)
{
    const std::vector<double> parts(std::begin(kColumns), std::end(kColumns));
    std::vector<QString> header;
    for (std::string_view c : kReportInputColumns)
        header.push_back(ui_text(c));
    s.items.push_back(tableRow(s, header, parts, true));
    s.items.back().keep_with_next = true;
    const int headerIndex = static_cast<int>(s.items.size()) - 1;
    // The symbol column typesets its symbol (K₁, σ with b) where it has one.
    const std::size_t symbolColumn = 1;
    for (const ReportInput& in : r.inputs) {
        s.items.push_back(tableRow(s,
                                   {ui_text(in.caption), ui_text(in.symbol), ui_text(in.text),
                                    ui_text(in.value), ui_text(in.unit), ui_text(in.note)},
                                   parts, false, {}, std::nullopt, {},
                                   {symbolColumn, in.symbol_math}));
        s.items.back().header = headerIndex;
    }
}

} // namespace varnock::pdf
