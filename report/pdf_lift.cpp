// The PDF report of a whole lift: its cover, the summary table, each item's
// report as a numbered section and the signature block.
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include "report/lift_summary.h"
#include "report/pdf_body.h"
#include "report/pdf_page.h"
#include "report/pdf_tables.h"
#include "report/qt_text.h"
#include "report/report_pdf.h"

namespace varnock {

using namespace pdf;

namespace {

// "计算" as "计　　算" with its value on a ruled line: the cover's header
// block. A long value wraps above the rule, an item a line, so that it may
// go on on the next page.
void addLabelledLines(Sheet& s, const std::vector<std::pair<QString, QString>>& lines)
{
    // Widths are measured against the sheet's device. The first line's height is 2.2 times the
    // body font's height measured without a device.
    const QFontMetricsF metrics(s.body(), s.device());
    const double line = QFontMetricsF(s.body()).height() * 2.2;
    for (const auto& [label, value] : lines) {
        // The value starts where the caption ends. The wrap width leaves a further 1 mm, which
        // matches the gap before the value's text when it is painted.
        const QString caption = spread(label) + QStringLiteral("：");
        const double fieldX = metrics.horizontalAdvance(caption);
        const QStringList values =
            wrappedLines(value, s.body(), s.width() - fieldX - s.mm(1), s.device());
        for (qsizetype k = 0; k < values.size(); ++k) {
            Item item;
            // The first line takes the tall height that holds the caption. Each later line takes
            // plain line spacing, and every line but the last is kept with the next.
            item.height = k == 0 ? line : metrics.lineSpacing();
            item.keep_with_next = k + 1 < values.size();
            const bool last = k + 1 == values.size();
            // The caption and this line's text are captured by value and the Sheet by reference.
            // The metrics are measured again on the painter's device.
            item.paint = [&s, caption, text = values[k], k, last, line](QPainter& p, QPointF at) {
                p.setFont(s.body());
                const QFontMetricsF metrics(s.body(), p.device());
                // The baseline sits 0.3 × line above the bottom of the line's height. With line =
                // 10 on the first line, it falls at y + 7.
                const double base = at.y() + (k == 0 ? line : metrics.lineSpacing()) - line * 0.3;
                const double fieldX = at.x() + metrics.horizontalAdvance(caption);
                p.setPen(kBlack);
                if (k == 0)
                    p.drawText(QPointF(at.x(), base), caption);
                p.drawText(QPointF(fieldX + s.mm(1), base), text);
                // Only the last line gets the rule, 1 mm under its baseline, running from the
                // field's start to the text's right edge.
                if (last) {
                    p.setPen(s.rule());
                    p.drawLine(QPointF(fieldX, base + s.mm(1)),
                               QPointF(at.x() + s.width(), base + s.mm(1)));
                }
            };
            s.items.push_back(std::move(item));
        }
    }
}

QString headerValue(const LiftReport& lift, std::string_view label)
{
    // The first header line with a matching label wins. No match gives an empty string, which
    // paint_lift_report uses to skip the label.
    for (const ReportLine& line : lift.header)
        if (line.label == label)
            return ui_text(line.value);
    return {};
}

// The item's number and name with its report's title: "3 主吊耳 A — 吊耳强度计算书".
QString sectionTitle(const LiftReport& lift, std::size_t k)
{
    // `k` counts from 0, so the shown number is k + 1.
    return QStringLiteral("%1 %2 — %3")
        .arg(k + 1)
        .arg(ui_text(lift.rows[k].name), ui_text(lift.rows[k].report.title));
}

void addCover(Sheet& s, const LiftReport& lift)
{
    s.space(30);
    s.paragraph(ui_text(lift.title), s.font(26), 0, 16, kBlack, Qt::AlignHCenter);
    std::vector<std::pair<QString, QString>> lines;
    for (std::string_view label : kReportRunningLabels)
        lines.emplace_back(ui_text(label), headerValue(lift, label));
    lines.emplace_back(QStringLiteral("导出日期"), ui_text(lift.date));
    addLabelledLines(s, lines);
    s.space(10);

    s.paragraph(QStringLiteral("计算项目"), s.heading(), 0, 2).keep_with_next = true;
    for (std::size_t k = 0; k < lift.rows.size(); ++k)
        s.paragraph(sectionTitle(lift, k), s.body(), kIndent, 1.2,
                    lift.rows[k].input_error ? kRed : kBlack);
    // Example: 5 rows with 1 failed and no input errors read "共 5 项，1 项不合格。".
    QString count = QStringLiteral("共 %1 项").arg(lift.rows.size());
    if (lift.failed > 0)
        count += QStringLiteral("，%1 项不合格").arg(lift.failed);
    if (lift.input_errors > 0)
        count += QStringLiteral("，%1 项输入有误（汇总表中红色行）").arg(lift.input_errors);
    s.paragraph(count + QStringLiteral("。"), s.body(), 0, 1.2,
                lift.input_errors > 0 ? kRed : kBlack);
}

// The summary table: each cell broken into lines only between phrases, the
// comparison's and the conclusion's names with their subscripts.
void addSummary(Sheet& s, const LiftReport& lift)
{
    bool notes = false;
    // The notes column appears only if at least one row has warnings. lift_summary_columns then
    // returns one more width.
    for (const LiftRow& row : lift.rows)
        notes = notes || !row.warnings.empty();
    const std::vector<double> parts = lift_summary_columns(notes);
    const QFont font = s.small();
    // One em in device units is the point size converted to millimetres. For example, 7.2 pt is
    // 2.54 mm, which is then scaled through s.mm.
    const double em = s.mm(font.pointSizeF() * 25.4 / 72);
    const std::vector<int> wrap(parts.size(), Qt::TextWordWrap);
    s.paragraph(ui_text(kLiftSummaryHeading), s.heading(), 0, 2).keep_with_next = true;
    // The summary table always starts on a new page.
    s.items.back().new_page = true;
    std::vector<QString> header;
    for (std::size_t c = 0; c < parts.size(); ++c)
        header.push_back(ui_text(kLiftSummaryColumns[c]));
    s.items.push_back(tableRow(s, header, parts, true, {}, font, wrap));
    s.items.back().keep_with_next = true;
    // The header row's position among the items. Each body row stores it in its `header` field.
    const int headerIndex = static_cast<int>(s.items.size()) - 1;
    for (std::size_t k = 0; k < lift.rows.size(); ++k) {
        const LiftRow& row = lift.rows[k];
        const std::vector<std::pair<std::string, bool>> texts = lift_summary_cells(row, k);
        std::vector<QString> cells;
        std::vector<std::shared_ptr<QTextDocument>> documents;
        for (std::size_t c = 0; c < parts.size(); ++c) {
            // A cell's usable width is its share of the text width less padding on both sides.
            // Dividing by em gives the width in em that summary_cell_lines expects.
            const double width = parts[c] * s.width() - 2 * s.mm(kCellPad);
            const std::vector<std::string> lines = summary_cell_lines(texts[c].first, width / em);
            QStringList text;
            for (const std::string& line : lines)
                text << ui_text(line);
            cells.push_back(text.join(QLatin1Char('\n')));
            // Only cells that break between phrases get a phrase document. The rest stay nullptr
            // and are drawn from their joined lines.
            documents.push_back(texts[c].second ? phraseDocument(lines, font, width, s.device())
                                                : nullptr);
        }
        // A row whose inputs ended in a message is red throughout.
        std::vector<QColor> colours(cells.size(), row.input_error ? kRed : kBlack);
        // Column 5 takes the row's own colour even in a red row. Column 6 exists only when `notes`
        // is set.
        colours[5] = colourOf(row.colour);
        if (notes)
            colours[6] = kWarning;
        s.items.push_back(
            tableRow(s, cells, parts, false, colours, font, wrap, {}, std::move(documents)));
        s.items.back().header = headerIndex;
    }
}

} // namespace

bool paint_lift_report(const LiftReport& lift, QPagedPaintDevice& device)
{
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    Sheet s(device);
    // The running header starts with the title. Each non-empty header value is appended after a "
    // · " separator.
    s.pageHeader = {{ui_text(lift.title)}};
    for (std::string_view label : kReportRunningLabels)
        if (const QString v = headerValue(lift, label); !v.isEmpty())
            s.pageHeader.insert(s.pageHeader.end(), {{QStringLiteral(" · ")}, {v, true}});
    addCover(s, lift);
    addSummary(s, lift);
    for (std::size_t k = 0; k < lift.rows.size(); ++k) {
        const Report& r = lift.rows[k].report;
        // Each item's section starts on a new page, with its title kept with the body that
        // follows.
        s.paragraph(sectionTitle(lift, k), s.title(), 0, 4).keep_with_next = true;
        s.items.back().new_page = true;
        const QString n = QString::number(k + 1);
        // The part headings are numbered by section: for k = 2 they are "3.1 输入参数" to "3.3 结论".
        // The drawing's "3.4 " is followed by its title inside addBody.
        addBody(s, r,
                {n + QStringLiteral(".1 输入参数"), n + QStringLiteral(".2 计算过程"),
                 n + QStringLiteral(".3 结论"), n + QStringLiteral(".4 ")});
    }
    s.space(8);
    s.paragraph(QStringLiteral("签署"), s.heading(), 0, 2).keep_with_next = true;
    addSignatures(s, report_signatures(lift.header));
    return s.paint(ui_text(lift.program));
}

QString write_lift_report_pdf(const LiftReport& lift, const QString& path)
{
    // writePdf is given a callback that paints the lift onto the writer it creates, and passes
    // back that callback's result.
    return writePdf(path, ui_text(lift.title), ui_text(lift.program),
                    [&lift](QPdfWriter& writer) { return paint_lift_report(lift, writer); });
}

} // namespace varnock
