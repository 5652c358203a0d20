/*
 * Builds the HTML of a whole lift's report from a LiftReport as one string appended to in order: a
 * cover, the summary table, each row's report as a numbered section through add_report_html_body,
 * then the signing block and the program's name. lift_report_html_printed wraps that article in
 * the running-header table. lift_report_html_style adds the lift's own rules to the single
 * report's stylesheet, so the article needs both sets of rules. The cover, summary and section
 * titles all take the row's number and name from section_title, so the cover's list and the
 * sections match.
 */
#include "report/report_html_lift.h"

#include "report/lift_summary.h"
#include "report/report_html.h"

namespace varnock {

namespace {

// Colour::Red as a CSS hex colour, used by the stylesheet's input-error rule.
const std::string kRed = "#" + hex_digits(Colour::Red);
constexpr std::string_view kWarning = "#b05000";

// An inline colour attribute for a verdict's colour, or nothing when there is none, so the cell
// keeps the table's text colour.
std::string colour_style(const std::optional<Colour>& colour)
{
    return colour ? " style=\"color:#" + hex_digits(*colour) + "\"" : std::string();
}

// The value of the first header line with that label; an empty text when the lift has none, which
// the cover shows as a blank line to fill in.
std::string header_value(const LiftReport& lift, std::string_view label)
{
    for (const ReportLine& line : lift.header)
        if (line.label == label)
            return line.value;
    return {};
}

// The item's number and name with its report's title: "3 主吊耳 A — 吊耳强度计算书".
std::string section_title(const LiftReport& lift, std::size_t k)
{
    // k counts from 0 and is shown from 1; it must be below rows.size().
    return std::to_string(k + 1) + " " + lift.rows[k].name + " — " + lift.rows[k].report.title;
}

void add_cover(std::string& out, const LiftReport& lift)
{
    out += "<section class=\"cover\"><h1>" + html_escape(lift.title) +
           "</h1><table class=\"cover-lines\">";
    std::vector<std::pair<std::string, std::string>> lines;
    // The cover's lines are the running labels in kReportRunningLabels' order, then the export
    // date.
    for (std::string_view label : kReportRunningLabels)
        lines.emplace_back(std::string(label), header_value(lift, label));
    lines.emplace_back("导出日期", lift.date);
    for (const auto& [label, value] : lines)
        out += "<tr><th>" + html_escape(html_spread(label)) + "：</th><td>" + html_escape(value) +
               "</td></tr>";
    out += "</table><h2>计算项目</h2><ol class=\"items\">";
    for (std::size_t k = 0; k < lift.rows.size(); ++k)
        out += "<li" + std::string(lift.rows[k].input_error ? " class=\"input-error\"" : "") + ">" +
               html_escape(section_title(lift, k)) + "</li>";
    out += "</ol>";
    // For 5 rows, 1 failed and none in error this reads "共 5 项，1 项不合格。".
    std::string count = "共 " + std::to_string(lift.rows.size()) + " 项";
    if (lift.failed > 0)
        count += "，" + std::to_string(lift.failed) + " 项不合格";
    if (lift.input_errors > 0)
        count += "，" + std::to_string(lift.input_errors) + " 项输入有误（汇总表中红色行）";
    out += "<p class=\"count" + std::string(lift.input_errors > 0 ? " input-error" : "") + "\">" +
           html_escape(count + "。") + "</p></section>";
}

// A cell's lines as the PDF breaks them, each a phrase that is not broken
// further, so that a figure never runs onto two lines.
std::string cell_html(const std::string& text, double width_em, bool phrases)
{
    std::string out;
    // Each line is its own span; the stylesheet's .line rule sets it on a line of its own with no
    // wrapping.
    for (const std::string& line : summary_cell_lines(text, width_em))
        out +=
            "<span class=\"line\">" + (phrases ? html_phrase(line) : html_escape(line)) + "</span>";
    return out;
}

void add_summary(std::string& out, const LiftReport& lift)
{
    // The notes column is asked for only when some row has warnings; parts then gives each
    // column's share of the width.
    bool notes = false;
    for (const LiftRow& row : lift.rows)
        notes = notes || !row.warnings.empty();
    const std::vector<double> parts = lift_summary_columns(notes);
    out += "<section class=\"summary\"><h2>" + html_escape(kLiftSummaryHeading) +
           "</h2><table class=\"summary\"><colgroup>";
    for (const double part : parts)
        out += "<col style=\"width:" + std::to_string(int(part * 1000 + 0.5) / 10) + "." +
               std::to_string(int(part * 1000 + 0.5) % 10) + "%\">";
    out += "</colgroup><thead><tr>";
    for (std::size_t c = 0; c < parts.size(); ++c)
        out += "<th>" + html_escape(kLiftSummaryColumns[c]) + "</th>";
    out += "</tr></thead><tbody>";
    // Lines as the PDF's: 9 pt type in cells 1.2 mm inside a column's part
    // of the 170 mm text width.
    constexpr double kEm = 9 * 25.4 / 72;
    for (std::size_t k = 0; k < lift.rows.size(); ++k) {
        const LiftRow& row = lift.rows[k];
        // Each cell's text with whether it is set as a phrase; indexed by column, so it must hold
        // an entry for each of parts.
        const std::vector<std::pair<std::string, bool>> texts = lift_summary_cells(row, k);
        // A row whose inputs ended in a message is red throughout.
        out += std::string("<tr") + (row.input_error ? " class=\"input-error\"" : "") + ">";
        for (std::size_t c = 0; c < parts.size(); ++c) {
            std::string style;
            if (c == 5)
                style = colour_style(row.colour);
            else if (c == 6)
                style = " style=\"color:" + std::string(kWarning) + "\"";
            // The cell's width in ems: a 0.2 share gives (34 − 2.4) mm / 3.175 mm = 9.95 em.
            out += "<td" + style + ">" +
                   cell_html(texts[c].first, (parts[c] * 170 - 2 * 1.2) / kEm, texts[c].second) +
                   "</td>";
        }
        out += "</tr>";
    }
    out += "</tbody></table></section>";
}

} // namespace

std::string lift_report_html_article(const LiftReport& lift)
{
    std::string out = "<article class=\"varnock-report varnock-lift\">";
    add_cover(out, lift);
    add_summary(out, lift);
    for (std::size_t k = 0; k < lift.rows.size(); ++k) {
        const std::string n = std::to_string(k + 1);
        out += "<section class=\"item\"><h1>" + html_escape(section_title(lift, k)) + "</h1>";
        add_report_html_body(out, lift.rows[k].report,
                             {n + ".1 输入参数", n + ".2 计算过程", n + ".3 结论", n + ".4 "});
        out += "</section>";
    }
    out += "<section class=\"signing\"><h2>签署</h2>";
    // The signatures come once, from the lift's header, at the end; the item sections are given
    // none.
    add_report_html_signatures(out, report_signatures(lift.header));
    out += "</section><p class=\"program\">" + html_escape(lift.program) + "</p></article>";
    return out;
}

std::string lift_report_html_printed(const LiftReport& lift)
{
    return html_with_running_header(lift.title, lift.header, lift_report_html_article(lift));
}

std::string lift_report_html_style(const LiftReport& lift)
{
    // The single report's sheet, its running header naming the lift.
    Report running;
    running.title = lift.title;
    running.header = lift.header;
    running.program = lift.program;
    // On paper the summary and every item start a new page; on screen a dashed rule marks where
    // each would start.
    return report_html_style(running) +
           R"(.varnock-lift section.cover h1{font-size:26pt;margin:20mm 0 12mm}
.varnock-lift table.cover-lines{width:100%;margin-bottom:8mm}
.varnock-lift table.cover-lines th{font-weight:normal;text-align:left;white-space:nowrap;width:1%;padding:3mm 1mm 0 0}
.varnock-lift table.cover-lines td{border-bottom:0.15mm solid #000;padding:3mm 1mm 0}
.varnock-lift ol.items{list-style:none;padding-left:6mm;margin:0 0 1.2mm}
.varnock-lift .input-error{color:)" +
           kRed + R"(}
.varnock-lift section.summary,.varnock-lift section.item{break-before:page}
.varnock-lift table.summary{table-layout:fixed;font-size:9pt}
.varnock-lift table.summary th,.varnock-lift table.summary td{border:0.15mm solid #000;padding:1mm;text-align:left;vertical-align:top}
.varnock-lift table.summary th{background:#ececec}
.varnock-lift table.summary tr{break-inside:avoid}
.varnock-lift table.summary .line{display:block;white-space:nowrap}
.varnock-lift section.item>h1{font-size:14pt;text-align:left;margin:0 0 4mm}
.varnock-lift section.signing{break-inside:avoid;margin-top:8mm}
@media screen{.varnock-lift section.summary,.varnock-lift section.item{border-top:0.3mm dashed #888;margin-top:8mm;padding-top:4mm}}
)";
}

} // namespace varnock
