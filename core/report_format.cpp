// The report's figures and its plain-text form: the part of the report that
// renderers share, with no calculation behind it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/report.h"

namespace varnock {

std::string join_nonempty(const std::vector<std::string>& parts, std::string_view between)
{
    std::string out;
    for (const std::string& p : parts) {
        // Skipping empty parts keeps the separator from doubling or leading.
        if (p.empty())
            continue;
        if (!out.empty())
            out += between;
        out += p;
    }
    return out;
}

std::string with_minus_sign(std::string figure)
{
    // "−" takes three bytes in UTF-8, so one byte is replaced by three.
    if (figure.starts_with('-'))
        figure.replace(0, 1, "−");
    return figure;
}

std::string report_figure(double value, int digits)
{
    if (!std::isfinite(value))
        return "—";
    // This also catches −0, which would otherwise come out as "−0".
    if (value == 0)
        return "0";
    digits = std::clamp(digits, 1, 17);
    char buf[64];
    // %e rounds to `digits` significant digits first, so the exponent is the rounded one: 99999.6
    // at five digits gives 1.0000e+05, exponent 5.
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, value);
    const char* e = std::strchr(buf, 'e');
    const int exponent = e ? std::atoi(e + 1) : 0;
    auto trim = [](std::string s) {
        // Trimming only behind a decimal point keeps the zeros of "1200".
        if (s.find('.') != std::string::npos) {
            while (!s.empty() && s.back() == '0')
                s.pop_back();
            if (!s.empty() && s.back() == '.')
                s.pop_back();
        }
        return s;
    };
    if (exponent >= -4 && exponent < 7) {
        // Decimals are digits − 1 − exponent. 1234.567 at five digits has exponent 3 and gets one
        // decimal, "1234.6". At exponent 6 the count floors at 0, so every digit before the point
        // stays. 0.000123456 gets eight decimals, "0.00012346".
        std::snprintf(buf, sizeof buf, "%.*f", std::max(0, digits - 1 - exponent), value);
        return with_minus_sign(trim(buf));
    }
    static const char* const kSuperscript[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    // The mantissa is the %e text up to the 'e': "1.2300e-05" gives "1.23×10⁻⁵".
    std::string out =
        with_minus_sign(trim(std::string(buf, static_cast<std::size_t>(e - buf)))) + "×10";
    if (exponent < 0)
        out += "⁻";
    // Each digit of the exponent's magnitude indexes its superscript.
    for (char c : std::to_string(std::abs(exponent)))
        out += kSuperscript[c - '0'];
    return out;
}

std::string equation_text(const ReportEquation& eq)
{
    // Values that equal the formula put nothing in, so they are left out rather than written
    // twice.
    std::string line = join_nonempty(
        {eq.symbol, eq.formula, eq.values == eq.formula ? std::string() : eq.values, eq.result},
        " = ");
    if (!eq.shown.empty())
        line += "（窗口显示 " + eq.shown + "）";
    return line;
}

std::string report_text(const Report& r)
{
    std::string out = r.title + "\n\n";
    for (const ReportLine& line : r.header)
        out += line.label + "：" + line.value + "\n";

    out += "\n" + std::string(kReportInputsHeading) + "\n";
    std::vector<std::string> columns(std::begin(kReportInputColumns),
                                     std::end(kReportInputColumns));
    // Cells are separated by tabs with none trailing, so the table pastes into spreadsheet
    // columns.
    auto row = [&out](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i)
            out += (i ? "\t" : "") + cells[i];
        out += "\n";
    };
    row(columns);
    for (const ReportInput& in : r.inputs)
        row({in.caption, in.symbol, in.text, in.value, in.unit, in.note});

    out += "\n" + std::string(kReportStepsHeading) + "\n";
    // Steps are numbered from 1, and their notes and equations are indented beneath them.
    for (std::size_t i = 0; i < r.steps.size(); ++i) {
        const ReportStep& step = r.steps[i];
        out += std::to_string(i + 1) + ". " + step.name + "\n";
        for (const std::string& note : step.notes)
            out += "   " + note + "\n";
        for (const ReportEquation& eq : step.equations)
            out += "   " + equation_text(eq) + "\n";
    }

    out += "\n" + std::string(kReportConclusionHeading) + "\n";
    for (const std::string& line : r.conclusion.lines)
        out += line + "\n";
    if (!r.conclusion.verdict.empty())
        out += r.conclusion.verdict + "\n";
    if (r.conclusion.warning)
        out += *r.conclusion.warning + "\n";
    // The 注意 heading appears only when there is a caution to put under it.
    if (!r.conclusion.cautions.empty()) {
        out += std::string(kReportCautionsHeading) + "\n";
        for (const std::string& line : r.conclusion.cautions)
            out += "   " + line + "\n";
    }
    out += "\n" + r.program + "\n";
    return out;
}

std::vector<ReportLine> report_header_lines(const ReportHeader& header)
{
    return {{"工程名称", header.project}, {"吊装编号", header.lift}, {"计算", header.designer},
            {"校核", header.checker},     {"审核", header.approver}, {"日期", header.date}};
}

std::vector<ReportLine> report_signatures(const std::vector<ReportLine>& header)
{
    std::vector<ReportLine> lines;
    // The fixed label list gives the order, not the header's order. A label absent from the header
    // is dropped, and one present twice yields both lines.
    for (std::string_view label : {"计算", "校核", "审核", "日期"})
        for (const ReportLine& line : header)
            if (line.label == label)
                lines.push_back(line);
    return lines;
}

std::string report_file_name(const Report& r, std::string_view extension)
{
    std::vector<std::string> parts = {r.title};
    // The title comes first. Empty header values are dropped later by file_name_of, so an unfilled
    // field leaves no "__".
    for (std::string_view label : {"工程名称", "吊装编号", "日期"})
        for (const ReportLine& line : r.header)
            if (line.label == label)
                parts.push_back(line.value);
    return file_name_of(parts, extension);
}

std::string file_name_of(const std::vector<std::string>& parts, std::string_view extension)
{
    constexpr std::string_view kForbidden = "/\\:*?\"<>|";
    std::string name;
    for (const std::string& part : parts) {
        if (part.empty())
            continue;
        if (!name.empty())
            name += '_';
        for (const char c : part)
            name += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ||
                            kForbidden.find(c) != std::string_view::npos
                        ? '_'
                        : c;
    }
    return name + std::string(extension);
}

} // namespace varnock
