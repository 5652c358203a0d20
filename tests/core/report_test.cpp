// The calculation report as data: for the worked examples of each check, the
// steps with their values, the comparison that decides, the verdict, and how
// partly read inputs and the beam's warning are reported.
#include "core/beam.h"
#include "core/bolt.h"
#include "core/lug.h"
#include "core/report.h"
#include "core/report_steps.h"
#include "core/spreader.h"
#include "core/weld.h"
#include "tests/cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

using namespace varnock;

namespace {

using Texts = std::vector<std::pair<std::string, std::string>>;

// One input set for expectLines: its name labels failures, its options are applied in order, and
// each of its lines must be found among the report's lines.
struct Case {
    const char* name;
    Texts options;
    std::vector<std::string> lines; // each stands, whole, in the report's text
};

// Starts from the check's defaults, applies each (option, text) pair in order through Check::set,
// runs at Depth::Sheet and builds the report from the input and the outcome. A rejected option or
// a computing error is recorded with EXPECT, not ASSERT, so the report is still made and the
// case's other expectations still run.
Report reportOf(const Check& check, const Texts& options, const ReportHeader& header = {})
{
    CheckInput in = check.defaults();
    for (const auto& [option, text] : options)
        EXPECT_TRUE(check.set(in, option, text)) << option;
    const Outcome outcome = check.run(in, Depth::Sheet);
    EXPECT_FALSE(outcome.result.error) << "the case must compute";
    return make_report(check, in, outcome, header);
}

// Every expected line is a line of the report's text, after its indent.
void expectLines(const Check& check, const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        const std::string text = report_text(reportOf(check, c.options));
        std::vector<std::string> lines;
        // Each line is cut at '\n' and stripped of leading spaces only, so an expected line
        // matches whatever its indent; a line of only spaces becomes empty, since erasing from
        // npos clears it.
        for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
            end = text.find('\n', at);
            std::string line = text.substr(at, end - at);
            line.erase(0, line.find_first_not_of(' '));
            lines.push_back(line);
        }
        // A match is of a whole line, not a substring, and on failure the full report text is
        // printed after the missing line.
        for (const std::string& expected : c.lines)
            EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
                << c.name << ": no line\n  " << expected << "\nin\n"
                << text;
    }
}

// The base lug, R 60, t 20, d 40, gives the net section (2×60 − 40)×20 = 1600 mm² seen below; each
// case adds its load and other options through with().
const Texts kLug = {{"radius", "60"}, {"thickness", "20"}, {"hole-diameter", "40"}};

// Pairs are appended after base, and reportOf sets them in order, so one naming an option already
// in base is set after it: the cheek-plate case below turns thickness 20 into 51 this way.
Texts with(Texts base, const Texts& more)
{
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

} // namespace

TEST(Report, LugStepsAndTheUnroundedComparison)
{
    // With load 5.9, P = 225×1600×0.6 / (1.5×2.5×9800) = 216000 / 36750 = 5.87755, shown rounded
    // to 6 T, yet the verdict follows the unrounded value and fails. Load 5.87755 sits 1.02×10⁻⁶
    // under P, and the comparison shows P with enough digits to tell them apart. Thickness 51
    // reads the table's last row; the cheeks add 2×(100 − 40)×10 = 1200 to 80×51 = 4080. A hole of
    // 140 gives 2×60 − 140 = −20, so A and P are negative and no utilisation is given.
    expectLines(
        lug_check(),
        {{"worked_example_fails_although_6_is_shown",
          with(kLug, {{"load", "5.9"}}),
          {"按材质 Q235 与主板厚度 t = 20 mm 查表（16 < t ≤ 40）", "fy = 225 MPa",
           "无重镑板（D = 0，t1 = 0）", "A = (2·R − d)·t = (2×60 − 40)×20 = 1600 mm²",
           "P = fy·A·0.6 / (K1·K·9800) = 225×1600×0.6 / (1.5×2.5×9800) = 5.8776 T（窗口显示 6 T）",
           "P − Q = 5.8776 − 5.9 = −0.022449 < 0",
           "实际吊重 Q = 5.9 T > 允许吊重 P = 5.8776 T，利用率 Q / P = 1.0038 > 1",
           "吊耳强度不合格"}},
         {"comparison_gets_the_digits_it_needs",
          with(kLug, {{"load", "5.87755"}}),
          {"P − Q = 5.877551 − 5.87755 = 1.0204×10⁻⁶ > 0", "吊耳强度合格"}},
         {"cheek_plates_and_the_last_row_of_q345",
          with(kLug, {{"grade", "Q345"},
                      {"thickness", "51"},
                      {"cheek-diameter", "100"},
                      {"cheek-thickness", "10"},
                      {"load", "5"}}),
          {"按材质 Q345 与主板厚度 t = 51 mm 查表（t > 50）", "fy = 275 MPa",
           "有重镑板（D = 100 mm，t1 = 10 mm）",
           "A = (2·R − d)·t + 2·(D − d)·t1 = (2×60 − 40)×51 + 2×(100 − 40)×10 = 5280 mm²"}},
         // 1600 + 2·(−100 − 40)·10 = −1200.
         {"negative_cheek_diameter_in_parentheses",
          with(kLug, {{"cheek-diameter", "-100"}, {"cheek-thickness", "10"}, {"load", "1"}}),
          {"有重镑板（D = −100 mm，t1 = 10 mm）",
           "A = (2·R − d)·t + 2·(D − d)·t1 = (2×60 − 40)×20 + 2×((−100) − 40)×10 = −1200 mm²"}},
         {"hole_wider_than_the_plate_has_no_utilisation",
          with(kLug, {{"hole-diameter", "140"}, {"load", "1"}}),
          {"A = (2·R − d)·t = (2×60 − 140)×20 = −400 mm²",
           "P = fy·A·0.6 / (K1·K·9800) = 225×(−400)×0.6 / (1.5×2.5×9800) = −1.4694 T（窗口显示 -1 "
           "T）",
           "P − Q = −1.4694 − 1 = −2.4694 < 0",
           "净截面面积 A = −400 mm² ≤ 0，允许吊重 P ≤ 0：吊耳没有承载能力，不计利用率",
           "吊耳强度不合格"}}});
}

TEST(Report, WeldStressOfEachCaseAgainstItsAllowable)
{
    // With load 5 T every case has F = 9800×5 = 49000 N over a weld length L = 200 mm.
    const Texts base = {{"load", "5"}, {"length", "200"}};
    // Upright fillet: σ_M = 29400000 / (1.414×8×40000 = 452480) = 64.975 MPa, and SF 225 / 85.954
    // = 2.6177 is shown as 2.62. Lapped takes load 20, F = 196000 N, over one throat of
    // 0.707×8×200 = 1131.2 mm², giving 173.27 MPa against 67.5, a failure. The on_plate_cjp case
    // sets only plate-thickness and expects 49000 / (20×200) = 12.25 MPa.
    expectLines(
        weld_check(),
        {{"upright_fillet_passes",
          with(base,
               {{"position", "upright"}, {"form", "fillet"}, {"leg", "8"}, {"offset", "100"}}),
          {"F = 9800·P = 9800×5 = 49000 N", "[σ] = 0.6·σb = 0.6×375 = 225 MPa",
           "σ_M = 6·F·b / (1.414·K·L²) = 6×49000×100 / (1.414×8×200²) = 64.975 MPa",
           "τ = 3·F / (2.828·K·L) = 3×49000 / (2.828×8×200) = 32.488 MPa",
           "σ_e = √(σ_M² + 3·τ²) = √(64.975² + 3×32.488²) = 85.954 MPa",
           "SF = [σ] / σ_e = 225 / 85.954 = 2.6177（窗口显示 K=2.62）",
           "σ_e − [σ] = 85.954 − 225 = −139.05 < 0", "吊耳焊缝强度合格；安全系数为：K=2.62"}},
         {"lapped_is_one_fillet_against_0.18_sb",
          with(base, {{"position", "lapped"}, {"load", "20"}, {"leg", "8"}}),
          {"[τ] = 0.18·σb = 0.18×375 = 67.5 MPa",
           "τ = F / (0.707·K·L) = 196000 / (0.707×8×200) = 173.27 MPa",
           "τ − [τ] = 173.27 − 67.5 = 105.77 > 0", "吊耳焊缝强度不合格"}},
         {"on_plate_cjp",
          with(base, {{"plate-thickness", "20"}}),
          {"σ = F / (d·L) = 49000 / (20×200) = 12.25 MPa"}}});
}

TEST(Report, SpreaderStressSlendernessAndTheFactorOf210)
{
    // Rope length and upper spacing are both 3000, and the tube is D 219 with wall 8, so the inner
    // diameter in the radius of gyration is 219 − 2×8 = 203; each case sets its own lower spacing.
    const Texts base = {{"rope-length", "3000"}, {"upper-spacing", "3000"},
                        {"h1", "100"},           {"diameter", "219"},
                        {"wall", "8"},           {"load", "5"}};
    // Lower spacing 4000 gives |L − L2| = 1000 and M = 5×9.8×0.5×1000 = 24500 kN·mm. σ 90.774
    // stays under [σ] = 235 / 2.5 = 94, and λ = 28.416 reads the 20 < λ ≤ 30 row. Spacing 5000
    // doubles the lever to 2000 and fails at 181.55; there the load typed as "5，5" is read as 5,
    // and its inputs row says so. Equal spacings give no moment. A rope length and upper spacing
    // of 30000 give λ = 284.16, ten times the first and past 120, so σ_N is taken as 0.
    expectLines(
        spreader_check(),
        {{"worked_example_passes",
          with(base, {{"lower-spacing", "4000"}}),
          {"[σ] = 235 / K = 235 / 2.5 = 94 MPa",
           "i = √((D² + d²) / 8) = √((219² + 203²) / 8) = 105.58 mm",
           "α = arccos c = arccos 0.5 = 1.0472 rad（60°）",
           "M = P·9.8·0.5·|L − L2| = 5×9.8×0.5×|4000 − 3000| = 24500 kN·mm",
           "按长细比 λ = 28.416 查稳定系数表（20 < λ ≤ 30）", "φ = 0.958",
           "σ = max(σ_M, σ_N) = max(90.774, 11.137) = 90.774 MPa", "σ = 90.774 MPa < [σ] = 94 MPa",
           "λ = 28.416 < 120",
           "窗口所示实际安全系数按 210 计：210 / σ = 210 / 90.774 = 2.3135（窗口显示 K=2.3）",
           "吊梁强度合格  吊梁实际安全系数K=2.3"}},
         {"bending_fails_and_a_partly_read_load",
          with(base, {{"lower-spacing", "5000"}, {"load", "5，5"}}),
          {"承载P\tP\t5，5\t5\tT\t输入“5，5”，按 5 计算 — 仅读取开头的数字",
           "σ = 181.55 MPa > [σ] = 94 MPa",
           "吊梁强度不合格！吊梁实际应力σ=181.55  吊梁刚度λ=28.42"}},
         {"no_bending_when_L_is_L2",
          with(base, {{"lower-spacing", "3000"}}),
          {"L = L2，无弯矩", "σ_M = 0 MPa"}},
         {"too_slender_has_no_coefficient",
          with(base,
               {{"lower-spacing", "3000"}, {"rope-length", "30000"}, {"upper-spacing", "30000"}}),
          {"λ = 284.16 > 120：无稳定系数，σ_N 取 0", "λ = 284.16 > 120"}}});
}

TEST(Report, BoltLookUpsAndTheBoltsNeeded)
{
    // Grade 8.8S and size M22 are never set, so they come from the defaults: d1 = 22 − 1.0825×2.5
    // = 19.294 mm and A = π·d1²/4 = 292.36 mm². At load 30, N = 9.8046, and the window's 11 is N
    // rounded to 10, with halves going to even, plus one. The friction case with one surface gives
    // F = 1.3×24500 / 0.35 = 91000 N and fails at 404.63 MPa.
    expectLines(bolt_check(),
                {{"tension_passes",
                  {{"count", "4"}, {"load", "10"}},
                  {"按强度等级 8.8S 查表", "σs = 640 MPa", "按规格 M22（d = 22 mm）查粗牙螺纹表",
                   "P = 2.5 mm", "d1 = d − 1.0825·P = 22 − 1.0825×2.5 = 19.294 mm",
                   "A = 3.1415926·d1·d1 / 4 = 3.1415926×19.294×19.294 / 4 = 292.36 mm²",
                   "K′ = σs / σ = 640 / 174.3 = 3.6718（窗口显示 K=3.67）",
                   "σ − [σ] = 174.3 − 213.33 = −39.03 < 0"}},
                 {"tension_fails_with_one_more_than_N_rounded",
                  {{"count", "4"}, {"load", "30"}},
                  {"N = W′·K·1.6·1.3 / (σs·A) = 294000×3×1.6×1.3 / (640×292.36) = 9.8046"
                   "（窗口显示 11 个，即 N 取整（恰为一半时取偶数）后加 1）",
                   "螺栓强度不合格，安全系数为：K=1.22需要螺栓数量为：11个"}},
                 {"friction",
                  {{"case", "friction"}, {"count", "4"}, {"load", "10"}, {"surfaces", "1"}},
                  {"F = (1.3·Q) / (m·μ) = (1.3×24500) / (1×0.35) = 91000 N",
                   "σ − [σ] = 404.63 − 213.33 = 191.3 > 0"}}});
}

TEST(Report, BeamSlopeDeflectionLargestDeflectionAndWarning)
{
    // A span L2 = 4000 with overhangs L1 = L3 = 1000, E 206 GPa and I 10⁸ mm⁴, evaluated at x =
    // 3000.
    const Texts base = {{"E", "206"},   {"I", "100000000"}, {"L1", "1000"},
                        {"L2", "4000"}, {"L3", "1000"},     {"x", "3000"}};
    // E 206 is taken as 206000 MPa, so EI = 2.06×10¹³ N·mm², and q = 0.001 T/mm becomes 9.8 N/mm,
    // so RA = 4.9×(5000² − 1000²) / 4000 = 29400 N. x = 3000 falls in the span, segment 2, where f
    // = −1.11 mm and 4000 / 1.11 = 3603.5. In the point case L4 = 1500 is not less than L1 = 1000,
    // which brings both the ordering warning and a caution entry; p3 typed as "1t" is read as 1
    // and scaled by 9800.
    expectLines(
        beam_check(),
        {{"uniform_example",
          with(base, {{"q", "0.001"}}),
          {"弹性模量E\tE\t206\t206000\tMPa\t206 GPa × 1000",
           "EI = E·I = 206000×100000000 = 2.06×10¹³ N·mm²",
           "RA = ((0.5·q)·((L1 + L2)² − L3²)) / L2 = ((0.5×9.8)×((1000 + 4000)² − 1000²)) / 4000 = "
           "29400 N",
           "x = 3000 mm 满足 L1 < x ≤ L1 + L2（1000 < 3000 ≤ 5000），按第 2 段公式计算",
           // No brackets a hand calculation leaves out.
           "f = ((−q)·x⁴ / 24 + RA·(x − L1)³ / 6 + C1·x + C2) / EI = ((−9.8)×3000⁴ / 24 + "
           "29400×(3000 − 1000)³ / 6 + (−1.47×10¹⁰)×3000 + (1.5108×10¹³)) / (2.06×10¹³) = −1.11 "
           "mm（窗口显示 -1.1 mm）",
           "沿梁全长 501 个等距点中挠度绝对值最大：f_max = −1.11 mm，位于 x = 3000 mm",
           "跨度与最大挠度之比：L2 / |f_max| = 4000 / 1.11 = 3603.5"}},
         {"point_loads_out_of_order_warn",
          with(base, {{"case", "point"},
                      {"L4", "1500"},
                      {"L5", "1500"},
                      {"L6", "2500"},
                      {"p1", "1"},
                      {"p2", "2"},
                      {"p3", "1t"},
                      {"x", "0"}}),
          {"集中载荷p3\tp3\t1t\t9800\tN\t1 T × 9800；输入“1t”，按 1 计算 — 仅读取开头的数字",
           "x = 0 mm 满足 0 ≤ x ≤ L4（0 ≤ 0 ≤ 1500），按第 1 段公式计算",
           "沿梁全长 501 个等距点中挠度绝对值最大：f_max = −1.2719 mm，位于 x = 2916 mm",
           "警告：集中载荷位置不满足 L4 < L1 < L4 + L5 < L1 + L2 < L4 + L5 + L6 < L1 + L2 + L3，"
           "公式不描述实际的梁。",
           "注意：", "尺寸L4：p1 不在左悬臂上，应 L4 < L1（L4 = 1500 mm）"}}});
}

// Values taken although suspicious are listed under 注意 with the figures
// taken; a report without any has no such list.
TEST(Report, CautionsListSuspiciousValuesWithTheirFigures)
{
    // A safety factor of 5 lies outside the usual range and a load of 0 is not above 0; both are
    // still taken, so the report computes and each is listed with its figure under the one
    // heading.
    expectLines(lug_check(), {{"factor_and_load",
                               with(kLug, {{"safety-factor", "5"}, {"load", "0"}}),
                               {"注意：", "安全系数：超出常用范围 2.5～3（K = 5）",
                                "实际吊重：吊重应大于 0（Q = 0 T）"}}});
    // The count "2.5个" is read as 2.5, and the caution names it as not whole.
    expectLines(bolt_check(), {{"count",
                                {{"count", "2.5个"}, {"load", "30"}},
                                {"注意：", "螺栓数量：螺栓数应为整数（n = 2.5）"}}});
    // The lug with only load 5.9 added has nothing suspicious, and the heading is searched for
    // anywhere in the text, not just as a whole line.
    const std::string plain = report_text(reportOf(lug_check(), with(kLug, {{"load", "5.9"}})));
    EXPECT_EQ(plain.find("注意"), std::string::npos) << plain;
}

TEST(Report, HeaderVerdictColourFooterAndFileName)
{
    // ReportHeader is given six values in aggregate order; the report's header and its signature
    // block reorder them, as the checks below show.
    const Report r = reportOf(lug_check(), with(kLug, {{"load", "5.9"}}),
                              {"某化工装置", "", "张三", "", "2026-12-13", "王五"});
    EXPECT_EQ(r.title, "吊耳强度计算书");
    ASSERT_EQ(r.header.size(), 6u);
    EXPECT_EQ(r.header[0].value, "某化工装置");
    EXPECT_EQ(r.header[1].value, ""); // a blank to sign by hand
    EXPECT_EQ(r.header[4].label, "审核");
    EXPECT_EQ(r.header[5].label, "日期");
    // The signature block: who signs, in order, then the date.
    const std::vector<ReportLine> signatures = report_signatures(r);
    const std::vector<ReportLine> expected = {
        {"计算", "张三"}, {"校核", ""}, {"审核", "王五"}, {"日期", "2026-12-13"}};
    ASSERT_EQ(signatures.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(signatures[i].label, expected[i].label);
        EXPECT_EQ(signatures[i].value, expected[i].value);
    }
    // The lug with load 5.9 fails, so its conclusion is red.
    EXPECT_EQ(r.conclusion.colour, Colour::Red);
    EXPECT_TRUE(r.program.starts_with("Varnock ")) << r.program;
    EXPECT_GT(r.program.size(), std::string("Varnock ").size()); // and its version
    // The name joins the title, the project and the date with '_', skipping the empty second
    // header value; the extension defaults to .pdf.
    EXPECT_EQ(report_file_name(r), "吊耳强度计算书_某化工装置_2026-12-13.pdf");
    EXPECT_EQ(report_file_name(r, ".docx"), "吊耳强度计算书_某化工装置_2026-12-13.docx");
    const Report numbered = reportOf(lug_check(), with(kLug, {{"load", "5.9"}}),
                                     {"二号炉/改造", "DZ:07*", "", "", "2026-12-13", ""});
    // A second value that is present is joined too, and '/', ':' and '*' each become '_': "DZ:07*"
    // gives "DZ_07_", which with the separator ends in two underscores before the date.
    EXPECT_EQ(report_file_name(numbered), "吊耳强度计算书_二号炉_改造_DZ_07__2026-12-13.pdf");
    // An empty part is again skipped, and each of backslash, '|', tab, '"', '<', '>' and '?'
    // becomes '_', so "f>?" plus the separator yields "f___".
    EXPECT_EQ(file_name_of({"汇总计算书", "", "a\\b|c\td\"e<f>?", "2026-12-13"}, ".json"),
              "汇总计算书_a_b_c_d_e_f___2026-12-13.json");
    EXPECT_FALSE(r.drawing);

    const Report beam = reportOf(beam_check(), {{"E", "206"},
                                                {"I", "1e8"},
                                                {"L1", "1000"},
                                                {"L2", "4000"},
                                                {"L3", "1000"},
                                                {"q", "0.001"},
                                                {"x", "3000"}});
    // Its drawing as BeamDrawingToItsLength expects.
    ASSERT_TRUE(beam.drawing);
    // conclusion.colour tests false here, though the beam's report still carries a drawing.
    EXPECT_FALSE(beam.conclusion.colour); // the beam has no verdict
}

namespace {

// Keeps the parts holding alternative Part in drawing order, so indices into the result, such as
// triangles[1] or arrows[2], follow the order the drawing was built in.
template <class Part> std::vector<Part> partsOf(const ReportDrawing& d)
{
    std::vector<Part> out;
    for (const DrawingPart& part : d.parts)
        if (const Part* p = std::get_if<Part>(&part))
            out.push_back(*p);
    return out;
}

// Returns the first label with exactly this text; a missing one is a non-fatal failure and
// nullopt, so a caller that guards with if skips it.
std::optional<DrawingLabel> labelOf(const ReportDrawing& d, std::string_view text)
{
    for (const DrawingLabel& l : partsOf<DrawingLabel>(d))
        if (l.text == text)
            return l;
    ADD_FAILURE() << "no label " << text;
    return std::nullopt;
}

// The position is compared within 1e-9, but dx and on_scale exactly; the defaults describe a point
// on the scale with no shift.
void expectPoint(const DrawingPoint& p, double x, double y, double dx = 0, bool on_scale = true)
{
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
    EXPECT_EQ(p.dx, dx);
    EXPECT_EQ(p.on_scale, on_scale);
}

void expectRgb(Rgb c, int r, int g, int b)
{
    EXPECT_EQ(c.r, r);
    EXPECT_EQ(c.g, g);
    EXPECT_EQ(c.b, b);
}

} // namespace

// Beam example: Lt = 1000 + 4000 + 1000 = 6000 mm along the scale, the beam
// at 20 mm from the top, the curve's axis at 50. The largest deflection is at
// midspan, f = q·L²·(5L² − 24a²)/(384EI) = 1.11 mm down, drawn 15 mm below
// the axis (y 65); the ends rise q·a·(L³ − 6a²L − 3a³)/(24EI) =
// 15 · 37/56 of that scale: y = 50 − 555/56 = 40.0893.
TEST(Report, BeamDrawingToItsLength)
{
    const Report r = reportOf(beam_check(), {{"E", "206"},
                                             {"I", "1e8"},
                                             {"L1", "1000"},
                                             {"L2", "4000"},
                                             {"L3", "1000"},
                                             {"q", "0.001"},
                                             {"x", "3000"}});
    ASSERT_TRUE(r.drawing);
    const ReportDrawing& d = *r.drawing;
    EXPECT_EQ(d.title, "荷载简图与挠度曲线");
    // Height 76 drawing millimetres and a scale of 0 to Lt = 6000 mm, with a 12 mm margin at each
    // end.
    EXPECT_EQ(d.height, 76);
    EXPECT_EQ(d.scale.from, 0);
    EXPECT_EQ(d.scale.to, 6000);
    EXPECT_EQ(d.scale.margin, 12);

    // x is in beam millimetres along the scale, y in drawing millimetres down from the top, and dx
    // a shift in drawing millimetres; the computation point's label sits 1 mm to its right,
    // left-aligned.
    const struct {
        const char* text;
        double x, y, dx;
        DrawingAlign align;
    } labels[] = {
        {"A（x = 1000）", 1000, 28, 0, DrawingAlign::Centre},
        {"B（x = 5000）", 5000, 28, 0, DrawingAlign::Centre},
        {"q = 0.001 T/mm", 3000, 13, 0, DrawingAlign::Centre},
        {"0", 0, 28, 0, DrawingAlign::Centre},
        {"Lt = 6000", 6000, 28, 0, DrawingAlign::Centre},
        {"计算点 x = 3000 mm", 3000, 33, 1, DrawingAlign::Left},
        {"最大挠度 f_max = −1.11 mm（x = 3000 mm）", 3000, 65 + 6, 0, DrawingAlign::Centre}};
    // A missing label is reported by labelOf and its row is skipped, so one absent label does not
    // hide the others.
    for (const auto& e : labels)
        if (const auto l = labelOf(d, e.text)) {
            SCOPED_TRACE(e.text);
            expectPoint(l->at, e.x, e.y, e.dx);
            EXPECT_EQ(l->align, e.align);
        }
    expectRgb(labelOf(d, "最大挠度 f_max = −1.11 mm（x = 3000 mm）")->colour, 255, 0, 0);
    // The caption under the middle of the whole width.
    expectPoint(labelOf(d, "挠度曲线（挠度放大绘制，向上为正）")->at, 0.5, 76, 0, false);

    // The uniform load: 25 arrows, every 6000/24 = 250 mm, from 14 to 19.5.
    const std::vector<DrawingArrow> arrows = partsOf<DrawingArrow>(d);
    // k runs from 0 to 24, so arrows stand at both ends, 0 and 24×250 = 6000.
    ASSERT_EQ(arrows.size(), 25u);
    for (std::size_t k = 0; k < arrows.size(); ++k) {
        expectPoint(arrows[k].from, 250.0 * double(k), 14);
        expectPoint(arrows[k].to, 250.0 * double(k), 19.5);
    }

    // Supports: triangles with their apexes under the beam and on the axis.
    std::vector<DrawingLine> triangles, curves;
    // Closed lines are the support triangles and open lines of more than two points are the curve;
    // open two-point lines fall in neither list.
    for (const DrawingLine& l : partsOf<DrawingLine>(d))
        if (l.closed)
            triangles.push_back(l);
        else if (l.points.size() > 2)
            curves.push_back(l);
    ASSERT_EQ(triangles.size(), 4u);
    // Under support B at x 5000: the apex 0.4 mm below the beam at y 20, a base corner 3.4 mm
    // further down and 2 mm to the left, and a corner of the fourth triangle 1.4 mm to the right
    // at y 52.4.
    expectPoint(triangles[1].points[0], 5000, 20.4);
    expectPoint(triangles[1].points[1], 5000, 23.8, -2);
    expectPoint(triangles[3].points[2], 5000, 52.4, 1.4);

    // The curve: 501 samples 12 mm of beam apart, in the curve's dark blue.
    ASSERT_EQ(curves.size(), 1u);
    const DrawingLine& curve = curves[0];
    ASSERT_EQ(curve.points.size(), 501u);
    expectRgb(curve.stroke.colour, 0, 0, 160);
    EXPECT_EQ(curve.stroke.width, 0.4);
    // Both ends match because the example is symmetric, L1 = L3 = 1000.
    EXPECT_NEAR(curve.points[0].y, 50 - 555.0 / 56, 1e-6);
    EXPECT_NEAR(curve.points[500].y, 50 - 555.0 / 56, 1e-6);
    // Sample 250 is at 250×12 = 3000 mm, midspan, drawn 15 mm below the axis at 50, which is y 65.
    expectPoint(curve.points[250], 3000, 65);
    EXPECT_NEAR(curve.points[1].x, 12, 1e-9);

    // The largest deflection ringed in red.
    const std::vector<DrawingRing> rings = partsOf<DrawingRing>(d);
    ASSERT_EQ(rings.size(), 1u);
    // The ring sits on the same point as curve sample 250, with a radius of 1.2, in red.
    expectPoint(rings[0].centre, 3000, 65);
    EXPECT_EQ(rings[0].radius, 1.2);
    expectRgb(rings[0].stroke.colour, 255, 0, 0);
}

// Point loads: each labelled as typed; one beyond the end (p3 at
// 500 + 3000 + 3000 = 6500 > Lt = 6000) named so, its arrow at its place
// on the scale (the renderers keep it at the scale's end).
TEST(Report, BeamDrawingNamesALoadBeyondTheBeam)
{
    const Report r = reportOf(beam_check(), {{"case", "point"},
                                             {"E", "206"},
                                             {"I", "1e8"},
                                             {"L1", "1000"},
                                             {"L2", "4000"},
                                             {"L3", "1000"},
                                             {"L4", "500"},
                                             {"L5", "3000"},
                                             {"L6", "3000"},
                                             {"p1", "1"},
                                             {"p2", "2.5"},
                                             {"p3", "1"},
                                             {"x", "3000"}});
    ASSERT_TRUE(r.drawing);
    const ReportDrawing& d = *r.drawing;
    // Each label sits at y 8 over its load's place: p1 at L4 = 500, p2 at 500 + 3000 = 3500, and
    // p3 at 6500, its text marked as beyond the beam.
    if (const auto l = labelOf(d, "p1 = 1 T"))
        expectPoint(l->at, 500, 8);
    if (const auto l = labelOf(d, "p2 = 2.5 T"))
        expectPoint(l->at, 3500, 8);
    if (const auto l = labelOf(d, "p3 = 1 T（梁外）"))
        expectPoint(l->at, 6500, 8);
    const std::vector<DrawingArrow> arrows = partsOf<DrawingArrow>(d);
    // Every load gets an arrow, p3's included, running from y 9 down to 19.5 like the uniform
    // load's arrows.
    ASSERT_EQ(arrows.size(), 3u);
    expectPoint(arrows[2].from, 6500, 9);
    expectPoint(arrows[2].to, 6500, 19.5);
}

// Across, a value on the scale: start = 5 + 10 mm · 2 = 25, end = 5 + 120 −
// 20 = 105, so 0.8 a unit of 0..100; beyond the scale at its ends, a share
// of the whole width where the point is not on the scale.
TEST(ReportDrawing, PlacesAcrossAndDown)
{
    ReportDrawing d;
    d.scale = {0, 100, 10};
    // Left edge 5, width 120 and 2 units to the drawing millimetre; dx is in millimetres too, so
    // x(50, 1.5) = 65 + 1.5×2 = 68.
    const auto x = [&d](double value, double dx = 0, bool on_scale = true) {
        return drawing_x(d, DrawingPoint{value, dx, 0, on_scale}, 5, 120, 2);
    };
    EXPECT_DOUBLE_EQ(x(0), 25);
    EXPECT_DOUBLE_EQ(x(50), 65);
    EXPECT_DOUBLE_EQ(x(50, 1.5), 68);
    EXPECT_DOUBLE_EQ(x(100), 105);
    EXPECT_DOUBLE_EQ(x(150), 105);
    EXPECT_DOUBLE_EQ(x(-20), 25);
    EXPECT_DOUBLE_EQ(x(std::nan("")), 25);
    // Off the scale the value is a share of the whole width, with no margins: 5 + 0.5×120 = 65,
    // and 5 + 120 = 125.
    EXPECT_DOUBLE_EQ(x(0.5, 0, false), 65);
    EXPECT_DOUBLE_EQ(x(0.5, 1, false), 67);
    EXPECT_DOUBLE_EQ(x(1, 0, false), 125);
    // A point's y in millimetres is scaled by the units and added to the top: 7 + 4×2 = 15.
    EXPECT_DOUBLE_EQ(drawing_y(DrawingPoint{0, 0, 4, true}, 7, 2), 15);
    // No length to the scale, or none that is finite: every value at its start.
    for (const DrawingScale scale : {DrawingScale{3, 3, 10}, DrawingScale{100, 0, 10},
                                     DrawingScale{0, std::numeric_limits<double>::infinity(), 10},
                                     DrawingScale{std::nan(""), 100, 10}}) {
        d.scale = scale;
        EXPECT_DOUBLE_EQ(x(50), 25);
    }
}

// The head's corners 2.2 mm back from the tip and 0.9 mm to either side:
// pointing down, at x ∓ 0.9; along (3, 4)/5, back by (1.32, 1.76) and aside
// by ±(−0.72, 0.54); twice as far at 2 units to the mm.
TEST(ReportDrawing, ArrowHeads)
{
    const auto expectCorners = [](std::array<DrawingXY, 2> c, DrawingXY a, DrawingXY b) {
        EXPECT_NEAR(c[0].x, a.x, 1e-12);
        EXPECT_NEAR(c[0].y, a.y, 1e-12);
        EXPECT_NEAR(c[1].x, b.x, 1e-12);
        EXPECT_NEAR(c[1].y, b.y, 1e-12);
    };
    // Pointing straight down from (10, 0) to (10, 20), the corners sit at y 20 − 2.2 = 17.8 and x
    // 10 ∓ 0.9.
    expectCorners(arrow_head({10, 0}, {10, 20}, 1), {9.1, 17.8}, {10.9, 17.8});
    expectCorners(arrow_head({0, 0}, {30, 40}, 1), {27.96, 38.78}, {29.4, 37.7});
    expectCorners(arrow_head({0, 0}, {30, 40}, 2), {25.92, 37.56}, {28.8, 35.4});
    // A zero-length arrow has no direction, and both corners fall on the tip.
    expectCorners(arrow_head({7, 8}, {7, 8}, 1), {7, 8}, {7, 8});
}

// The inputs table: each input as typed and as the formulas take it, in the
// unit they take it in, and how: a grade by its text, a bolt size as a number,
// a field only tested, a scaled value.
TEST(Report, InputsAsTypedAndAsUsed)
{
    struct Row {
        const char* caption;
        std::string text, value, unit, note;
    };
    // Finds the first input row with the caption and checks all four columns; a caption that is
    // not found is a failure.
    const auto expectRow = [](const Report& r, const Row& e) {
        for (const ReportInput& in : r.inputs)
            if (in.caption == e.caption) {
                EXPECT_EQ(in.text, e.text) << e.caption;
                EXPECT_EQ(in.value, e.value) << e.caption;
                EXPECT_EQ(in.unit, e.unit) << e.caption;
                EXPECT_EQ(in.note, e.note) << e.caption;
                return;
            }
        ADD_FAILURE() << "no input row " << e.caption;
    };
    const Report lug = reportOf(lug_check(), with(kLug, {{"load", "5.9"}}));
    // kLug sets no grade, so Q235 is the default, kept as text with no unit.
    expectRow(lug, {"材质", "Q235", "Q235", "", ""});
    expectRow(lug, {"吊耳主板半径", "60", "60", "mm", ""});
    expectRow(lug, {"实际吊重", "5.9", "5.9", "T", ""});
    // A negative value is written with the minus sign once read; as typed it
    // keeps the hyphen.
    const Report negative = reportOf(
        lug_check(),
        with(kLug, {{"cheek-diameter", "-100"}, {"cheek-thickness", "10"}, {"load", "1"}}));
    // Typed as "-100", the text keeps its hyphen, while the value column writes it with the minus
    // sign.
    expectRow(negative, {"重镑板直径", "-100", "−100", "mm", ""});

    const Report bolt =
        reportOf(bolt_check(), {{"grade", "10.9S"}, {"count", "4"}, {"load", "30"}});
    expectRow(bolt, {"螺栓强度等级", "10.9S", "10.9S", "", ""});
    // Size 22 is a default here, shown as a number in mm; the count 4 has no unit.
    expectRow(bolt, {"螺栓规格", "22", "22", "mm", ""});
    expectRow(bolt, {"螺栓数量", "4", "4", "", ""});

    const Report spreader = reportOf(spreader_check(), {{"lower-spacing", "4000"},
                                                        {"rope-length", "3000"},
                                                        {"upper-spacing", "3000"},
                                                        {"h1", "100"},
                                                        {"diameter", "219"},
                                                        {"wall", "8"},
                                                        {"load", "5"}});
    // h1 is only tested and the material is not used, so their value column is a dash and the note
    // says why.
    expectRow(spreader, {"上吊耳倾斜尺寸h1", "100", "—", "", "仅校验，不参与计算"});
    expectRow(spreader, {"吊梁材质", "Q235", "—", "", "不参与计算"});

    const Report beam = reportOf(beam_check(), {{"E", "206"},
                                                {"I", "1e8"},
                                                {"L1", "1000"},
                                                {"L2", "4000"},
                                                {"L3", "1000"},
                                                {"q", "0.001"},
                                                {"x", "3000mm"}});
    // E is scaled by 1000 into MPa, and "3000mm" is read as far as its leading number, 3000, with
    // a note.
    expectRow(beam, {"弹性模量E", "206", "206000", "MPa", "206 GPa × 1000"});
    expectRow(beam, {"计算点位置x", "3000mm", "3000", "mm",
                     "输入“3000mm”，按 3000 计算 — 仅读取开头的数字"});
}

TEST(Report, FiguresKeepFiveSignificantDigits)
{
    // Five significant digits with trailing zeros dropped (0.00026990 becomes 0.0002699), and −0.0
    // written without a sign; 1234567.4 keeps its seven whole digits, while 12345678 goes to the
    // ×10 form as 1.2346.
    const std::pair<double, const char*> cases[] = {
        {5.877551020408164, "5.8776"}, {1600, "1600"},
        {0.0002698986, "0.0002699"},   {2.06e13, "2.06×10¹³"},
        {-4.244e-17, "−4.244×10⁻¹⁷"},  {-0.0, "0"},
        {1234567.4, "1234567"},        {12345678, "1.2346×10⁷"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(report_figure(value), text) << value;
}

// The line a summary table shows for each worked example: the comparison
// that decides and the utilisation, worked by hand in tests/cases.h. And two
// more: a lug of R 20 and hole 40 has A = 0, P = 0: no utilisation. A
// spreader of D 60, wall 3 has i = √((60² + 54²) / 8) = 28.5395 and
// λ = 3000 / i = 105.1177, λ / 120 = 0.875981, above its stress's share.
TEST(Report, SummaryLineOfEachCheck)
{
    struct Summary {
        std::string name;
        const Check& check;
        Texts options;
        std::string comparison, utilisation;
        std::optional<double> ratio;
    };
    std::vector<Summary> rows;
    // One row per worked example in tests/cases.h, expecting the comparison, utilisation and ratio
    // its sheet records.
    for (const cases::Case& e : cases::worked_examples())
        rows.push_back({e.name, *find_check(e.check), e.options, e.sheet.criterion,
                        e.sheet.utilisation, e.sheet.ratio});
    const auto example = [](std::string_view check) {
        return cases::worked_example(check).options;
    };
    // R 20 with a 40 hole gives 2×20 − 40 = 0, so A and P are 0: the load exceeds P, the
    // utilisation is a dash and there is no ratio.
    rows.push_back({"lug without section", lug_check(), with(example("lug"), {{"radius", "20"}}),
                    "Q = 5.9 T > P = 0 T", "—", std::nullopt});
    // The utilisation text keeps five significant digits of 0.875981, and the ratio is checked
    // within 1e-6 of it.
    rows.push_back(
        {"spreader slender", spreader_check(),
         with(example("spreader"), {{"diameter", "60"}, {"wall", "3"}, {"load", "0.01"}}),
         "λ = 105.12 < 120", "0.87598", 0.875981});
    for (const Summary& c : rows) {
        const ReportSummary s = reportOf(c.check, c.options).summary;
        EXPECT_EQ(s.comparison, c.comparison) << c.name;
        EXPECT_EQ(s.utilisation, c.utilisation) << c.name;
        EXPECT_EQ(s.ratio.has_value(), c.ratio.has_value()) << c.name;
        // The presence of a ratio is checked just above; its value is checked only when both sides
        // have one.
        if (s.ratio && c.ratio) {
            EXPECT_NEAR(*s.ratio, *c.ratio, 1e-6) << c.name;
        }
    }
}

namespace {

// A check that names its shear stress "[τ]" and leaves "allowable", which
// another check names "[σ]", as it stands.
constexpr FieldSpec kShearFields[] = {
    {.object = "Text1", .caption = "荷载：", .option = "a", .symbol = "a", .unit = "N"}};
// The box that halve writes half the load into.
constexpr BoxSpec kShearBoxes[] = {{"Text2", "剪应力：", "MPa"}};
// Only tau_w has a report symbol; allowable has none in this check.
constexpr ReportSymbol kShearSymbols[] = {{"tau_w", "[τ]"}};

// Reads field a; if it gives no value, nothing is recorded and the outcome stays as passed in.
// Otherwise it records tau_w = a/2 and a fixed allowable of 100, both in MPa, and writes a/2 into
// Text2.
void halve(Inputs& in, Outcome& out)
{
    const std::optional<double> a = in.value(field_of(kShearFields, "Text1"));
    if (!a)
        return;
    record(out.result, "tau_w", *a / 2, "MPa");
    record(out.result, "allowable", 100, "MPa");
    out.result.write_text(box_of(kShearBoxes, "Text2"), number_text(*a / 2));
}

// One step with two equations: tau_w from the template "{a} / 2", where {a} shows first as the
// field's symbol and then as its value, and allowable as a plain result.
void shearSteps(report::StepWriter& w, Report&)
{
    w.step("剪应力");
    w.equation("tau_w", "{a} / 2", "MPa");
    w.result("allowable", "MPa");
}

// A check built at compile time from the spec, the compute function halve and the step writer
// shearSteps; reportOf drives it the same way as the library checks.
constexpr Check kShear({.name = "shear",
                        .title = "剪应力",
                        .report_title = "剪应力计算书",
                        .fields = kShearFields,
                        .boxes = kShearBoxes,
                        .symbols = kShearSymbols},
                       halve, shearSteps);

} // namespace

// A check's report writes the symbols the check itself names, and no other
// check's.
TEST(Report, SymbolsAreTheChecksOwn)
{
    // Setting option a to 3 gives tau_w = 1.5.
    const Report r = reportOf(kShear, {{"a", "3"}});
    ASSERT_EQ(r.steps.size(), 1u);
    ASSERT_EQ(r.steps[0].equations.size(), 2u);
    // 3 / 2 = 1.5.
    EXPECT_EQ(equation_text(r.steps[0].equations[0]), "[τ] = a / 2 = 3 / 2 = 1.5 MPa");
    // allowable has no symbol in kShearSymbols, so it is written by its record name, even though
    // another check names it [σ].
    EXPECT_EQ(equation_text(r.steps[0].equations[1]), "allowable = 100 MPa");
}
