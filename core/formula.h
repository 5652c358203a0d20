#pragma once
// A formula of the calculation report as a small expression tree, so that
// every renderer can typeset it: subscripts and superscripts, fractions
// where the formula divides, roots, absolute values. The trees are made from
// the same templates the report steps write once ("(2·{R} − {d})·{t}"), once
// with the symbols and once with the values put in.
#include <string>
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

    bool operator==(const Math&) const = default;
};

} // namespace varnock
