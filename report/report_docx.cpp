#include "report/report_docx.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "report/lift_summary.h"

namespace varnock {

namespace {

constexpr const char* kXmlDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr const char* kNamespaces =
    " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\""
    " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"";

// Page and text width in twentieths of a point: A4, margins 25 mm top and
// bottom, 30 mm left, 20 mm right.
constexpr int twips(double mm) { return static_cast<int>(mm / 25.4 * 1440 + 0.5); }
constexpr int kTextWidth = twips(kDocxTextWidthMm);
constexpr long kEmuPerMm = 36000;

// The signature block stands 3.2 lines of the body text high, as in the PDF
// (a line of 10.5 pt text 1.15 of its size): its labels' row, a line within
// the cells' margins, and the row to sign in below it.
constexpr int kCellMargin = 68; // 1.2 mm, as the PDF's cells
constexpr int kSigningRow = static_cast<int>(3.2 * 10.5 * 1.15 * 20 + 0.5) -
                            static_cast<int>(10.5 * 1.15 * 20 + 0.5) - 2 * kCellMargin;

// Widths of the inputs table's columns, as parts of the text width, as in
// the PDF.
constexpr double kInputColumns[] = {0.23, 0.08, 0.15, 0.16, 0.10, 0.28};

const std::string kBlue = hex_digits(Colour::Blue, true);
const std::string kRed = hex_digits(Colour::Red, true);
const char* const kWarning = "B05000";
const char* const kShade = "ECECEC";

// The length of the UTF-8 sequence at `s`, or 0 when it is not one (short,
// overlong, a surrogate or beyond U+10FFFF); the code point in `cp`.
std::size_t utf8_sequence(std::string_view s, char32_t& cp)
{
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    std::size_t n;
    char32_t min;
    if (c < 0x80) {
        cp = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        n = 2, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4, cp = c & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (s.size() < n)
        return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

// Characters XML 1.0 allows.
bool xml_char(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Whether a text holds Chinese (or its punctuation).
bool has_chinese(std::string_view text)
{
    while (!text.empty()) {
        char32_t cp = 0;
        const std::size_t n = utf8_sequence(text, cp);
        if (n != 0 && cp >= 0x2E80 && (cp <= 0x9FFF || (cp >= 0xFF00 && cp <= 0xFFEF)))
            return true;
        text.remove_prefix(n == 0 ? 1 : n);
    }
    return false;
}

// A run of text, with its properties (the inside of w:rPr). A run with
// Chinese carries the East-Asian hint, so that the punctuation and quotes
// it shares with Latin are set in the Chinese face, as Word does.
std::string run(std::string_view text, std::string_view props = {})
{
    std::string out = "<w:r>";
    const std::string hint = has_chinese(text) ? "<w:rFonts w:hint=\"eastAsia\"/>" : "";
    if (!props.empty() || !hint.empty())
        out += "<w:rPr>" + hint + std::string(props) + "</w:rPr>";
    return out + "<w:t xml:space=\"preserve\">" + xml_escape(text) + "</w:t></w:r>";
}

// A paragraph of runs, with its properties (the inside of w:pPr).
std::string paragraph(std::string_view runs, std::string_view props = {})
{
    std::string out = "<w:p>";
    if (!props.empty())
        out += "<w:pPr>" + std::string(props) + "</w:pPr>";
    return out + std::string(runs) + "</w:p>";
}

std::string styled(std::string_view style, std::string_view runs, std::string_view more = {})
{
    return paragraph(runs, "<w:pStyle w:val=\"" + std::string(style) + "\"/>" + std::string(more));
}

std::string colour(std::string_view rgb) { return "<w:color w:val=\"" + std::string(rgb) + "\"/>"; }

// Runs of a symbol's tree: sub- and superscripts raised and lowered as
// text is, for the places that are not equations.
std::string symbol_runs(const Math& m, std::string_view props = {})
{
    using K = Math::Kind;
    if (m.children.empty())
        return run(m.text, props);
    std::string out;
    for (std::size_t i = 0; i < m.children.size(); ++i) {
        std::string more(props);
        if (i == 1 && (m.kind == K::Sub || m.kind == K::Sup))
            more += m.kind == K::Sub ? "<w:vertAlign w:val=\"subscript\"/>"
                                     : "<w:vertAlign w:val=\"superscript\"/>";
        out += symbol_runs(m.children[i], more);
    }
    return out;
}

// A phrase of the steps or the conclusion, its names' subscripts lowered.
std::string phrase(std::string_view text, std::string_view props = {})
{
    std::string out;
    for (const PhraseRun& r : phrase_runs(text))
        out += run(r.text, r.subscript ? std::string(props) + "<w:vertAlign w:val=\"subscript\"/>"
                                       : std::string(props));
    return out;
}

// A single thin rule on each named side: set on each table and each cell,
// not only through the table's style, so that a table keeps its rules when
// the report is inserted into a document with styles of its own.
std::string rules(std::initializer_list<const char*> sides)
{
    std::string out;
    for (const char* side : sides)
        out += std::string("<w:") + side +
               " w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>";
    return out;
}

// A table cell of `width` twips spanning `span` grid columns; `more` adds to
// its paragraph's properties.
// The spacing of a cell's paragraph; a typed header text that wraps takes
// its lines far enough apart that a Chinese glyph's box never reaches into
// the next line's.
constexpr std::string_view kCellSpacing = "<w:spacing w:after=\"0\"/>";
constexpr std::string_view kWrappingCellSpacing =
    "<w:spacing w:after=\"0\" w:line=\"288\" w:lineRule=\"auto\"/>";

std::string cell_of_runs(std::string_view runs, int width, int span = 1, bool shaded = false,
                         std::string_view more = {}, std::string_view spacing = kCellSpacing)
{
    std::string props = "<w:tcW w:w=\"" + std::to_string(width) + "\" w:type=\"dxa\"/>";
    if (span > 1)
        props += "<w:gridSpan w:val=\"" + std::to_string(span) + "\"/>";
    props += "<w:tcBorders>" + rules({"top", "left", "bottom", "right"}) + "</w:tcBorders>";
    if (shaded)
        props += "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"" + std::string(kShade) + "\"/>";
    return "<w:tc><w:tcPr>" + props + "</w:tcPr>" +
           paragraph(runs, std::string(spacing) + std::string(more)) + "</w:tc>";
}

std::string cell(std::string_view text, int width, int span = 1, bool shaded = false)
{
    return cell_of_runs(text.empty() ? std::string() : run(text), width, span, shaded);
}

// The header lines are stored once, in a custom XML part; each copy in the
// document is a content control bound to its element there, so that Word
// updates every copy when one is edited.
constexpr const char* kHeaderNamespace = "urn:varnock:report-header";
constexpr const char* kHeaderStoreId = "{6B3C9E41-2D7A-4F58-9C1E-5A0D8E7F3B24}";
struct HeaderKey {
    std::string_view label, key;
};
constexpr HeaderKey kHeaderKeys[] = {{"工程名称", "project"}, {"吊装编号", "lift"},
                                     {"计算", "designer"},    {"校核", "checker"},
                                     {"审核", "approver"},    {"日期", "date"}};

std::string_view header_key(std::string_view label)
{
    for (const HeaderKey& k : kHeaderKeys)
        if (k.label == label)
            return k.key;
    return {};
}

// The part that holds the header lines' values.
std::string header_store_xml(const std::vector<ReportLine>& header)
{
    std::string out = std::string(kXmlDeclaration) + "<header xmlns=\"" + kHeaderNamespace + "\">";
    for (const ReportLine& line : header)
        if (const std::string_view key = header_key(line.label); !key.empty())
            out += "<" + std::string(key) + ">" + xml_escape(line.value) + "</" + std::string(key) +
                   ">";
    return out + "</header>";
}

std::string header_store_props()
{
    return std::string(kXmlDeclaration) + "<ds:datastoreItem ds:itemID=\"" + kHeaderStoreId +
           "\" xmlns:ds=\"http://schemas.openxmlformats.org/officeDocument/2006/customXml\">"
           "<ds:schemaRefs><ds:schemaRef ds:uri=\"" +
           kHeaderNamespace + "\"/></ds:schemaRefs></ds:datastoreItem>";
}

// A header line's value as a content control bound to its element, `id`
// unique in the document; it shows `shown` (the value where none is given)
// until Word fills it from the part.
std::string bound(const ReportLine& line, int id, std::string_view props = {},
                  std::optional<std::string> shown = std::nullopt)
{
    const std::string text = shown.value_or(line.value);
    const std::string_view key = header_key(line.label);
    if (key.empty())
        return run(text, props);
    return "<w:sdt><w:sdtPr>" +
           (props.empty() ? std::string() : "<w:rPr>" + std::string(props) + "</w:rPr>") +
           "<w:alias w:val=\"" + xml_escape(line.label) + "\"/><w:tag w:val=\"" + std::string(key) +
           "\"/><w:id w:val=\"" + std::to_string(id) +
           "\"/><w:dataBinding w:prefixMappings=\"xmlns:h='" + kHeaderNamespace +
           "'\" w:xpath=\"/h:header[1]/h:" + std::string(key) + "[1]\" w:storeItemID=\"" +
           kHeaderStoreId + "\"/><w:text/></w:sdtPr><w:sdtContent>" + run(text, props) +
           "</w:sdtContent></w:sdt>";
}

std::string table(const std::vector<int>& columns, std::string_view rows)
{
    std::string out = "<w:tbl><w:tblPr><w:tblStyle w:val=\"ReportTable\"/>"
                      "<w:tblW w:w=\"" +
                      std::to_string(kTextWidth) + "\" w:type=\"dxa\"/><w:tblBorders>" +
                      rules({"top", "left", "bottom", "right", "insideH", "insideV"}) +
                      "</w:tblBorders><w:tblLayout w:type=\"fixed\"/></w:tblPr><w:tblGrid>";
    for (int w : columns)
        out += "<w:gridCol w:w=\"" + std::to_string(w) + "\"/>";
    return out + "</w:tblGrid>" + std::string(rows) + "</w:tbl>";
}

double text_em(std::string_view text);

// The header block in the PDF's two rows: project and lift number, the
// project's value wide, the lift number's starting at 64 % of the width; then
// the other lines side by side, each taking an equal share. A label's cell is
// as wide as its label; the cells' edges of both rows make the table's grid.
std::string header_table(const std::vector<ReportLine>& lines)
{
    struct Field {
        std::size_t line;
        int from, to; // twips from the table's left edge
    };
    const auto label_width = [](std::string_view label) {
        return static_cast<int>(text_em(label) * 210) + 2 * kCellMargin + 60;
    };
    std::vector<std::vector<Field>> rows(lines.size() > 2 ? 2 : 1);
    for (std::size_t i = 0; i < lines.size() && i < 2; ++i)
        rows[0].push_back({i, i == 0 ? 0 : kTextWidth * 64 / 100,
                           i == 0 && lines.size() > 1 ? kTextWidth * 64 / 100 : kTextWidth});
    const int rest = static_cast<int>(lines.size()) - 2;
    for (int k = 0; k < rest; ++k)
        rows[1].push_back(
            {static_cast<std::size_t>(k + 2), kTextWidth * k / rest, kTextWidth * (k + 1) / rest});
    std::vector<int> edges = {0, kTextWidth};
    for (const std::vector<Field>& row : rows)
        for (const Field& f : row)
            edges.insert(edges.end(), {f.from, f.from + label_width(lines[f.line].label)});
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    const auto column = [&edges](int x) {
        return static_cast<int>(std::lower_bound(edges.begin(), edges.end(), x) - edges.begin());
    };
    std::string out;
    for (const std::vector<Field>& row : rows) {
        out += "<w:tr>";
        for (const Field& f : row) {
            const int split = f.from + label_width(lines[f.line].label);
            out += cell(lines[f.line].label, split - f.from, column(split) - column(f.from), true) +
                   cell_of_runs(bound(lines[f.line], 100 + static_cast<int>(f.line)), f.to - split,
                                column(f.to) - column(split), false, {}, kWrappingCellSpacing);
        }
        out += "</w:tr>";
    }
    std::vector<int> grid;
    for (std::size_t g = 1; g < edges.size(); ++g)
        grid.push_back(edges[g] - edges[g - 1]);
    return table(grid, out);
}

std::string inputs_table(const Report& r)
{
    std::vector<int> grid;
    int used = 0;
    for (std::size_t i = 0; i < std::size(kInputColumns); ++i) {
        const int w = i + 1 < std::size(kInputColumns)
                          ? static_cast<int>(kInputColumns[i] * kTextWidth)
                          : kTextWidth - used;
        grid.push_back(w);
        used += w;
    }
    // The header row repeats on every page the table runs onto.
    std::string rows = "<w:tr><w:trPr><w:tblHeader/></w:trPr>";
    for (std::size_t i = 0; i < grid.size(); ++i)
        rows += cell(kReportInputColumns[i], grid[i], 1, true);
    rows += "</w:tr>";
    for (const ReportInput& in : r.inputs) {
        const std::string_view cells[] = {in.caption, in.symbol, in.text,
                                          in.value,   in.unit,   in.note};
        rows += "<w:tr><w:trPr><w:cantSplit/></w:trPr>";
        for (std::size_t i = 0; i < grid.size(); ++i)
            rows += i == 1 && !in.symbol_math.empty()
                        ? cell_of_runs(symbol_runs(in.symbol_math), grid[i])
                        : cell(cells[i], grid[i]);
        rows += "</w:tr>";
    }
    return table(grid, rows);
}

// A math run: `plain` for upright text in the document's font (units,
// function names), which Word and LibreOffice both keep upright.
std::string math_run(std::string_view text, bool plain = false)
{
    return std::string("<m:r>") + (plain ? "<m:rPr><m:nor/></m:rPr>" : "") +
           "<m:t xml:space=\"preserve\">" + xml_escape(text) + "</m:t></m:r>";
}

std::string omml_children(const Math& m, std::size_t i)
{
    return i < m.children.size() ? omml(m.children[i]) : std::string();
}

// A unit after a thin space, as upright text: "1600 mm²", "1.0472 rad（60°）".
Math with_thin_space(Math result)
{
    if (result.kind != Math::Kind::Row)
        return result;
    for (Math& c : result.children)
        if (c.kind == Math::Kind::Text) {
            c.text.insert(0, "\u2009");
            break;
        }
    return result;
}

// The equation's parts, symbol, formula, values and result, the parts the
// linear form leaves out left out; none when a part written there has no
// tree.
std::optional<std::vector<Math>> equation_parts(const ReportEquation& eq)
{
    const bool values = eq.values != eq.formula;
    const std::pair<const std::string*, const Math*> parts[] = {
        {&eq.symbol, &eq.symbol_math},
        {&eq.formula, &eq.formula_math},
        {values ? &eq.values : nullptr, &eq.values_math},
        {&eq.result, &eq.result_math}};
    std::vector<Math> out;
    for (const auto& [text, math] : parts) {
        if (!text || text->empty())
            continue;
        if (math->empty())
            return std::nullopt;
        out.push_back(math == &eq.result_math ? with_thin_space(*math) : *math);
    }
    if (out.empty())
        return std::nullopt;
    return out;
}

// How wide a tree sets, in em of the text: a rough measure from its
// characters, a little wide, to tell where a line must break.
double math_width(const Math& m)
{
    using K = Math::Kind;
    auto text_width = [](std::string_view text) {
        double w = 0;
        while (!text.empty()) {
            char32_t cp = 0;
            const std::size_t n = utf8_sequence(text, cp);
            text.remove_prefix(n == 0 ? 1 : n);
            w += cp >= 0x2E80 ? 1.0 : cp == ' ' || cp == 0x2009 ? 0.25 : 0.6;
        }
        return w;
    };
    auto child = [&m](std::size_t i) {
        return i < m.children.size() ? math_width(m.children[i]) : 0;
    };
    switch (m.kind) {
    case K::Row: {
        double w = 0;
        for (const Math& c : m.children)
            w += math_width(c);
        return w;
    }
    case K::Operator:
        // Binary operators stand between spaces.
        return text_width(m.text) + (m.text == "," ? 0.3 : 0.6);
    case K::Symbol:
    case K::Number:
    case K::Text:
        return text_width(m.text);
    case K::Sub:
    case K::Sup:
        return child(0) + 0.7 * child(1);
    case K::Fraction:
        return std::max(child(0), child(1)) + 0.4;
    case K::Root:
        return child(0) + 1.2;
    case K::Abs:
    case K::Paren:
        return child(0) + 0.9;
    }
    return 0;
}

// The width a formula line may take, in em of the measure above: the
// formulas' column, 154 mm, holds 36 em of LibreOffice's 12-point formulas
// (Word sets them at the text's 10.5 pt); the measure counts a digit 0.6 em
// (set 0.5) and each sign's spaces wider than set, a tenth and more over.
constexpr double kFormulaLineEm = 40;

// A numerator too wide for a line, stacked in lines broken before its
// top-level + and −, each line after the first starting with a zero-width
// space (LibreOffice's formula editor wants something left of a sign).
std::string numerator_omml(const Math& fraction)
{
    using K = Math::Kind;
    if (fraction.children.empty())
        return {};
    const Math& num = fraction.children[0];
    if (num.kind != K::Row || math_width(num) <= kFormulaLineEm)
        return omml(num);
    std::vector<std::string> lines(1);
    double width = 0;
    for (std::size_t k = 0; k < num.children.size(); ++k) {
        const Math& c = num.children[k];
        const bool sign = k > 0 && c.kind == K::Operator && (c.text == "+" || c.text == "\u2212");
        const double next = k + 1 < num.children.size() ? math_width(num.children[k + 1]) : 0;
        if (sign && width > 0 && width + math_width(c) + next > kFormulaLineEm) {
            lines.push_back(math_run("\u200B"));
            width = 0;
        }
        lines.back() += omml(c);
        width += math_width(c);
    }
    if (lines.size() == 1)
        return lines.front();
    std::string out = "<m:eqArr>";
    for (const std::string& line : lines)
        out += "<m:e>" + line + "</m:e>";
    return out + "</m:eqArr>";
}

// An equation's lines: symbol = formula = values = result on one line where
// it fits; else continued on the next line at a top-level "=", and where one
// part is still too wide, before a top-level + or − of it. Each line but
// the first starts with its "=" or its sign.
std::vector<Math> equation_lines(const std::vector<Math>& parts)
{
    using K = Math::Kind;
    const Math equals = Math::leaf(K::Operator, "=");
    std::vector<Math> lines(1);
    double width = 0;
    auto add = [&](const Math& m) {
        lines.back().children.push_back(m);
        width += math_width(m);
    };
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Math& part = parts[i];
        const double w = math_width(part) + (i == 0 ? 0 : math_width(equals));
        // The symbol stays with its formula.
        if (i > 1 && width + w > kFormulaLineEm && !lines.back().children.empty()) {
            lines.emplace_back();
            width = 0;
        }
        if (i > 0)
            add(equals);
        if (width + math_width(part) <= kFormulaLineEm || part.kind != K::Row) {
            add(part);
            continue;
        }
        // Too wide for a line of its own: break before a top-level + or −.
        for (std::size_t k = 0; k < part.children.size(); ++k) {
            const Math& c = part.children[k];
            const bool sign =
                k > 0 && c.kind == K::Operator && (c.text == "+" || c.text == "\u2212");
            if (sign && width + math_width(c) > kFormulaLineEm / 2 &&
                width + math_width(c) +
                        (k + 1 < part.children.size() ? math_width(part.children[k + 1]) : 0) >
                    kFormulaLineEm) {
                lines.emplace_back();
                width = 0;
            }
            add(c);
        }
    }
    return lines;
}

// One line of an equation's aligned group: its first top-level "=" (or
// the sign a continuing line starts with) carries the alignment mark, so
// that the lines stand aligned at it. A line that continues the one before
// starts with a zero-width space, so that its "=" or sign has something on
// its left, as LibreOffice's formula editor needs.
std::string aligned_line_omml(const Math& line, bool continued)
{
    using K = Math::Kind;
    const auto& c = line.children;
    std::size_t at = 0;
    while (at < c.size() &&
           !(c[at].kind == K::Operator && (continued ? at == 0 : c[at].text == "=")))
        ++at;
    if (at == c.size())
        return (continued ? math_run("\u200B") : std::string()) + omml(line);
    const auto row = [&c](std::size_t from, std::size_t to) {
        return omml(Math::node(K::Row, std::vector<Math>(c.begin() + std::ptrdiff_t(from),
                                                         c.begin() + std::ptrdiff_t(to))));
    };
    return (continued ? math_run("\u200B") : std::string()) + row(0, at) +
           "<m:r><m:rPr><m:aln/></m:rPr><m:t xml:space=\"preserve\">" + xml_escape(c[at].text) +
           "</m:t></m:r>" + row(at + 1, c.size());
}

// A formula's indent under its step, set on the paragraph as well as by its
// style.
constexpr const char* kFormulaIndent = "<w:ind w:left=\"340\"/>";

// An equation as one paragraph: on one line where it fits, else as an
// aligned group of lines (m:eqArr), each line after the first continuing at
// a top-level "=" or sign. Standing alone it is a display equation set at
// the left; with the window's figure after it, an equation in the line.
std::string equation_paragraph(const ReportEquation& eq)
{
    const std::string indent = "<w:pStyle w:val=\"Formula\"/>";
    if (const std::optional<std::vector<Math>> parts = equation_parts(eq)) {
        const std::vector<Math> lines = equation_lines(*parts);
        std::string math;
        if (lines.size() == 1) {
            math = omml(lines.front());
        } else {
            math = "<m:eqArr>";
            for (std::size_t i = 0; i < lines.size(); ++i)
                math += "<m:e>" + aligned_line_omml(lines[i], i > 0) + "</m:e>";
            math += "</m:eqArr>";
        }
        math = "<m:oMath>" + math + "</m:oMath>";
        const std::string body =
            eq.shown.empty()
                ? "<m:oMathPara><m:oMathParaPr><m:jc m:val=\"left\"/></m:oMathParaPr>" + math +
                      "</m:oMathPara>"
                : math + run("（窗口显示 " + eq.shown + "）");
        return paragraph(body, indent + kFormulaIndent);
    }
    // No tree: the linear form as text.
    return paragraph(run(equation_text(eq)), indent + kFormulaIndent);
}

// A picture's relationship and its part: the first "rIdPlot" and
// "media/plot.png", the k-th after it numbered k.
std::string picture_suffix(std::size_t index)
{
    return index == 0 ? "" : std::to_string(index + 1);
}
std::string picture_id(std::size_t index) { return "rIdPlot" + picture_suffix(index); }
std::string picture_part(std::size_t index)
{
    return "media/plot" + picture_suffix(index) + ".png";
}

std::string picture(const ReportPicture& p, std::size_t index)
{
    const std::string cx = std::to_string(std::lround(p.width_mm * kEmuPerMm));
    const std::string cy = std::to_string(std::lround(p.height_mm * kEmuPerMm));
    return "<w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\">"
           "<wp:extent cx=\"" +
           cx + "\" cy=\"" + cy + "\"/><wp:docPr id=\"" + std::to_string(index + 1) +
           "\" name=\"plot\"/><wp:cNvGraphicFramePr>"
           "<a:graphicFrameLocks noChangeAspect=\"1\"/></wp:cNvGraphicFramePr>"
           "<a:graphic><a:graphicData "
           "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
           "<pic:nvPicPr><pic:cNvPr id=\"0\" name=\"plot.png\"/><pic:cNvPicPr/></pic:nvPicPr>"
           "<pic:blipFill><a:blip r:embed=\"" +
           picture_id(index) +
           "\"/><a:stretch><a:fillRect/></a:stretch>"
           "</pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" +
           cx + "\" cy=\"" + cy +
           "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr>"
           "</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
}

// The signature block that ends the report, kept on one page, clear of the
// conclusion: each line's label over a row high enough to sign in, its value
// (if given) in that row.
std::string signature_table(const std::vector<ReportLine>& lines)
{
    if (lines.empty())
        return {};
    const int width = kTextWidth / static_cast<int>(lines.size());
    const std::string keep = "<w:keepNext/><w:spacing w:after=\"0\"/>";
    std::string labels = "<w:tr><w:trPr><w:cantSplit/></w:trPr>";
    std::string values = "<w:tr><w:trPr><w:cantSplit/><w:trHeight w:val=\"" +
                         std::to_string(kSigningRow) + "\"/></w:trPr>";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ReportLine& line = lines[i];
        labels += "<w:tc><w:tcPr><w:tcW w:w=\"" + std::to_string(width) +
                  "\" w:type=\"dxa\"/><w:tcBorders>" + rules({"top", "left", "bottom", "right"}) +
                  "</w:tcBorders><w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"" +
                  std::string(kShade) + "\"/></w:tcPr>" + paragraph(run(line.label), keep) +
                  "</w:tc>";
        values += cell_of_runs(bound(line, 200 + static_cast<int>(i)), width, 1, false, {},
                               kWrappingCellSpacing);
    }
    return paragraph({}, "<w:keepNext/><w:spacing w:after=\"0\" w:line=\"" +
                             std::to_string(twips(6)) + "\" w:lineRule=\"exact\"/>") +
           table(std::vector<int>(lines.size(), width), labels + "</w:tr>" + values + "</w:tr>");
}

// The names of a report's symbols that carry a subscript, with their
// trees: the inputs' and the equations'. A step's text that writes one
// plainly ("t1 = 0") sets it as the inputs table does (t₁).
using Symbols = std::vector<std::pair<std::string, Math>>;

bool has_subscript(const Math& m)
{
    if (m.kind == Math::Kind::Sub)
        return true;
    return std::any_of(m.children.begin(), m.children.end(), has_subscript);
}

Symbols subscripted_symbols(const Report& r)
{
    Symbols out;
    auto add = [&out](const std::string& name, const Math& math) {
        if (!name.empty() && has_subscript(math) &&
            std::none_of(out.begin(), out.end(), [&](const auto& s) { return s.first == name; }))
            out.emplace_back(name, math);
    };
    for (const ReportInput& in : r.inputs)
        add(in.symbol, in.symbol_math);
    for (const ReportStep& step : r.steps)
        for (const ReportEquation& eq : step.equations)
            add(eq.symbol, eq.symbol_math);
    return out;
}

// Whether a character may be part of a name: a Latin or Greek letter, a
// digit or "_".
bool name_char(char32_t cp)
{
    return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9') ||
           cp == '_' || (cp >= 0x391 && cp <= 0x3C9);
}

// The code point at the front of `s` and its length (a byte that is no
// UTF-8 counts as one character of its own).
std::size_t next_char(std::string_view s, char32_t& cp)
{
    const std::size_t n = utf8_sequence(s, cp);
    if (n == 0)
        cp = 0xFFFD;
    return n == 0 ? 1 : n;
}

// A phrase whose names are set with their subscripts: those written with an
// underscore, and the report's own symbols written plainly.
std::string phrase_with(std::string_view text, const Symbols& symbols, std::string_view props = {})
{
    std::string out;
    for (const PhraseRun& r : phrase_runs(text)) {
        if (r.subscript) {
            out += run(r.text, std::string(props) + "<w:vertAlign w:val=\"subscript\"/>");
            continue;
        }
        std::string_view rest = r.text;
        std::string plain;
        while (!rest.empty()) {
            char32_t cp = 0;
            std::size_t n = next_char(rest, cp);
            if (!name_char(cp)) {
                plain.append(rest.substr(0, n));
                rest.remove_prefix(n);
                continue;
            }
            for (char32_t c = cp; n < rest.size();) {
                const std::size_t m = next_char(rest.substr(n), c);
                if (!name_char(c))
                    break;
                n += m;
            }
            const std::string_view word = rest.substr(0, n);
            const auto known = std::find_if(symbols.begin(), symbols.end(),
                                            [&](const auto& s) { return s.first == word; });
            if (known == symbols.end()) {
                plain.append(word);
            } else {
                if (!plain.empty())
                    out += run(plain, props);
                plain.clear();
                out += symbol_runs(known->second, props);
            }
            rest.remove_prefix(n);
        }
        if (!plain.empty())
            out += run(plain, props);
    }
    return out;
}

// A line of the conclusion, its comparisons ("P − Q = 5.8776 − 5.9 =
// −0.022449 < 0", "L2 / |f_max| = 4000 / 1.11") as equations among its
// words. A comparison is a run of names, figures with their units, signs
// and relations, at least one relation standing between spaces, as the
// report writes them; what the window shows ("K=16.9", "-0.08 度") stays
// text. The figures keep their text as written.
struct Piece {
    enum Kind { Name, Figure, Unit, Sign, Relation, Space, Other } kind;
    std::string text;
};

std::vector<Piece> conclusion_pieces(std::string_view line, const std::vector<std::string>& units)
{
    std::vector<Piece> out;
    auto last_solid = [&out]() -> const Piece* {
        for (auto it = out.rbegin(); it != out.rend(); ++it)
            if (it->kind != Piece::Space)
                return &*it;
        return nullptr;
    };
    while (!line.empty()) {
        char32_t cp = 0;
        std::size_t n = next_char(line, cp);
        const Piece* before = last_solid();
        const bool after_figure = before && before->kind == Piece::Figure && !out.empty() &&
                                  out.back().kind == Piece::Space;
        if (after_figure) {
            // The longest of the report's units that stands here as a word.
            std::size_t best = 0;
            for (const std::string& u : units) {
                if (u.size() <= best || !line.starts_with(u))
                    continue;
                char32_t following = 0;
                if (u.size() < line.size()) {
                    next_char(line.substr(u.size()), following);
                    if (name_char(following))
                        continue;
                }
                best = u.size();
            }
            if (best > 0) {
                out.push_back({Piece::Unit, std::string(line.substr(0, best))});
                line.remove_prefix(best);
                continue;
            }
        }
        const bool signed_figure =
            (cp == U'\u2212' || cp == '-') && n < line.size() && line[n] >= '0' && line[n] <= '9' &&
            (!before || before->kind == Piece::Relation ||
             (before->kind == Piece::Sign && before->text != ")" && before->text != "|"));
        if ((cp >= '0' && cp <= '9') || signed_figure) {
            while (n < line.size() && ((line[n] >= '0' && line[n] <= '9') || line[n] == '.'))
                ++n;
            // A power of ten: "×10⁻¹⁷".
            if (std::string_view rest = line.substr(n); rest.starts_with("×10")) {
                std::size_t k = std::string_view("×10").size();
                for (char32_t c = 0; n + k < line.size();) {
                    const std::size_t m = next_char(line.substr(n + k), c);
                    if (c != U'\u207B' && c != U'\u00B9' && c != U'\u00B2' && c != U'\u00B3' &&
                        !(c >= U'\u2070' && c <= U'\u2079'))
                        break;
                    k += m;
                }
                if (k > std::string_view("×10").size())
                    n += k;
            }
            out.push_back({Piece::Figure, std::string(line.substr(0, n))});
        } else if (cp == '[' || name_char(cp)) {
            // A name, "[σ]" with its brackets.
            const std::size_t close = cp == '[' ? line.find(']') : std::string_view::npos;
            if (cp == '[' && (close == std::string_view::npos || close < 2)) {
                out.push_back({Piece::Other, "["});
                line.remove_prefix(1);
                continue;
            }
            if (cp == '[') {
                n = close + 1;
            } else {
                for (char32_t c = cp; n < line.size();) {
                    const std::size_t m = next_char(line.substr(n), c);
                    if (!name_char(c))
                        break;
                    n += m;
                }
            }
            out.push_back({Piece::Name, std::string(line.substr(0, n))});
        } else if (cp == ' ') {
            out.push_back({Piece::Space, " "});
        } else if (cp == '=' || cp == '<' || cp == '>' || cp == U'\u2264' || cp == U'\u2265' ||
                   cp == U'\u2260') {
            out.push_back({Piece::Relation, std::string(line.substr(0, n))});
        } else if (cp == '+' || cp == U'\u2212' || cp == '-' || cp == U'\u00D7' ||
                   cp == U'\u00B7' || cp == '/' || cp == '|' || cp == '(' || cp == ')') {
            out.push_back({Piece::Sign, std::string(line.substr(0, n))});
        } else {
            out.push_back({Piece::Other, std::string(line.substr(0, n))});
        }
        line.remove_prefix(n);
    }
    return out;
}

// The tree of a comparison's pieces: "|…|" and "(…)" as such; nullopt when
// they do not pair.
std::optional<Math> comparison_math(const std::vector<Piece>& pieces, std::size_t& at,
                                    std::string_view until = {})
{
    using K = Math::Kind;
    std::vector<Math> row;
    for (; at < pieces.size(); ++at) {
        const Piece& p = pieces[at];
        if (!until.empty() && p.kind == Piece::Sign && p.text == until)
            return Math::node(K::Row, std::move(row));
        switch (p.kind) {
        case Piece::Name:
            row.push_back(symbol_math(p.text));
            break;
        case Piece::Figure:
            row.push_back(figure_math(p.text));
            break;
        case Piece::Unit:
            row.push_back(Math::leaf(K::Text, "\u2009" + p.text));
            break;
        case Piece::Relation:
            row.push_back(Math::leaf(K::Operator, p.text));
            break;
        case Piece::Sign:
            if (p.text == "|" || p.text == "(") {
                std::optional<Math> inner =
                    comparison_math(pieces, ++at, p.text == "|" ? "|" : ")");
                if (!inner || at >= pieces.size())
                    return std::nullopt;
                row.push_back(Math::node(p.text == "|" ? K::Abs : K::Paren, {std::move(*inner)}));
            } else if (p.text == ")") {
                return std::nullopt;
            } else {
                row.push_back(Math::leaf(K::Operator, p.text));
            }
            break;
        case Piece::Space:
            break;
        case Piece::Other:
            return std::nullopt;
        }
    }
    if (!until.empty())
        return std::nullopt;
    return Math::node(K::Row, std::move(row));
}

// The conclusion's line as a paragraph's runs: words as text, comparisons
// as equations; a line that is all one comparison is a display equation.
std::string conclusion_runs(std::string_view line, const Symbols& symbols,
                            const std::vector<std::string>& units)
{
    const std::vector<Piece> pieces = conclusion_pieces(line, units);
    auto text_of = [&](std::size_t from, std::size_t to) {
        std::string t;
        for (std::size_t i = from; i < to; ++i)
            t += pieces[i].text;
        return t;
    };
    auto solid = [](const Piece& p) { return p.kind != Piece::Space && p.kind != Piece::Other; };
    std::string out;
    std::size_t done = 0, zones = 0;
    bool whole = false;
    for (std::size_t i = 0; i < pieces.size();) {
        if (!solid(pieces[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < pieces.size() && pieces[end].kind != Piece::Other)
            ++end;
        // Not beginning or ending with a relation or an open sign; ending
        // with a name, figure, unit or closing sign.
        std::size_t from = i, to = end;
        auto opening = [](const Piece& p) {
            return p.kind == Piece::Relation || p.kind == Piece::Space ||
                   (p.kind == Piece::Sign && p.text != "|" && p.text != "(");
        };
        auto closing = [](const Piece& p) {
            return p.kind == Piece::Relation || p.kind == Piece::Space ||
                   (p.kind == Piece::Sign && p.text != "|" && p.text != ")");
        };
        while (from < to && opening(pieces[from]))
            ++from;
        while (to > from && closing(pieces[to - 1]))
            --to;
        bool compares = false;
        for (std::size_t k = from + 1; k + 1 < to; ++k)
            compares = compares ||
                       (pieces[k].kind == Piece::Relation && pieces[k - 1].kind == Piece::Space &&
                        pieces[k + 1].kind == Piece::Space);
        const std::vector<Piece> zone(pieces.begin() + static_cast<std::ptrdiff_t>(from),
                                      pieces.begin() + static_cast<std::ptrdiff_t>(to));
        std::size_t at = 0;
        const std::optional<Math> math = compares ? comparison_math(zone, at) : std::nullopt;
        if (math) {
            if (from > done)
                out += phrase_with(text_of(done, from), symbols);
            out += "<m:oMath>" + omml(*math) + "</m:oMath>";
            whole = from == 0 && to == pieces.size();
            done = to;
            ++zones;
        }
        i = end;
    }
    if (done < pieces.size())
        out += phrase_with(text_of(done, pieces.size()), symbols);
    if (zones == 1 && whole)
        return "<m:oMathPara><m:oMathParaPr><m:jc m:val=\"left\"/></m:oMathParaPr>" + out +
               "</m:oMathPara>";
    return out;
}

// The units a report writes its figures in: its inputs' and its results'.
std::vector<std::string> report_units(const Report& r)
{
    std::vector<std::string> out;
    auto add = [&out](const std::string& unit) {
        if (!unit.empty() && std::find(out.begin(), out.end(), unit) == out.end())
            out.push_back(unit);
    };
    for (const ReportInput& in : r.inputs)
        add(in.unit);
    for (const ReportStep& step : r.steps)
        for (const ReportEquation& eq : step.equations)
            for (const Math& c : eq.result_math.children)
                if (c.kind == Math::Kind::Text) {
                    add(c.text);
                    break;
                }
    return out;
}

// How a report's parts are headed: "一、输入参数" alone, "输入参数" numbered
// "3.1" by the heading list in a lift's section (a drawing's heading is its
// number, if typed, then its title); its
// steps numbered by a list of their own; its picture, if any, stored as the
// `picture`-th.
struct Body {
    std::string inputs, steps, conclusion, drawing;
    const char* heading = "Heading1";
    int list = 1;
    const ReportPicture* picture = nullptr;
    std::size_t picture_index = 0;
    bool signed_after = false; // the signature block follows the conclusion
};

// A report's parts after its title and header: inputs, steps, conclusion
// and the picture of its drawing.
std::string report_body(const Report& r, const Body& b)
{
    const Symbols symbols = subscripted_symbols(r);
    const std::vector<std::string> units = report_units(r);
    std::string body;
    body += styled(b.heading, run(b.inputs));
    body += inputs_table(r);

    body += styled(b.heading, run(b.steps));
    // Numbers, spacing and indents set on each paragraph as well as by its
    // style: a plan the report is inserted into keeps its own styles.
    const std::string step = "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"" +
                             std::to_string(b.list) + "\"/></w:numPr>" +
                             "<w:spacing w:before=\"68\" w:after=\"45\"/><w:ind w:left=\"340\" "
                             "w:hanging=\"340\"/>";
    for (const ReportStep& s : r.steps) {
        body += styled("Step", run(s.name), step);
        for (const std::string& note : s.notes)
            body += styled("Formula", phrase_with(note, symbols), kFormulaIndent);
        for (const ReportEquation& eq : s.equations)
            body += equation_paragraph(eq);
    }
    if (r.steps.empty())
        body += paragraph(run("（未计算）"));

    body += styled(b.heading, run(b.conclusion));
    // The conclusion's paragraphs: its runs and its properties after the
    // keeping ones.
    std::vector<std::pair<std::string, std::string>> conclusion;
    for (const std::string& line : r.conclusion.lines)
        conclusion.emplace_back(conclusion_runs(line, symbols, units), "");
    if (!r.conclusion.verdict.empty()) {
        std::string props = "<w:sz w:val=\"24\"/>";
        if (r.conclusion.colour)
            props = colour(*r.conclusion.colour == Colour::Blue ? kBlue : kRed) + props;
        conclusion.emplace_back(run(r.conclusion.verdict, props), "");
    }
    if (r.conclusion.warning)
        conclusion.emplace_back(run(*r.conclusion.warning, colour(kWarning)), "");
    if (!r.conclusion.cautions.empty()) {
        conclusion.emplace_back(run(kReportCautionsHeading, colour(kWarning)), "");
        for (const std::string& line : r.conclusion.cautions)
            conclusion.emplace_back(phrase(line, colour(kWarning)), "<w:ind w:left=\"420\"/>");
    }
    // Kept together on one page, and with the signature block where it
    // follows: the verdict never stands apart from its criterion, nor the
    // signatures alone.
    const bool signatures_next = b.signed_after && !(r.drawing && b.picture);
    for (std::size_t i = 0; i < conclusion.size(); ++i) {
        const bool keep = i + 1 < conclusion.size() || signatures_next;
        body += paragraph(conclusion[i].first, (keep ? "<w:keepNext/>" : "") +
                                                   std::string("<w:keepLines/>") +
                                                   conclusion[i].second);
    }

    if (r.drawing && b.picture)
        body +=
            styled(b.heading, run(b.drawing + r.drawing->title)) +
            paragraph(picture(*b.picture, b.picture_index), b.signed_after ? "<w:keepNext/>" : "");
    return body;
}

// A piece of the running header: a text, or a header line's value.
struct HeaderPiece {
    std::string text;
    const ReportLine* line = nullptr;
};

// What a document is made of besides its body: the title and program for
// its properties, the header lines it binds its copies to, the running
// header (above every page, or every page after the first), how many step lists it numbers and its
// pictures.
struct Document {
    std::string title, program;
    std::string body;
    std::vector<ReportLine> header;
    std::vector<HeaderPiece> running;
    bool first_page_plain = false;
    int lists = 1;
    bool numbered_headings = false; // a lift's sections, "3" and "3.1"
    std::vector<const ReportPicture*> pictures;
};

std::string document_xml(const Document& d)
{
    return std::string(kXmlDeclaration) + "<w:document" + kNamespaces + "><w:body>" + d.body +
           "<w:sectPr>"
           "<w:headerReference w:type=\"default\" r:id=\"rIdHeader\"/>"
           "<w:headerReference w:type=\"first\" r:id=\"rIdFirstHeader\"/>"
           "<w:footerReference w:type=\"default\" r:id=\"rIdFooter\"/>"
           "<w:footerReference w:type=\"first\" r:id=\"rIdFooter\"/>"
           "<w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
           "<w:pgMar w:top=\"" +
           std::to_string(twips(25)) + "\" w:right=\"" + std::to_string(twips(20)) +
           "\" w:bottom=\"" + std::to_string(twips(25)) + "\" w:left=\"" +
           std::to_string(twips(30)) + "\" w:header=\"" + std::to_string(twips(15)) +
           "\" w:footer=\"" + std::to_string(twips(15)) + "\" w:gutter=\"0\"/>" +
           (d.first_page_plain ? "<w:titlePg/>" : "") + "</w:sectPr></w:body></w:document>";
}

// Song (SimSun, 宋体) for Chinese and Times New Roman for Latin and Greek,
// 10.5 pt (五号); headings and the title bold in the same faces, as the PDF
// sets them.
std::string styles_xml(int heading_list)
{
    // The headings' numbers, where the document numbers them.
    const auto numbered = [heading_list](int level) {
        return heading_list == 0
                   ? std::string()
                   : "<w:numPr><w:ilvl w:val=\"" + std::to_string(level) + "\"/><w:numId w:val=\"" +
                         std::to_string(heading_list) + "\"/></w:numPr>";
    };
    const std::string fonts = "<w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\""
                              " w:eastAsia=\"SimSun\" w:cs=\"Times New Roman\"/>";
    const std::string border = " w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>";
    auto style = [](const char* id, const char* name, std::string_view ppr, std::string_view rpr) {
        return std::string("<w:style w:type=\"paragraph\" w:styleId=\"") + id +
               "\"><w:name w:val=\"" + name +
               "\"/><w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:qFormat/><w:pPr>" +
               std::string(ppr) + "</w:pPr><w:rPr>" + std::string(rpr) + "</w:rPr></w:style>";
    };
    return std::string(kXmlDeclaration) + "<w:styles" + kNamespaces +
           "><w:docDefaults><w:rPrDefault><w:rPr>" + fonts +
           "<w:sz w:val=\"21\"/><w:szCs w:val=\"21\"/>"
           "<w:lang w:val=\"en-US\" w:eastAsia=\"zh-CN\" w:bidi=\"ar-SA\"/></w:rPr></w:rPrDefault>"
           "<w:pPrDefault><w:pPr><w:spacing w:after=\"68\" w:line=\"240\" w:lineRule=\"auto\"/>"
           "</w:pPr></w:pPrDefault></w:docDefaults>"
           "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"
           "<w:name w:val=\"Normal\"/><w:qFormat/></w:style>" +
           style("Title", "Title",
                 "<w:spacing w:before=\"0\" w:after=\"340\"/><w:jc w:val=\"center\"/>",
                 fonts + "<w:b/><w:sz w:val=\"36\"/><w:szCs w:val=\"36\"/>") +
           style("Heading1", "heading 1",
                 "<w:keepNext/>" + numbered(0) +
                     "<w:spacing w:before=\"170\" w:after=\"113\"/><w:outlineLvl w:val=\"0\"/>",
                 fonts + "<w:b/><w:sz w:val=\"24\"/><w:szCs w:val=\"24\"/>") +
           style("Heading2", "heading 2",
                 "<w:keepNext/>" + numbered(1) +
                     "<w:spacing w:before=\"170\" w:after=\"113\"/><w:outlineLvl w:val=\"1\"/>",
                 fonts + "<w:b/><w:sz w:val=\"22\"/><w:szCs w:val=\"22\"/>") +
           style("Step", "Calculation Step",
                 "<w:keepNext/><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>"
                 "<w:spacing w:before=\"68\" w:after=\"45\"/>",
                 "") +
           style("Formula", "Formula", "<w:ind w:left=\"340\"/><w:spacing w:after=\"45\"/>", "") +
           style("Header", "header", "<w:jc w:val=\"center\"/>", "<w:sz w:val=\"18\"/>") +
           style("Footer", "footer", "<w:jc w:val=\"center\"/>", "<w:sz w:val=\"18\"/>") +
           "<w:style w:type=\"table\" w:styleId=\"ReportTable\"><w:name w:val=\"Report Table\"/>"
           "<w:tblPr><w:tblBorders><w:top" +
           border + "<w:left" + border + "<w:bottom" + border + "<w:right" + border + "<w:insideH" +
           border + "<w:insideV" + border + "</w:tblBorders><w:tblCellMar>" +
           [] {
               std::string m;
               for (const char* side : {"top", "left", "bottom", "right"})
                   m += std::string("<w:") + side + " w:w=\"" + std::to_string(kCellMargin) +
                        "\" w:type=\"dxa\"/>";
               return m;
           }() +
           "</w:tblCellMar></w:tblPr></w:style>"
           "</w:styles>";
}

// The steps' numbers, "1." to "n.", as Word numbers a list; each report's
// steps a list of their own, numbered from 1. A lift's sections are
// numbered by a list of two levels attached to the heading styles, "3" and
// "3.1", the one after the steps' lists: inserted into a plan, they take
// the numbers of the plan's own headings. Each list with an identifier of
// its own, so that Word does not join it to a plan's list.
std::string numbering_xml(int lists, bool headings)
{
    std::string out = std::string(kXmlDeclaration) + "<w:numbering" + kNamespaces +
                      "><w:abstractNum w:abstractNumId=\"0\"><w:nsid w:val=\"5641A001\"/>"
                      "<w:multiLevelType w:val=\"singleLevel\"/>"
                      "<w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/>"
                      "<w:lvlText w:val=\"%1.\"/><w:lvlJc w:val=\"left\"/>"
                      "<w:pPr><w:ind w:left=\"340\" w:hanging=\"340\"/></w:pPr></w:lvl>"
                      "</w:abstractNum>";
    if (headings) {
        out += "<w:abstractNum w:abstractNumId=\"1\"><w:nsid w:val=\"5641A002\"/>"
               "<w:multiLevelType w:val=\"multilevel\"/>";
        const char* levels[][2] = {{"Heading1", "%1"}, {"Heading2", "%1.%2"}};
        for (int l = 0; l < 2; ++l)
            out += "<w:lvl w:ilvl=\"" + std::to_string(l) +
                   "\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:pStyle w:val=\"" +
                   levels[l][0] + "\"/><w:suff w:val=\"space\"/><w:lvlText w:val=\"" +
                   levels[l][1] +
                   "\"/><w:lvlJc w:val=\"left\"/><w:pPr><w:ind w:left=\"0\" "
                   "w:firstLine=\"0\"/></w:pPr></w:lvl>";
        out += "</w:abstractNum>";
    }
    for (int n = 1; n <= lists; ++n)
        out += "<w:num w:numId=\"" + std::to_string(n) +
               "\"><w:abstractNumId w:val=\"0\"/><w:lvlOverride w:ilvl=\"0\"><w:startOverride "
               "w:val=\"1\"/></w:lvlOverride></w:num>";
    if (headings)
        out += "<w:num w:numId=\"" + std::to_string(lists + 1) +
               "\"><w:abstractNumId w:val=\"1\"/></w:num>";
    return out + "</w:numbering>";
}

// Word opens the file in its own current mode (15), not Compatibility Mode.
std::string settings_xml()
{
    return std::string(kXmlDeclaration) + "<w:settings" + kNamespaces +
           "><w:defaultTabStop w:val=\"420\"/><w:characterSpacingControl "
           "w:val=\"compressPunctuation\"/>"
           "<w:compat><w:compatSetting w:name=\"compatibilityMode\" "
           "w:uri=\"http://schemas.microsoft.com/office/word\" w:val=\"15\"/></w:compat>"
           "<m:mathPr><m:mathFont m:val=\"Cambria Math\"/><m:dispDef/></m:mathPr></w:settings>";
}

// The fonts by the names Word knows them by on any system, English and
// Chinese, with their character sets and families, so that a machine
// without them takes a face of the same kind: a Song (serif) face for 宋体.
// The styles name it in English: LibreOffice finds its stand-in for SimSun
// (a Song face) but none for 宋体. It reads only the names and character
// sets of this table, not the other names, families or PANOSE figures, so a
// Hei face it lacks comes out in the face the system gives sans-serif
// Chinese (a Kai face on some): the headings keep to the Song face, as the
// PDF's do.
std::string font_table_xml()
{
    auto font = [](const char* name, const char* alternative, const char* charset,
                   const char* family, const char* panose) {
        return std::string("<w:font w:name=\"") + name + "\">" +
               (alternative ? std::string("<w:altName w:val=\"") + alternative + "\"/>" : "") +
               "<w:panose1 w:val=\"" + panose + "\"/><w:charset w:val=\"" + charset +
               "\"/><w:family w:val=\"" + family + "\"/><w:pitch w:val=\"variable\"/></w:font>";
    };
    return std::string(kXmlDeclaration) + "<w:fonts" + kNamespaces + ">" +
           font("Times New Roman", nullptr, "00", "roman", "02020603050405020304") +
           font("SimSun", "宋体", "86", "roman", "02010600030101010101") +
           font("Cambria Math", nullptr, "00", "roman", "02040503050406030204") + "</w:fonts>";
}

// How wide a text sets, in em: a rough measure, a little wide.
double text_em(std::string_view text)
{
    double w = 0;
    while (!text.empty()) {
        char32_t cp = 0;
        const std::size_t n = utf8_sequence(text, cp);
        text.remove_prefix(n == 0 ? 1 : n);
        w += cp >= 0x2E80 ? 1.0 : cp == ' ' ? 0.25 : 0.6;
    }
    return w;
}

// A text cut to at most `em` wide with "…" where it is longer.
std::string shortened(std::string_view text, double em)
{
    if (text_em(text) <= em)
        return std::string(text);
    std::string out;
    double w = text_em("…");
    while (!text.empty()) {
        char32_t cp = 0;
        const std::size_t n = std::max<std::size_t>(utf8_sequence(text, cp), 1);
        const double next = text_em(text.substr(0, n));
        if (w + next > em)
            break;
        out += text.substr(0, n);
        w += next;
        text.remove_prefix(n);
    }
    return out + "…";
}

// The running header on one line: the title, then each value after its
// label in a cell of its own, bound to the header part and shown shortened
// with "…" where the line is too long (those shorter than an equal share
// of the room left whole). The row is one line high, so that a long value
// Word or LibreOffice fills in from the part shows its first line only,
// cut at its cell's edge, and the next value keeps its place.
std::string header_xml(const std::vector<HeaderPiece>& pieces, int first_id)
{
    std::string out = std::string(kXmlDeclaration) + "<w:hdr" + kNamespaces + ">";
    if (pieces.empty())
        return out + styled("Header", {}) + "</w:hdr>";
    constexpr int kEm = 180; // twips of the 9-point text
    // The title alone, then a text and the value after it to a cell.
    struct Cell {
        std::string text;
        const ReportLine* line = nullptr;
        int width = 0;
        std::string shown;
    };
    std::vector<Cell> cells;
    for (const HeaderPiece& piece : pieces) {
        if (piece.line && !cells.empty())
            cells.back().line = piece.line;
        else
            cells.push_back({piece.text, nullptr, 0, {}});
    }
    const auto need = [](const Cell& c) {
        return static_cast<int>((text_em(c.text) + (c.line ? text_em(c.line->value) : 0) + 0.5) *
                                kEm);
    };
    cells[0].width = need(cells[0]);
    int room = kTextWidth - cells[0].width;
    std::vector<std::size_t> order;
    for (std::size_t i = 1; i < cells.size(); ++i)
        order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return need(cells[a]) < need(cells[b]); });
    for (std::size_t k = 0; k < order.size(); ++k) {
        Cell& c = cells[order[k]];
        c.width = std::min(need(c), room / static_cast<int>(order.size() - k));
        room -= c.width;
        if (c.line)
            c.shown = shortened(c.line->value, double(c.width) / kEm - text_em(c.text) - 0.5);
    }
    cells.back().width += room;
    std::string grid, row;
    const std::string line = "<w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"exact\"/>"
                             "<w:jc w:val=\"left\"/>";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        grid += "<w:gridCol w:w=\"" + std::to_string(c.width) + "\"/>";
        const std::string runs =
            run(c.text) +
            (c.line ? bound(*c.line, first_id + static_cast<int>(i), {}, c.shown) : std::string());
        row += "<w:tc><w:tcPr><w:tcW w:w=\"" + std::to_string(c.width) +
               "\" w:type=\"dxa\"/></w:tcPr>" + styled("Header", runs, line) + "</w:tc>";
    }
    return out + "<w:tbl><w:tblPr><w:tblW w:w=\"" + std::to_string(kTextWidth) +
           "\" w:type=\"dxa\"/><w:tblLayout w:type=\"fixed\"/><w:tblCellMar><w:top w:w=\"0\" "
           "w:type=\"dxa\"/><w:left w:w=\"0\" w:type=\"dxa\"/><w:bottom w:w=\"0\" "
           "w:type=\"dxa\"/><w:right w:w=\"0\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr>"
           "<w:tblGrid>" +
           grid +
           "</w:tblGrid><w:tr><w:trPr><w:trHeight w:val=\"240\" w:hRule=\"exact\"/></w:trPr>" +
           row + "</w:tr></w:tbl>" +
           styled("Header", {}, "<w:spacing w:after=\"0\" w:line=\"20\" w:lineRule=\"exact\"/>") +
           "</w:hdr>";
}

std::string field(const char* instruction)
{
    return std::string("<w:fldSimple w:instr=\" ") + instruction +
           " \"><w:r><w:t>1</w:t></w:r></w:fldSimple>";
}

std::string footer_xml(const std::string& program)
{
    return std::string(kXmlDeclaration) + "<w:ftr" + kNamespaces + ">" +
           styled("Footer", run(program + " · 第 ") + field("PAGE") + run(" 页 共 ") +
                                field("NUMPAGES") + run(" 页")) +
           "</w:ftr>";
}

std::string relationship(const char* id, const char* type, const char* target)
{
    return std::string("<Relationship Id=\"") + id +
           "\" Type=\"http://schemas.openxmlformats.org/" + type + "\" Target=\"" + target + "\"/>";
}

std::string relationships(std::string_view inside)
{
    return std::string(kXmlDeclaration) +
           "<Relationships "
           "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
           std::string(inside) + "</Relationships>";
}

std::string document_rels(std::size_t pictures)
{
    const char* doc = "officeDocument/2006/relationships/";
    std::string inside =
        relationship("rIdStyles", (std::string(doc) + "styles").c_str(), "styles.xml") +
        relationship("rIdNumbering", (std::string(doc) + "numbering").c_str(), "numbering.xml") +
        relationship("rIdSettings", (std::string(doc) + "settings").c_str(), "settings.xml") +
        relationship("rIdFontTable", (std::string(doc) + "fontTable").c_str(), "fontTable.xml") +
        relationship("rIdHeader", (std::string(doc) + "header").c_str(), "header1.xml") +
        relationship("rIdFirstHeader", (std::string(doc) + "header").c_str(), "header2.xml") +
        relationship("rIdFooter", (std::string(doc) + "footer").c_str(), "footer1.xml") +
        relationship("rIdHeaderLines", (std::string(doc) + "customXml").c_str(),
                     "../customXml/item1.xml");
    for (std::size_t k = 0; k < pictures; ++k)
        inside += relationship(picture_id(k).c_str(), (std::string(doc) + "image").c_str(),
                               picture_part(k).c_str());
    return relationships(inside);
}

std::string package_rels()
{
    return relationships(relationship("rId1", "officeDocument/2006/relationships/officeDocument",
                                      "word/document.xml") +
                         relationship("rId2", "package/2006/relationships/metadata/core-properties",
                                      "docProps/core.xml") +
                         relationship("rId3",
                                      "officeDocument/2006/relationships/extended-properties",
                                      "docProps/app.xml"));
}

std::string content_types()
{
    const std::string wml = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
    auto part = [](const char* name, const std::string& type) {
        return std::string("<Override PartName=\"") + name + "\" ContentType=\"" + type + "\"/>";
    };
    return std::string(kXmlDeclaration) +
           "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" "
           "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Default Extension=\"png\" ContentType=\"image/png\"/>" +
           part("/word/document.xml", wml + "document.main+xml") +
           part("/word/styles.xml", wml + "styles+xml") +
           part("/word/numbering.xml", wml + "numbering+xml") +
           part("/word/settings.xml", wml + "settings+xml") +
           part("/word/fontTable.xml", wml + "fontTable+xml") +
           part("/word/header1.xml", wml + "header+xml") +
           part("/word/header2.xml", wml + "header+xml") +
           part("/word/footer1.xml", wml + "footer+xml") +
           part("/customXml/itemProps1.xml",
                "application/vnd.openxmlformats-officedocument.customXmlProperties+xml") +
           part("/docProps/core.xml",
                "application/vnd.openxmlformats-package.core-properties+xml") +
           part("/docProps/app.xml",
                "application/vnd.openxmlformats-officedocument.extended-properties+xml") +
           "</Types>";
}

std::string core_xml(const Document& d)
{
    return std::string(kXmlDeclaration) +
           "<cp:coreProperties "
           "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>" +
           xml_escape(d.title) + "</dc:title><dc:creator>" + xml_escape(d.program) +
           "</dc:creator></cp:coreProperties>";
}

std::string app_xml(const Document& d)
{
    return std::string(kXmlDeclaration) +
           "<Properties "
           "xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">"
           "<Application>" +
           xml_escape(d.program) + "</Application></Properties>";
}

// The item's number and name with its report's title: "3 主吊耳 A — 吊耳强度计算书".
std::string section_title(const LiftReport& lift, std::size_t k)
{
    return std::to_string(k + 1) + " " + lift.rows[k].name + " — " + lift.rows[k].report.title;
}

// A summary cell in the small size, its names' subscripts lowered where
// `phrased`; Word breaks its lines to the column.
std::string summary_cell(std::string_view text, int width, const char* rgb, bool phrased)
{
    constexpr int kSize = 18; // half-points: 9 pt
    const std::string props =
        (rgb ? colour(rgb) : std::string()) + "<w:sz w:val=\"" + std::to_string(kSize) + "\"/>";
    const std::string runs = phrased ? phrase(text, props) : run(text, props);
    // No extra space between Chinese and Latin or figures, as in the PDF.
    return cell_of_runs(runs, width, 1, false,
                        "<w:autoSpaceDE w:val=\"0\"/><w:autoSpaceDN w:val=\"0\"/>");
}

std::string summary_table(const LiftReport& lift)
{
    bool notes = false;
    for (const LiftRow& row : lift.rows)
        notes = notes || !row.warnings.empty();
    std::vector<int> grid;
    int used = 0;
    const std::vector<double> parts = lift_summary_columns(notes);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        grid.push_back(i + 1 < parts.size() ? static_cast<int>(parts[i] * kTextWidth)
                                            : kTextWidth - used);
        used += grid.back();
    }
    std::string rows = "<w:tr><w:trPr><w:tblHeader/></w:trPr>";
    for (std::size_t c = 0; c < grid.size(); ++c)
        rows += cell_of_runs(run(kLiftSummaryColumns[c], "<w:sz w:val=\"18\"/>"), grid[c], 1, true);
    rows += "</w:tr>";
    for (std::size_t k = 0; k < lift.rows.size(); ++k) {
        const LiftRow& row = lift.rows[k];
        // A row whose inputs ended in a message is red throughout.
        const char* ink = row.input_error ? kRed.c_str() : nullptr;
        const char* verdict = !row.colour                   ? nullptr
                              : *row.colour == Colour::Blue ? kBlue.c_str()
                                                            : kRed.c_str();
        rows += "<w:tr><w:trPr><w:cantSplit/></w:trPr>" +
                summary_cell(std::to_string(k + 1), grid[0], ink, false) +
                summary_cell(row.name, grid[1], ink, false) +
                summary_cell(row.check_title, grid[2], ink, false) +
                summary_cell(row.summary.comparison, grid[3], ink, true) +
                summary_cell(row.summary.utilisation, grid[4], ink, false) +
                summary_cell(row.conclusion, grid[5], verdict, true);
        if (notes)
            rows += summary_cell(row.notes(), grid[6], kWarning, true);
        rows += "</w:tr>";
    }
    return table(grid, rows);
}

constexpr const char* kNewPage = "<w:pageBreakBefore/>";
// A heading outside the numbered sections.
constexpr const char* kUnnumbered =
    "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"0\"/></w:numPr>";

std::string lift_body(const LiftReport& lift, const std::vector<const ReportPicture*>& pictures)
{
    // The cover: the title, the header, the date of export and the items.
    std::string body = paragraph({}, "<w:spacing w:before=\"1700\"/>") +
                       styled("Title", run(lift.title), "<w:spacing w:after=\"720\"/>");
    for (std::size_t i = 0; i < lift.header.size(); ++i)
        if (is_running_label(lift.header[i].label))
            body += paragraph(run(lift.header[i].label + "：") +
                                  bound(lift.header[i], 500 + static_cast<int>(i)),
                              "<w:spacing w:line=\"288\" w:lineRule=\"auto\"/>");
    body += paragraph(run("导出日期：" + lift.date), "<w:spacing w:after=\"480\"/>");
    body += styled("Heading2", run("计算项目"), kUnnumbered);
    for (std::size_t k = 0; k < lift.rows.size(); ++k)
        body += paragraph(run(section_title(lift, k), lift.rows[k].input_error ? colour(kRed) : ""),
                          "<w:ind w:left=\"340\"/>");
    std::string count = "共 " + std::to_string(lift.rows.size()) + " 项";
    if (lift.failed > 0)
        count += "，" + std::to_string(lift.failed) + " 项不合格";
    if (lift.input_errors > 0)
        count += "，" + std::to_string(lift.input_errors) + " 项输入有误（汇总表中红色行）";
    body += paragraph(run(count + "。", lift.input_errors > 0 ? colour(kRed) : ""));

    body += styled("Heading1", run(kLiftSummaryHeading), kNewPage + std::string(kUnnumbered)) +
            summary_table(lift);

    std::size_t stored = 0;
    for (std::size_t k = 0; k < lift.rows.size(); ++k) {
        const std::size_t index = pictures[k] ? stored++ : 0;
        // The section's number is the heading list's: "3", "3.1".
        body += styled("Heading1", run(lift.rows[k].name + " — " + lift.rows[k].report.title),
                       kNewPage);
        // The last item's conclusion, or its drawing, keeps with the
        // signatures, which then never stand alone on the last page.
        body += report_body(lift.rows[k].report, {"输入参数", "计算过程", "结论", "", "Heading2",
                                                  static_cast<int>(k + 1), pictures[k], index,
                                                  k + 1 == lift.rows.size()});
    }
    body += styled("Heading1", run("签署"), kUnnumbered) +
            signature_table(report_signatures(lift.header));
    return body;
}

// The document's parts, in the order they are packed.
DocxParts package(const Document& d)
{
    DocxParts parts = {
        {"[Content_Types].xml", content_types()},
        {"_rels/.rels", package_rels()},
        {"docProps/core.xml", core_xml(d)},
        {"docProps/app.xml", app_xml(d)},
        {"word/document.xml", document_xml(d)},
        {"word/_rels/document.xml.rels", document_rels(d.pictures.size())},
        {"word/styles.xml", styles_xml(d.numbered_headings ? d.lists + 1 : 0)},
        {"word/numbering.xml", numbering_xml(d.lists, d.numbered_headings)},
        {"word/settings.xml", settings_xml()},
        {"word/fontTable.xml", font_table_xml()},
        {"word/header1.xml", header_xml(d.running, 300)},
        {"word/header2.xml",
         header_xml(d.first_page_plain ? std::vector<HeaderPiece>() : d.running, 400)},
        {"customXml/item1.xml", header_store_xml(d.header)},
        {"customXml/itemProps1.xml", header_store_props()},
        {"customXml/_rels/item1.xml.rels",
         relationships(relationship("rId1", "officeDocument/2006/relationships/customXmlProps",
                                    "itemProps1.xml"))},
        {"word/footer1.xml", footer_xml(d.program)},
    };
    for (std::size_t k = 0; k < d.pictures.size(); ++k)
        parts.emplace_back("word/" + picture_part(k), d.pictures[k]->png);
    return parts;
}

} // namespace

std::string xml_escape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        char32_t cp = 0;
        const std::size_t n = utf8_sequence(text, cp);
        if (n == 0 || !xml_char(cp)) {
            out += "\xEF\xBF\xBD"; // U+FFFD
            text.remove_prefix(n == 0 ? 1 : n);
            continue;
        }
        switch (cp) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out.append(text.substr(0, n));
        }
        text.remove_prefix(n);
    }
    return out;
}

std::string omml(const Math& m)
{
    using K = Math::Kind;
    switch (m.kind) {
    case K::Row: {
        // A function's name and its argument as one function, its name
        // upright: "arccos c", "max(a, b)".
        constexpr std::string_view kFunctions[] = {
            "max", "min", "arccos", "arcsin", "arctan", "sin", "cos", "tan", "ln", "lg", "exp"};
        std::string out;
        for (std::size_t i = 0; i < m.children.size(); ++i) {
            const Math& c = m.children[i];
            if (c.kind == K::Text && i + 1 < m.children.size() &&
                std::find(std::begin(kFunctions), std::end(kFunctions), c.text) !=
                    std::end(kFunctions)) {
                out += "<m:func><m:fName>" + math_run(c.text) + "</m:fName><m:e>" +
                       omml(m.children[++i]) + "</m:e></m:func>";
                continue;
            }
            // A name in brackets, "[σ]", as math's own brackets around it.
            if (c.kind == K::Text && c.text == "[") {
                std::size_t close = i + 1;
                while (close < m.children.size() &&
                       !(m.children[close].kind == K::Text && m.children[close].text == "]"))
                    ++close;
                if (close < m.children.size()) {
                    Math inner;
                    inner.children.assign(m.children.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                          m.children.begin() + static_cast<std::ptrdiff_t>(close));
                    out +=
                        "<m:d><m:dPr><m:begChr m:val=\"[\"/><m:endChr m:val=\"]\"/></m:dPr><m:e>" +
                        omml(inner) + "</m:e></m:d>";
                    i = close;
                    continue;
                }
            }
            out += omml(c);
        }
        return out;
    }
    case K::Symbol:
    case K::Number:
    case K::Operator:
        return math_run(m.text);
    case K::Text:
        return math_run(m.text, true);
    case K::Sub:
        return "<m:sSub><m:e>" + omml_children(m, 0) + "</m:e><m:sub>" + omml_children(m, 1) +
               "</m:sub></m:sSub>";
    case K::Sup:
        return "<m:sSup><m:e>" + omml_children(m, 0) + "</m:e><m:sup>" + omml_children(m, 1) +
               "</m:sup></m:sSup>";
    case K::Fraction:
        return "<m:f><m:num>" + numerator_omml(m) + "</m:num><m:den>" + omml_children(m, 1) +
               "</m:den></m:f>";
    case K::Root:
        return "<m:rad><m:radPr><m:degHide m:val=\"1\"/></m:radPr><m:deg/><m:e>" +
               omml_children(m, 0) + "</m:e></m:rad>";
    case K::Abs:
        return "<m:d><m:dPr><m:begChr m:val=\"|\"/><m:endChr m:val=\"|\"/></m:dPr><m:e>" +
               omml_children(m, 0) + "</m:e></m:d>";
    case K::Paren:
        return "<m:d><m:e>" + omml_children(m, 0) + "</m:e></m:d>";
    }
    return {};
}

DocxParts report_docx_parts(const Report& r, const ReportPicture* picture)
{
    const bool with_picture = picture && !picture->png.empty() && r.drawing;
    Document d{r.title, r.program, {}, {}, {}, true, 1, false, {}};
    if (with_picture)
        d.pictures.push_back(picture);
    d.body =
        styled("Title", run(r.title)) + header_table(r.header) +
        report_body(r, {std::string(kReportInputsHeading), std::string(kReportStepsHeading),
                        std::string(kReportConclusionHeading), std::string(kReportDrawingNumber),
                        "Heading1", 1, with_picture ? picture : nullptr, 0, true}) +
        signature_table(report_signatures(r));
    // Pages after the first: the title, the project and the lift number.
    d.header = r.header;
    d.running.push_back({r.title});
    for (const ReportLine& line : d.header)
        if (is_running_label(line.label)) {
            d.running.push_back({"　　" + line.label + "："});
            d.running.push_back({{}, &line});
        }
    return package(d);
}

DocxParts lift_report_docx_parts(const LiftReport& lift, const std::vector<ReportPicture>& pictures)
{
    Document d{lift.title, lift.program, {}, {}, {}, false, 0, true, {}};
    std::vector<const ReportPicture*> of_row(lift.rows.size(), nullptr);
    for (std::size_t k = 0; k < lift.rows.size(); ++k)
        if (k < pictures.size() && !pictures[k].png.empty() && lift.rows[k].report.drawing) {
            of_row[k] = &pictures[k];
            d.pictures.push_back(&pictures[k]);
        }
    d.lists = static_cast<int>(lift.rows.size());
    d.body = lift_body(lift, of_row);
    // Every page: the title, the project and the lift number, as the PDF's.
    d.header = lift.header;
    d.running.push_back({lift.title});
    for (const ReportLine& line : d.header)
        if (is_running_label(line.label) && !line.value.empty()) {
            d.running.push_back({" · "});
            d.running.push_back({{}, &line});
        }
    return package(d);
}

} // namespace varnock
