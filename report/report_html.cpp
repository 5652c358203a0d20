/*
 * Renders a calculation Report as HTML: a complete page, an article to embed, the stylesheet both
 * need, and SVG for a report's drawing. report_html joins report_html_style with
 * report_html_article. The article is built in order: the header table, the inputs table, the
 * numbered steps, then a closing block holding the conclusion, the drawing and the signatures.
 * Formulas are Math trees that math_html and row_html turn into nested spans by recursion.
 * Drawings go through an Svg visitor, which appends each part's element to its public `out` string
 * in the order the parts are listed.
 */
#include "report/report_html.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <variant>
#include <vector>

namespace varnock {

namespace {

// The colours of the PDF report: the verdict's blue and red, the warning's
// amber.
const std::string kBlue = "#" + hex_digits(Colour::Blue);
const std::string kRed = "#" + hex_digits(Colour::Red);
constexpr std::string_view kWarning = "#b05000";

// A drawing's width, mm: A4's text width between 20 mm margins.
constexpr double kDrawingWidth = 170;
// Points to millimetres: 9 pt × 25.4 / 72 = 3.175 mm.
constexpr double kLabelSize = 3.175; // 9 pt
// Latin and Greek in one serif face, Chinese in the Song faces.
constexpr std::string_view kReportFonts =
    R"("Liberation Serif","Times New Roman","宋体","SimSun","AR PL UMing CN","Noto Serif CJK SC",serif)";

// Two decimals with trailing zeros and a bare point trimmed: 12.50 gives "12.5", 10.00 gives "10".
// The "%.2f" text always holds a point, so the trimming stops there and never eats an integer's
// zeros. A small negative such as -0.001 prints "-0.00", trims to "-0" and is returned as "0". NaN
// and infinities are written as 0.
std::string mm(double v)
{
    if (!std::isfinite(v))
        v = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

// Counts code points, not bytes: every byte except a UTF-8 continuation byte (10xxxxxx) starts a
// character.
std::size_t characters(std::string_view utf8)
{
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A label's width, mm: a Chinese character a square, a Latin one about half.
double label_width(std::string_view utf8)
{
    // ASCII bytes add 0.55 × 3.175 ≈ 1.75 mm each. A multi-byte lead byte adds a full 3.175 mm,
    // and continuation bytes add nothing, so "计算" measures 6.35 mm.
    double w = 0;
    for (char c : utf8)
        if ((c & 0x80) == 0)
            w += 0.55 * kLabelSize;
        else if ((c & 0xC0) == 0xC0)
            w += kLabelSize;
    return w;
}

// "计算" as "计　　算", so that two-character labels line up with four.
std::string spread(const std::string& label)
{
    // Only labels of exactly two code points are spread. `second` walks past the first character's
    // continuation bytes (3 for "计"). The two inserted U+3000 ideographic spaces make the label
    // four characters wide.
    if (characters(label) != 2)
        return label;
    std::size_t second = 1;
    while (second < label.size() && (label[second] & 0xC0) == 0x80)
        ++second;
    return label.substr(0, second) + "　　" + label.substr(second);
}

// No colour gives an empty string, which callers read as "leave the colour alone". Blue maps to
// kBlue and every other colour to kRed.
std::string colour_of(const std::optional<Colour>& colour)
{
    if (!colour)
        return {};
    return std::string(*colour == Colour::Blue ? kBlue : kRed);
}

// A colour as SVG takes it, black in its short form.
std::string svg_colour(Rgb c)
{
    // The buffer holds exactly "#", six hex digits and the terminator.
    if (c.r == 0 && c.g == 0 && c.b == 0)
        return "#000";
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", unsigned(c.r), unsigned(c.g), unsigned(c.b));
    return buf;
}

// Draws a drawing's parts as SVG elements, in mm.
class Svg {
public:
    // Holds a reference to the drawing, so the drawing must outlive this object. m_width is both
    // the width points are placed to and the bound labels are clamped within.
    Svg(const ReportDrawing& drawing, double width) : m_drawing(drawing), m_width(width) {}

    std::string out;

    // An open line of exactly two points becomes a <line>. Any other count, or a closed line,
    // becomes a polyline or polygon with no fill.
    void operator()(const DrawingLine& l)
    {
        std::vector<std::pair<double, double>> points;
        for (const DrawingPoint& p : l.points)
            points.push_back(place(p));
        if (!l.closed && points.size() == 2) {
            out += "<line x1=\"" + mm(points[0].first) + "\" y1=\"" + mm(points[0].second) +
                   "\" x2=\"" + mm(points[1].first) + "\" y2=\"" + mm(points[1].second) + "\"" +
                   stroke(l.stroke) + "/>";
            return;
        }
        out += std::string(l.closed ? "<polygon" : "<polyline") + " points=\"" + points_of(points) +
               "\" fill=\"none\"" + stroke(l.stroke) + "/>";
    }

    // The shaft is drawn as an open two-point line. The head is a triangle from the tip `to` and
    // the two points arrow_head returns, filled and stroked in the shaft's colour so its edge
    // matches.
    void operator()(const DrawingArrow& a)
    {
        (*this)(DrawingLine{{a.from, a.to}, a.stroke, false});
        const auto [x0, y0] = place(a.from);
        const auto [x1, y1] = place(a.to);
        const auto head = arrow_head({x0, y0}, {x1, y1}, 1);
        const std::string colour = svg_colour(a.stroke.colour);
        out += "<polygon points=\"" +
               points_of({{x1, y1}, {head[0].x, head[0].y}, {head[1].x, head[1].y}}) +
               "\" fill=\"" + colour + "\" stroke=\"" + colour + "\" stroke-width=\"0.1\"/>";
    }

    // The radius is written as given, unscaled, in the same units as the placed centre.
    void operator()(const DrawingRing& r)
    {
        const auto [x, y] = place(r.centre);
        out += "<circle cx=\"" + mm(x) + "\" cy=\"" + mm(y) + "\" r=\"" + mm(r.radius) +
               "\" fill=\"none\"" + stroke(r.stroke) + "/>";
    }

    // Kept inside the drawing by the label's width as reckoned here.
    void operator()(const DrawingLabel& l)
    {
        // The left edge follows the alignment: centred subtracts half the width and right-aligned
        // subtracts all of it. Clamping keeps the label in [0, m_width − w]. The max with 0 keeps
        // that range valid when a label is wider than the drawing. Example: a 10 mm label centred
        // at x = 2 starts at −3 and is clamped to 0. The baseline is raised 0.8 mm above the
        // point. Subscript runs become shifted, smaller tspans.
        const auto [x, y] = place(l.at);
        const double w = label_width(l.text);
        double left = x - (l.align == DrawingAlign::Centre  ? w / 2
                           : l.align == DrawingAlign::Right ? w
                                                            : 0);
        left = std::clamp(left, 0.0, std::max(0.0, m_width - w));
        out += "<text x=\"" + mm(left) + "\" y=\"" + mm(y - 0.8) + "\" fill=\"" +
               svg_colour(l.colour) + "\">";
        for (const PhraseRun& r : phrase_runs(l.text))
            out += r.subscript ? "<tspan baseline-shift=\"sub\" font-size=\"72%\">" +
                                     html_escape(r.text) + "</tspan>"
                               : html_escape(r.text);
        out += "</text>";
    }

private:
    // Every part places its points through here, so all coordinates share the drawing_x /
    // drawing_y mapping at the width this Svg draws to.
    std::pair<double, double> place(const DrawingPoint& p) const
    {
        return {drawing_x(m_drawing, p, 0, m_width, 1), drawing_y(p, 0, 1)};
    }

    // A dashed stroke uses 1-unit dashes with 0.6-unit gaps, which are millimetres under the
    // viewBoxes built below.
    static std::string stroke(const DrawingStroke& s)
    {
        return " stroke=\"" + svg_colour(s.colour) + "\" stroke-width=\"" + mm(s.width) + "\"" +
               (s.dashed ? " stroke-dasharray=\"1 0.6\"" : "");
    }

    // Writes "x,y" pairs separated by single spaces, with no leading space.
    static std::string points_of(const std::vector<std::pair<double, double>>& points)
    {
        std::string s;
        for (const auto& [x, y] : points)
            s += (s.empty() ? "" : " ") + mm(x) + "," + mm(y);
        return s;
    }

    const ReportDrawing& m_drawing;
    double m_width;
};

// A formula tree as HTML: symbols in italics, scripts as <sub> and <sup>,
// fractions stacked over a bar and roots under a vinculum by the stylesheet.
// What a word processor cannot stack reads in one line: the parentheses and
// "/" a linear form needs are there in spans the stylesheet hides.
std::string math_html(const Math& m);

bool is_operator(const Math& m) { return m.kind == Math::Kind::Operator; }

// The space between neighbours of a row, as the text form writes them: none
// around "·" and "×" and after a sign, one around "=", "+" and the other
// operators, one after a word.
std::string row_html(const std::vector<Math>& c)
{
    // Example: ["F", "=", "-", "x"] gives "F = -x". A space goes before "=" because it is spaced.
    // A space goes after "=" because c[0] is not an operator. No space follows "-" because the
    // element before it is an operator, which marks a sign. A "," has no space before it and one
    // after it.
    std::string out;
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (i > 0) {
            const Math& a = c[i - 1];
            const Math& b = c[i];
            const auto spaced = [](const Math& op) {
                return op.text != "·" && op.text != "×" && op.text != ",";
            };
            bool space = false;
            // An operator at index 0 or 1, or one following another operator, counts as a sign and
            // takes no space after it.
            if (is_operator(a))
                space = a.text == "," || (spaced(a) && i > 1 && !is_operator(c[i - 2]));
            else if (is_operator(b))
                space = spaced(b);
            else
                space = (a.kind == Math::Kind::Text && a.text != "[" &&
                         b.kind != Math::Kind::Paren && !b.text.starts_with("（")) ||
                        (b.kind == Math::Kind::Text && b.text != "]" && !b.text.starts_with("（"));
            if (space)
                out += ' ';
        }
        out += math_html(c[i]);
    }
    return out;
}

// A part of a fraction or a root that the linear form must enclose; "[σ]"
// stands whole.
bool compound(const Math& m)
{
    // Only a Row with more than one child needs enclosing, unless it is exactly "[", something,
    // "]". So "a+b" is wrapped in parentheses, while "[σ]" and a single symbol are not.
    const auto& c = m.children;
    const bool bracketed = c.size() == 3 && c.front().text == "[" && c.back().text == "]";
    return m.kind == Math::Kind::Row && c.size() > 1 && !bracketed;
}

// The text is inserted without escaping. Callers pass only fixed punctuation.
std::string hidden(std::string_view text)
{
    return "<span class=\"alt\">" + std::string(text) + "</span>";
}

// The parentheses are added only when compound() says the part needs them, e.g. a numerator "a+b"
// reads "(a+b)" in the linear form.
std::string enclosed(const Math& m, std::string_view cls)
{
    const bool wrap = compound(m);
    return "<span class=\"" + std::string(cls) + "\">" + (wrap ? hidden("(") : "") + math_html(m) +
           (wrap ? hidden(")") : "") + "</span>";
}

// A tree holding a fraction stands taller than a line: its radical sign
// grows to reach the bar.
bool stacked(const Math& m)
{
    // True when this node or any descendant is a Fraction. A fraction nested anywhere in the
    // radicand makes the root tall.
    return m.kind == Math::Kind::Fraction ||
           std::any_of(m.children.begin(), m.children.end(), stacked);
}

std::string math_html(const Math& m)
{
    using Kind = Math::Kind;
    // Nodes with the wrong number of children (Sub and Sup need two; Root, Abs and Paren need one;
    // Fraction needs two) break out of the switch. They are then written as a plain row of their
    // children, so no content is dropped.
    switch (m.kind) {
    case Kind::Row:
        return row_html(m.children);
    case Kind::Symbol:
        // π is a constant, upright; other symbols are quantities.
        return m.text == "π" ? html_escape(m.text) : "<i>" + html_escape(m.text) + "</i>";
    case Kind::Number:
    case Kind::Text:
    case Kind::Operator:
        return html_escape(m.text);
    case Kind::Sub:
    case Kind::Sup:
        if (m.children.size() == 2) {
            const char* tag = m.kind == Kind::Sub ? "sub" : "sup";
            return math_html(m.children[0]) + "<" + tag + ">" + math_html(m.children[1]) + "</" +
                   tag + ">";
        }
        break;
    case Kind::Fraction:
        if (m.children.size() == 2)
            return "<span class=\"frac\">" + enclosed(m.children[0], "num") + hidden("/") +
                   enclosed(m.children[1], "den") + "</span>";
        break;
    case Kind::Root:
        // A root always gets hidden parentheses, even around a single symbol, so its linear form
        // reads "√(x)".
        if (m.children.size() == 1)
            return std::string(stacked(m.children[0]) ? "<span class=\"radical tall\">"
                                                      : "<span class=\"radical\">") +
                   "<span class=\"sign\">√</span><span class=\"root\">" + hidden("(") +
                   math_html(m.children[0]) + hidden(")") + "</span></span>";
        break;
    case Kind::Abs:
        if (m.children.size() == 1)
            return "|" + math_html(m.children[0]) + "|";
        break;
    case Kind::Paren:
        if (m.children.size() == 1)
            return "(" + math_html(m.children[0]) + ")";
        break;
    }
    return row_html(m.children);
}

// symbol = formula = values = result, with what the window shows; an
// equation without its trees as the text form writes it.
std::string equation_html(const ReportEquation& eq)
{
    // Trees are used only when the symbol and result trees exist, and, when there is a formula
    // text, its formula and values trees too. Otherwise the whole equation falls back to
    // equation_text, escaped.
    const bool trees =
        !eq.symbol_math.empty() && !eq.result_math.empty() &&
        (eq.formula.empty() || (!eq.formula_math.empty() && !eq.values_math.empty()));
    if (!trees)
        return html_escape(equation_text(eq));
    std::string out = math_html(eq.symbol_math);
    if (!eq.formula.empty()) {
        out += " = " + math_html(eq.formula_math);
        // The values step is compared as text, not as trees. For A = πd²/4 = π·20²/4 = 314.2, the
        // middle part is skipped when substitution changes nothing.
        if (eq.values != eq.formula)
            out += " = " + math_html(eq.values_math);
    }
    out += " = " + math_html(eq.result_math);
    if (!eq.shown.empty())
        out += html_escape("（窗口显示 " + eq.shown + "）");
    return out;
}

// A line of words whose names written with an underscore ("σ_M") are set
// with their subscripts.
std::string phrase_html(const std::string& line)
{
    // Subscript runs become <sub> elements; both kinds of run are escaped.
    std::string out;
    for (const PhraseRun& r : phrase_runs(line))
        out += r.subscript ? "<sub>" + html_escape(r.text) + "</sub>" : html_escape(r.text);
    return out;
}

void add_header(std::string& out, const Report& r)
{
    // Two rows, as on the PDF: project and lift number; then the lines that
    // are signed. Twelve columns, so that both rows fill the width.
    std::vector<std::vector<std::pair<std::size_t, int>>> rows = {{{0, 8}, {1, 4}}, {}};
    // The lines after the first two share the 12 columns by integer division: 3 lines get 4 each,
    // while 5 get 2 each and fill only 10. With two or fewer header lines the loop never runs, so
    // there is no division by zero.
    const std::size_t signed_lines = r.header.size() > 2 ? r.header.size() - 2 : 0;
    for (std::size_t i = 2; i < r.header.size(); ++i)
        rows[1].emplace_back(i, static_cast<int>(12 / signed_lines));
    out += "<table class=\"header\">";
    for (const auto& row : rows) {
        out += "<tr>";
        for (const auto& [index, span] : row) {
            // A short header skips the project or lift cell instead of reading past the end.
            if (index >= r.header.size())
                continue;
            const ReportLine& line = r.header[index];
            out += "<td colspan=\"" + std::to_string(span) + "\">" +
                   html_escape(spread(line.label)) + "：<span class=\"blank\">" +
                   html_escape(line.value) + "</span></td>";
        }
        out += "</tr>";
    }
    out += "</table>";
}

void add_inputs(std::string& out, const Report& r, std::string_view heading)
{
    out += "<h2>" + html_escape(heading) + "</h2>";
    out += "<table class=\"inputs\" border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><thead><tr>";
    for (std::string_view column : kReportInputColumns)
        out += "<th>" + html_escape(column) + "</th>";
    out += "</tr></thead><tbody>";
    for (const ReportInput& in : r.inputs) {
        out += "<tr>";
        // Each row has six cells in this fixed order. The symbol cell uses its Math tree when one
        // exists and the plain text otherwise.
        for (const std::string* cell :
             {&in.caption, &in.symbol, &in.text, &in.value, &in.unit, &in.note})
            out += "<td>" +
                   (cell == &in.symbol && !in.symbol_math.empty() ? math_html(in.symbol_math)
                                                                  : html_escape(*cell)) +
                   "</td>";
        out += "</tr>";
    }
    out += "</tbody></table>";
}

void add_steps(std::string& out, const Report& r, std::string_view heading)
{
    out += "<h2>" + html_escape(heading) + "</h2>";
    // Steps are numbered from 1 in their stored order.
    for (std::size_t i = 0; i < r.steps.size(); ++i) {
        const ReportStep& step = r.steps[i];
        out += "<section class=\"step\"><p class=\"step-name\">" + std::to_string(i + 1) + ". " +
               html_escape(step.name) + "</p>";
        for (const std::string& note : step.notes)
            out += "<p class=\"note\">" + phrase_html(note) + "</p>";
        for (const ReportEquation& eq : step.equations)
            out += "<p class=\"equation\">" + equation_html(eq) + "</p>";
        out += "</section>";
    }
}

void add_conclusion(std::string& out, const Report& r, std::string_view heading)
{
    const ReportConclusion& c = r.conclusion;
    out += "<h2>" + html_escape(heading) + "</h2>";
    for (const std::string& line : c.lines)
        out += "<p class=\"comparison\">" + phrase_html(line) + "</p>";
    // The colours inline, so that a pasted copy keeps them.
    if (!c.verdict.empty()) {
        // With no colour the style attribute is omitted and the verdict takes the stylesheet's
        // black.
        const std::string colour = colour_of(c.colour);
        out += "<p class=\"verdict\"" + (colour.empty() ? "" : " style=\"color:" + colour + "\"") +
               ">" + html_escape(c.verdict) + "</p>";
    }
    if (c.warning)
        out += "<p class=\"warning\" style=\"color:" + std::string(kWarning) + "\">" +
               html_escape(*c.warning) + "</p>";
}

} // namespace

// Writes nothing at all for no lines. Otherwise it writes one row with a cell per signer, the
// label spread and the value on an underlined blank.
void add_report_html_signatures(std::string& out, const std::vector<ReportLine>& lines)
{
    if (lines.empty())
        return;
    out += "<table class=\"signatures\"><tr>";
    for (const ReportLine& line : lines)
        out += "<td>" + html_escape(spread(line.label)) + "：<span class=\"blank\">" +
               html_escape(line.value) + "</span></td>";
    out += "</tr></table>";
}

// Inputs, then steps, then the closing block. The headings come from the caller, so a lift report
// can use its own.
void add_report_html_body(std::string& out, const Report& r, const ReportHeadings& headings,
                          const std::vector<ReportLine>& signatures)
{
    add_inputs(out, r, headings.inputs);
    add_steps(out, r, headings.steps);
    // The conclusion, the drawing and the signatures on one page, so that no
    // page holds the signatures alone or a verdict apart from its criterion.
    out += "<div class=\"closing\">";
    add_conclusion(out, r, headings.conclusion);
    // The heading joins headings.drawing and the drawing's title with no separator.
    if (r.drawing)
        out += "<h2>" + html_escape(headings.drawing) + html_escape(r.drawing->title) +
               "</h2><figure class=\"plot\">" + report_drawing_svg(*r.drawing) + "</figure>";
    add_report_html_signatures(out, signatures);
    out += "</div>";
}

std::string html_spread(const std::string& label) { return spread(label); }

std::string html_phrase(const std::string& line) { return phrase_html(line); }

// Works byte by byte: only ASCII markup characters are matched, so UTF-8 sequences pass through
// unchanged. The reserve is only a lower bound, since each escape grows the output.
std::string html_escape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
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
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

namespace {

// The drawing's elements, drawn to `width_mm`.
std::string drawing_elements(const ReportDrawing& drawing, double width_mm)
{
    // std::visit sends each part to the matching Svg overload. Parts are emitted in list order, so
    // later parts paint over earlier ones.
    Svg s(drawing, width_mm);
    for (const DrawingPart& part : drawing.parts)
        std::visit(s, part);
    return s.out;
}

} // namespace

// The viewBox and the physical size are both 170 wide, so one user unit is one millimetre. No
// font-family is set here, and the stylesheet's svg.plot rule lets the drawing inherit the
// report's faces.
std::string report_drawing_svg(const ReportDrawing& drawing)
{
    return "<svg class=\"plot\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
           mm(kDrawingWidth) + " " + mm(drawing.height) + "\" width=\"" + mm(kDrawingWidth) +
           "mm\" height=\"" + mm(drawing.height) + "mm\" font-size=\"" + mm(kLabelSize) + "\">" +
           drawing_elements(drawing, kDrawingWidth) + "</svg>";
}

// The foot adds height below the drawing without moving anything. The white rect gives the image
// opaque paper. The font list is escaped because its quotes would otherwise end the attribute.
std::string report_picture_svg(const ReportDrawing& drawing, double width_mm, double foot_mm)
{
    const std::string height = mm(drawing.height + foot_mm);
    // As an image the SVG sees no stylesheet: the faces and the paper are its own.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + mm(width_mm) + " " +
           height + "\" width=\"" + mm(width_mm) + "mm\" height=\"" + height + "mm\" font-size=\"" +
           mm(kLabelSize) + "\" font-family=\"" + html_escape(kReportFonts) +
           "\"><rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>" +
           drawing_elements(drawing, width_mm) + "</svg>";
}

// The program line closes the article; the print rules hide it, leaving it to the page footer.
std::string report_html_article(const Report& r)
{
    std::string out = "<article class=\"varnock-report\"><h1>" + html_escape(r.title) + "</h1>";
    add_header(out, r);
    add_report_html_body(out, r,
                         {std::string(kReportInputsHeading), std::string(kReportStepsHeading),
                          std::string(kReportConclusionHeading), std::string(kReportDrawingNumber)},
                         report_signatures(r));
    out += "<p class=\"program\">" + html_escape(r.program) + "</p></article>";
    return out;
}

std::string report_html_printed(const Report& r)
{
    return html_with_running_header(r.title, r.header, report_html_article(r));
}

std::string html_with_running_header(std::string_view title, const std::vector<ReportLine>& header,
                                     const std::string& article)
{
    // The report sits in one table cell under a thead. Only header lines accepted by
    // is_running_label appear in that thead. The stylesheet hides it on screen and, in print,
    // makes it a table-header-group so it repeats at the top of each page.
    std::string out = "<table class=\"varnock-report-pages\"><thead><tr><td><div "
                      "class=\"running\"><span class=\"running-title\">" +
                      html_escape(title) + "</span>";
    for (const ReportLine& line : header)
        if (is_running_label(line.label))
            out += "<span class=\"running-line\">" + html_escape(line.label) + "：" +
                   html_escape(line.value) + "</span>";
    return out + "</div></td></tr></thead><tbody><tr><td>" + article + "</td></tr></tbody></table>";
}

std::string report_html_style(const Report& r)
{
    // The printed footer is a CSS string: a quote or backslash in the
    // program's name is escaped.
    const auto css_string = [](const std::string& text) {
        std::string out;
        for (char c : text) {
            if (c == '"' || c == '\\')
                out += '\\';
            // A line break would end the string, and "</style>" the sheet.
            if (c == '<')
                out += "\\3c ";
            else
                out += c == '\n' || c == '\r' ? ' ' : c;
        }
        return out;
    };
    // The footer goes into the @page bottom-center content, followed by the page and page-count
    // counters.
    const std::string footer = css_string(r.program);
    // A figure or a symbol is never broken across lines: a word breaks only
    // where it alone is wider than the line. A header text wraps in its cell.
    const std::string fonts(kReportFonts);
    // Everything is scoped under .varnock-report and .varnock-report-pages, so an embedding page's
    // other elements are not restyled. The @media print block removes the on-screen width and
    // padding and shows the repeating running header.
    return ".varnock-report{font-family:" + fonts +
           R"(;font-size:10.5pt;line-height:1.5;color:#000;background:#fff;max-width:170mm;margin:0 auto;padding:8mm 6mm;box-sizing:border-box;overflow-wrap:break-word}
.varnock-report h1{font-size:18pt;text-align:center;margin:0 0 4mm}
.varnock-report h2{font-size:12pt;margin:5mm 0 2mm;break-after:avoid}
.varnock-report p{margin:0 0 1.2mm}
.varnock-report table{border-collapse:collapse;width:100%}
.varnock-report table.header td{padding:1mm 3mm 1mm 0;vertical-align:top}
.varnock-report .blank{display:inline-block;min-width:14mm;max-width:100%;box-sizing:border-box;vertical-align:top;border-bottom:0.15mm solid #000;padding:0 1mm}
.varnock-report table.inputs th,.varnock-report table.inputs td{border:0.15mm solid #000;padding:0.8mm 1.2mm;text-align:left;vertical-align:top}
.varnock-report table.inputs th{background:#ececec}
.varnock-report table.inputs tr{break-inside:avoid}
.varnock-report .step{margin-bottom:1.2mm}
.varnock-report .step-name{break-after:avoid}
.varnock-report .note,.varnock-report .equation{padding-left:6mm}
.varnock-report .verdict{font-size:12pt}
.varnock-report .closing{break-inside:avoid}
.varnock-report figure.plot{margin:0}
.varnock-report svg.plot{width:100%;height:auto;max-width:170mm;font-family:inherit}
.varnock-report .program{margin-top:6mm;font-size:9pt;text-align:center}
.varnock-report sub,.varnock-report sup{font-size:72%;line-height:0}
.varnock-report .alt{display:none}
.varnock-report .frac{display:inline-flex;flex-direction:column;vertical-align:middle;text-align:center;margin:0 0.15em;line-height:1.25}
.varnock-report .frac>.den{border-top:0.06em solid currentColor}
.varnock-report .radical{white-space:nowrap}
.varnock-report .root{display:inline-block;white-space:normal;border-top:0.06em solid currentColor;padding:0.1em 0.1em 0 0.05em;line-height:1.25}
.varnock-report .radical.tall{display:inline-flex;align-items:stretch;vertical-align:middle}
.varnock-report .radical.tall>.sign{display:flex;align-items:flex-end;font-size:2.2em;line-height:1;margin-right:-0.04em}
.varnock-report .radical.tall>.root{display:flex;align-items:center}
.varnock-report table.signatures{margin-top:6mm;table-layout:fixed;break-inside:avoid}
.varnock-report table.signatures td{padding:6mm 3mm 0 0;vertical-align:top}
.varnock-report-pages{width:100%;table-layout:fixed;border-collapse:collapse;font-family:)" +
           fonts + R"(}
.varnock-report-pages>*>tr>td{padding:0;vertical-align:top}
.varnock-report-pages>thead{display:none}
@page{size:A4 portrait;margin:20mm;font-family:)" +
           fonts + R"(;@bottom-center{content:")" + footer +
           R"( · 第 " counter(page) " 页 共 " counter(pages) " 页";font-size:9pt}}
@media print{.varnock-report{max-width:none;padding:0}.varnock-report .program{display:none}.varnock-report figure.plot{break-inside:avoid}
.varnock-report-pages>thead{display:table-header-group}
.varnock-report-pages>thead>tr>td{padding-bottom:3mm}
.varnock-report-pages .running{display:flex;align-items:flex-end;gap:6mm;height:6mm;border-bottom:0.15mm solid #000;font-size:9pt;line-height:1.3;white-space:nowrap;overflow:hidden}
.varnock-report-pages .running-title{flex:none;margin-right:auto}
.varnock-report-pages .running-line{flex:0 1 auto;min-width:0;overflow:hidden;text-overflow:ellipsis}
.varnock-report-pages .running-line+.running-line{flex-shrink:0;max-width:35%}}
)";
}

// A complete standalone document: zh-CN, UTF-8, the escaped title, the stylesheet inline and the
// article as the body.
std::string report_html(const Report& r)
{
    return "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><title>" +
           html_escape(r.title) + "</title><style>" + report_html_style(r) +
           "</style></head><body>" + report_html_article(r) + "</body></html>\n";
}

} // namespace varnock
