#pragma once
// The cases the core, varnock-cli, the windows and the fuzz seeds share,
// written once: the worked example of each check, and one case per option
// state of every check in which each input differs from every other, so that
// an input read in place of another (two fields swapped where the input meets
// the calculation) changes what is shown.
//
// A case gives its input by the command line's option names (a group of
// option buttons by its value), the texts its result boxes show, without
// caption or unit, in the order they are written, the colour of the last
// (the verdict), varnock-cli's exit status, and the controls its window
// hides in its option state. The texts were worked out by hand from the
// formulas, in their order, never by running the calculation; the comments
// give the figures they rest on. A worked example also gives what its
// calculation report says.
//
// Besides the cases, each check's outputs: every text its result boxes may
// show and every message it may give, whatever is typed.
//
// A check of the list without its worked example, a case for each of its
// option states and its outputs here fails the core tests.
//
// Standard C++ only: every test program and the seed writer include it.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cases {

using Options = std::vector<std::pair<std::string, std::string>>;

enum class Colour { None, Blue, Red };

// A result box by its object name, and the text it shows.
struct Box {
    std::string object;
    std::string text;
};

// What a worked example's calculation report says: the comparison that
// decides and the utilisation, as a lift's summary shows them, and texts the
// report holds besides its header and the result boxes' texts.
struct Sheet {
    std::string criterion;       // "Q = 5.9 T > P = 5.8776 T"
    std::string utilisation;     // "1.0038"; "—" when there is none
    std::optional<double> ratio; // the utilisation unrounded, to 6 figures
    std::vector<std::string> texts;
};

struct Case {
    std::string name;  // "weld_upright_fillet", also the name of its fuzz seed
    std::string check; // "weld"
    Options options;   // fields left out keep their default texts
    std::vector<Box> shown;
    Colour colour = Colour::None;
    int status = 0; // varnock-cli: 0 passed or no verdict, 1 failed
    // The fields, option buttons and diagrams the window hides in the case's
    // option state (every other one shows), and those of them it disables.
    std::vector<std::string> hidden{}, disabled{};
    Sheet sheet{}; // worked examples only
};

// How GoogleTest names a case in its messages.
inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The options of `base`, then those of `more`.
inline Options with(Options base, const Options& more)
{
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

// One case of each check, in the order the command line lists the checks.
inline const std::vector<Case>& worked_examples()
{
    static const std::vector<Case> all = {
        // Q235, t 20: fy 225. A = (2·60 − 40)·20 = 1600 mm².
        // P = (225·1600)·0.6 / ((1.5·2.5)·9800) = 5.8776: shows 6 T and fails,
        // the unrounded 5.8776 T being below the load of 5.9.
        {"lug_example",
         "lug",
         {{"radius", "60"}, {"thickness", "20"}, {"hole-diameter", "40"}, {"load", "5.9"}},
         {{"Text9", "6"}, {"Text10", "吊耳强度不合格"}},
         Colour::Red,
         1,
         {},
         {},
         // Q / P = 5.9 / 5.877551 = 1.003819.
         {"Q = 5.9 T > P = 5.8776 T",
          "1.0038",
          1.003819,
          {"吊耳强度计算书", "吊耳主板半径", "1600 mm²", "5.8776"}}},
        // F = 49000 N; σb 375: allowable 225 MPa. σ_M = 6·49000·100 /
        // (1.414·8·200²) = 64.975, τ = 3·49000 / (2.828·8·200) = 32.488,
        // σ_e = 85.954: SF 2.6177.
        {"weld_example",
         "weld",
         {{"position", "upright"},
          {"form", "fillet"},
          {"load", "5"},
          {"length", "200"},
          {"leg", "8"},
          {"offset", "100"}},
         {{"Text6", "吊耳焊缝强度合格；安全系数为：K=2.62"}},
         Colour::Blue,
         0,
         {"Text4", "Image1", "Image2"},
         {"Text4"},
         // σ_e / [σ] = 85.95417 / 225 = 0.382019.
         {"σ_e = 85.954 MPa < [σ] = 225 MPa",
          "0.38202",
          0.382019,
          {"吊耳焊缝强度计算书", "焊角尺寸K", "85.954"}}},
        // [σ] = 235 / 2.5 = 94; d = 203, i = √((219² + 203²) / 8) = 105.58,
        // λ = 3000 / i = 28.416 (φ 0.958); s = 3000, c = 0.5, α = 60°;
        // I = 3.1415926·(219⁴ − 203⁴) / 64 = 2.9554e7, W = 2.6990e-4;
        // M = 5·9.8·0.5·1000 = 24500, σ_M = 90.774 ≤ [σ]; N = 98000 / tan α =
        // 56580, A = 5.3030e-3, σ_N = 11.137. 210 / 90.774 = 2.3135.
        {"spreader_example",
         "spreader",
         {{"lower-spacing", "4000"},
          {"rope-length", "3000"},
          {"upper-spacing", "3000"},
          {"h1", "100"},
          {"diameter", "219"},
          {"wall", "8"},
          {"load", "5"}},
         {{"Text1", "吊梁强度合格  吊梁实际安全系数K=2.3"}},
         Colour::Blue,
         0,
         {},
         {},
         // σ = σ_M: 90.77351 / 94 = 0.965676, above λ / 120 = 0.236797.
         {"σ = 90.774 MPa < [σ] = 94 MPa",
          "0.96568",
          0.965676,
          {"吊梁强度校核计算书", "钢丝绳长度L1", "90.774", "φ = 0.958"}}},
        // Fails, with the bolts needed. 8.8S: σs 640, [σ] = 640 / 3 = 213.33.
        // M22: P 2.5, d1 = 19.29375, A = 292.36. W′ = 294000, Q = 73500,
        // F = 1.6·Q = 117600, σ = 1.3·F / A = 522.91 > [σ]; K′ = 1.2239;
        // N = 294000·3·1.6·1.3 / (640·A) = 9.8046, shown 10 + 1.
        {"bolt_example",
         "bolt",
         {{"count", "4"}, {"load", "30"}},
         {{"Text5", "螺栓强度不合格，安全系数为：K=1.22需要螺栓数量为：11个"}},
         Colour::Red,
         1,
         {"Text4", "Image1"},
         {},
         // σ / [σ] = 522.9107 / 213.3333 = 2.451144.
         {"σ = 522.91 MPa > [σ] = 213.33 MPa",
          "2.4511",
          2.451144,
          {"螺栓强度校核计算书", "螺栓数量", "522.91"}}},
        // EI = 206000·1e8 = 2.06e13, q = 9.8 N/mm, RA = 29400 N. At midspan
        // x = 3000 the symmetric beam has a slope of the order of 1e-17 (shown
        // 0) and sags y = −1.1100 mm, its largest |f| = 1.110032 there. No
        // verdict: no utilisation.
        {"beam_example",
         "beam",
         {{"E", "206"},
          {"I", "100000000"},
          {"L1", "1000"},
          {"L2", "4000"},
          {"L3", "1000"},
          {"q", "0.001"},
          {"x", "3000"}},
         {{"Text15", "0"}, {"Text14", "-1.1"}},
         Colour::None,
         0,
         {"Text7", "Text8", "Text9", "Text10", "Text11", "Text12", "Image2"},
         {},
         {"x = 3000 mm：f = -1.1 mm，θ = 0 度；最大 |f| = 1.11 mm（x = 3000 mm）",
          "—",
          std::nullopt,
          {"典型简支梁挠度计算书", "弹性模量E", "29400 N", "−1.11 mm", "fmax = −1.11"}}},
        // One crane: Qj = 1.1·(40 + 0.8) = 44.88 T, η = 44.88 / 60 = 0.748:
        // 74.8 %, within the rated load.
        {"crane_example",
         "crane",
         {{"weight", "40"}, {"rigging1", "0.8"}, {"rated1", "60"}},
         {{"Text13", "44.88"}, {"Text14", "74.8"}, {"Text19", "起重机负载率满足要求；η=74.8%"}},
         Colour::Blue,
         0,
         {"Text6", "Text7", "Text8", "Text9", "Text10", "Text11", "Text12", "Text15", "Text16",
          "Text17", "Text18", "Image2"},
         {},
         // Qj / Qe1 = 44.88 / 60 = 0.748.
         {"Qj = 44.88 T < Qe1 = 60 T",
          "0.748",
          0.748,
          {"吊装载荷与起重机负载率计算书", "额定起重量Qe1", "44.88", "起重机性能表"}}},
        // 6×19, α 0.85: S = 6.6·9.8 / (2·sin 45°) = 64.68 / 1.4142 = 45.736 kN;
        // [F] = 0.85·214.62 / 7 = 26.061 kN; Fg,req = 7·45.736 / 0.85 = 376.65;
        // K′ = 182.427 / 45.736 = 3.9887: fails.
        {"sling_example",
         "sling",
         {{"load", "6.6"},
          {"legs", "2"},
          {"angle", "45"},
          {"rope", "wires"},
          {"construction", "6x19"},
          {"breaking", "214.62"},
          {"factor", "7"}},
         {{"Text6", "45.74"},
          {"Text7", "26.06"},
          {"Text8", "376.65"},
          {"Text9", "吊索强度不足；实际安全系数K=3.99"}},
         Colour::Red,
         1,
         {},
         {},
         // S / [F] = 45.73567 / 26.061 = 1.754947.
         {"S = 45.736 kN > [F] = 26.061 kN",
          "1.7549",
          1.754947,
          {"钢丝绳吊索计算书", "安全系数K", "45.736", "JGJ 276-2012"}}},
        // Q355, t 30: f 295,
        // fv 170, f_c^b 385. N = 1.3·1.1·100·9.8 = 1401.4; b1 = min(76, 100 −
        // 20.667) = 76: σ1 = 1401400 / (60·76) = 307.32; σ2 = 1401400 / (60·(140 −
        // 41.333)) = 236.72; Z = √(171² − 31²) = 168.17, τ = 138.89; σc = 1401400
        // / (61·30) = 765.79. Ratios 1.0418, 0.80245, 0.81700, 1.9891: fails.
        {"pinplate_example",
         "pinplate",
         {{"grade", "Q355"},
          {"thickness", "30"},
          {"side", "100"},
          {"end", "140"},
          {"hole", "62"},
          {"pin", "61"},
          {"load", "100"},
          {"dynamic", "1.1"},
          {"gamma", "1.3"}},
         {{"Text9", "1401.4"},
          {"Text10", "307.32"},
          {"Text11", "236.72"},
          {"Text12", "138.89"},
          {"Text13", "765.79"},
          {"Text14", "耳板强度不合格；最大应力比=1.99"}},
         Colour::Red,
         1,
         {},
         {},
         // σc / fcb = 765.7923 / 385 = 1.989071.
         {"σc = 765.79 MPa > fcb = 385 MPa",
          "1.9891",
          1.989071,
          {"耳板销轴连接计算书", "销孔直径d0", "GB 50017-2017", "紧密配合", "307.32"}}},
    };
    return all;
}

namespace detail {

inline const std::string kWeldPassed = "吊耳焊缝强度合格；安全系数为：K=";

// Every field given, also those the chosen case hides: a hidden field read in
// place of a shown one shows as much as a shown one would.
inline const Options kWeld = {{"load", "7.3"},   {"tensile-strength", "410"}, {"length", "236"},
                              {"offset", "118"}, {"plate-thickness", "22"},   {"leg", "9"}};

// L (lower-spacing) differs from case to case.
inline const Options kSpreader = {{"safety-factor", "2.6"},
                                  {"rope-length", "3100"},
                                  {"upper-spacing", "2900"},
                                  {"h1", "140"},
                                  {"h2", "35"},
                                  {"diameter", "245"},
                                  {"wall", "9"},
                                  {"load", "6.5"}};

inline const Options kBolt = {{"grade", "10.9S"}, {"size", "27"}, {"safety-factor", "3.7"},
                              {"count", "5"},     {"load", "31"}, {"surfaces", "3"}};

// Every field given, also those a single lift hides.
inline const Options kCrane = {{"weight", "37.5"},    {"dynamic", "1.15"},   {"rated1", "41"},
                               {"rigging1", "1.3"},   {"crane1", "QAY260"},  {"uneven", "1.2"},
                               {"rated2", "63"},      {"rigging2", "0.7"},   {"crane2", "QUY150"},
                               {"distance1", "2600"}, {"distance2", "3900"}, {"limit", "75"}};

inline const Options kSling = {
    {"load", "7.3"}, {"legs", "3"}, {"angle", "52"}, {"breaking", "301.5"}, {"factor", "8"}};

inline const Options kBeam = {{"E", "195"},   {"I", "53000000"}, {"L1", "1300"}, {"L2", "4700"},
                              {"L3", "900"},  {"q", "0.0023"},   {"L4", "600"},  {"L5", "2900"},
                              {"L6", "2600"}, {"p1", "1.7"},     {"p2", "3.1"},  {"p3", "2.3"},
                              {"x", "3100"}};

} // namespace detail

// One case per option state of every check, each input distinct.
inline const std::vector<Case>& asymmetric_cases()
{
    using namespace detail;
    static const std::vector<Case> all = {
        // Q345, t 27: fy 315. A = (2·83 − 46)·27 + 2·(151 − 46)·19 = 7230 mm².
        // P = (315·7230)·0.6 / ((1.6·2.8)·9800) = 31.124…: shows 31 and fails
        // against 31.2.
        {"lug_with_cheek_plates",
         "lug",
         {{"grade", "Q345"},
          {"safety-factor", "2.8"},
          {"uneven-factor", "1.6"},
          {"radius", "83"},
          {"thickness", "27"},
          {"cheek-diameter", "151"},
          {"cheek-thickness", "19"},
          {"hole-diameter", "46"},
          {"load", "31.2"}},
         {{"Text9", "31"}, {"Text10", "吊耳强度不合格"}},
         Colour::Red,
         1},

        // P 7.3 T: F = 71540 N; σb 410: allowable 246 MPa on a plate, 73.8 lapped.
        // σ = 71540 / (22·236) = 13.779: SF 17.853.
        {"weld_on_plate_cjp",
         "weld",
         kWeld,
         {{"Text6", kWeldPassed + "17.85"}},
         Colour::Blue,
         0,
         {"Text7", "Text5", "Image2", "Image3"},
         {"Text5"}},
        // τ = 71540 / (2·0.707·9·236) = 23.820: SF 10.327.
        {"weld_on_plate_fillet",
         "weld",
         with(kWeld, {{"form", "fillet"}}),
         {{"Text6", kWeldPassed + "10.33"}},
         Colour::Blue,
         0,
         {"Text7", "Text4", "Image2", "Image3"},
         {"Text4"}},
        // τ = 71540 / (0.707·9·236) = 47.640 against 73.8: SF 1.5491.
        {"weld_lapped",
         "weld",
         with(kWeld, {{"position", "lapped"}}),
         {{"Text6", kWeldPassed + "1.55"}},
         Colour::Blue,
         0,
         // Always fillet-welded: the CJP button goes too.
         {"Text7", "Text4", "Image1", "Image3", "Option4"},
         {"Text4"}},
        // σ_M = 6·71540·118 / (22·236²) = 41.337, τ = 3·71540 / (2·22·236) =
        // 20.668, σ_e = 54.683: SF 4.4986, shown without its trailing zero.
        {"weld_upright_cjp",
         "weld",
         with(kWeld, {{"position", "upright"}}),
         {{"Text6", kWeldPassed + "4.5"}},
         Colour::Blue,
         0,
         {"Text5", "Image1", "Image2"},
         {"Text5"}},
        // σ_M = 6·71540·118 / (1.414·9·236²) = 71.461, τ = 3·71540 /
        // (2.828·9·236) = 35.730, σ_e = 94.533: SF 2.6023.
        {"weld_upright_fillet",
         "weld",
         with(kWeld, {{"position", "upright"}, {"form", "fillet"}}),
         {{"Text6", kWeldPassed + "2.6"}},
         Colour::Blue,
         0,
         {"Text4", "Image1", "Image2"},
         {"Text4"}},

        // Both cases: [σ] = 235 / 2.6 = 90.385; d = 245 − 2·9 = 227;
        // i = √((245² + 227²) / 8) = 118.09, λ = 2900 / i = 24.558 (φ 0.958);
        // s = 2900 − 35 = 2865, c = (3100² + 2865² − 2900²) / (2·3100·2865) =
        // 0.52965, α = 1.0126; I = 3.1415926·(245⁴ − 227⁴) / 64 = 4.6523e7,
        // W = 3.7978e-4; N = 19600·6.5 / tan α = 79553; A = 6.6727e-3;
        // σ_N = 1e-6·N / (0.958·A) = 12.445.
        // Bending governs: M = 6.5·9.8·0.5·|4300 − 2900| = 44590, σ_M = 117.41 > [σ].
        {"spreader_bending_governs",
         "spreader",
         with(kSpreader, {{"lower-spacing", "4300"}}),
         {{"Text1", "吊梁强度不合格！吊梁实际应力σ=117.41  吊梁刚度λ=24.56"}},
         Colour::Red,
         1},
        // The axial stress governs: σ_M = 4.1932 < σ_N; 210 / 12.445 = 16.875.
        {"spreader_axial_governs",
         "spreader",
         with(kSpreader, {{"lower-spacing", "2950"}}),
         {{"Text1", "吊梁强度合格  吊梁实际安全系数K=16.9"}},
         Colour::Blue,
         0},

        // 10.9S: σs 940, [σ] = 940 / 3.7 = 254.05. M27: P 3, d1 = 27 − 1.0825·3 =
        // 23.7525, A = 3.1415926·d1·d1 / 4 = 443.11. W′ = 31·9800 = 303800,
        // Q = W′ / 5 = 60760.
        // Tension: F = 1.6·Q = 97216, σ = 1.3·F / A = 285.22 > [σ]; K′ = 3.2958;
        // N = 303800·3.7·1.6·1.3 / (940·A) = 5.6133, shown 6 + 1.
        {"bolt_tension",
         "bolt",
         kBolt,
         {{"Text5", "螺栓强度不合格，安全系数为：K=3.3需要螺栓数量为：7个"}},
         Colour::Red,
         1,
         {"Text4", "Image1"}},
        // Friction, 3 surfaces: F = 1.3·Q / (3·0.35) = 75227, σ = 220.70: K′ = 4.2591.
        {"bolt_friction",
         "bolt",
         with(kBolt, {{"case", "friction"}}),
         {{"Text5", "螺栓强度合格，安全系数为：K=4.26"}},
         Colour::Blue,
         0,
         {"Image2"}},

        // EI = (195·1000)·53000000 = 1.0335e13; x = 3100 lies in the span.
        // Uniform, q = 0.0023·9800 = 22.54: RA = 84381, C1 = −5.2264e10,
        // C2 = 7.0625e13 (region 2): θ = −0.15235°, f = −9.2993.
        {"beam_uniform",
         "beam",
         with(kBeam, {{"case", "uniform"}}),
         {{"Text15", "-0.15"}, {"Text14", "-9.3"}},
         Colour::None,
         0,
         {"Text7", "Text8", "Text9", "Text10", "Text11", "Text12", "Image2"}},
        // Point, P1 16660 at 600, P2 30380 at 3500, P3 22540 at 6100:
        // RA = 34821, C1 = −1.8544e10, C2 = 2.5059e13 (region 3):
        // θ = −0.078698°, f = −4.0605.
        {"beam_point",
         "beam",
         with(kBeam, {{"case", "point"}}),
         {{"Text15", "-0.08"}, {"Text14", "-4.1"}},
         Colour::None,
         0,
         {"Text3", "Image1"}},

        // One crane: Qj = 1.15·(37.5 + 1.3) = 44.62 T, η = 44.62 / 41 = 1.0883:
        // 108.8 %, over the rated load.
        {"crane_single",
         "crane",
         kCrane,
         {{"Text13", "44.62"}, {"Text14", "108.8"}, {"Text19", "起重机负载率超限；η=108.8%"}},
         Colour::Red,
         1,
         {"Text6", "Text7", "Text8", "Text9", "Text10", "Text11", "Text12", "Text15", "Text16",
          "Text17", "Text18", "Image2"}},
        // Two cranes, the worked example: R1 = 220·6000 / 10000 = 132,
        // R2 = 220·4000 / 10000 = 88; Qj1 = 1.1·1.05·(132 + 10) = 164.01,
        // Qj2 = 1.155·(88 + 2.5) = 104.5275; η1 = 164.01 / 228 = 0.71934,
        // η2 = 104.5275 / 140 = 0.74663, the larger, both within 80 %.
        {"crane_tandem",
         "crane",
         {{"cranes", "tandem"},
          {"weight", "220"},
          {"distance1", "4000"},
          {"distance2", "6000"},
          {"rigging1", "10"},
          {"rigging2", "2.5"},
          {"dynamic", "1.1"},
          {"uneven", "1.05"},
          {"rated1", "228"},
          {"rated2", "140"},
          {"limit", "80"},
          {"crane1", "QAY260 R=12m L=35.2m"},
          {"crane2", "QUY150 R=10m L=30m"}},
         {{"Text13", "164.01"},
          {"Text14", "71.9"},
          {"Text15", "104.53"},
          {"Text16", "74.7"},
          {"Text17", "132"},
          {"Text18", "88"},
          {"Text19", "起重机负载率满足要求；起重机2 η=74.7%"}},
         Colour::Blue,
         0,
         {"Image1"}},

        // S = 7.3·9.8 / (3·sin 52°) = 71.54 / (3·0.78801) = 30.262 kN in each case;
        // [F] = α·301.5 / 8, Fg,req = 8·S / α, K′ = α·301.5 / S.
        // 6×19: [F] = 32.034, Fg,req = 284.82, K′ = 8.4686: passes.
        {"sling_6x19",
         "sling",
         with(kSling, {{"rope", "wires"}, {"construction", "6x19"}}),
         {{"Text6", "30.26"},
          {"Text7", "32.03"},
          {"Text8", "284.82"},
          {"Text9", "吊索强度满足要求；实际安全系数K=8.47"}},
         Colour::Blue,
         0},
        // 6×37: [F] = 30.904, Fg,req = 295.24, K′ = 8.1697: passes.
        {"sling_6x37",
         "sling",
         with(kSling, {{"rope", "wires"}, {"construction", "6x37"}}),
         {{"Text6", "30.26"},
          {"Text7", "30.9"},
          {"Text8", "295.24"},
          {"Text9", "吊索强度满足要求；实际安全系数K=8.17"}},
         Colour::Blue,
         0},
        // 6×61: [F] = 30.15 < S, Fg,req = 302.62, K′ = 7.9704: fails.
        {"sling_6x61",
         "sling",
         with(kSling, {{"rope", "wires"}, {"construction", "6x61"}}),
         {{"Text6", "30.26"},
          {"Text7", "30.15"},
          {"Text8", "302.62"},
          {"Text9", "吊索强度不足；实际安全系数K=7.97"}},
         Colour::Red,
         1},
        // A minimum breaking force, α 1: [F] = 37.6875, Fg,req = 242.09, K′ = 9.963.
        {"sling_minimum",
         "sling",
         with(kSling, {{"rope", "minimum"}}),
         {{"Text6", "30.26"},
          {"Text7", "37.69"},
          {"Text8", "242.09"},
          {"Text9", "吊索强度满足要求；实际安全系数K=9.96"}},
         Colour::Blue,
         0,
         {"Option3", "Option4", "Option5"}},

        // The first example, every input distinct (warned of Q235).
        // Q235, t 20: f 205, fv 120, f_c^b 305. N = 1.3·1.1·10·9.8 = 140.14 kN;
        // b1 = min(2·20 + 16, 60 − 42 / 3) = min(56, 46) = 46;
        // σ1 = 140140 / (40·46) = 76.163; σ2 = 140140 / (40·(80 − 28)) = 67.375
        // (67.37500000000001 in doubles: 67.38); Z = √(101² − 21²) = 98.793,
        // τ = 140140 / (40·98.793) = 35.463; σc = 140140 / (41·20) = 170.90.
        // Ratios 0.37153, 0.32866, 0.29553, 0.56034: bearing decides.
        {"pinplate_q235",
         "pinplate",
         {{"grade", "Q235"},
          {"thickness", "20"},
          {"side", "60"},
          {"end", "80"},
          {"hole", "42"},
          {"pin", "41"},
          {"load", "10"},
          {"dynamic", "1.1"},
          {"gamma", "1.3"}},
         {{"Text9", "140.14"},
          {"Text10", "76.16"},
          {"Text11", "67.38"},
          {"Text12", "35.46"},
          {"Text13", "170.9"},
          {"Text14", "耳板强度合格；最大应力比=0.56"}},
         Colour::Blue,
         0},
    };
    return all;
}

// The invalid-input message, which every check may give.
inline const std::string kInvalidInput = "输入参数存在字符或空格等\n 非数字数值,请重新输入!";

// A text a result box may show, in its colour: its words, and in place of
// each figure "{2}" (a value rounded to at most 2 decimals, as number_text
// writes it) or "{2:1}" (the same, and at least 1).
struct Form {
    std::string box;
    std::string text;
    Colour colour = Colour::None;
};

// A bound a verdict rests on: the calculation's detail of that symbol is at
// most the limit, another detail's symbol or a number.
struct Bound {
    std::string detail;
    std::string limit;
};

// Everything a check's result boxes and message boxes may show, whatever is
// typed: a box shows nothing or one of its forms, and a message is the
// invalid-input message or one of `messages` (as the box shows them, their
// two lines apart). A check with a verdict passes exactly when every one of
// its bounds holds.
struct Outputs {
    std::string check;
    std::vector<Form> forms;
    std::vector<std::string> messages{};
    std::vector<Bound> bounds{};
};

inline const std::vector<Outputs>& outputs()
{
    static const std::vector<Outputs> all = {
        {"lug",
         {{"Text9", "{0}"},
          {"Text10", "吊耳强度合格", Colour::Blue},
          {"Text10", "吊耳强度不合格", Colour::Red}},
         {"材质必须为Q235或Q345,\n 请重新输入！"},
         // The unrounded allowable load against the actual load.
         {{"Q", "P"}}},
        // A stress at most the allowable one gives a factor of at least 1.
        {"weld",
         {{"Text6", "吊耳焊缝强度合格；安全系数为：K={2:1}", Colour::Blue},
          {"Text6", "吊耳焊缝强度不合格", Colour::Red}},
         {},
         {{"stress", "allowable"}}},
        // A negative load passes with a negative factor: P is taken as typed.
        {"spreader",
         {{"Text1", "吊梁强度合格  吊梁实际安全系数K={1}", Colour::Blue},
          {"Text1", "吊梁强度不合格！吊梁实际应力σ={2}  吊梁刚度λ={2:0}", Colour::Red}},
         {},
         {{"sigma", "allowable"}, {"lambda", "120"}}},
        {"bolt",
         {{"Text5", "螺栓强度合格，安全系数为：K={2:0}", Colour::Blue},
          {"Text5", "螺栓强度不合格，安全系数为：K={2}需要螺栓数量为：{0:1}个", Colour::Red}},
         {"螺栓等级等级必须为8.8S或\n 10.9S,请重新输入！", "请重新输入摩擦面数！",
          "螺栓规格不符合国标\n要求 ,请重新输入！"},
         {{"sigma", "allowable"}}},
        {"beam",
         {{"Text15", "{2}"}, {"Text14", "{1}"}},
         {"请输入计算点位置参数x!", "计算点位置不在吊梁范围\n内，请重新输入参数！"}},
        // The larger load ratio against the allowed one: 100 % for one crane.
        {"crane",
         {{"Text13", "{2}"},
          {"Text14", "{1}"},
          {"Text15", "{2}"},
          {"Text16", "{1}"},
          {"Text17", "{2}"},
          {"Text18", "{2}"},
          {"Text19", "起重机负载率满足要求；η={1}%", Colour::Blue},
          {"Text19", "起重机负载率超限；η={1}%", Colour::Red},
          {"Text19", "起重机负载率满足要求；起重机1 η={1}%", Colour::Blue},
          {"Text19", "起重机负载率超限；起重机1 η={1}%", Colour::Red},
          {"Text19", "起重机负载率满足要求；起重机2 η={1}%", Colour::Blue},
          {"Text19", "起重机负载率超限；起重机2 η={1}%", Colour::Red}},
         {"两吊点至重心距离之和必须大于0"},
         {{"eta_pct", "eta_limit"}}},
        {"sling",
         {{"Text6", "{2}"},
          {"Text7", "{2}"},
          {"Text8", "{2}"},
          {"Text9", "吊索强度满足要求；实际安全系数K={2}", Colour::Blue},
          {"Text9", "吊索强度不足；实际安全系数K={2}", Colour::Red}},
         {"吊索与水平面夹角必须在0～90°之间"},
         {{"S", "F_allow"}}},
        {"pinplate",
         {{"Text9", "{2}"},
          {"Text10", "{2}"},
          {"Text11", "{2}"},
          {"Text12", "{2}"},
          {"Text13", "{2}"},
          {"Text14", "耳板强度合格；最大应力比={2}", Colour::Blue},
          {"Text14", "耳板强度不合格；最大应力比={2:1}", Colour::Red}},
         {"钢材牌号必须为Q355、Q345或Q235", "板厚超出强度设计值表的范围（≤100mm）",
          "侧边净距b必须大于d0/3", "端距a必须大于2d0/3", "销轴直径不得大于孔径"},
         {{"ratio", "1"}}},
    };
    return all;
}

// Whether every bound holds, each detail's value looked up by `detail` (an
// optional double by symbol); nullopt when one is missing. A bound holds when
// the limit less the detail is at least 0.
template <typename Lookup>
std::optional<bool> bounds_hold(const std::vector<Bound>& bounds, const Lookup& detail)
{
    bool all = true;
    for (const Bound& b : bounds) {
        const std::optional<double> value = detail(b.detail);
        const bool number =
            !b.limit.empty() && (b.limit[0] == '-' || (b.limit[0] >= '0' && b.limit[0] <= '9'));
        const std::optional<double> limit =
            number ? std::optional(std::strtod(b.limit.c_str(), nullptr)) : detail(b.limit);
        if (!value || !limit)
            return std::nullopt;
        all = all && *limit - *value >= 0;
    }
    return all;
}

// A figure of a text that has a form.
struct Figure {
    std::string text;
    int places;
    std::optional<double> minimum;
};

// The figures of the text, in order, when it has the form; nullopt when not.
inline std::optional<std::vector<Figure>> figures_in(const std::string& form,
                                                     const std::string& text)
{
    std::vector<Figure> figures;
    std::size_t at = 0, next = 0;
    while (next < form.size()) {
        const std::size_t open = form.find('{', next);
        const std::string words = form.substr(next, open - next);
        if (text.compare(at, words.size(), words) != 0)
            return std::nullopt;
        at += words.size();
        if (open == std::string::npos)
            break;
        const std::size_t close = form.find('}', open);
        const std::string slot = form.substr(open + 1, close - open - 1);
        next = close + 1;
        // The figure runs to the words that follow it, or to the end.
        const std::string after = form.substr(next, form.find('{', next) - next);
        const std::size_t end = after.empty() ? text.size() : text.find(after, at);
        if (end == std::string::npos)
            return std::nullopt;
        const std::size_t colon = slot.find(':');
        figures.push_back({text.substr(at, end - at), std::atoi(slot.substr(0, colon).c_str()),
                           colon == std::string::npos
                               ? std::nullopt
                               : std::optional(std::strtod(slot.c_str() + colon + 1, nullptr))});
        at = end;
    }
    if (at != text.size())
        return std::nullopt;
    return figures;
}

// Every case: the worked examples, then the asymmetric cases.
inline const std::vector<Case>& all_cases()
{
    static const std::vector<Case> all = [] {
        std::vector<Case> both = worked_examples();
        both.insert(both.end(), asymmetric_cases().begin(), asymmetric_cases().end());
        return both;
    }();
    return all;
}

// The case of that name; a name no case has ends the program.
inline const Case& named(std::string_view name)
{
    for (const Case& c : all_cases())
        if (c.name == name)
            return c;
    std::fprintf(stderr, "no case named %.*s\n", int(name.size()), name.data());
    std::abort();
}

// The outputs of a check; a check without them ends the program.
inline const Outputs& outputs_of(std::string_view check)
{
    for (const Outputs& o : outputs())
        if (o.check == check)
            return o;
    std::fprintf(stderr, "no outputs of %.*s\n", int(check.size()), check.data());
    std::abort();
}

// The worked example of a check.
inline const Case& worked_example(std::string_view check)
{
    for (const Case& c : worked_examples())
        if (c.check == check)
            return c;
    std::fprintf(stderr, "no worked example of %.*s\n", int(check.size()), check.data());
    std::abort();
}

} // namespace cases
