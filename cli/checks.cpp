#include "cli/checks.h"

#include <cmath>

#include "core/beam.h"
#include "core/beam_curve.h"
#include "core/bolt.h"
#include "core/lug.h"
#include "core/spreader.h"
#include "core/weld.h"

namespace varnock::cli {

namespace {

OptionDef text(const char* name, const char* field, const char* caption, const char* unit,
               std::string default_text)
{
    return {name, field, caption, unit, std::move(default_text), {}, {}};
}

OptionDef choice(const char* name, const char* field, const char* caption,
                 std::vector<std::string> values, std::vector<std::string> captions)
{
    return {name, field, caption, "", values.front(), std::move(values), std::move(captions)};
}

// Result box inside a frame that has no label of its own: the frame's caption
// stands for it, with the colon the lug window's "强度校核结果：" has.
BoxDef framed(const char* field) { return {field, "强度校核结果：", ""}; }

Outcome run_lug(const Values& v, bool)
{
    LugInput in;
    in.grade = v["grade"];
    in.safety = v["safety-factor"];
    in.uneven = v["uneven-factor"];
    in.radius = v["radius"];
    in.thickness = v["thickness"];
    in.cheek_d = v["cheek-diameter"];
    in.cheek_t = v["cheek-thickness"];
    in.hole = v["hole-diameter"];
    in.load = v["load"];
    return {check_lug_strength(in), {}, std::nullopt};
}

Outcome run_weld(const Values& v, bool)
{
    WeldInput in;
    const std::string& position = v["position"];
    in.position = position == "lapped"    ? WeldPosition::Lapped
                  : position == "upright" ? WeldPosition::Upright
                                          : WeldPosition::OnPlate;
    in.form = v["form"] == "fillet" ? WeldForm::Fillet : WeldForm::Cjp;
    in.load = v["load"];
    in.strength = v["tensile-strength"];
    in.length = v["length"];
    in.offset = v["offset"];
    in.plate = v["plate-thickness"];
    in.leg = v["leg"];
    return {check_lug_weld(in), {}, std::nullopt};
}

Outcome run_spreader(const Values& v, bool)
{
    SpreaderInput in;
    in.safety = v["safety-factor"];
    in.lower_spacing = v["lower-spacing"];
    in.rope_length = v["rope-length"];
    in.upper_spacing = v["upper-spacing"];
    in.h1 = v["h1"];
    in.h2 = v["h2"];
    in.diameter = v["diameter"];
    in.wall = v["wall"];
    in.load = v["load"];
    return {check_spreader_beam(in), {}, std::nullopt};
}

Outcome run_bolt(const Values& v, bool)
{
    BoltInput in;
    in.load_case = v["case"] == "friction" ? BoltCase::Friction : BoltCase::Tension;
    in.grade = v["grade"];
    in.size = v["size"];
    in.safety = v["safety-factor"];
    in.count = v["count"];
    in.load = v["load"];
    in.surfaces = v["surfaces"];
    return {check_bolt_strength(in), {}, std::nullopt};
}

Outcome run_beam(const Values& v, bool sheet)
{
    BeamInput in;
    in.load_case = v["case"] == "point" ? BeamCase::Point : BeamCase::Uniform;
    in.E = v["E"];
    in.I = v["I"];
    in.L1 = v["L1"];
    in.L2 = v["L2"];
    in.L3 = v["L3"];
    in.q = v["q"];
    in.L4 = v["L4"];
    in.L5 = v["L5"];
    in.L6 = v["L6"];
    in.p1 = v["p1"];
    in.p2 = v["p2"];
    in.p3 = v["p3"];
    in.x = v["x"];
    BeamResult beam = compute_beam_deflection(in);
    Outcome out{std::move(beam.check), {}, std::nullopt};
    if (!beam.model || !sheet)
        return out;
    const BeamModel& m = *beam.model;

    // The largest deflection (by magnitude) among the samples the curve is
    // drawn through; the first of equal ones.
    const std::vector<double> samples = deflection_samples(m);
    int largest = -1;
    for (int j = 0; j < static_cast<int>(samples.size()); ++j)
        if (std::isfinite(samples[j]) &&
            (largest < 0 || std::fabs(samples[j]) > std::fabs(samples[largest])))
            largest = j;
    if (largest >= 0) {
        out.extra.push_back({"f_max", samples[largest], "mm"});
        out.extra.push_back({"x_f_max", curve_sample_position(m, largest), "mm"});
    }

    // The region formulas assume p1 on the left overhang, p2 in the span and
    // p3 on the right overhang; nothing stops other positions.
    if (m.load_case == BeamCase::Point) {
        const double a2 = m.L4 + m.L5;
        const double a3 = a2 + m.L6;
        const double b = m.L1 + m.L2;
        if (!(m.L4 < m.L1 && m.L1 < a2 && a2 < b && b < a3 && a3 < m.Lt))
            out.warning = "警告：集中载荷位置不满足 L4 < L1 < L4 + L5 < L1 + L2 < L4 + L5 + L6 < "
                          "L1 + L2 + L3，公式不描述实际的梁。";
    }
    return out;
}

std::vector<CheckDef> make_checks()
{
    const LugInput lug;
    const WeldInput weld;
    const SpreaderInput spreader;
    const BoltInput bolt;
    const BeamInput beam;
    std::vector<CheckDef> all;

    all.push_back({"lug",
                   "吊耳强度计算",
                   {
                       text("grade", "Combo1", "材      质：", "", lug.grade),
                       text("safety-factor", "Text2", "安全系数：", "2.5～3", lug.safety),
                       text("uneven-factor", "Text3", "不均匀受力系数：", "1.5～2", lug.uneven),
                       text("radius", "Text6", "吊耳主板半径：", "mm", lug.radius),
                       text("thickness", "Text7", "主板厚度：", "mm", lug.thickness),
                       text("cheek-diameter", "Text4", "重镑板直径：", "mm", lug.cheek_d),
                       text("cheek-thickness", "Text5", "重镑板厚度：", "mm", lug.cheek_t),
                       text("hole-diameter", "Text8", "吊耳孔直径：", "mm", lug.hole),
                       text("load", "Text11", "实际吊重：", "T", lug.load),
                   },
                   {{"Text9", "吊耳允许吊重：", "T"}, {"Text10", "强度校核结果：", ""}},
                   run_lug});

    all.push_back(
        {"weld",
         "吊耳焊缝强度计算",
         {
             choice("position", "Option1–Option3", "安装位置", {"on-plate", "lapped", "upright"},
                    {"装于面板之上", "贴焊于侧板", "竖焊于侧板"}),
             choice("form", "Option4/Option5", "坡口形式", {"cjp", "fillet"}, {"CJP", "不开坡口"}),
             text("load", "Text2", "吊耳吊重P：", "T", weld.load),
             text("tensile-strength", "Text1", "母材的抗拉强度σb：", "Mpa", weld.strength),
             text("length", "Text3", "焊缝长度L：", "mm", weld.length),
             text("offset", "Text7", "吊耳中心距侧板距离b：", "mm", weld.offset),
             text("plate-thickness", "Text4", "吊耳主板厚度d：", "mm", weld.plate),
             text("leg", "Text5", "焊角尺寸K：", "mm", weld.leg),
         },
         {framed("Text6")},
         run_weld});

    all.push_back(
        {"spreader",
         "吊梁强度校核",
         {
             text("safety-factor", "Text2", "安全系数K：", "2.5～3", spreader.safety),
             text("lower-spacing", "Text3", "下吊耳间距L：", "mm", spreader.lower_spacing),
             text("rope-length", "Text4", "钢丝绳长度L1：", "mm", spreader.rope_length),
             text("upper-spacing", "Text5", "上吊耳间距L2：", "mm", spreader.upper_spacing),
             text("h1", "Text7", "上吊耳倾斜尺寸h1:", "mm", spreader.h1),
             text("h2", "Text8", "上吊耳倾斜尺寸h2:", "mm", spreader.h2),
             text("diameter", "Text9", "吊梁外径D：", "mm", spreader.diameter),
             text("wall", "Text10", "吊梁臂厚b：", "mm", spreader.wall),
             text("load", "Text11", "承   载P：", "T", spreader.load),
         },
         {framed("Text1")},
         run_spreader});

    all.push_back({"bolt",
                   "螺栓强度校核",
                   {
                       choice("case", "Option1/Option2", "承载形式", {"tension", "friction"},
                              {"单纯受拉", "摩擦连接"}),
                       text("grade", "Combo1", "螺栓强度等级：", "", bolt.grade),
                       text("size", "Combo2", "螺栓规格：M", "", bolt.size),
                       text("safety-factor", "Text1", "安全系数：", "(3～2)", bolt.safety),
                       text("count", "Text2", "螺栓数量：", "", bolt.count),
                       text("load", "Text3", "承载重量W：", "T", bolt.load),
                       text("surfaces", "Text4", "摩擦面数：", "", bolt.surfaces),
                   },
                   {framed("Text5")},
                   run_bolt});

    all.push_back({"beam",
                   "典型简支梁挠度",
                   {
                       choice("case", "Option1/Option2", "承载方式", {"uniform", "point"},
                              {"均布置载荷", "集中载荷"}),
                       text("E", "Text1", "弹性模量E：", "GPa", beam.E),
                       text("I", "Text2", "惯性矩I：", "mm^4", beam.I),
                       text("L1", "Text4", "尺寸L1：", "mm", beam.L1),
                       text("L2", "Text5", "尺寸L2：", "mm", beam.L2),
                       text("L3", "Text6", "尺寸L3：", "mm", beam.L3),
                       text("q", "Text3", "均布载荷q:", "T/mm", beam.q),
                       text("L4", "Text7", "尺寸L4：", "mm", beam.L4),
                       text("L5", "Text8", "尺寸L5：", "mm", beam.L5),
                       text("L6", "Text9", "尺寸L6：", "mm", beam.L6),
                       text("p1", "Text11", "集中载荷p1:", "T", beam.p1),
                       text("p2", "Text10", "集中载荷p2:", "T", beam.p2),
                       text("p3", "Text12", "集中载荷p3:", "T", beam.p3),
                       text("x", "Text13", "计算点位置x:", "mm", beam.x),
                   },
                   {{"Text15", "x点转角值θ:", "度"}, {"Text14", "x点挠度值f:", "mm"}},
                   run_beam});
    return all;
}

} // namespace

const std::string& Values::operator[](std::string_view option) const
{
    return texts.at(static_cast<std::size_t>(def->option_index(option)));
}

int CheckDef::option_index(std::string_view option) const
{
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i].name == option)
            return static_cast<int>(i);
    return -1;
}

Values CheckDef::defaults() const
{
    Values v{this, {}};
    for (const OptionDef& o : options)
        v.texts.push_back(o.default_text);
    return v;
}

const BoxDef* CheckDef::box(std::string_view field) const
{
    for (const BoxDef& b : boxes)
        if (b.field == field)
            return &b;
    return nullptr;
}

const std::vector<CheckDef>& checks()
{
    static const std::vector<CheckDef> all = make_checks();
    return all;
}

const CheckDef* find_check(std::string_view name)
{
    for (const CheckDef& c : checks())
        if (c.name == name)
            return &c;
    return nullptr;
}

std::optional<std::string> choice_error(const OptionDef& option, const std::string& value)
{
    if (option.choices.empty())
        return std::nullopt;
    std::string list;
    for (std::size_t i = 0; i < option.choices.size(); ++i) {
        if (option.choices[i] == value)
            return std::nullopt;
        list += (i == 0 ? "" : i + 1 == option.choices.size() ? " or " : ", ") + option.choices[i];
    }
    return "--" + option.name + " must be " + list + ", not '" + value + "'";
}

int exit_status(const CheckResult& result)
{
    if (result.error)
        return kExitInputError;
    return result.verdict == Verdict::Failed ? kExitFailed : kExitPassed;
}

} // namespace varnock::cli
