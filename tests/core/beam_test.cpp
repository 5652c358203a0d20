#include "core/beam.h"
#include "core/beam_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "tests/check_input.h"

using namespace varnock;
using testing_input::Input;

namespace {

// E 206 GPa, I 1e8 mm^4, overhangs of 1000 mm on a 4000 mm span.
Input uniformExample(const std::string& x)
{
    return Input(beam_check(), {{"E", "206"},
                                {"I", "100000000"},
                                {"L1", "1000"},
                                {"L2", "4000"},
                                {"L3", "1000"},
                                {"q", "0.001"},
                                {"x", x}});
}

// p1 1 T on the left overhang, p2 2 T at midspan, p3 1 T on the right overhang.
Input pointExample(const std::string& x)
{
    Input in = uniformExample(x);
    in["q"].clear();
    in["L4"] = "500";
    in["L5"] = "2500";
    in["L6"] = "2500";
    in["p1"] = "1";
    in["p2"] = "2";
    in["p3"] = "1";
    in.set("case", "point");
    return in;
}

BeamModel modelOf(const Input& in)
{
    BeamResult r = compute_beam_deflection(in);
    EXPECT_TRUE(r.model.has_value());
    return r.model.value_or(BeamModel{});
}

// The inner size of the 10215 x 2895 twip picture box with its 2-pixel border.
constexpr double kW = 10155;
constexpr double kH = 2835;

double lowest(const CurveDrawing& c)
{
    double y = -1e300;
    for (const CurveLine& l : c.segments)
        y = std::max({y, l.y1, l.y2});
    return y;
}

} // namespace

TEST(BeamFormulas, UniformExample)
{
    const BeamModel m = modelOf(uniformExample("0"));
    EXPECT_EQ(m.EI, 206000.0 * 1e8);
    EXPECT_EQ(m.q, 9.8);
    EXPECT_EQ(m.Lt, 6000);
    EXPECT_DOUBLE_EQ(m.RA, 29400);
    EXPECT_NEAR(beam_deflection(m, 0), 0.7334142, 1e-7);
    EXPECT_NEAR(beam_deflection(m, 2000), -0.7730583, 1e-7);
    EXPECT_NEAR(beam_deflection(m, 3000), -1.1100324, 1e-7);
    EXPECT_NEAR(beam_degrees(beam_slope(m, 0)), -0.0408858, 1e-7);
    EXPECT_NEAR(beam_degrees(beam_slope(m, 1000)), -0.0454287, 1e-7);
    // Zero at both supports up to rounding noise; symmetric about midspan.
    EXPECT_EQ(beam_deflection(m, 1000), 0);
    EXPECT_LT(std::fabs(beam_deflection(m, 5000)), 1e-12);
    EXPECT_NEAR(beam_deflection(m, 6000), beam_deflection(m, 0), 1e-12);
    EXPECT_LT(std::fabs(beam_slope(m, 3000)), 1e-15);
}

TEST(BeamFormulas, PointExample)
{
    const BeamModel m = modelOf(pointExample("0"));
    EXPECT_EQ(m.P1, 9800);
    EXPECT_EQ(m.P2, 19600);
    EXPECT_EQ(m.P3, 9800);
    EXPECT_DOUBLE_EQ(m.RA, 19600);
    EXPECT_NEAR(beam_deflection(m, 0), 0.4261731, 1e-7);
    EXPECT_NEAR(beam_deflection(m, 500), 0.2180421, 1e-7);
    EXPECT_NEAR(beam_deflection(m, 3000), -0.7928803, 1e-7);
    for (double x : {0.0, 250.0, 500.0})
        EXPECT_NEAR(beam_degrees(beam_slope(m, x)), -0.0238501, 1e-7) << x;
    EXPECT_EQ(beam_slope(m, 0), beam_slope(m, 500));
    // Supports, and continuity where the formulas change.
    EXPECT_LT(std::fabs(beam_deflection(m, 1000)), 1e-12);
    EXPECT_LT(std::fabs(beam_deflection(m, 5000)), 1e-12);
    for (double x : {500.0, 1000.0, 3000.0, 5000.0}) {
        EXPECT_NEAR(beam_deflection(m, x), beam_deflection(m, std::nextafter(x, 1e9)), 1e-9) << x;
        EXPECT_NEAR(beam_slope(m, x), beam_slope(m, std::nextafter(x, 1e9)), 1e-12) << x;
    }
}

TEST(BeamFormulas, RegionsTakeTheFirstTestThatHolds)
{
    const BeamModel point = modelOf(pointExample("0"));
    const BeamModel uniform = modelOf(uniformExample("0"));
    const struct {
        const BeamModel* m;
        double x;
        std::optional<int> region;
    } cases[] = {
        {&point, 0, 1},           {&point, 500, 1},        {&point, 500.001, 2},
        {&point, 1000, 2},        {&point, 1000.5, 3},     {&point, 3000, 3},
        {&point, 3001, 4},        {&point, 5000, 4},       {&point, 5000.5, 5},
        {&point, 5500, 5},        {&point, 5600, 6},       {&point, 6000, 6},
        {&point, -1, {}},         {&point, 6001, {}},      {&point, -0.0, 1},
        {&point, NAN, {}},        {&uniform, 0, 1},        {&uniform, 1000, 1},
        {&uniform, 1001, 2},      {&uniform, 5000, 2},     {&uniform, 5001, 3},
        {&uniform, 6000, 3},      {&uniform, -1e-300, {}}, {&uniform, 6000.000000000001, {}},
        {&uniform, INFINITY, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(beam_region(*c.m, c.x), c.region) << c.x;
        EXPECT_EQ(std::isnan(beam_deflection(*c.m, c.x)), !c.region) << c.x;
    }
}

TEST(BeamFormulas, OutOfOrderLoadsFollowTheTableAsItStands)
{
    // p1 in the span (L4 > L1): region 2 is empty, and x between the left
    // support and p1 takes the straight line of region 1.
    Input in = pointExample("2000");
    in["L4"] = "1500";
    in["L5"] = "1500";
    const BeamModel m = modelOf(in);
    EXPECT_EQ(beam_region(m, 1000), 1);
    EXPECT_EQ(beam_region(m, 1500), 1);
    EXPECT_EQ(beam_region(m, 1500.5), 3);
    // Worked out by hand: C1 = −21641666666.666668, D1 = 21437500000000,
    // EI = 2.06e13; (C1·1200 + D1) / EI and C1 / EI.
    EXPECT_EQ(beam_deflection(m, 1200), -0.2200242718446602);
    EXPECT_EQ(beam_slope(m, 1200), -0.0010505663430420713);
    // p3 inside the span: region 5 is empty too; past the support is region 6.
    in["L6"] = "500";
    const BeamModel n = modelOf(in);
    EXPECT_EQ(beam_region(n, 3500), 4);
    EXPECT_EQ(beam_region(n, 5000.5), 6);
}

TEST(BeamFormulas, ALoneFirstLoadStillUsesTheRightOverhangFormulas)
{
    Input in = pointExample("5500");
    in["p2"] = "0";
    in["p3"] = "abc";
    const BeamModel m = modelOf(in);
    EXPECT_EQ(m.P3, 0);
    EXPECT_EQ(beam_region(m, 5500), 5);
    EXPECT_EQ(beam_slope(m, 5500), m.C3 / m.EI);
    EXPECT_EQ(beam_slope(m, 5800), m.C3 / m.EI);
}

TEST(BeamDeflection, ShowsSlopeThenDeflection)
{
    const struct {
        Input in;
        const char* theta;
        const char* f;
    } cases[] = {
        {uniformExample("3000"), "0", "-1.1"},     {uniformExample("0"), "-0.04", "0.7"},
        {uniformExample("2000"), "-0.04", "-0.8"}, {uniformExample("6000"), "0.04", "0.7"},
        {uniformExample(" "), "-0.04", "0.7"},     {uniformExample("2000mm"), "-0.04", "-0.8"},
        {pointExample("3000"), "0", "-0.8"},       {pointExample("0"), "-0.02", "0.4"},
        {pointExample("6000"), "0.02", "0.4"},
    };
    for (const auto& c : cases) {
        const BeamResult r = compute_beam_deflection(c.in);
        ASSERT_FALSE(r.check.error) << c.in["x"];
        ASSERT_EQ(r.check.writes.size(), 2u);
        EXPECT_EQ(r.check.writes[0], (FieldWrite{"Text15", c.theta, std::nullopt})) << c.in["x"];
        EXPECT_EQ(r.check.writes[1], (FieldWrite{"Text14", c.f, std::nullopt})) << c.in["x"];
        EXPECT_EQ(r.check.verdict, Verdict::None);
        EXPECT_TRUE(r.computed);
    }
}

TEST(BeamDeflection, ATinyNegativeSlopeShowsAsZero)
{
    const BeamResult r = compute_beam_deflection(uniformExample("3000"));
    const double theta = r.check.detail("theta").value();
    EXPECT_LT(std::fabs(theta), 1e-12);
    EXPECT_EQ(r.check.text_of("Text15"), "0");
    // Just left of midspan the slope is a tiny negative figure that rounds to
    // a negative zero, written without its sign.
    const BeamResult s = compute_beam_deflection(uniformExample("2999.99"));
    EXPECT_LT(s.check.detail("theta").value(), 0);
    EXPECT_GT(s.check.detail("theta").value(), -0.001);
    EXPECT_EQ(s.check.text_of("Text15"), "0");
}

TEST(BeamDeflection, DetailsCarryTheModel)
{
    const BeamResult r = compute_beam_deflection(pointExample("3000"));
    for (const char* symbol :
         {"E",  "I",  "EI", "L1", "L2", "L3", "Lt", "L4", "L5", "L6",        "P1",    "P2",
          "P3", "RA", "C1", "C2", "C3", "C4", "D1", "D2", "x",  "theta_rad", "theta", "f"})
        EXPECT_TRUE(r.check.detail(symbol).has_value()) << symbol;
    EXPECT_FALSE(r.check.detail("q"));
    EXPECT_EQ(r.check.detail("RA"), r.model->RA);
    EXPECT_EQ(r.check.detail("theta"), beam_degrees(r.check.detail("theta_rad").value()));
    const BeamResult u = compute_beam_deflection(uniformExample("3000"));
    EXPECT_EQ(u.check.detail("q"), 9.8);
    EXPECT_FALSE(u.check.detail("P1"));
    EXPECT_FALSE(u.check.detail("D1"));
}

TEST(BeamDeflection, Messages)
{
    const InputError general = invalid_input_error();
    const InputError noX{"请输入计算点位置参数x!", std::nullopt};
    const InputError range{"计算点位置不在吊梁范围", "内，请重新输入参数！"};
    auto withField = [](Input in, const char* option, const char* text) {
        in[option] = text;
        return in;
    };
    const Input u = uniformExample("3000");
    const Input p = pointExample("3000");
    const struct {
        const char* name;
        Input in;
        std::optional<InputError> error;
        bool model; // the model was built before the message
    } cases[] = {
        {"empty E", withField(u, "E", ""), general, false},
        {"E letters", withField(p, "E", "abc"), general, false},
        {"I zero", withField(u, "I", "0"), general, false},
        {"L2 negative", withField(u, "L2", "-4000"), general, false},
        {"L3 blank", withField(p, "L3", " "), general, false},
        {"uniform q 0", withField(u, "q", "0"), general, false},
        {"uniform q empty", withField(u, "q", ""), general, false},
        {"point ignores q", withField(p, "q", "0"), std::nullopt, true},
        {"point p2 empty", withField(p, "p2", ""), general, false},
        {"point p1 empty", withField(p, "p1", ""), general, false},
        {"point p2 zero", withField(p, "p2", "0"), std::nullopt, true},
        {"point p3 blank", withField(p, "p3", " "), std::nullopt, true},
        {"point L5 zero", withField(p, "L5", "0"), general, false},
        {"uniform ignores L5", withField(u, "L5", "0"), std::nullopt, true},
        {"uniform ignores p2", withField(u, "p2", ""), std::nullopt, true},
        {"x empty", withField(u, "x", ""), noX, true},
        {"x empty after bad E", withField(withField(u, "x", ""), "E", ""), general, false},
        {"x blank", withField(u, "x", " "), std::nullopt, true},
        {"x letters", withField(p, "x", "x"), std::nullopt, true},
        {"x -1", withField(u, "x", "-1"), range, true},
        {"x Lt+1", withField(p, "x", "6001"), range, true},
        {"x Lt", withField(p, "x", "6000"), std::nullopt, true},
        // p3 past the end: region 5 reaches beyond the beam, which still ends at Lt.
        {"x past the end with p3 past it", withField(withField(p, "L6", "5000"), "x", "7000"),
         range, true},
        // An infinite x is no position: the general message, not the range one.
        {"x huge", withField(u, "x", "1e400"), general, true},
        {"x -huge", withField(u, "x", "-1e400"), general, true},
    };
    for (const auto& c : cases) {
        const BeamResult r = compute_beam_deflection(c.in);
        EXPECT_EQ(r.check.error, c.error) << c.name;
        EXPECT_EQ(r.model.has_value(), c.model) << c.name;
        EXPECT_EQ(r.computed, !c.error) << c.name;
        EXPECT_EQ(r.check.writes.size(), c.error ? 0u : 2u) << c.name;
    }
}

TEST(BeamDeflection, FieldsLeftOutOfTheInputStandAtTheirDefaults)
{
    // The uniform example up to q: x, left out, is empty as in a new window.
    CheckInput in = uniformExample("3000");
    in.texts.resize(*beam_check().field("q") + 1);
    const BeamResult r = compute_beam_deflection(in);
    EXPECT_EQ(r.check.error, (InputError{"请输入计算点位置参数x!", std::nullopt}));
    EXPECT_EQ(r.check.error_field, "Text13");
    EXPECT_TRUE(r.model.has_value());
}

TEST(BeamDeflection, FiguresBeyondTheDoubleRangeGiveTheGeneralMessage)
{
    auto withField = [](Input in, const char* option, const char* text) {
        in[option] = text;
        return in;
    };
    const Input u = uniformExample("3000");
    const Input p = pointExample("3000");
    const Input cases[] = {
        withField(u, "E", "1e400"),
        withField(u, "L1", "1e100"), // L1^4 overflows
        withField(p, "p1", "1e400"),
        withField(p, "L6", "1e308"),                           // overflows in C4
        withField(withField(u, "E", "1e-200"), "I", "1e-200"), // EI is 0
        withField(withField(u, "E", "1e-310"), "I", "1e-10"),  // EI tiny
    };
    for (const Input& in : cases) {
        const BeamResult r = compute_beam_deflection(in);
        EXPECT_EQ(r.check.error, invalid_input_error()) << in["E"] << ' ' << in["L1"];
        EXPECT_TRUE(r.check.writes.empty());
        EXPECT_FALSE(r.computed);
    }
    // Hidden fields are never used.
    EXPECT_FALSE(compute_beam_deflection(withField(u, "p1", "1e400")).check.error);
    EXPECT_FALSE(compute_beam_deflection(withField(p, "q", "1e400")).check.error);
}

TEST(BeamDeflection, ADeflectionBeyondTheRangeKeepsTheSlopeWritten)
{
    // The slope just fits, the deflection (about 1000 times larger) does not.
    Input in = uniformExample("0");
    in["I"] = "1e-301";
    const BeamResult r = compute_beam_deflection(in);
    ASSERT_TRUE(r.check.detail("theta").has_value());
    ASSERT_TRUE(std::isfinite(*r.check.detail("theta")));
    EXPECT_EQ(r.check.error, invalid_input_error());
    ASSERT_EQ(r.check.writes.size(), 1u);
    EXPECT_EQ(r.check.writes[0].field, "Text15");
    EXPECT_EQ(r.check.writes[0].text.find_first_of("IN"), std::string::npos);
    EXPECT_FALSE(r.computed);
}

TEST(BeamCurve, UniformExampleFillsTheHeight)
{
    const BeamModel m = modelOf(uniformExample("0"));
    const CurveReference ref = curve_reference(m);
    EXPECT_NEAR(ref.fL, 0.7334142, 1e-7);
    EXPECT_NEAR(ref.fR, 0.7334142, 1e-7);
    EXPECT_NEAR(ref.fM, -1.1100324, 1e-7);

    const CurveDrawing c = plot_deflection_curve(m, kW, kH);
    ASSERT_EQ(c.axes.size(), 2u);
    EXPECT_EQ(c.axes[0], (CurveLine{200, kH / 2, kW - 200, kH / 2}));
    EXPECT_EQ(c.axes[1], (CurveLine{200, 200, 200, kH - 200}));
    ASSERT_EQ(c.segments.size(), 500u);
    EXPECT_EQ(lowest(c), kH - 200);
    EXPECT_EQ(c.segments[249].y2, kH - 200); // at midspan
    EXPECT_EQ(c.segments.front().x1, 200);
    EXPECT_EQ(c.segments.back().x2, kW - 200);
    EXPECT_LT(c.segments.front().y1, kH / 2); // both ends above the axis
    EXPECT_LT(c.segments.back().y2, kH / 2);
    for (std::size_t i = 1; i < c.segments.size(); ++i) {
        EXPECT_EQ(c.segments[i].x1, c.segments[i - 1].x2);
        EXPECT_EQ(c.segments[i].y1, c.segments[i - 1].y2);
    }
}

TEST(BeamCurve, PointExampleStaysInsideTheMargins)
{
    const BeamModel m = modelOf(pointExample("0"));
    const CurveReference ref = curve_reference(m);
    EXPECT_NEAR(ref.fL, 0.4261731, 1e-7);
    EXPECT_NEAR(ref.fR, 0.4261731, 1e-7);
    EXPECT_NEAR(ref.fM, -0.7928803, 1e-7);
    const CurveDrawing c = plot_deflection_curve(m, kW, kH);
    ASSERT_EQ(c.segments.size(), 500u);
    EXPECT_EQ(lowest(c), kH - 300);
}

TEST(BeamCurve, MiddleOfTheSpanAlwaysUsesTheFormulaLeftOfP2)
{
    // p2 left of the middle: fM leaves p2 out, unlike the sampled curve.
    Input in = pointExample("0");
    in["L5"] = "1000";
    in["L6"] = "4000";
    const BeamModel m = modelOf(in);
    // Worked out by hand: RA = 26950, C1 = 306249999.99999607,
    // C2 = −102083333333.32944; at xm = 3000 region 3's formula
    // (((−9800·2500³) / 6 + (RA·2000³) / 6) + C1·xm) + C2, over EI = 2.06e13.
    EXPECT_EQ(curve_reference(m).fM, 0.54510517799352731);
    // The sampled curve has p2's term there: 0.0099110032362457589.
    EXPECT_NE(curve_reference(m).fM, beam_deflection(m, 3000));
}

TEST(BeamCurve, TheScaleFollowsTheLargestReference)
{
    // Long overhangs droop: the ends, not the middle, deflect the most and
    // reach the lower margin.
    Input in = uniformExample("0");
    in["L1"] = "3000";
    in["L3"] = "3000";
    const BeamModel m = modelOf(in);
    const CurveReference ref = curve_reference(m);
    ASSERT_LT(ref.fL, 0);
    ASSERT_GT(std::fabs(ref.fL), std::fabs(ref.fM));
    const CurveDrawing c = plot_deflection_curve(m, kW, kH);
    EXPECT_EQ(c.segments.front().y1, kH - 200);
    EXPECT_EQ(c.segments.back().y2, kH - 200);
}

TEST(BeamCurve, LastSampleOvershootingTheBeamRepeatsTheOneBefore)
{
    Input in = uniformExample("0");
    in["L3"] = "1000.087";
    const BeamModel m = modelOf(in);
    ASSERT_GT(curve_sample_position(m, 500), m.Lt);
    const std::vector<double> s = deflection_samples(m);
    ASSERT_EQ(s.size(), 501u);
    EXPECT_EQ(s[500], s[499]);
    const CurveDrawing c = plot_deflection_curve(m, kW, kH);
    ASSERT_EQ(c.segments.size(), 500u);
    EXPECT_EQ(c.segments.back().y2, c.segments.back().y1);
    EXPECT_NE(c.segments[498].y2, c.segments[498].y1);

    const BeamModel exact = modelOf(uniformExample("0"));
    const std::vector<double> t = deflection_samples(exact);
    EXPECT_EQ(t[0], beam_deflection(exact, 0));
    EXPECT_EQ(t[500], beam_deflection(exact, 6000));
    EXPECT_EQ(t[250], beam_deflection(exact, 3000));
}

TEST(BeamCurve, NoLoadsGiveAFlatLineOnTheAxis)
{
    Input in = pointExample("3000");
    in["p1"] = "0";
    in["p2"] = "0";
    in["p3"] = "0";
    const BeamResult r = compute_beam_deflection(in);
    ASSERT_TRUE(r.computed);
    EXPECT_EQ(r.check.text_of("Text15"), "0");
    EXPECT_EQ(r.check.text_of("Text14"), "0");
    const CurveDrawing c = plot_deflection_curve(*r.model, kW, kH);
    ASSERT_EQ(c.axes.size(), 2u);
    ASSERT_EQ(c.segments.size(), 500u);
    for (const CurveLine& l : c.segments) {
        EXPECT_EQ(l.y1, kH / 2);
        EXPECT_EQ(l.y2, kH / 2);
    }
}

TEST(BeamCurve, AnUnscalableCurveDrawsTheAxesOnly)
{
    BeamModel m = modelOf(uniformExample("0"));
    m.EI = 1e-320; // the references overflow
    CurveDrawing c = plot_deflection_curve(m, kW, kH);
    EXPECT_EQ(c.axes.size(), 2u);
    EXPECT_TRUE(c.segments.empty());

    m = modelOf(uniformExample("0"));
    m.q = 1e-12;
    m.EI = 1e308; // the references are subnormal; the scale overflows
    derive_beam_constants(m);
    ASSERT_LT(std::fabs(curve_reference(m).fM), 1e-300);
    c = plot_deflection_curve(m, kW, kH);
    EXPECT_EQ(c.axes.size(), 2u);
    EXPECT_TRUE(c.segments.empty());
}

TEST(BeamCurve, SegmentsBeyondTheSinglePrecisionRangeAreLeftOut)
{
    // A hand-made model whose references are tiny next to its right part.
    BeamModel m = modelOf(pointExample("0"));
    m.EI = 1;
    m.P1 = m.P2 = m.P3 = m.RA = m.C1 = m.D1 = m.C4 = 0;
    m.C2 = 1e-30;
    m.C3 = 1e6;
    m.D2 = -m.C3 * m.Lt;
    const CurveReference ref = curve_reference(m);
    ASSERT_EQ(ref.fL, 0);
    ASSERT_EQ(ref.fR, 0);
    ASSERT_EQ(ref.fM, 1e-30);
    const CurveDrawing c = plot_deflection_curve(m, kW, kH);
    EXPECT_GT(c.segments.size(), 100u);
    EXPECT_LT(c.segments.size(), 500u);
    for (const CurveLine& l : c.segments)
        EXPECT_TRUE(std::isfinite(l.y1) && std::isfinite(l.y2));
}

TEST(BeamSheet, EqualEndsOfASymmetricBeamNameTheFirst)
{
    // Overhangs of 500 mm on both sides: the two free ends bend alike, so
    // the largest deflection stands at x = 0 and at x = Lt = 2234.5 mm; their
    // computed values differ in the last bits (here the right one came out
    // larger), and the first place is named.
    Input in = uniformExample("100");
    in["L1"] = "500";
    in["L2"] = "1234.5";
    in["L3"] = "500";
    const Outcome out = beam_check().run(in, Depth::Sheet);
    std::optional<double> x, f;
    for (const Quantity& q : out.extra) {
        if (q.symbol == "x_f_max")
            x = q.value;
        if (q.symbol == "f_max")
            f = q.value;
    }
    ASSERT_TRUE(x && f);
    EXPECT_EQ(*x, 0);
    EXPECT_LT(*f, 0); // the free ends drop below the supports
}

// Lt = 6000 over 10155 − 400 twips: x = 3000 lies at 200 + 3000·9755/6000 =
// 5077.5, the ends at the margins 200 and 9955; a point off the beam has no
// mark.
TEST(BeamCurve, ThePointCalculatedIsMarked)
{
    const BeamModel m = modelOf(uniformExample("0"));
    struct Case {
        double x;
        std::vector<CurveLine> marks;
    };
    const Case cases[] = {
        {3000, {{5077.5, 200, 5077.5, kH - 200}}},
        {0, {{200, 200, 200, kH - 200}}},
        {6000, {{kW - 200, 200, kW - 200, kH - 200}}},
        {6000.5, {}},
        {-1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plot_deflection_curve(m, c.x, kW, kH).marks, c.marks) << c.x;
    // The window's run carries it, at the x typed.
    const Outcome out = beam_check().run(uniformExample("3000").values(), Depth::Picture);
    ASSERT_TRUE(out.curve);
    EXPECT_EQ(out.curve(kW, kH).marks, cases[0].marks);
}
