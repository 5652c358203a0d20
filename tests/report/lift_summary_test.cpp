// The lift summary's cells broken into lines: only between phrases, so that
// no figure and no word of a verdict is split, and a line never ends on an
// opening bracket; a line keeps the space it ends with. The widths are worked by hand from the
// advances the breaker reckons: a Chinese character or full-width sign 1 em, a figure 0.5, a space
// 0.25, "." 0.3, "=" and "σ" 0.6, "K" and "P" 0.72, "M" 0.95, "a" 0.5, "[" and "]" 0.34.
#include "report/lift_summary.h"

#include <gtest/gtest.h>

using namespace varnock;

TEST(LiftSummary, CellsBreakOnlyBetweenPhrases)
{
    using Lines = std::vector<std::string>;
    const struct {
        const char* text;
        double width;
        Lines lines;
    } cases[] = {
        // 9 + 6 = 15 em > 13.2 after "；"; "安全系数为：K=2.62" is 6 + 3.12.
        {"吊耳焊缝强度合格；安全系数为：K=2.62",
         13.2,
         {"吊耳焊缝强度合格；", "安全系数为：K=2.62"}},
        // "K=1.22需要螺栓数量为：" is 11.12 em, too wide for 10: split where
        // the Chinese follows the figure, never between "11" and "个".
        {"螺栓强度不合格，安全系数为：K=1.22需要螺栓数量为：11个",
         10,
         {"螺栓强度不合格，", "安全系数为：", "K=1.22", "需要螺栓数量为：11个"}},
        // A figure keeps its "=" and unit: the comparison breaks at ">". "σ =
        // 522.91 MPa >" is 0.6 + 0.6 + 2.8 + 2.17 + 0.6 and four spaces, 7.77
        // em; "[σ] = 213.33 MPa" another 7.85 and a space.
        {"σ = 522.91 MPa > [σ] = 213.33 MPa", 10, {"σ = 522.91 MPa > ", "[σ] = 213.33 MPa"}},
        // The beam's line at 9 em: "x = 3000 mm：" 6.75, "f = -1.1 mm，" 6.65
        // ("-" 0.6), "θ = 0 度；" 4.45, and "最大 |f| = 1.11 mm" 8.4 ("|" 0.3)
        // kept apart from its "（x = 3000 mm）", 7.75.
        {"x = 3000 mm：f = -1.1 mm，θ = 0 度；最大 |f| = 1.11 mm（x = 3000 mm）",
         9,
         {"x = 3000 mm：", "f = -1.1 mm，", "θ = 0 度；", "最大 |f| = 1.11 mm", "（x = 3000 mm）"}},
        // The message's space and ASCII comma are break points too.
        {"输入错误：输入参数存在字符或空格等 非数字数值,请重新输入!",
         13.2,
         {"输入错误：", "输入参数存在字符或空格等 ", "非数字数值,请重新输入!"}},
        // A word wider than the cell breaks where it must: 4 × 0.72 ≤ 3.
        {"KKKKKKKK", 3, {"KKKK", "KKKK"}},
        // A bracket stays with what it encloses.
        {"甲乙（丙丁）", 3, {"甲乙", "（丙", "丁）"}},
        {"吊耳强度不合格", 7, {"吊耳强度不合格"}},
        {"—", 1, {"—"}},
        {"", 5, {""}},
    };
    for (const auto& c : cases) {
        const Lines lines = summary_cell_lines(c.text, c.width);
        EXPECT_EQ(lines, c.lines) << c.text;
        std::string joined;
        for (const std::string& line : lines)
            joined += line;
        EXPECT_EQ(joined, c.text);
    }
}
