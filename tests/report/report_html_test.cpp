// The report's HTML form, on the worked examples: every part of the report
// data in its place, every typed text escaped, the verdict in its colour,
// and the beam's plot drawn to the scale of the page; a lift's report with
// its cover, summary, sections and signature block.
#include "report/report_html.h"
#include "report/report_html_lift.h"

#include "core/lift_report.h"
#include "report/lift_summary.h"

#include "cases.h"
#include "core/report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

using namespace varnock;

namespace {

const Check& check_named(std::string_view name)
{
    for (const Check* check : all_checks())
        if (check->name == name)
            return *check;
    ADD_FAILURE() << "no check " << name;
    return *all_checks().front();
}

Report example_report(std::string_view name, const cases::Options& more = {},
                      const ReportHeader& header = {})
{
    const cases::Case& example = cases::worked_example(name);
    const Check& check = check_named(name);
    CheckInput in = check.defaults();
    for (const auto& [option, text] : cases::with(example.options, more))
        EXPECT_TRUE(check.set(in, option, text)) << option;
    const Outcome outcome = check.run(in, Depth::Sheet);
    EXPECT_FALSE(outcome.result.error);
    return make_report(check, in, outcome, header);
}

std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(ReportHtml, EscapesTheFiveCharacters)
{
    EXPECT_EQ(html_escape("a<b>&\"c\"'d'"), "a&lt;b&gt;&amp;&quot;c&quot;&#39;d&#39;");
    EXPECT_EQ(html_escape("吊耳 60"), "吊耳 60");
}

TEST(ReportHtml, LugExampleInItsParts)
{
    const std::string html = report_html(example_report(
        "lug", {}, {"<script>x</script>", "L&1", "张三", "李\"四\"", "2026-12-13", "王五"}));
    auto has = [&html](const std::string& part) {
        EXPECT_NE(html.find(part), std::string::npos) << "no\n  " << part << "\nin\n" << html;
    };
    has("<title>吊耳强度计算书</title>");
    has("<h1>吊耳强度计算书</h1>");
    // Header lines escaped, two-character labels spread.
    has("工程名称：<span class=\"blank\">&lt;script&gt;x&lt;/script&gt;</span>");
    has("吊装编号：<span class=\"blank\">L&amp;1</span>");
    has("计　　算：<span class=\"blank\">张三</span>");
    has("校　　核：<span class=\"blank\">李&quot;四&quot;</span>");
    has("审　　核：<span class=\"blank\">王五</span>");
    has("日　　期：<span class=\"blank\">2026-12-13</span>");
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    // The inputs table: its header, and a row per input.
    has("<thead><tr><th>参数</th><th>符号</th><th>输入</th><th>取值</th><th>单位</th><th>说明</th>"
        "</tr></thead>");
    has("<tr><td>吊耳主板半径</td><td><i>R</i></td><td>60</td><td>60</td><td>mm</td><td></td></"
        "tr>");
    has("<tr><td>不均匀受力系数</td><td><i>K</i><sub>1</sub></td>");
    // Steps numbered, the equations typeset: symbols in italics, f with y.
    has("<p class=\"step-name\">1. ");
    has("<p class=\"equation\"><i>f</i><sub><i>y</i></sub> = 225 MPa</p>");
    has("<p class=\"equation\"><i>A</i> = (2·<i>R</i> − <i>d</i>)·<i>t</i> = (2×60 − 40)×20 = "
        "1600 mm²</p>");
    // Q235, t 20: fy 225; P = 225·1600·0.6 / (1.5·2.5·9800) = 5.8776 < 5.9.
    has("P − Q = 5.8776 − 5.9 = −0.022449 &lt; 0");
    has("<p class=\"verdict\" style=\"color:#ff0000\">吊耳强度不合格</p>");
    // The signature block after the verdict, blanks left to sign.
    has("吊耳强度不合格</p><table class=\"signatures\"><tr><td>计　　算：<span "
        "class=\"blank\">张三</span></td><td>校　　核：<span class=\"blank\">李&quot;四&quot;"
        "</span></td><td>审　　核：<span class=\"blank\">王五</span></td><td>日　　期：<span "
        "class=\"blank\">2026-12-13</span></td></tr></table>");
    // No plot for a lug; A4 print with the program in the footer.
    EXPECT_EQ(html.find("<svg"), std::string::npos);
    has("@page{size:A4 portrait;margin:20mm;font-family:\"Liberation Serif\",");
    has(";@bottom-center{content:\"Varnock ");
    has("counter(page)");
}

TEST(ReportHtml, PassedVerdictIsBlue)
{
    const std::string html = report_html_article(example_report("weld"));
    EXPECT_NE(html.find("<p class=\"verdict\" style=\"color:#0000ff\">吊耳焊缝强度合格"),
              std::string::npos)
        << html;
}

// Beam example: Lt = 1000 + 4000 + 1000 = 6000 mm over 146 mm of drawing
// from x 12 mm, so x mm lies at 12 + x·146/6000: supports at 36.33 and
// 133.67, the point calculated (3000) at 85. The largest deflection is at
// midspan (−1.11 mm; the ends rise q·a·(L³ − 6a²L − 3a³)/(24EI) = 0.733 mm),
// drawn 15 mm below the axis at y 50: the circle at (85, 65).
TEST(ReportHtml, BeamPlotToScale)
{
    // L1 typed with markup after it, read by its leading value 1000.
    const std::string html = report_html_article(example_report("beam", {{"L1", "1000<&>"}}));
    auto has = [&html](const std::string& part) {
        EXPECT_NE(html.find(part), std::string::npos) << "no\n  " << part << "\nin\n" << html;
    };
    has("<h2>四、荷载简图与挠度曲线</h2><figure class=\"plot\"><svg class=\"plot\"");
    has("<td>1000&lt;&amp;&gt;</td><td>1000</td>");
    EXPECT_EQ(html.find("1000<&>"), std::string::npos);
    has("viewBox=\"0 0 170 76\"");
    // The beam, then the supports' triangles.
    has("<line x1=\"12\" y1=\"20\" x2=\"158\" y2=\"20\" stroke=\"#000\" stroke-width=\"0.7\"/>");
    has("<polygon points=\"36.33,20.4 34.33,23.8 38.33,23.8\"");
    has("<polygon points=\"133.67,20.4 131.67,23.8 135.67,23.8\"");
    has(">A（x = 1000）</text>");
    has(">B（x = 5000）</text>");
    has(">Lt = 6000</text>");
    // 25 arrows of the uniform load, each with its head.
    EXPECT_EQ(count(html, "fill=\"#000\" stroke=\"#000\" stroke-width=\"0.1\""), 25u);
    // The point calculated, dashed down to the curve, and the largest deflection.
    has("<line x1=\"85\" y1=\"29\" x2=\"85\" y2=\"65\" stroke=\"#000\" stroke-width=\"0.2\" "
        "stroke-dasharray=\"1 0.6\"/>");
    has(">计算点 x = 3000 mm</text>");
    has("<circle cx=\"85\" cy=\"65\" r=\"1.2\" fill=\"none\" stroke=\"#ff0000\" "
        "stroke-width=\"0.3\"/>");
    has(" fill=\"#ff0000\">最大挠度 f<tspan baseline-shift=\"sub\" font-size=\"72%\">max</tspan> = "
        "−1.11 mm（x = 3000 mm）</text>");
    // 501 samples, from the left end on the axis... the ends rise: above y 50.
    const std::string polyline = "<polyline points=\"";
    const std::size_t at = html.find(polyline);
    ASSERT_NE(at, std::string::npos);
    const std::size_t from = at + polyline.size();
    const std::string points = html.substr(from, html.find('"', from) - from);
    EXPECT_EQ(count(points, ","), 501u);
    EXPECT_EQ(points.rfind("12,", 0), 0u) << points.substr(0, 20);
    EXPECT_LT(std::stod(points.substr(3)), 50);
}

// A drawing to a scale of 0..1000 over 146 mm from x 12: a value beyond
// the scale is drawn at its end (158), one that is no number at its start;
// each colour as given, black in its short form.
TEST(ReportHtml, DrawingPartsToScaleAndLabelsKeptInside)
{
    ReportDrawing d;
    d.height = 30;
    d.scale = {0, 1000, 12};
    const Rgb black{0, 0, 0}, blue{0, 0, 160};
    d.parts = {DrawingArrow{{1500, 0, 9, true}, {1500, 0, 19.5, true}, {0.25, black, false}},
               DrawingLine{{{std::nan(""), 0, 20, true}, {500, 0, 20, true}, {1000, 0, 25, true}},
                           {0.4, blue, false},
                           false},
               DrawingLine{{{500, 0, 21, true}, {500, -2, 24, true}, {500, 2, 24, true}},
                           {0.2, black, true},
                           true},
               DrawingLabel{{1500, 0, 8, true}, "p1 = 1 T（梁外）", DrawingAlign::Centre, black},
               DrawingLabel{{0, 0, 10, true}, "右对齐到左端之外", DrawingAlign::Right, black},
               DrawingLabel{{0.5, 1, 30, false}, "f_max", DrawingAlign::Left, Rgb{255, 0, 0}}};
    const std::string svg = report_drawing_svg(d);
    auto has = [&svg](const std::string& part) {
        EXPECT_NE(svg.find(part), std::string::npos) << "no\n  " << part << "\nin\n" << svg;
    };
    has("viewBox=\"0 0 170 30\" width=\"170mm\" height=\"30mm\"");
    has("<line x1=\"158\" y1=\"9\" x2=\"158\" y2=\"19.5\" stroke=\"#000\" "
        "stroke-width=\"0.25\"/>");
    // The head: 2.2 mm back from the tip, 0.9 mm to either side.
    has("<polygon points=\"158,19.5 157.1,17.3 158.9,17.3\" fill=\"#000\" stroke=\"#000\" "
        "stroke-width=\"0.1\"/>");
    has("<polyline points=\"12,20 85,20 158,25\" fill=\"none\" stroke=\"#0000a0\" "
        "stroke-width=\"0.4\"/>");
    has("<polygon points=\"85,21 83,24 87,24\" fill=\"none\" stroke=\"#000\" "
        "stroke-width=\"0.2\" stroke-dasharray=\"1 0.6\"/>");
    // 8 Latin characters of 0.55 · 3.175 mm and 4 Chinese of 3.175: 26.67 mm
    // wide, centred on 158 it would end past 170: it ends there.
    has("<text x=\"143.33\" y=\"7.2\" fill=\"#000\">p1 = 1 T（梁外）</text>");
    // The share of the width and a millimetre: 85 + 1; its bottom 0.8 mm
    // above the baseline's place.
    has("<text x=\"86\" y=\"29.2\" fill=\"#ff0000\">f<tspan baseline-shift=\"sub\" "
        "font-size=\"72%\">max</tspan></text>");
    // No label starts left of the area nor runs past its right end (about
    // 1.75 mm a Latin character, 3.175 mm a Chinese one).
    has("<text x=\"0\" y=\"9.2\" fill=\"#000\">右对齐到左端之外</text>");
    for (std::size_t at = svg.find("<text x=\""); at != std::string::npos;
         at = svg.find("<text x=\"", at + 1))
        EXPECT_GE(std::stod(svg.substr(at + 9)), 0) << svg.substr(at, 60);
    EXPECT_EQ(svg.find("nan"), std::string::npos);
}

// The same drawing as the Word file's picture, 160 mm wide: the scale spans
// 12 to 148, and the centred label of 26.67 mm ends at 160; 2 mm below the
// drawing for the last label's descenders; the paper white; the faces named,
// with the attribute's quotes escaped. 9 pt is 3.175 mm, a little less as a
// double: "3.17".
TEST(ReportHtml, APictureOnItsOwnIsDrawnToItsWidth)
{
    ReportDrawing d;
    d.height = 30;
    d.scale = {0, 1000, 12};
    const Rgb black{0, 0, 0};
    d.parts = {DrawingArrow{{1500, 0, 9, true}, {1500, 0, 19.5, true}, {0.25, black, false}},
               DrawingLabel{{1500, 0, 8, true}, "p1 = 1 T（梁外）", DrawingAlign::Centre, black}};
    const std::string svg = report_picture_svg(d, 160, 2);
    EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 160 32\" "
                                "width=\"160mm\" height=\"32mm\" font-size=\"3.17\" "
                                "font-family=\"&quot;Liberation Serif&quot;,"))
        << svg;
    for (const std::string part :
         {"<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>",
          "<line x1=\"148\" y1=\"9\" x2=\"148\" y2=\"19.5\"",
          "<text x=\"133.33\" y=\"7.2\" fill=\"#000\">p1 = 1 T（梁外）</text>"})
        EXPECT_NE(svg.find(part), std::string::npos) << part << "\nin\n" << svg;
    EXPECT_TRUE(svg.ends_with("</svg>"));
    EXPECT_EQ(svg.find("<svg", 1), std::string::npos);
}

namespace {

// What a word processor without the stylesheet reads: the text without its
// tags, the hidden parentheses and "/" shown.
std::string linear(const std::string& html)
{
    std::string out;
    bool tag = false;
    for (char c : html) {
        if (c == '<' || c == '>')
            tag = c == '<';
        else if (!tag)
            out += c;
    }
    for (const auto& [entity, c] :
         {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}})
        for (std::size_t at; (at = out.find(entity)) != std::string::npos;)
            out.replace(at, std::string(entity).size(), c);
    return out;
}

// Without blanks, parentheses and the text form's "_" and powers, which
// the HTML writes as <sub> and <sup>; π as the text form writes it.
std::string bare(std::string text)
{
    for (const auto& [from, to] : {std::pair{"⁰", "0"},
                                   {"¹", "1"},
                                   {"²", "2"},
                                   {"³", "3"},
                                   {"⁴", "4"},
                                   {"⁵", "5"},
                                   {"⁶", "6"},
                                   {"⁷", "7"},
                                   {"⁸", "8"},
                                   {"⁹", "9"},
                                   {"⁻", "−"},
                                   {"π", "3.1415926"},
                                   {" ", ""},
                                   {"(", ""},
                                   {")", ""},
                                   {"_", ""}})
        for (std::size_t at; (at = text.find(from)) != std::string::npos;)
            text.replace(at, std::string(from).size(), to);
    return text;
}

std::vector<std::string> equations_of(const std::string& html)
{
    std::vector<std::string> out;
    const std::string open = "<p class=\"equation\">";
    for (std::size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1))
        out.push_back(html.substr(at + open.size(), html.find("</p>", at) - at - open.size()));
    return out;
}

} // namespace

// The weld's upright fillet: σ_M = 6·P·e / (1.414·K·L²) stacked as a
// fraction with its symbol subscripted, σ_e under a root.
TEST(ReportHtml, WeldFormulasAreStackedAndRooted)
{
    const std::string html = report_html_article(example_report("weld"));
    EXPECT_NE(html.find("<i>σ</i><sub><i>M</i></sub> = <span class=\"frac\"><span class=\"num\">"),
              std::string::npos)
        << html;
    // σ_e = √(σ_M² + 3·τ²): the bar over a row one line high.
    EXPECT_NE(html.find("<span class=\"radical\"><span class=\"sign\">√</span><span "
                        "class=\"root\">"),
              std::string::npos)
        << html;
    EXPECT_EQ(html.find("radical tall"), std::string::npos) << html;
    EXPECT_GE(count(html, "<span class=\"frac\">"), 4u);
    EXPECT_EQ(html.find("σ_"), std::string::npos);
    EXPECT_EQ(html.find("/ ("), std::string::npos);
}

// Every equation of every worked example reads, without the stylesheet, as
// the text form writes it, figure for figure.
TEST(ReportHtml, EquationsReadAsTheTextFormWithoutTheStylesheet)
{
    for (const cases::Case& example : cases::worked_examples()) {
        SCOPED_TRACE(example.name);
        const Report r = example_report(example.check);
        std::vector<std::string> texts;
        for (const ReportStep& step : r.steps)
            for (const ReportEquation& eq : step.equations)
                texts.push_back(equation_text(eq));
        const std::vector<std::string> html = equations_of(report_html_article(r));
        ASSERT_EQ(html.size(), texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(bare(linear(html[i])), bare(texts[i])) << html[i];
    }
}

// The spreader's i = √((D² + d²) / 8): a root over a fraction has the sign
// that grows to the height of the fraction, its bar over the whole of it.
TEST(ReportHtml, RootOverAFractionStandsTall)
{
    const std::string html = report_html_article(example_report("spreader"));
    EXPECT_NE(html.find("<span class=\"radical tall\"><span class=\"sign\">√</span><span "
                        "class=\"root\"><span class=\"alt\">(</span><span class=\"frac\">"),
              std::string::npos)
        << html;
    const std::string style = report_html_style(example_report("spreader"));
    EXPECT_NE(style.find(".varnock-report .root{display:inline-block;"), std::string::npos);
}

// The conclusion, the drawing and the signatures stand in one block the
// print keeps on one page: no page holds the signatures alone.
TEST(ReportHtml, ConclusionKeptWithTheSignatures)
{
    for (const std::string_view check : {"lug", "beam"}) {
        SCOPED_TRACE(check);
        const std::string html = report_html_article(example_report(check));
        const std::size_t closing = html.find("<div class=\"closing\"><h2>三、结论</h2>");
        ASSERT_NE(closing, std::string::npos) << html;
        const std::size_t signatures = html.find("<table class=\"signatures\">");
        ASSERT_NE(signatures, std::string::npos);
        EXPECT_LT(closing, signatures);
        EXPECT_EQ(html.find("</div>", closing), html.find("</table></div>", signatures) + 8);
        EXPECT_EQ(html.find("<p class=\"step-name\">", closing), std::string::npos);
    }
    const std::string style = report_html_style(example_report("lug"));
    EXPECT_NE(style.find(".varnock-report .closing{break-inside:avoid}"), std::string::npos);
}

// Printed, the running header is the head of a table around the article,
// which the browsers repeat at the top of every page: the title, 工程名称
// and 吊装编号, each typed text escaped; the footer keeps the page numbers,
// and no margin box of the page holds the header.
TEST(ReportHtml, RunningHeaderRepeatedAsTheHeadOfTheSheet)
{
    const Report r =
        example_report("lug", {}, {"A\"B\\</style><b>", "L-7", "张三", "", "2026-12-14", ""});
    const std::string printed = report_html_printed(r);
    EXPECT_EQ(printed.rfind("<table class=\"varnock-report-pages\"><thead><tr><td><div "
                            "class=\"running\"><span class=\"running-title\">吊耳强度计算书</"
                            "span><span class=\"running-line\">工程名称：A&quot;B\\&lt;/"
                            "style&gt;&lt;b&gt;</span><span class=\"running-line\">吊装编号："
                            "L-7</span></div></td></tr></thead><tbody><tr><td><article ",
                            0),
              0u)
        << printed;
    EXPECT_EQ(printed.find("张三</span></div>"), std::string::npos);
    EXPECT_NE(printed.find(report_html_article(r)), std::string::npos);
    EXPECT_TRUE(printed.ends_with("</article></td></tr></tbody></table>")) << printed;
    EXPECT_EQ(printed.find("<b>"), std::string::npos);

    const std::string style = report_html_style(r);
    EXPECT_NE(style.find(".varnock-report-pages>thead{display:none}"), std::string::npos);
    EXPECT_NE(style.find("@media print{"), std::string::npos);
    EXPECT_NE(style.find(".varnock-report-pages>thead{display:table-header-group}"),
              std::string::npos);
    EXPECT_NE(style.find("text-overflow:ellipsis"), std::string::npos);
    EXPECT_EQ(style.find("@top-"), std::string::npos) << style;
    EXPECT_NE(style.find(" · 第 \" counter(page) \" 页 共 \" counter(pages) \" 页\""),
              std::string::npos);
}

// The printed footer is a CSS string: a quote, a backslash or "</style>" in
// the program's name stays inside it.
TEST(ReportHtml, FooterKeepsTheProgramsNameInItsString)
{
    Report r = example_report("lug");
    r.program = "A\"B\\</style><b>";
    const std::string style = report_html_style(r);
    EXPECT_NE(style.find("@bottom-center{content:\"A\\\"B\\\\\\3c /style>\\3c b> · 第 "),
              std::string::npos)
        << style;
    EXPECT_EQ(style.find("</style>"), std::string::npos);
}

namespace {

// A lift of the lug's worked example (it fails), the weld's (it passes) and
// a lug whose load is no number.
LiftReport example_lift(const LiftHeader& header)
{
    std::vector<LiftItem> items;
    for (const auto& [name, check, more] :
         {std::tuple{"主吊耳 <A>", "lug", cases::Options{}},
          std::tuple{"焊缝", "weld", cases::Options{}},
          std::tuple{"副吊耳", "lug", cases::Options{{"load", "abc"}}}}) {
        const Check& c = check_named(check);
        CheckInput in = c.defaults();
        for (const auto& [option, text] : cases::with(cases::worked_example(check).options, more))
            EXPECT_TRUE(c.set(in, option, text)) << option;
        items.push_back({name, &c, in});
    }
    return make_lift_report(items, header, "2026-12-14");
}

} // namespace

TEST(LiftReportHtml, CoverSummarySectionsAndSignatures)
{
    const LiftReport lift = example_lift({"一号&机组", "L-7", "张三", "李四", "王五"});
    const std::string html = lift_report_html_article(lift);
    auto has = [&html](const std::string& part) {
        EXPECT_NE(html.find(part), std::string::npos) << "no\n  " << part << "\nin\n" << html;
    };
    // The cover: the header lines, the items by number, name and report
    // title, an item with an input error in red, and the count.
    has("<section class=\"cover\"><h1>吊装计算书</h1>");
    has("<tr><th>工程名称：</th><td>一号&amp;机组</td></tr>");
    has("<tr><th>导出日期：</th><td>2026-12-14</td></tr>");
    has("<li>1 主吊耳 &lt;A&gt; — 吊耳强度计算书</li>");
    has("<li class=\"input-error\">3 副吊耳 — 吊耳强度计算书</li>");
    has("共 3 项，1 项不合格，1 项输入有误（汇总表中红色行）。");
    // The summary: a row per item, the conclusion in its verdict's colour,
    // the row of an input error red throughout.
    has("<h2>校核结果汇总</h2>");
    has("<td style=\"color:#ff0000\"><span class=\"line\">吊耳强度不合格</span></td>");
    // The weld's verdict broken after its clause, its figure whole on a line.
    has("<td style=\"color:#0000ff\"><span class=\"line\">吊耳焊缝强度合格；安全系数为：</span>"
        "<span class=\"line\">K=2.62</span></td>");
    EXPECT_EQ(count(html, "<tr class=\"input-error\">"), 1u);
    EXPECT_EQ(count(html, "<tbody>") - count(html, "<table class=\"inputs\""), 1u);
    // Each item a section with its report's parts numbered under it.
    has("<section class=\"item\"><h1>2 焊缝 — 吊耳焊缝强度计算书</h1><h2>2.1 输入参数</h2>");
    has("<h2>2.2 计算过程</h2>");
    has("<h2>3.3 结论</h2>");
    EXPECT_EQ(count(html, "<section class=\"item\">"), 3u);
    // One signature block, at the end.
    EXPECT_EQ(count(html, "<table class=\"signatures\">"), 1u);
    has("计　　算：<span class=\"blank\">张三</span>");
    has("日　　期：<span class=\"blank\">2026-12-14</span></td></tr></table></section>");
}

TEST(LiftReportHtml, SummaryCellsBreakOnlyBetweenPhrases)
{
    const LiftReport lift = example_lift({});
    const std::string html = lift_report_html_article(lift);
    // Every row's comparison is there in the lines the PDF gives it (9 pt
    // type, 1.2 mm inside the column's part of 170 mm), each a line of its
    // own that is not broken further.
    bool notes = false;
    for (const LiftRow& row : lift.rows)
        notes = notes || !row.warnings.empty();
    const double width_em = (lift_summary_columns(notes)[3] * 170 - 2.4) / (9 * 25.4 / 72);
    for (const LiftRow& row : lift.rows) {
        std::string cell;
        for (const std::string& line : summary_cell_lines(row.summary.comparison, width_em))
            cell += "<span class=\"line\">" + html_phrase(line) + "</span>";
        EXPECT_NE(html.find("<td>" + cell + "</td>"), std::string::npos) << cell << "\nin\n"
                                                                         << html;
    }
    // The running header, repeated on every printed page, names the lift, its
    // project and its number, the typed text escaped.
    const LiftReport headed = example_lift({"P<1>", "L-7", "", "", ""});
    const std::string printed = lift_report_html_printed(headed);
    EXPECT_TRUE(
        printed.starts_with("<table class=\"varnock-report-pages\"><thead><tr><td><div "
                            "class=\"running\"><span class=\"running-title\">吊装计算书"
                            "</span><span class=\"running-line\">工程名称：P&lt;1&gt;</span>"
                            "<span class=\"running-line\">吊装编号：L-7</span></div>"))
        << printed;
    EXPECT_NE(printed.find(lift_report_html_article(headed)), std::string::npos);
    const std::string style = lift_report_html_style(headed);
    EXPECT_NE(
        style.find(".varnock-lift section.summary,.varnock-lift section.item{break-before:page}"),
        std::string::npos);
}
