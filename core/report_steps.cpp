// The steps and the conclusion of each check's report, written in the order
// and grouping of its calculation.
#include "core/report_steps.h"

#include <cmath>

#include "core/beam.h"
#include "core/beam_curve.h"
#include "core/bolt.h"
#include "core/lug.h"
#include "core/weld.h"

namespace varnock::report {

namespace {

// "16 < t ≤ 40", "t ≤ 16" or "t > 50": the row of a table a value fell in.
std::string band(double above, double upto, std::string_view symbol)
{
    const std::string s(symbol);
    if (std::isinf(above))
        return s + " ≤ " + exact_figure(upto);
    if (std::isinf(upto))
        return s + " > " + exact_figure(above);
    return exact_figure(above) + " < " + s + " ≤ " + exact_figure(upto);
}

// "a = 5.8776 < b = 5.9": two values with enough digits to tell them apart.
std::string compared(std::string_view a_name, double a, std::string_view b_name, double b,
                     std::string_view unit = {})
{
    const auto [fa, fb] = figures_apart(a, b);
    const std::string u = unit.empty() ? "" : " " + std::string(unit);
    return std::string(a_name) + " = " + fa + u + " " + std::string(relation(a, b)) + " " +
           std::string(b_name) + " = " + fb + u;
}

// "a − b = 5.8776 − 5.9 = -0.022449 < 0".
std::string difference(std::string_view a_name, double a, std::string_view b_name, double b)
{
    const auto [fa, fb] = figures_apart(a, b);
    const double d = a - b;
    const std::string fb_in = fb.starts_with('-') ? "(" + fb + ")" : fb;
    return std::string(a_name) + " − " + std::string(b_name) + " = " + fa + " − " + fb_in + " = " +
           report_figure(d) + " " + std::string(relation(d, 0)) + " 0";
}

std::string window_text(const StepWriter& w, std::string_view box)
{
    return w.outcome().result.text_of(box).value_or("");
}

std::string item_caption(const StepWriter& w, std::string_view option)
{
    const ChoiceSpec& c = w.check().choices.at(w.check().choice(option).value());
    return std::string(c.items[static_cast<std::size_t>(w.choice(option))].caption);
}

} // namespace

void write_lug(StepWriter& w)
{
    const std::string& grade = w.text("Combo1");
    const YieldRow row = lug_yield_row(grade == "Q345", w.value("t"));
    w.step("屈服强度");
    w.note("按材质 " + grade + " 与主板厚度 t = " + w.figure("t") + " mm 查表（" +
           band(row.above, row.upto, "t") + "）");
    w.result("fy", "MPa");

    w.step("净截面面积");
    const bool no_d = w.value("D") == 0, no_t1 = w.value("t1") == 0;
    if (no_d || no_t1) {
        std::string why = no_d ? "D = 0" : "";
        if (no_t1)
            why += std::string(no_d ? "，" : "") + "t1 = 0";
        w.note("无重镑板（" + why + "）");
        w.equation("A", "(2·{R} − {d})·{t}", "mm²");
    } else {
        w.note("有重镑板（D = " + w.figure("D") + " mm，t1 = " + w.figure("t1") + " mm）");
        w.equation("A", "(2·{R} − {d})·{t} + 2·({D} − {d})·{t1}", "mm²");
    }

    w.step("允许吊重");
    w.equation("P", "{fy}·{A}·0.6 / ({K1}·{K}·9800)", "T").shown = window_text(w, "Text9") + " T";

    const double P = w.value("P"), Q = w.value("Q");
    ReportConclusion& c = w.conclusion();
    c.lines.push_back("判据：P − Q ≥ 0 为合格（P 取未取整的值）");
    c.lines.push_back(difference("P", P, "Q", Q));
    if (P > 0) {
        const std::string fu = figures_apart(Q / P, 1).first;
        c.lines.push_back(compared("实际吊重 Q", Q, "允许吊重 P", P, "T") +
                          "，利用率 Q / P = " + fu + " " + std::string(relation(Q / P, 1)) + " 1");
    } else {
        c.lines.push_back("净截面面积 A = " + w.figure("A") + " mm² ≤ 0，允许吊重 P ≤ 0：" +
                          "吊耳没有承载能力，不计利用率");
    }
}

void write_weld(StepWriter& w)
{
    const auto position = static_cast<WeldPosition>(w.choice("position"));
    const auto form = static_cast<WeldForm>(w.choice("form"));
    const bool upright = position == WeldPosition::Upright;
    const bool lapped = position == WeldPosition::Lapped;
    const bool cjp = form == WeldForm::Cjp;
    const bool shear = !upright && !cjp;
    w.name("stress", upright ? "σ_e" : shear ? "τ" : "σ");
    w.name("allowable", shear ? "[τ]" : "[σ]");

    w.step("荷载换算");
    w.equation("F", "9800·{P}", "N");

    w.step("许用应力");
    w.equation("allowable", lapped ? "0.18·{σb}" : "0.6·{σb}", "MPa");

    w.step("焊缝应力");
    w.note(item_caption(w, "position") + "，" + item_caption(w, "form"));
    if (upright) {
        w.note("荷载作用于距侧板 b 处，弯曲应力 σ_M 与剪应力 τ 合成");
        if (cjp) {
            w.equation("sigma_M", "6·{F}·{b} / ({d}·{L}²)", "MPa");
            w.equation("tau", "3·{F} / (2·{d}·{L})", "MPa");
        } else {
            w.equation("sigma_M", "6·{F}·{b} / (1.414·{K}·{L}²)", "MPa");
            w.equation("tau", "3·{F} / (2.828·{K}·{L})", "MPa");
        }
        w.equation("stress", "√({sigma_M}² + 3·{tau}²)", "MPa");
    } else if (cjp) {
        w.equation("stress", "{F} / ({d}·{L})", "MPa");
    } else if (lapped) {
        w.note("单面角焊缝");
        w.equation("stress", "{F} / (0.707·{K}·{L})", "MPa");
    } else {
        w.note("双面角焊缝");
        w.equation("stress", "{F} / (2·0.707·{K}·{L})", "MPa");
    }

    if (w.has("SF")) {
        w.step("安全系数");
        w.equation("SF", "{allowable} / {stress}", "").shown = [&w] {
            const std::string text = window_text(w, "Text6");
            const std::size_t at = text.rfind("K=");
            return at == std::string::npos ? text : text.substr(at);
        }();
    }

    ReportConclusion& c = w.conclusion();
    const std::string s = w.symbol("stress"), a = w.symbol("allowable");
    c.lines.push_back("判据：" + s + " − " + a + " ≤ 0 为合格");
    c.lines.push_back(difference(s, w.value("stress"), a, w.value("allowable")));
}

void write_spreader(StepWriter& w)
{
    w.step("许用应力");
    w.equation("allowable", "235 / {K}", "MPa");
    w.step("截面内径");
    w.equation("d", "{D} − 2·{b}", "mm");
    w.step("回转半径");
    w.equation("i", "√(({D}² + {d}²) / 8)", "mm");
    w.step("长细比");
    w.note("计算长度取上吊耳间距 L2");
    w.equation("lambda", "{L2} / {i}", "");

    w.step("钢丝绳夹角");
    w.equation("s", "{L2} − {h2}", "mm");
    w.equation("c", "({L1}² + {s}² − {L2}²) / (2·{L1}·{s})", "");
    ReportEquation& alpha = w.equation("alpha", "arccos {c}", "rad");
    alpha.result += "（" + report_figure((w.value("alpha") * 180) / 3.1415926) + "°）";

    w.step("截面惯性矩");
    w.equation("I", "3.1415926·({D}⁴ − {d}⁴) / 64", "mm⁴");
    w.step("截面模量");
    w.equation("W", "10⁻⁹·{I} / ({D} / 2)", "m³");

    w.step("弯曲应力");
    if (w.has("M")) {
        w.note("L ≠ L2，下吊耳偏离上吊耳，产生弯矩");
        w.equation("M", "{P}·9.8·0.5·|{L} − {L2}|", "kN·mm");
        w.equation("sigma_M", "10⁻⁶·{M} / {W}", "MPa");
    } else {
        w.note("L = L2，无弯矩");
        w.result("sigma_M", "MPa");
    }

    w.step("轴向力");
    w.equation("N", "19600·{P} / tan {alpha}", "N");
    w.step("截面面积");
    w.equation("A", "3.1415926·({D}² − {d}²)·10⁻⁶ / 4", "m²");

    w.step("轴向稳定应力");
    const double lambda = w.value("lambda");
    if (w.has("phi")) {
        const double upto = lambda == 0 ? 0 : std::ceil(lambda / 10) * 10;
        w.note("按长细比 λ = " + w.figure("lambda") + " 查稳定系数表（" +
               (lambda == 0 ? std::string("λ = 0") : band(upto - 10, upto, "λ")) + "）");
        w.result("phi", "");
        w.equation("sigma_N", "10⁻⁶·{N} / ({phi}·{A})", "MPa");
    } else {
        w.note("λ = " + w.figure("lambda") + " > 120：无稳定系数，σ_N 取 0");
        w.result("sigma_N", "MPa");
    }

    w.step("控制应力");
    w.note("取 σ_M 与 σ_N 中的较大者，两者不相加");
    w.equation("sigma", "max({sigma_M}, {sigma_N})", "MPa");

    const double sigma = w.value("sigma"), allowable = w.value("allowable");
    ReportConclusion& c = w.conclusion();
    c.lines.push_back("判据：σ ≤ [σ] = 235 / K 且 λ ≤ 120 为合格");
    c.lines.push_back(compared("σ", sigma, "[σ]", allowable, "MPa"));
    c.lines.push_back("λ = " + figures_apart(lambda, 120).first + " " +
                      std::string(relation(lambda, 120)) + " 120");
    if (w.outcome().result.verdict == Verdict::Passed) {
        const double factor = 210 / sigma;
        c.lines.push_back("窗口所示实际安全系数按 210 计：210 / σ = 210 / " + w.figure("sigma") +
                          " = " + report_figure(factor) +
                          "（窗口显示 K=" + number_text(round_half_even(factor, 1)) + "）");
    }
}

void write_bolt(StepWriter& w)
{
    const bool friction = w.choice("case") == static_cast<int>(BoltCase::Friction);
    const std::string& grade = w.text("Combo1");
    w.set("yield", bolt_yield_strength(grade).value_or(std::nan("")), true);
    w.name("yield", "σs");
    w.set("mu", 0.35, true);
    w.name("mu", "μ");

    w.step("屈服强度");
    w.note("按强度等级 " + grade + " 查表");
    w.result("yield", "N/mm²");
    w.step("螺距");
    w.note("按规格 M" + w.figure("d") + "（d = " + w.figure("d") + " mm）查粗牙螺纹表");
    w.result("pitch", "mm");

    w.step("荷载换算");
    w.equation("W_load", "{W}·9800", "N");
    w.step("螺纹小径");
    w.equation("d1", "{d} − 1.0825·{pitch}", "mm");
    w.step("单个螺栓分担荷载");
    w.equation("Q", "{W_load} / {n}", "N");
    w.step("螺栓轴向力");
    if (friction) {
        w.note("摩擦连接：每个摩擦面的摩擦系数 μ = 0.35，摩擦面数 m");
        w.equation("F", "(1.3·{Q}) / ({m}·{mu})", "N");
    } else {
        w.note("单纯受拉");
        w.equation("F", "1.6·{Q}", "N");
    }
    w.step("螺纹核心面积");
    w.equation("A", "3.1415926·{d1}·{d1} / 4", "mm²");
    w.step("核心应力");
    w.equation("sigma", "1.3·{F} / {A}", "N/mm²");
    w.step("许用应力");
    w.equation("allowable", "{yield} / {K}", "N/mm²");
    w.step("实际安全系数");
    w.equation("K_actual", "{yield} / {sigma}", "").shown =
        "K=" + number_text(round_half_even(w.value("K_actual"), 2));

    if (w.has("N")) {
        w.step("所需螺栓数量");
        w.note("应力恰等于许用应力时的螺栓数量");
        const double N = w.value("N");
        w.equation("N",
                   friction ? "{W_load}·{K}·1.3·1.3 / ({yield}·{A}·{m}·{mu})"
                            : "{W_load}·{K}·1.6·1.3 / ({yield}·{A})",
                   "")
            .shown =
            number_text(round_half_even(N, 0) + 1) + " 个，即 N 取整（恰为一半时取偶数）后加 1";
    }

    ReportConclusion& c = w.conclusion();
    c.lines.push_back("判据：σ − [σ] ≤ 0 为合格");
    c.lines.push_back(difference("σ", w.value("sigma"), "[σ]", w.value("allowable")));
}

namespace {

struct Region {
    std::string_view test;
    std::string_view slope;
    std::string_view deflection;
};

constexpr Region kUniformRegions[] = {
    {"0 ≤ x ≤ L1", "(−{q})·{x}³ / 6 + {C1}", "((−{q})·{x}⁴ / 24 + {C1}·{x}) + {C2}"},
    {"L1 < x ≤ L1 + L2", "((−{q})·{x}³ / 6 + {RA}·({x} − {L1})² / 2) + {C1}",
     "(((−{q})·{x}⁴ / 24 + {RA}·({x} − {L1})³ / 6) + {C1}·{x}) + {C2}"},
    {"L1 + L2 < x ≤ (L1 + L2) + L3", "(−{q})·((({x} − {L1}) − {L2}) − {L3})³ / 6 + {C3}",
     "((−{q})·((({x} − {L1}) − {L2}) − {L3})⁴ / 24 + {C3}·{x}) + {C4}"},
};

constexpr Region kPointRegions[] = {
    {"0 ≤ x ≤ L4", "{C1}", "{C1}·{x} + {D1}"},
    {"L4 < x ≤ L1", "(−{P1})·({x} − {L4})² / 2 + {C1}",
     "((−{P1})·({x} − {L4})³ / 6 + {C1}·{x}) + {C2}"},
    {"L1 < x ≤ L4 + L5", "((−{P1})·({x} − {L4})² / 2 + {RA}·({x} − {L1})² / 2) + {C1}",
     "(((−{P1})·({x} − {L4})³ / 6 + {RA}·({x} − {L1})³ / 6) + {C1}·{x}) + {C2}"},
    {"L4 + L5 < x ≤ L1 + L2",
     "(((−{P1})·({x} − {L4})² / 2 + {RA}·({x} − {L1})² / 2) − {P2}·(({x} − {L4}) − {L5})² / 2) "
     "+ {C1}",
     "((((−{P1})·({x} − {L4})³ / 6 + {RA}·({x} − {L1})³ / 6) − {P2}·(({x} − {L4}) − {L5})³ / "
     "6) + {C1}·{x}) + {C2}"},
    {"L1 + L2 < x ≤ (L4 + L5) + L6", "{P3}·((({x} − {L4}) − {L5}) − {L6})² / 2 + {C3}",
     "({P3}·((({x} − {L4}) − {L5}) − {L6})³ / 6 + {C3}·{x}) + {C4}"},
    {"(L4 + L5) + L6 < x ≤ (L1 + L2) + L3", "{C3}", "{C3}·{x} + {D2}"},
};

// The region bounds with their values: "1000 < 3000 ≤ 5000".
std::string bounds(const BeamModel& m, int region, double x)
{
    const double a2 = m.L4 + m.L5, a3 = (m.L4 + m.L5) + m.L6, b = m.L1 + m.L2;
    const double uniform[][2] = {{0, m.L1}, {m.L1, b}, {b, m.Lt}};
    const double point[][2] = {{0, m.L4}, {m.L4, m.L1}, {m.L1, a2}, {a2, b}, {b, a3}, {a3, m.Lt}};
    const auto& row = m.load_case == BeamCase::Uniform ? uniform[region - 1] : point[region - 1];
    return exact_figure(row[0]) + (region == 1 ? " ≤ " : " < ") + exact_figure(x) + " ≤ " +
           exact_figure(row[1]);
}

} // namespace

void write_beam(StepWriter& w, Report& report)
{
    const BeamResult beam = compute_beam_deflection(beam_record(w.input()));
    if (!beam.model)
        return;
    const BeamModel& m = *beam.model;
    const bool point = m.load_case == BeamCase::Point;
    w.name("EI", "EI");

    w.step("抗弯刚度");
    w.equation("EI", "{E}·{I}", "N·mm²");
    w.step("梁长");
    w.equation("Lt", "({L1} + {L2}) + {L3}", "mm");

    w.step("支座反力与积分常数");
    if (point) {
        w.set("P1", m.P1, true);
        w.set("P2", m.P2, true);
        w.set("P3", m.P3, true);
        w.set("d1", (m.L1 + m.L2) - m.L4, true);
        w.set("d2", ((m.L1 + m.L2) - m.L4) - m.L5, true);
        w.set("d3", (((m.L1 + m.L2) - m.L4) - m.L5) - m.L6, true);
        w.set("e1", m.L1 - m.L4, true);
        w.set("a3", (m.L4 + m.L5) + m.L6, true);
        w.note("左支座 A 在 x = L1，右支座 B 在 x = L1 + L2；p1、p2、p3 作用于 x = L4、L4 + L5、"
               "(L4 + L5) + L6");
        w.equation("d1", "({L1} + {L2}) − {L4}", "mm");
        w.equation("d2", "(({L1} + {L2}) − {L4}) − {L5}", "mm");
        w.equation("d3", "((({L1} + {L2}) − {L4}) − {L5}) − {L6}", "mm");
        w.equation("e1", "{L1} − {L4}", "mm");
        w.equation("RA", "(({P1}·{d1} + {P2}·{d2}) + {P3}·{d3}) / {L2}", "N");
        w.equation("C1",
                   "((({P1}·({d1}³ − {e1}³)) / 6 − ({RA}·{L2}³) / 6) + ({P2}·{d2}³) / 6) / {L2}",
                   "N·mm²");
        w.equation("C2", "({P1}·{e1}³) / 6 − {C1}·{L1}", "N·mm³");
        w.equation("C3",
                   "((({C1} − ({P1}·{d1}²) / 2) + ({RA}·{L2}²) / 2) − ({P2}·{d2}²) / 2) − "
                   "({P3}·{d3}²) / 2",
                   "N·mm²");
        w.equation("C4", "((−{P3})·{d3}³) / 6 − {C3}·({L1} + {L2})", "N·mm³");
        w.equation("a3", "({L4} + {L5}) + {L6}", "mm");
        w.equation("D1", "({C1}·{L4} + {C2}) − {C1}·{L4}", "N·mm³");
        w.equation("D2", "({C4} + {C3}·{a3}) − {C3}·{a3}", "N·mm³");
    } else {
        w.note("左支座 A 在 x = L1，右支座 B 在 x = L1 + L2；均布载荷 q 作用于全长");
        w.equation("RA", "((0.5·{q})·(({L1} + {L2})² − {L3}²)) / {L2}", "N");
        w.equation("C1", "({q}·(({L1} + {L2})⁴ − {L1}⁴)) / (24·{L2}) − ({RA}·{L2}²) / 6", "N·mm²");
        w.equation("C3", "(({RA}·{L2}²) / 2 − ({q}·({L3}³ + ({L1} + {L2})³)) / 6) + {C1}", "N·mm²");
        w.equation("C2", "({q}·{L1}⁴) / 24 − {C1}·{L1}", "N·mm³");
        w.equation("C4", "({q}·{L3}⁴) / 24 − {C3}·({L1} + {L2})", "N·mm³");
    }

    const double x = w.value("x");
    const std::optional<int> region = beam_region(m, x);
    if (!region || !w.has("f"))
        return;
    const Region& r = (point ? kPointRegions : kUniformRegions)[*region - 1];
    w.step("计算点所在区段");
    w.note("x = " + w.figure("x") + " mm 满足 " + std::string(r.test) + "（" +
           bounds(m, *region, x) + "），按第 " + std::to_string(*region) + " 段公式计算");

    w.name("theta_rad", "θ_rad");
    w.step("转角");
    w.equation("theta_rad", "(" + std::string(r.slope) + ") / {EI}", "rad");
    w.equation("theta", "({theta_rad}·180) / 3.1415926", "度").shown =
        window_text(w, "Text15") + " 度";
    w.step("挠度");
    w.equation("f", "(" + std::string(r.deflection) + ") / {EI}", "mm").shown =
        window_text(w, "Text14") + " mm";

    ReportConclusion& c = w.conclusion();
    c.lines.push_back("x = " + w.figure("x") + " mm 处：转角 θ = " + w.figure("theta") +
                      " 度（窗口显示 " + window_text(w, "Text15") + " 度），挠度 f = " +
                      w.figure("f") + " mm（窗口显示 " + window_text(w, "Text14") + " mm）");
    if (w.has("f_max") && w.has("x_f_max")) {
        const double f_max = w.value("f_max");
        c.lines.push_back("沿梁全长 " + std::to_string(kCurveSegments + 1) +
                          " 个等距点中挠度绝对值最大：f_max = " + w.figure("f_max") +
                          " mm，位于 x = " + w.figure("x_f_max") + " mm");
        if (f_max != 0)
            c.lines.push_back("跨度与最大挠度之比：L2 / |f_max| = " + w.figure("L2") + " / " +
                              report_figure(std::fabs(f_max)) + " = " +
                              report_figure(m.L2 / std::fabs(f_max)));
    }

    ReportPlot plot;
    plot.uniform = !point;
    plot.length = m.Lt;
    plot.support_a = m.L1;
    plot.support_b = m.L1 + m.L2;
    // Loads are labelled as typed, in tonnes.
    const auto typed = [&w](std::string_view symbol) {
        return std::string(symbol) + " = " + exact_figure(w.typed(symbol)) + " " +
               std::string(w.check().fields[*w.check().field(symbol)].unit);
    };
    if (point)
        plot.loads = {
            {typed("p1"), m.L4}, {typed("p2"), m.L4 + m.L5}, {typed("p3"), (m.L4 + m.L5) + m.L6}};
    else
        plot.uniform_label = typed("q");
    plot.ys = deflection_samples(m);
    for (int j = 0; j <= kCurveSegments; ++j)
        plot.xs.push_back(curve_sample_position(m, j));
    plot.x = x;
    plot.f = w.value("f");
    if (w.has("f_max") && w.has("x_f_max")) {
        plot.largest_x = w.value("x_f_max");
        plot.largest_f = w.value("f_max");
    }
    report.plot = std::move(plot);
}

} // namespace varnock::report
