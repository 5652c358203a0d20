// The report's formulas as trees: the subscript rule, the parser's grouping
// (fractions, roots, absolute values, powers, functions), its refusals, and
// a tree for every formula of every shared case's report.
#include "core/check.h"
#include "core/formula.h"
#include "core/lift_report.h"
#include "core/report.h"
#include "core/report_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "tests/cases.h"

using namespace varnock;
using Kind = Math::Kind;

namespace {

// The tree on one line: a fraction as "{a}/{b}", a subscript as "_{…}", a
// superscript as "^{…}", a root as "√{…}"; the kinds of leaves are not shown.
std::string line(const Math& m)
{
    switch (m.kind) {
    case Kind::Row: {
        std::string out;
        for (std::size_t i = 0; i < m.children.size(); ++i) {
            const Math& c = m.children[i];
            if (c.kind == Kind::Operator)
                out += i == 0 || c.text == "·" || c.text == "×" ? c.text
                       : c.text == ","                          ? ", "
                                                                : " " + c.text + " ";
            else if (c.kind == Kind::Text && c.text != "[" && c.text != "]")
                // Words and units stand apart from their neighbours.
                out +=
                    (i > 0 && m.children[i - 1].kind != Kind::Operator ? " " : "") + c.text +
                    (i + 1 < m.children.size() && m.children[i + 1].kind != Kind::Paren ? " " : "");
            else
                out += line(c);
        }
        return out;
    }
    case Kind::Sub:
        return line(m.children.at(0)) + "_{" + line(m.children.at(1)) + "}";
    case Kind::Sup:
        return line(m.children.at(0)) + "^{" + line(m.children.at(1)) + "}";
    case Kind::Fraction:
        return "{" + line(m.children.at(0)) + "}/{" + line(m.children.at(1)) + "}";
    case Kind::Root:
        return "√{" + line(m.children.at(0)) + "}";
    case Kind::Abs:
        return "|" + line(m.children.at(0)) + "|";
    case Kind::Paren:
        return "(" + line(m.children.at(0)) + ")";
    default:
        return m.text;
    }
}

} // namespace

namespace varnock {

// The tree with the kind of each node, in GoogleTest's messages.
void PrintTo(const Math& m, std::ostream* os)
{
    *os << static_cast<int>(m.kind) << '"' << m.text << '"';
    if (m.children.empty())
        return;
    *os << '[';
    for (const Math& c : m.children) {
        PrintTo(c, os);
        *os << ' ';
    }
    *os << ']';
}

} // namespace varnock

namespace {

Math leaf(Kind kind, const char* text) { return Math::leaf(kind, text); }

// Keys are written names here, put in through the subscript rule.
std::optional<Math> symbols(std::string_view formula)
{
    return parse_formula(
        formula, [](std::string_view key) { return symbol_math(key); }, false);
}

// Keys stand for these figures; a negative one comes in parentheses, as the
// report puts it in.
std::optional<Math> values(std::string_view formula, const std::map<std::string, std::string>& v)
{
    return parse_formula(
        formula,
        [&v](std::string_view key) {
            const std::string& f = v.at(std::string(key));
            Math m = figure_math(f);
            return f.starts_with("−") ? Math::node(Kind::Paren, {m}) : m;
        },
        true);
}

} // namespace

TEST(Formula, SubscriptRule)
{
    const Math sigma = leaf(Kind::Symbol, "σ");
    const struct {
        const char* name;
        Math tree;
    } cases[] = {
        {"σ_M", Math::node(Kind::Sub, {sigma, leaf(Kind::Symbol, "M")})},
        {"θ_rad", Math::node(Kind::Sub, {leaf(Kind::Symbol, "θ"), leaf(Kind::Text, "rad")})},
        {"f_max", Math::node(Kind::Sub, {leaf(Kind::Symbol, "f"), leaf(Kind::Text, "max")})},
        {"K1", Math::node(Kind::Sub, {leaf(Kind::Symbol, "K"), leaf(Kind::Number, "1")})},
        {"L12", Math::node(Kind::Sub, {leaf(Kind::Symbol, "L"), leaf(Kind::Number, "12")})},
        {"σb", Math::node(Kind::Sub, {sigma, leaf(Kind::Symbol, "b")})},
        {"fy", Math::node(Kind::Sub, {leaf(Kind::Symbol, "f"), leaf(Kind::Symbol, "y")})},
        {"Lt", Math::node(Kind::Sub, {leaf(Kind::Symbol, "L"), leaf(Kind::Symbol, "t")})},
        {"[σ]", Math::node(Kind::Row, {leaf(Kind::Text, "["), sigma, leaf(Kind::Text, "]")})},
        {"x", leaf(Kind::Symbol, "x")},
        {"τ", leaf(Kind::Symbol, "τ")},
        {"EI", leaf(Kind::Symbol, "EI")},
        {"SF", leaf(Kind::Symbol, "SF")},
        {"RA", leaf(Kind::Symbol, "RA")},
        {"W′", leaf(Kind::Symbol, "W′")},
        {"a_", leaf(Kind::Symbol, "a_")},
        {"", Math{}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(symbol_math(c.name), c.tree) << c.name << " gave " << line(symbol_math(c.name));
}

TEST(Formula, FiguresWithAPowerOfTenAndResults)
{
    EXPECT_EQ(figure_math("1.0204×10⁻⁶"),
              Math::node(Kind::Row, {leaf(Kind::Number, "1.0204"), leaf(Kind::Operator, "×"),
                                     Math::node(Kind::Sup, {leaf(Kind::Number, "10"),
                                                            leaf(Kind::Number, "−6")})}));
    EXPECT_EQ(line(figure_math("2.5×10¹²")), "2.5×10^{12}");
    EXPECT_EQ(figure_math("−400"), leaf(Kind::Number, "−400"));
    EXPECT_EQ(figure_math("—"), leaf(Kind::Number, "—"));
    EXPECT_EQ(result_math("1600", "mm²"),
              Math::node(Kind::Row, {leaf(Kind::Number, "1600"), leaf(Kind::Text, "mm²")}));
    EXPECT_EQ(result_math("2.6177", ""), leaf(Kind::Number, "2.6177"));
}

TEST(Formula, TemplatesAsSymbolTrees)
{
    const struct {
        const char* formula;
        const char* tree;
    } cases[] = {
        {"(2·{R} − {d})·{t}", "(2·R − d)·t"},
        // A division takes the whole term before it; the bar replaces the
        // parentheses around numerator and denominator.
        {"{fy}·{A}·0.6 / ({K1}·{K}·9800)", "{f_{y}·A·0.6}/{K_{1}·K·9800}"},
        {"(1.3·{Q}) / ({m}·{μ})", "{1.3·Q}/{m·μ}"},
        {"{a} − {b} / {c}", "a − {b}/{c}"},
        {"{a} / {b}·{c}", "{a}/{b}·c"},
        {"{a} / {b} / {c}", "{{a}/{b}}/{c}"},
        {"10⁻⁹·{I} / ({D} / 2)", "{10^{−9}·I}/{{D}/{2}}"},
        {"(−{q})·{x}³ / 6 + {C1}", "{(−q)·x^{3}}/{6} + C_{1}"},
        {"(({L1} + {L2})⁴ − {L1}⁴)", "((L_{1} + L_{2})^{4} − L_{1}^{4})"},
        {"√(({D}² + {d}²) / 8)", "√{{D^{2} + d^{2}}/{8}}"},
        {"√({σ_M}² + 3·{τ}²)", "√{σ_{M}^{2} + 3·τ^{2}}"},
        {"{P}·9.8·0.5·|{L} − {L2}|", "P·9.8·0.5·|L − L_{2}|"},
        {"max({σ_M}, {σ_N})", "max(σ_{M}, σ_{N})"},
        {"arccos {c}", "arccos c"},
        {"19600·{P} / tan {α}", "{19600·P}/{tan α}"},
        // π in the symbols only.
        {"3.1415926·({D}⁴ − {d}⁴) / 64", "{π·(D^{4} − d^{4})}/{64}"},
        {"({θ_rad}·180) / 3.1415926", "{θ_{rad}·180}/{π}"},
        {"3.14159", "3.14159"},
    };
    for (const auto& c : cases) {
        const std::optional<Math> m = symbols(c.formula);
        ASSERT_TRUE(m) << c.formula;
        EXPECT_EQ(line(*m), c.tree) << c.formula;
    }
}

TEST(Formula, KindsOfTheLeavesAndNodes)
{
    // √(σ_M² + 3·τ²): the root holds the sum without its parentheses, the
    // power is set on the subscripted symbol.
    const Math sigma_M = symbol_math("σ_M");
    const Math expected = Math::node(
        Kind::Root,
        {Math::node(Kind::Row,
                    {Math::node(Kind::Sup, {sigma_M, leaf(Kind::Number, "2")}),
                     leaf(Kind::Operator, "+"), leaf(Kind::Number, "3"), leaf(Kind::Operator, "·"),
                     Math::node(Kind::Sup, {leaf(Kind::Symbol, "τ"), leaf(Kind::Number, "2")})})});
    EXPECT_EQ(symbols("√({σ_M}² + 3·{τ}²)"), expected);
    EXPECT_EQ(symbols("(−{q})"),
              Math::node(Kind::Paren, {Math::node(Kind::Row, {leaf(Kind::Operator, "−"),
                                                              leaf(Kind::Symbol, "q")})}));
    EXPECT_EQ(symbols("3.1415926"), leaf(Kind::Symbol, "π"));
    EXPECT_EQ(symbols("tan {α}"),
              Math::node(Kind::Row, {leaf(Kind::Text, "tan"), leaf(Kind::Symbol, "α")}));
}

TEST(Formula, TemplatesWithTheValuesPutIn)
{
    const std::map<std::string, std::string> v = {
        {"R", "60"},       {"d", "140"},     {"t", "20"},   {"F", "−49000"},
        {"L", "200"},      {"A", "−400"},    {"D", "−5"},   {"M", "24500"},
        {"W", "1.2×10⁻⁴"}, {"d1", "17.294"}, {"L2", "3000"}};
    const struct {
        const char* formula;
        const char* tree;
    } cases[] = {
        {"(2·{R} − {d})·{t}", "(2×60 − 140)×20"},
        // A negative value keeps its parentheses inside a product or under a
        // power, and loses them as a whole numerator.
        {"0.6·{A}·2", "0.6×(−400)×2"},
        {"{D}²", "(−5)^{2}"},
        {"{F} / ({d}·{L})", "{−49000}/{140×200}"},
        {"10⁻⁶·{M} / {W}", "{10^{−6}×24500}/{1.2×10^{−4}}"},
        {"3.1415926·{d1}·{d1} / 4", "{3.1415926×17.294×17.294}/{4}"},
        {"|{L} − {L2}|", "|200 − 3000|"},
        {"|{A}|", "|−400|"},
    };
    for (const auto& c : cases) {
        const std::optional<Math> m = values(c.formula, v);
        ASSERT_TRUE(m) << c.formula;
        EXPECT_EQ(line(*m), c.tree) << c.formula;
    }
}

TEST(Formula, MalformedTemplatesGiveNoTree)
{
    for (const char* formula : {"", "({a}", "{a})", "{a} /", "· {a}", "|{a}", "{a", "√", "{a} {b}",
                                "max({a},", "max({a} {b})", "tan", "{a} # {b}", "2 ²"})
        EXPECT_FALSE(symbols(formula)) << formula;
}

// Every equation with a formula in the report of every shared case has its
// trees, and the one-line trees of the weld's upright fillet are as worked
// out by hand.
TEST(Formula, EveryFormulaOfEveryCaseHasItsTrees)
{
    for (const cases::Case& c : cases::all_cases()) {
        const Check& check = *find_check(c.check);
        CheckInput in = check.defaults();
        for (const auto& [option, text] : c.options)
            ASSERT_TRUE(check.set(in, option, text)) << c.name << ' ' << option;
        const Report report = make_report(check, in, check.run(in, Depth::Sheet), {});
        ASSERT_FALSE(report.steps.empty()) << c.name;
        for (const ReportStep& step : report.steps)
            for (const ReportEquation& eq : step.equations) {
                const std::string where = c.name + ": " + equation_text(eq);
                EXPECT_FALSE(eq.symbol_math.empty()) << where;
                EXPECT_FALSE(eq.result_math.empty()) << where;
                EXPECT_EQ(eq.formula.empty(), eq.formula_math.empty()) << where;
                EXPECT_EQ(eq.formula.empty(), eq.values_math.empty()) << where;
            }
    }
}

TEST(Formula, WeldUprightFilletTrees)
{
    const cases::Case& c = cases::named("weld_upright_fillet");
    const Check& check = *find_check(c.check);
    CheckInput in = check.defaults();
    for (const auto& [option, text] : c.options)
        ASSERT_TRUE(check.set(in, option, text)) << option;
    const Report report = make_report(check, in, check.run(in, Depth::Sheet), {});
    std::vector<std::string> lines;
    for (const ReportStep& step : report.steps)
        for (const ReportEquation& eq : step.equations)
            lines.push_back(line(eq.symbol_math) + " = " + line(eq.formula_math) + " = " +
                            line(eq.values_math) + " = " + line(eq.result_math));
    // The inputs table takes its symbols through the same rule.
    for (const ReportInput& row : report.inputs)
        EXPECT_EQ(row.symbol_math, symbol_math(row.symbol)) << row.caption;
    EXPECT_NE(std::find_if(report.inputs.begin(), report.inputs.end(),
                           [](const ReportInput& row) {
                               return row.symbol_math ==
                                      Math::node(Kind::Sub, {leaf(Kind::Symbol, "σ"),
                                                             leaf(Kind::Symbol, "b")});
                           }),
              report.inputs.end());
    // P 7.3 T, σb 410, K 9, L 236, b 118 (the case's comment in cases.h).
    const std::vector<std::string> expected = {
        "F = 9800·P = 9800×7.3 = 71540 N",
        "[σ] = 0.6·σ_{b} = 0.6×410 = 246 MPa",
        "σ_{M} = {6·F·b}/{1.414·K·L^{2}} = {6×71540×118}/{1.414×9×236^{2}} = 71.461 MPa",
        "τ = {3·F}/{2.828·K·L} = {3×71540}/{2.828×9×236} = 35.73 MPa",
        "σ_{e} = √{σ_{M}^{2} + 3·τ^{2}} = √{71.461^{2} + 3×35.73^{2}} = 94.533 MPa",
        "SF = {[σ]}/{σ_{e}} = {246}/{94.533} = 2.6023",
    };
    EXPECT_EQ(lines, expected);
}

TEST(Formula, NamesWithAnUnderscoreInALineOfWords)
{
    using Runs = std::vector<PhraseRun>;
    const struct {
        const char* line;
        Runs runs;
    } cases[] = {
        {"荷载作用于距侧板 b 处，弯曲应力 σ_M 与剪应力 τ 合成",
         {{"荷载作用于距侧板 b 处，弯曲应力 σ", false}, {"M", true}, {" 与剪应力 τ 合成", false}}},
        {"σ_e − [σ] = 85.954", {{"σ", false}, {"e", true}, {" − [σ] = 85.954", false}}},
        {"L2 / |f_max| = 4000 / 1.11",
         {{"L2 / |f", false}, {"max", true}, {"| = 4000 / 1.11", false}}},
        {"θ_rad", {{"θ", false}, {"rad", true}}},
        // Not a one-letter name, or nothing after the underscore.
        {"x_f_max", {{"x", false}, {"f", true}, {"_max", false}}},
        {"ab_c M22 Q235 Q_235 L2 a_ _", {{"ab_c M22 Q235 Q_235 L2 a_ _", false}}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(phrase_runs(c.line), c.runs) << c.line;
}

namespace {

// A values tree whose figures carry the values given, as the report makes it.
Math valued(std::string_view formula, const std::map<std::string, double>& v)
{
    const std::optional<Math> m = parse_formula(
        formula,
        [&v](std::string_view key) {
            const double x = v.at(std::string(key));
            Math f = figure_math(report::exact_figure(x));
            if (x < 0)
                f = Math::node(Kind::Paren, {std::move(f)});
            f.value = x;
            return f;
        },
        true);
    EXPECT_TRUE(m) << formula;
    return m.value_or(Math{});
}

// Each equation of the report: its values tree works out to its result.
void expect_values_work_out(const Report& report, const std::string& name)
{
    std::size_t proved = 0;
    for (const ReportStep& step : report.steps)
        for (const ReportEquation& eq : step.equations) {
            EXPECT_TRUE(values_work_out(eq))
                << name << ": " << equation_text(eq) << " works out to "
                << evaluate(eq.values_math).value_or(std::nan("")) << ", not "
                << eq.value.value_or(std::nan(""));
            proved += eq.formula.empty() ? 0 : 1;
        }
    EXPECT_GT(proved, 0u) << name;
}

// The report of a case, with its options set to `options`; none when an
// option does not take or the calculation ends with a message.
std::optional<Report> case_report(const std::string& check_name, const cases::Options& options)
{
    const Check& check = *find_check(check_name);
    CheckInput in = check.defaults();
    for (const auto& [option, text] : options)
        if (!check.set(in, option, text))
            return std::nullopt;
    const Outcome outcome = check.run(in, Depth::Sheet);
    if (outcome.result.error)
        return std::nullopt;
    return make_report(check, in, outcome, {});
}

} // namespace

// The evaluator reads a tree in the grouping it shows, each figure by the
// value it carries: 2×60 − 40 reads 80, not 2×(60 − 40).
TEST(Formula, ValuesTreesWorkOutInTheirGrouping)
{
    const std::map<std::string, double> v = {{"R", 60},      {"d", 40},   {"t", 20},
                                             {"F", 71540.4}, {"n", 2},    {"A", -4},
                                             {"c", 0.5},     {"L", 1000}, {"L2", 3000}};
    const struct {
        const char* formula;
        double expected; // worked out by hand
    } cases[] = {
        {"(2·{R} − {d})·{t}", 1600},
        {"2·{R} − {d}·{t}", -680},
        {"{R} − {d} − {t}", 0},
        {"{R} − ({d} − {t})", 40},
        {"{F} / ({n}·{A})", -8942.55},
        {"{A}²", 16},
        {"−{A}", 4},
        {"√({R}² + 7·{t}²)", 80},
        {"|{L} − {L2}|", 2000},
        {"max({R}, {d}, {t})", 60},
        {"min({R}, {d})", 40},
        {"arccos {c}", 1.0471975511965979},
        {"tan {c}", 0.54630248984379048},
        {"3.1415926·{d}·{d} / 4", 1256.637040},
        {"10⁻⁶·{L}", 0.001},
        {"{R}·10⁻⁶ / 4", 0.000015},
    };
    for (const auto& c : cases) {
        const std::optional<double> e = evaluate(valued(c.formula, v));
        ASSERT_TRUE(e) << c.formula;
        EXPECT_NEAR(*e, c.expected, 1e-9 * std::max(1.0, std::fabs(c.expected))) << c.formula;
    }
    // The value carried counts, not the figure written: 71540.4 is written
    // 71540 at five digits.
    EXPECT_EQ(evaluate(valued("{F}", v)), 71540.4);
    EXPECT_EQ(evaluate(figure_math("−0.022449")), -0.022449);
    EXPECT_EQ(evaluate(figure_math("1.2×10⁻⁵")).value_or(0), 1.2 * std::pow(10.0, -5));
    // What is not arithmetic has no value.
    for (const char* formula : {"{R}·{t}", "2·{R}"}) {
        const std::optional<Math> symbols = parse_formula(
            formula, [](std::string_view k) { return symbol_math(k); }, false);
        ASSERT_TRUE(symbols);
        EXPECT_EQ(evaluate(*symbols), std::nullopt) << formula;
    }
    EXPECT_EQ(evaluate(figure_math("—")), std::nullopt);
}

// An equation whose values do not work out to its result fails the proof:
// a factor dropped, a fraction upside down, a quantity in place of another.
TEST(Formula, AWrongTemplateFailsTheProof)
{
    const std::map<std::string, double> v = {{"F", 71540}, {"n", 2}, {"A", 1385.4}, {"B", 7}};
    ReportEquation eq;
    eq.formula = "τ";
    eq.value = 71540 / (2 * 1385.4);
    eq.values_math = valued("{F} / ({n}·{A})", v);
    EXPECT_TRUE(values_work_out(eq));
    for (const char* wrong : {"{F} / {A}", "({n}·{A}) / {F}", "{F} / ({n}·{B})", "{F} / {n}·{A}"}) {
        eq.values_math = valued(wrong, v);
        EXPECT_FALSE(values_work_out(eq)) << wrong;
    }
    eq.values_math = valued("{F} / ({n}·{A})", v);
    eq.value.reset();
    EXPECT_FALSE(values_work_out(eq)) << "an equation without its value";
}

// A difference of large figures (the beam's constants over long spans) is
// as exact as the figures, not as its small result: another grouping of the
// same sum, 2×10⁴ off in 4.65×10¹⁹, still works out; a term not halved
// does not.
TEST(Formula, ADifferenceOfLargeFiguresWorksOutToItsSizes)
{
    const std::map<std::string, double> v = {{"C", 4.650000018e19}, {"P", 9.3e15}, {"d", 1e4}};
    ReportEquation eq;
    eq.formula = "C₃";
    // 4.650000018×10¹⁹ − 9.3×10¹⁵·10⁴/2 = 4.650000018×10¹⁹ − 4.65×10¹⁹
    // = 1.8×10¹¹, and 2×10⁴ of rounding from another grouping (a few units
    // in the last place of 4.65×10¹⁹).
    eq.value = 1.8e11 + 2e4;
    eq.values_math = valued("{C} − ({P}·{d}) / 2", v);
    EXPECT_TRUE(values_work_out(eq));
    eq.values_math = valued("{C} − {P}·{d}", v);
    EXPECT_FALSE(values_work_out(eq));
    // 10¹² off is no rounding.
    eq.value = 1.8e11 + 1e12;
    eq.values_math = valued("{C} − ({P}·{d}) / 2", v);
    EXPECT_FALSE(values_work_out(eq));
}

// Every equation of every shared case's report, of cases made from them
// with one input changed, and of a lift of the worked examples: its values
// work out to its result.
TEST(Formula, EveryEquationsValuesWorkOutToItsResult)
{
    for (const cases::Case& c : cases::all_cases()) {
        const std::optional<Report> report = case_report(c.check, c.options);
        ASSERT_TRUE(report) << c.name;
        expect_values_work_out(*report, c.name);
        // Each number of the case scaled, one at a time.
        for (std::size_t i = 0; i < c.options.size(); ++i) {
            char* end = nullptr;
            const double x = std::strtod(c.options[i].second.c_str(), &end);
            if (end == c.options[i].second.c_str() || *end != '\0')
                continue;
            for (const double factor : {0.37, 0.9, 1.13, 2.6}) {
                cases::Options options = c.options;
                options[i].second = std::to_string(x * factor);
                if (const std::optional<Report> r = case_report(c.check, options))
                    expect_values_work_out(*r, c.name + " " + options[i].first + " " +
                                                   options[i].second);
            }
        }
    }

    std::vector<LiftItem> items;
    for (const cases::Case& c : cases::worked_examples()) {
        const Check& check = *find_check(c.check);
        LiftItem item{c.name, &check, check.defaults()};
        for (const auto& [option, text] : c.options)
            ASSERT_TRUE(check.set(item.input, option, text));
        items.push_back(item);
    }
    const LiftReport lift = make_lift_report(items, {}, "2026-12-13");
    ASSERT_EQ(lift.rows.size(), items.size());
    for (const LiftRow& row : lift.rows)
        expect_values_work_out(row.report, "lift " + row.name);
}

// Brackets around the first operand of a left-to-right sum go, as a hand
// calculation leaves them out; brackets that group stay.
TEST(Formula, IdleBracketsAreLeftOut)
{
    const std::pair<const char*, const char*> cases[] = {
        {"((({L1} + {L2}) − {L4}) − {L5}) − {L6}", "{L1} + {L2} − {L4} − {L5} − {L6}"},
        {"(({P1}·{d1} + {P2}·{d2}) + {P3}·{d3}) / {L2}",
         "({P1}·{d1} + {P2}·{d2} + {P3}·{d3}) / {L2}"},
        {"({C1}·{L4} + {C2}) − {C1}·{L4}", "{C1}·{L4} + {C2} − {C1}·{L4}"},
        {"max(({a} + {b}) − {c}, {d})", "max({a} + {b} − {c}, {d})"},
        {"{x} − (({x} − {L4}) − {L5})", "{x} − ({x} − {L4} − {L5})"},
        // Grouping brackets stay.
        {"{a} − ({b} − {c})", "{a} − ({b} − {c})"},
        {"({a} + {b})·{c}", "({a} + {b})·{c}"},
        {"({a} + {b}) / {c}", "({a} + {b}) / {c}"},
        {"({a} + {b})² − {c}", "({a} + {b})² − {c}"},
        {"(−{q})·{x}³ / 6 + {C1}", "(−{q})·{x}³ / 6 + {C1}"},
        {"√({a} + {b}) + {c}", "√({a} + {b}) + {c}"},
        {"{a}·({b} + {c}) + {d}", "{a}·({b} + {c}) + {d}"},
        {"tan({a}) + {b}", "tan({a}) + {b}"},
        {"(({a}", "(({a}"},
    };
    for (const auto& [written, hand] : cases)
        EXPECT_EQ(without_idle_brackets(written), hand) << written;
}
