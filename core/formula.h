#pragma once
// A formula of the calculation report as a small expression tree, so that
// every renderer can typeset it: subscripts and superscripts, fractions
// where the formula divides, roots, absolute values. The trees are made from
// the same templates the report steps write once ("(2·{R} − {d})·{t}"), once
// with the symbols and once with the values put in.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnock {

struct Math {
    enum class Kind {
        Row,      // children side by side
        Symbol,   // a letter or name in italics where typeset: "σ", "R", "EI"; text
        Number,   // a figure: "60", "3.1415926", "−0.022449"; text
        Operator, // "+", "−", "·", "×", "=", "<", "≤", ","; text
        Text,     // upright words or a unit: "mm²", "arccos", "tan", "max"; text
        Sub,      // children: base, subscript          (σ with M)
        Sup,      // children: base, superscript        (d with 2)
        Fraction, // children: numerator, denominator
        Root,     // children: radicand                 (square root)
        Abs,      // children: inner                    (|L − L2|)
        Paren,    // children: inner, in parentheses
    };
    Kind kind = Kind::Row;
    std::string text;
    std::vector<Math> children;
    // In a tree with the values put in: the unrounded value the figure
    // written here stands for, so that the tree's arithmetic can be checked.
    std::optional<double> value;

    bool operator==(const Math&) const = default;

    // A leaf of the given kind.
    static Math leaf(Kind kind, std::string text) { return {kind, std::move(text), {}, {}}; }
    // A node over its children; a Row of one child is that child, and a Row
    // in a Row is spliced into it.
    static Math node(Kind kind, std::vector<Math> children);
    // Nothing: a Row without children.
    bool empty() const { return kind == Kind::Row && children.empty(); }
};

// How a quantity's written name is typeset, the one rule for subscripts:
// "σ_M", "θ_rad" (an underscore before the subscript), "K1", "t1" (a letter
// and digits), "σb", "σs" (a Greek letter and Latin ones), "fy", "Lt" (a
// letter and one small letter) are a base with a subscript; "[σ]" is the
// symbol in brackets; any other name ("EI", "SF", "RA", "W′") stays whole.
Math symbol_math(std::string_view name);

// A line of words as the report writes it, with names in it ("弯曲应力 σ_M
// 与剪应力 τ 合成", "L2 / |f_max|"): runs of text, a subscript run after the
// letter it belongs to. Only a one-letter name with an underscore and
// letters after it is split: "M22", "Q235", "L2" and a typed "Q_235" are
// words of the line as they stand.
struct PhraseRun {
    std::string text;
    bool subscript = false;

    bool operator==(const PhraseRun&) const = default;
};
std::vector<PhraseRun> phrase_runs(std::string_view line);

// A figure as the report writes it, with the power of ten of "1.2×10⁻⁵" as
// a superscript.
Math figure_math(std::string_view figure);

// A figure with its unit: "1600 mm²".
Math result_math(std::string_view figure, std::string_view unit);

// A template with the brackets a hand calculation leaves out: those around
// the first operand of a left-to-right sum, which change nothing ("(({a} +
// {b}) − {c}) − {d}" is "{a} + {b} − {c} − {d}"). Brackets that group
// ("{a} − ({b} − {c})", "({a} + {b})·{c}") stay.
std::string without_idle_brackets(std::string_view formula);

// A formula template as a tree, each {key} replaced by what `key` gives for
// it; nullopt when the template does not parse. A division becomes a
// Fraction without the parentheses the linear form needed around its
// numerator and denominator, √(…) a Root, |…| an Abs, ² and ⁻⁹ superscripts.
// With `values`, products are written "×" and 3.1415926 stays a figure;
// otherwise 3.1415926 is written π.
std::optional<Math> parse_formula(std::string_view formula,
                                  const std::function<Math(std::string_view key)>& key,
                                  bool values);

// A tree with the values put in, worked out in the grouping it shows: a
// figure by the unrounded value it carries, else by its text; π, functions
// (max, min, arccos, tan, …), roots, powers, absolute values and fractions
// as written. nullopt where it holds something that is not arithmetic (a
// symbol, a figure that does not read).
std::optional<double> evaluate(const Math& values);

// The same, with the scale of the figures it came from: the sum of the
// sizes of the terms of a sum, the product of those of a product. A
// difference of two large figures is as exact as they are, not as its
// small result.
struct Worked {
    double value = 0;
    double scale = 0;
};
std::optional<Worked> work_out(const Math& values);

} // namespace varnock
