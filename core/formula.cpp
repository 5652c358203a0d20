// The report's formula templates as trees: a small recursive-descent parser
// over the few signs the templates use, and the one rule for subscripts.
#include "core/formula.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace varnock {

using Kind = Math::Kind;

// Rows are kept flat: a Row child's items are spliced into the new row, and a row of one item is
// that item. So a term built from a and a unary Row{−, x} becomes Row{a, ·, −, x}, which is why
// RowReader reads a leading − inside a product. Other kinds keep their children as given.
Math Math::node(Kind kind, std::vector<Math> children)
{
    if (kind != Kind::Row)
        return {kind, {}, std::move(children), {}};
    // A row in a row is one row.
    std::vector<Math> flat;
    for (Math& c : children) {
        if (c.kind == Kind::Row)
            std::move(c.children.begin(), c.children.end(), std::back_inserter(flat));
        else
            flat.push_back(std::move(c));
    }
    if (flat.size() == 1)
        return std::move(flat.front());
    return {kind, {}, std::move(flat), {}};
}

namespace {

// The length of the UTF-8 sequence that starts with `c`.
std::size_t sequence_length(unsigned char c)
{
    // Classifies a lead byte. A continuation byte or an invalid byte counts as length 1, so every
    // scan still advances.
    if (c < 0x80)
        return 1;
    if ((c & 0xE0) == 0xC0)
        return 2;
    if ((c & 0xF0) == 0xE0)
        return 3;
    if ((c & 0xF8) == 0xF0)
        return 4;
    return 1;
}

std::string_view first_character(std::string_view s)
{
    if (s.empty())
        return s;
    // The min keeps a sequence that is cut short at the end of the text inside that text.
    return s.substr(0, std::min(s.size(), sequence_length(static_cast<unsigned char>(s[0]))));
}

bool is_latin(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Greek letters are two bytes in UTF-8, from U+0391 to U+03C9.
bool is_greek(std::string_view ch)
{
    if (ch.size() != 2)
        return false;
    // Decodes the two-byte form. For example α, bytes CE B1, gives (0x0E << 6) | 0x31 = 0x3B1,
    // which is inside the range.
    const unsigned code = ((static_cast<unsigned char>(ch[0]) & 0x1Fu) << 6) |
                          (static_cast<unsigned char>(ch[1]) & 0x3Fu);
    return code >= 0x391 && code <= 0x3C9;
}

bool all_of(std::string_view s, bool (*test)(char))
{
    // Unlike std::all_of, this gives false on an empty text.
    return !s.empty() && std::all_of(s.begin(), s.end(), test);
}

// A subscript: digits are a figure, one letter a symbol, a word upright text.
Math subscript(std::string_view s)
{
    // "12" is a Number, "y" or "α" a Symbol (one character), and "max" upright Text.
    if (all_of(s, is_digit))
        return Math::leaf(Kind::Number, std::string(s));
    if (s.size() == first_character(s).size())
        return Math::leaf(Kind::Symbol, std::string(s));
    return Math::leaf(Kind::Text, std::string(s));
}

Math with_subscript(std::string_view base, std::string_view sub)
{
    return Math::node(Kind::Sub, {Math::leaf(Kind::Symbol, std::string(base)), subscript(sub)});
}

constexpr std::array<std::string_view, 10> kSuperscriptDigits = {"⁰", "¹", "²", "³", "⁴",
                                                                 "⁵", "⁶", "⁷", "⁸", "⁹"};
constexpr std::string_view kSuperscriptMinus = "⁻";
constexpr std::string_view kMinus = "−";

// The digit a superscript character stands for, or -1.
int superscript_digit(std::string_view ch)
{
    for (std::size_t d = 0; d < kSuperscriptDigits.size(); ++d)
        if (ch == kSuperscriptDigits[d])
            return static_cast<int>(d);
    return -1;
}

// "⁻⁹" as "−9", taken off the front of `s`; empty, and `s` as it was, when
// `s` does not start with a superscript figure.
std::string superscript_figure(std::string_view& s)
{
    // Nothing is taken unless a digit follows: a lone "⁻" returns empty and leaves s whole, since
    // s is only moved at the end. "²⁻¹" takes "2" and stops at "⁻", leaving "⁻¹" for the next
    // call.
    std::string out;
    std::string_view rest = s;
    if (rest.starts_with(kSuperscriptMinus)) {
        out = kMinus;
        rest.remove_prefix(kSuperscriptMinus.size());
    }
    bool any = false;
    while (!rest.empty()) {
        const std::string_view ch = first_character(rest);
        const int d = superscript_digit(ch);
        if (d < 0)
            break;
        out += static_cast<char>('0' + d);
        rest.remove_prefix(ch.size());
        any = true;
    }
    if (!any)
        return {};
    s = rest;
    return out;
}

// Only this exact text becomes π, and only on the symbol line; on the values line it stays a
// figure.
constexpr std::string_view kPi = "3.1415926";
// Matched against the whole run of letters, so "sinh" is not taken as sin: it goes to symbol_math.
constexpr std::array<std::string_view, 11> kFunctions = {
    "max", "min", "arccos", "arcsin", "arctan", "sin", "cos", "tan", "ln", "lg", "exp"};

// The grammar runs from loosest to tightest: expression (+, −), term (·, ×, /), unary (−), power
// (superscripts) and primary. m_key resolves each {name}. m_values picks the values line, which
// writes × for every product, over the symbol line, which writes · and shows 3.1415926 as π. m_key
// is held by reference, so the function passed in must outlive the parser.
class Parser {
public:
    Parser(std::string_view text, const std::function<Math(std::string_view)>& key, bool values)
        : m_rest(text), m_key(key), m_values(values)
    {
    }

    std::optional<Math> parse()
    {
        std::optional<Math> m = expression();
        skip_blanks();
        // Text left over after a whole expression, such as a stray ")", fails the parse.
        if (!m || !m_rest.empty())
            return std::nullopt;
        return m;
    }

private:
    void skip_blanks()
    {
        while (!m_rest.empty() && (m_rest.front() == ' ' || m_rest.front() == '\t'))
            m_rest.remove_prefix(1);
    }

    // Blanks before a sign are skipped even when the sign does not match; nothing else is
    // consumed.
    bool take(std::string_view sign)
    {
        skip_blanks();
        if (!m_rest.starts_with(sign))
            return false;
        m_rest.remove_prefix(sign.size());
        return true;
    }

    Math op(std::string_view sign) const { return Math::leaf(Kind::Operator, std::string(sign)); }

    // A term, then "+" or "−" and a term, and so on.
    std::optional<Math> expression()
    {
        std::vector<Math> row;
        std::optional<Math> t = term();
        if (!t)
            return std::nullopt;
        row.push_back(std::move(*t));
        for (;;) {
            std::string_view sign;
            // ASCII "-" and U+2212 both become the − operator, so work_out sees only one minus
            // sign.
            if (take("+"))
                sign = "+";
            else if (take(kMinus) || take("-"))
                sign = kMinus;
            else
                break;
            t = term();
            if (!t)
                return std::nullopt;
            row.push_back(op(sign));
            row.push_back(std::move(*t));
        }
        return Math::node(Kind::Row, std::move(row));
    }

    // A numerator or denominator needs no parentheses: the fraction bar groups.
    static Math unwrapped(Math m)
    {
        // Only a bracket holding one item is unwrapped: "({a}+{b})/{c}" puts a+b over c with no
        // brackets.
        if (m.kind != Kind::Paren || m.children.size() != 1)
            return m;
        // A figure in parentheses keeps the value it stands for.
        Math inner = std::move(m.children.front());
        if (m.value)
            inner.value = m.value;
        return inner;
    }

    // Factors joined by "·" and "/", left to right: a division takes all
    // that stands before it in the term as its numerator.
    std::optional<Math> term()
    {
        // "{a}·{b}/{c}·{d}" gives Row{Fraction(a·b, c), ·, d}, so d stays outside the bar.
        // "{a}/{b}/{c}" nests as Fraction(Fraction(a, b), c).
        std::vector<Math> row;
        std::optional<Math> f = unary();
        if (!f)
            return std::nullopt;
        row.push_back(std::move(*f));
        for (;;) {
            const bool times = take("·") || take("×");
            const bool divide = !times && take("/");
            if (!times && !divide)
                break;
            f = unary();
            if (!f)
                return std::nullopt;
            if (times) {
                row.push_back(op(m_values ? "×" : "·"));
                row.push_back(std::move(*f));
            } else {
                Math numerator = unwrapped(Math::node(Kind::Row, std::move(row)));
                row.clear();
                row.push_back(Math::node(Kind::Fraction, {std::move(numerator), unwrapped(*f)}));
            }
        }
        return Math::node(Kind::Row, std::move(row));
    }

    std::optional<Math> unary()
    {
        // Recursive, so "−−x" nests. The resulting Row{−, x} is spliced flat into the enclosing
        // term.
        if (take(kMinus) || take("-")) {
            std::optional<Math> m = unary();
            if (!m)
                return std::nullopt;
            return Math::node(Kind::Row, {op(kMinus), std::move(*m)});
        }
        return power();
    }

    // A primary with its superscripts: "{D}²", "10⁻⁹".
    std::optional<Math> power()
    {
        std::optional<Math> m = primary();
        if (!m)
            return std::nullopt;
        // "{x}²⁻¹" takes "2" and then "−1", giving Sup(Sup(x, 2), −1).
        for (std::string s; !(s = superscript_figure(m_rest)).empty();)
            m = Math::node(Kind::Sup, {std::move(*m), Math::leaf(Kind::Number, s)});
        return m;
    }

    std::optional<Math> primary()
    {
        skip_blanks();
        if (m_rest.empty())
            return std::nullopt;
        const char c = m_rest.front();
        if (c == '{')
            return key();
        // A leading '.' starts a figure too, as in ".5".
        if (is_digit(c) || c == '.')
            return number();
        if (take("(")) {
            std::optional<Math> inner = expression();
            if (!inner || !take(")"))
                return std::nullopt;
            return Math::node(Kind::Paren, {std::move(*inner)});
        }
        if (take("|")) {
            std::optional<Math> inner = expression();
            if (!inner || !take("|"))
                return std::nullopt;
            return Math::node(Kind::Abs, {unwrapped(std::move(*inner))});
        }
        // The radicand is a power, not a term: "√{a}·{b}" takes the root of {a} only.
        if (take("√")) {
            std::optional<Math> radicand = power();
            if (!radicand)
                return std::nullopt;
            return Math::node(Kind::Root, {unwrapped(std::move(*radicand))});
        }
        // π itself, the double nearest it, as written in both lines.
        if (take("π"))
            return Math::leaf(Kind::Symbol, "π");
        // Any other character, including a Greek letter other than π written outside braces, fails
        // the parse.
        if (is_latin(c))
            return word();
        return std::nullopt;
    }

    std::optional<Math> key()
    {
        // There is no nesting: the first '}' closes the key, and the text between the braces is
        // handed to m_key unchecked. primary has already seen the '{'.
        const std::size_t close = m_rest.find('}');
        if (close == std::string_view::npos)
            return std::nullopt;
        const std::string_view name = m_rest.substr(1, close - 1);
        m_rest.remove_prefix(close + 1);
        return m_key(name);
    }

    std::optional<Math> number()
    {
        // Digits and points are taken greedily, so "1.2.3" is one figure, which figure_value later
        // rejects.
        std::size_t n = 0;
        while (n < m_rest.size() && (is_digit(m_rest[n]) || m_rest[n] == '.'))
            ++n;
        const std::string_view figure = m_rest.substr(0, n);
        m_rest.remove_prefix(n);
        if (figure == kPi && !m_values)
            return Math::leaf(Kind::Symbol, "π");
        return Math::leaf(Kind::Number, std::string(figure));
    }

    // A function by its name ("max(a, b)", "tan α"), or a letter written
    // outside braces.
    std::optional<Math> word()
    {
        // Takes only letters. A name found in kFunctions is a function; anything else goes through
        // symbol_math, so "x" becomes a Symbol.
        std::size_t n = 0;
        while (n < m_rest.size() && is_latin(m_rest[n]))
            ++n;
        const std::string name(m_rest.substr(0, n));
        m_rest.remove_prefix(n);
        if (std::find(kFunctions.begin(), kFunctions.end(), name) == kFunctions.end())
            return symbol_math(name);
        Math fn = Math::leaf(Kind::Text, name);
        // "max({a}, {b})" gives Row{max, Paren(Row{a, ",", b})}; RowReader later splits that row
        // at the commas.
        if (take("(")) {
            std::vector<Math> arguments;
            do {
                std::optional<Math> a = expression();
                if (!a)
                    return std::nullopt;
                if (!arguments.empty())
                    arguments.push_back(op(","));
                arguments.push_back(std::move(*a));
            } while (take(","));
            if (!take(")"))
                return std::nullopt;
            return Math::node(
                Kind::Row,
                {std::move(fn),
                 Math::node(Kind::Paren, {Math::node(Kind::Row, std::move(arguments))})});
        }
        // Without brackets the argument is a single power: "tan {α}" gives Row{tan, α}, and "sin
        // {a}·{b}" applies sin to {a} only.
        std::optional<Math> argument = power();
        if (!argument)
            return std::nullopt;
        return Math::node(Kind::Row, {std::move(fn), std::move(*argument)});
    }

    std::string_view m_rest;
    const std::function<Math(std::string_view)>& m_key;
    bool m_values;
};

} // namespace

// Turns a name into a symbol, with a subscript where these rules, tried in order, find one. "[η]"
// keeps its brackets upright around η; "f_yk" splits at the underscore; "q1" gives q with 1;
// "ηmax" gives η with max; "Kd" gives K with d. Anything else, such as "Qe1", stays one symbol.
Math symbol_math(std::string_view name)
{
    if (name.empty())
        return {};
    // The size must be over 2, so "[]" and "[" fall through and become plain symbols.
    if (name.size() > 2 && name.front() == '[' && name.back() == ']')
        return Math::node(Kind::Row, {Math::leaf(Kind::Text, "["),
                                      symbol_math(name.substr(1, name.size() - 2)),
                                      Math::leaf(Kind::Text, "]")});
    if (const std::size_t at = name.find('_');
        at != std::string_view::npos && at > 0 && at + 1 < name.size())
        return with_subscript(name.substr(0, at), name.substr(at + 1));
    const std::string_view first = first_character(name);
    const std::string_view rest = name.substr(first.size());
    const bool letter = is_greek(first) || (first.size() == 1 && is_latin(first[0]));
    if (letter && !rest.empty()) {
        if (all_of(rest, is_digit))
            return with_subscript(first, rest);
        if (is_greek(first) && all_of(rest, is_latin))
            return with_subscript(first, rest);
        if (rest.size() == 1 && rest[0] >= 'a' && rest[0] <= 'z')
            return with_subscript(first, rest);
    }
    return Math::leaf(Kind::Symbol, std::string(name));
}

// Splits a line of plain text into runs, marking "_word" as a subscript when it follows a
// one-letter name: "σ_max ≤ f" gives "σ", then "max" as a subscript, then " ≤ f". In "ab_c" the b
// ends a longer name, so that line stays plain. "σ_1" also stays plain, since only Latin letters
// may follow the underscore.
std::vector<PhraseRun> phrase_runs(std::string_view line)
{
    std::vector<PhraseRun> runs;
    const auto plain = [&runs](std::string_view text) {
        if (runs.empty() || runs.back().subscript)
            runs.push_back({std::string(text), false});
        else
            runs.back().text += text;
    };
    // The last two characters of plain text, to tell a one-letter name.
    std::string_view before, last;
    while (!line.empty()) {
        const std::string_view ch = first_character(line);
        const bool letter = is_greek(last) || (last.size() == 1 && is_latin(last[0]));
        // before is the character ahead of that letter. A Latin letter, a digit or an underscore
        // there means the letter ends a longer name.
        const bool alone =
            before.empty() || !(before.size() == 1 &&
                                (is_latin(before[0]) || is_digit(before[0]) || before[0] == '_'));
        std::size_t n = 1;
        while (n < line.size() && is_latin(line[n]))
            ++n;
        if (ch == "_" && letter && alone && n > 1) {
            runs.push_back({std::string(line.substr(1, n - 1)), true});
            line.remove_prefix(n);
            // Cleared so that a "_" right after a subscript is not read as another subscript.
            before = last = {};
            continue;
        }
        plain(ch);
        before = last;
        last = ch;
        line.remove_prefix(ch.size());
    }
    return runs;
}

// "1.2×10⁻⁵" becomes 1.2 × 10 with the superscript −5. A text with no superscript figure after
// "×10", or with anything after that figure, stays one Number leaf.
Math figure_math(std::string_view figure)
{
    constexpr std::string_view kTimesTen = "×10";
    const std::size_t at = figure.find(kTimesTen);
    if (at == std::string_view::npos)
        return Math::leaf(Kind::Number, std::string(figure));
    std::string_view exponent = figure.substr(at + kTimesTen.size());
    const std::string power = superscript_figure(exponent);
    if (power.empty() || !exponent.empty())
        return Math::leaf(Kind::Number, std::string(figure));
    return Math::node(Kind::Row, {Math::leaf(Kind::Number, std::string(figure.substr(0, at))),
                                  Math::leaf(Kind::Operator, "×"),
                                  Math::node(Kind::Sup, {Math::leaf(Kind::Number, "10"),
                                                         Math::leaf(Kind::Number, power)})});
}

Math result_math(std::string_view figure, std::string_view unit)
{
    if (unit.empty())
        return figure_math(figure);
    // The unit follows as upright text; with no unit, only the figure is returned.
    return Math::node(Kind::Row, {figure_math(figure), Math::leaf(Kind::Text, std::string(unit))});
}

// Drops brackets that open an expression and are followed by + or −: "({a}+{b}) - {c}" gives
// "{a}+{b} - {c}". A bracket after "·", or followed by "·", stays. So does one that closes the
// whole template, since nothing follows it.
std::string without_idle_brackets(std::string_view formula)
{
    std::string f(formula);
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (std::size_t open = 0; open < f.size() && !dropped; ++open) {
            if (f[open] != '(')
                continue;
            // Only at the start of an expression: of the template, of a
            // bracket or of a function's argument.
            std::size_t before = open;
            while (before > 0 && blank(f[before - 1]))
                --before;
            if (before > 0 && f[before - 1] != '(' && f[before - 1] != ',')
                continue;
            std::size_t close = open;
            for (int depth = 0; close < f.size(); ++close) {
                depth += f[close] == '(' ? 1 : f[close] == ')' ? -1 : 0;
                if (depth == 0)
                    break;
            }
            // With unbalanced brackets, the template is returned as given.
            if (close >= f.size())
                return std::string(formula);
            std::size_t after = close + 1;
            while (after < f.size() && blank(f[after]))
                ++after;
            const std::string_view next = std::string_view(f).substr(after);
            if (!next.starts_with('+') && !next.starts_with('-') && !next.starts_with(kMinus))
                continue;
            // The closing bracket goes first so that open still points at the right place. Each
            // drop restarts the scan from the start.
            f.erase(close, 1);
            f.erase(open, 1);
            dropped = true;
        }
    }
    return f;
}

std::optional<Math> parse_formula(std::string_view formula,
                                  const std::function<Math(std::string_view key)>& key, bool values)
{
    return Parser(formula, key, values).parse();
}

namespace {

// A figure as written, "−0.022449" or "60"; nullopt unless all of it reads.
std::optional<double> figure_value(std::string text)
{
    // U+2212 becomes ASCII so that strtod reads it. The whole text must be read, so "1.2.3" gives
    // nullopt.
    if (text.starts_with(kMinus))
        text.replace(0, kMinus.size(), "-");
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size())
        return std::nullopt;
    return v;
}

std::optional<double> function_value(std::string_view name, const std::vector<double>& a)
{
    // max and min take any number of arguments, at least one. Every other function takes exactly
    // one, and an unknown name gives nullopt.
    if (name == "max" && !a.empty())
        return *std::max_element(a.begin(), a.end());
    if (name == "min" && !a.empty())
        return *std::min_element(a.begin(), a.end());
    if (a.size() != 1)
        return std::nullopt;
    const double x = a.front();
    const std::pair<std::string_view, double (*)(double)> one[] = {
        {"arccos", [](double v) { return std::acos(v); }},
        {"arcsin", [](double v) { return std::asin(v); }},
        {"arctan", [](double v) { return std::atan(v); }},
        {"sin", [](double v) { return std::sin(v); }},
        {"cos", [](double v) { return std::cos(v); }},
        {"tan", [](double v) { return std::tan(v); }},
        {"ln", [](double v) { return std::log(v); }},
        {"lg", [](double v) { return std::log10(v); }},
        {"exp", [](double v) { return std::exp(v); }},
    };
    for (const auto& [n, f] : one)
        if (n == name)
            return f(x);
    return std::nullopt;
}

bool is_operator(const Math& m, std::string_view sign)
{
    return m.kind == Kind::Operator && m.text == sign;
}

// A figure worked out, with its scale.
Worked worked_figure(double v) { return {v, std::fabs(v)}; }

// A row read with the templates' precedence: terms joined by + and −,
// factors by × and ·, a leading − on a factor, a function before its
// argument.
class RowReader {
public:
    // Works over the flat items of one row, in the precedence the parser used; read fails unless
    // every item is used.
    explicit RowReader(const std::vector<Math>& items) : m_items(items) {}

    std::optional<Worked> read()
    {
        std::optional<Worked> v = sum();
        if (m_at != m_items.size())
            return std::nullopt;
        return v;
    }

private:
    bool at_operator(std::string_view sign) const
    {
        return m_at < m_items.size() && is_operator(m_items[m_at], sign);
    }

    std::optional<Worked> sum()
    {
        std::optional<Worked> v = product();
        while (v && (at_operator("+") || at_operator(kMinus))) {
            const bool plus = at_operator("+");
            ++m_at;
            const std::optional<Worked> t = product();
            if (!t)
                return std::nullopt;
            // Scales add even for a difference: 100 − 99.9 gives value 0.1 with scale 199.9, so
            // the scale shows how large the figures behind a small result were.
            v = Worked{plus ? v->value + t->value : v->value - t->value, v->scale + t->scale};
        }
        return v;
    }

    std::optional<Worked> product()
    {
        std::optional<Worked> v = factor();
        while (v && (at_operator("×") || at_operator("·"))) {
            ++m_at;
            const std::optional<Worked> f = factor();
            if (!f)
                return std::nullopt;
            // Scales multiply like the values do.
            v = Worked{v->value * f->value, v->scale * f->scale};
        }
        return v;
    }

    std::optional<Worked> factor()
    {
        if (m_at >= m_items.size())
            return std::nullopt;
        const Math& m = m_items[m_at++];
        // A leading − flips the value and keeps the scale.
        if (is_operator(m, kMinus)) {
            const std::optional<Worked> f = factor();
            return f ? std::optional<Worked>(Worked{-f->value, f->scale}) : std::nullopt;
        }
        if (m.kind == Kind::Operator)
            return std::nullopt;
        // A Text item with a value is read like a figure. One without a value is taken as a
        // function name, and the next item is its argument.
        if (m.kind != Kind::Text || m.value)
            return work_out(m);
        // A function: its arguments in parentheses, separated by commas, or
        // the one factor after it.
        if (m_at >= m_items.size())
            return std::nullopt;
        const Math& argument = m_items[m_at++];
        std::vector<double> arguments;
        double scale = 0;
        // Records each argument's ratio of scale to value. An argument 0.1 worked from scale 199.9
        // gives a ratio of 1999, so the function's result gets scale |v|·1999; a ratio below 1
        // counts as 1, and a zero argument counts as 1.
        const auto take = [&](const std::optional<Worked>& a) {
            if (!a)
                return false;
            arguments.push_back(a->value);
            // How much larger than itself the figures it came from were.
            scale = std::max(scale, a->value != 0 ? a->scale / std::fabs(a->value) : 1.0);
            return true;
        };
        // Brackets without their own value are split at the commas, and each part is read by its
        // own RowReader. A bracket holding one non-row item is read as a one-item list.
        if (argument.kind == Kind::Paren && argument.children.size() == 1 && !argument.value) {
            const Math& inner = argument.children.front();
            std::vector<Math> part;
            auto flush = [&]() {
                const bool read = take(RowReader(part).read());
                part.clear();
                return read;
            };
            const std::vector<Math> single = {inner};
            for (const Math& c : inner.kind == Kind::Row ? inner.children : single) {
                if (is_operator(c, ",")) {
                    if (!flush())
                        return std::nullopt;
                } else {
                    part.push_back(c);
                }
            }
            if (!flush())
                return std::nullopt;
        } else if (!take(work_out(argument))) {
            return std::nullopt;
        }
        const std::optional<double> v = function_value(m.text, arguments);
        if (!v)
            return std::nullopt;
        return Worked{*v, std::fabs(*v) * std::max(1.0, scale)};
    }

    const std::vector<Math>& m_items;
    std::size_t m_at = 0;
};

} // namespace

std::optional<Worked> work_out(const Math& m)
{
    // A value set on a node wins over its children, so a key substituted with a figure reads as
    // that figure, whatever it shows.
    if (m.value)
        return worked_figure(*m.value);
    auto both = [&](Worked (*f)(Worked, Worked)) -> std::optional<Worked> {
        if (m.children.size() != 2)
            return std::nullopt;
        const std::optional<Worked> a = work_out(m.children[0]);
        const std::optional<Worked> b = work_out(m.children[1]);
        if (!a || !b)
            return std::nullopt;
        return f(*a, *b);
    };
    auto one = [&](Worked (*f)(Worked)) -> std::optional<Worked> {
        if (m.children.size() != 1)
            return std::nullopt;
        const std::optional<Worked> a = work_out(m.children[0]);
        return a ? std::optional<Worked>(f(*a)) : std::nullopt;
    };
    switch (m.kind) {
    case Kind::Number:
        if (const std::optional<double> v = figure_value(m.text))
            return worked_figure(*v);
        return std::nullopt;
    // π is the only symbol with a value; any other symbol without a value fails.
    case Kind::Symbol:
        if (m.text == "π")
            return worked_figure(std::acos(-1.0));
        return std::nullopt;
    case Kind::Row:
        return RowReader(m.children).read();
    case Kind::Sup:
        return both([](Worked a, Worked b) {
            return Worked{std::pow(a.value, b.value), std::pow(a.scale, b.value)};
        });
    // With a = 6 and b = 3 (scales 6 and 3), the value is 2 and the scale 6·3/9 = 2.
    case Kind::Fraction:
        return both([](Worked a, Worked b) {
            return Worked{a.value / b.value, a.scale * b.scale / (b.value * b.value)};
        });
    case Kind::Root:
        return one([](Worked a) { return Worked{std::sqrt(a.value), std::sqrt(a.scale)}; });
    case Kind::Abs:
        return one([](Worked a) { return Worked{std::fabs(a.value), a.scale}; });
    case Kind::Paren:
        return one([](Worked a) { return a; });
    // Operators, bare text and subscripted symbols without a value cannot be worked out.
    case Kind::Operator:
    case Kind::Text:
    case Kind::Sub:
        return std::nullopt;
    }
    return std::nullopt;
}

// Returns the value alone, dropping the scale.
std::optional<double> evaluate(const Math& m)
{
    const std::optional<Worked> w = work_out(m);
    return w ? std::optional<double>(w->value) : std::nullopt;
}

} // namespace varnock
