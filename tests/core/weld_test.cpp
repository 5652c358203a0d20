/*
 * Tests the lug-weld check for each weld position and form. example() builds the worked example (P
 * 5 t, L 200, d 20, K 8, b 100, σb 375 by default), and choose() sets the position and form by
 * their command-line names. Each valid run must give exactly one Text6 line: the pass text with
 * the safety factor in blue, or the fail text in red, with SF reported only on a pass. A field is
 * tested only when the chosen position and form use it; a bad used field, or a step that leaves
 * the double range, gives the input error with no write and no verdict.
 */
#include "core/weld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cases.h"
#include "tests/check_input.h"

using namespace varnock;
using testing_input::Input;

namespace {

// The pass line ends in the factor, written by the check rounded to two places.
const std::string kPassed = "吊耳焊缝强度合格；安全系数为：K=";
const std::string kFailed = "吊耳焊缝强度不合格";

// The command line's name of each position and form, in the enums' order.
const char* const kPositionValues[] = {"on-plate", "lapped", "upright"};
const char* const kFormValues[] = {"cjp", "fillet"};

// set returns the Input, so the two calls chain and the result can be returned.
Input& choose(Input& in, WeldPosition position, WeldForm form)
{
    return in.set("position", kPositionValues[static_cast<int>(position)])
        .set("form", kFormValues[static_cast<int>(form)]);
}

// σb 375, P 5, L 200 with the weld dimensions of the worked examples.
Input example(WeldPosition position, WeldForm form)
{
    // No tensile strength is given, so the default σb 375 applies, giving the allowable stresses
    // 225 and 67.5.
    Input in(weld_check(), {{"load", "5"},
                            {"length", "200"},
                            {"plate-thickness", "20"},
                            {"leg", "8"},
                            {"offset", "100"}});
    return choose(in, position, form);
}

// ASSERT stops at a missing error, before the error is read.
void expectInputError(const CheckResult& r, const std::string& what)
{
    ASSERT_TRUE(r.error.has_value()) << what;
    EXPECT_EQ(*r.error, invalid_input_error()) << what;
    EXPECT_TRUE(r.writes.empty()) << what;
    EXPECT_EQ(r.verdict, Verdict::None) << what;
}

} // namespace

TEST(Weld, WorkedExamples)
{
    const struct {
        WeldPosition position;
        WeldForm form;
        const char* load;
        double stress;
        const char* text;
        Colour colour;
    } cases[] = {
        {WeldPosition::OnPlate, WeldForm::Cjp, "5", 12.25, "18.37", Colour::Blue},
        {WeldPosition::OnPlate, WeldForm::Fillet, "5", 21.6584, "10.39", Colour::Blue},
        {WeldPosition::Lapped, WeldForm::Fillet, "5", 43.3168, "1.56", Colour::Blue},
        {WeldPosition::Lapped, WeldForm::Fillet, "20", 173.2673, nullptr, Colour::Red},
        {WeldPosition::Upright, WeldForm::Cjp, "5", 48.6157, "4.63", Colour::Blue},
        {WeldPosition::Upright, WeldForm::Fillet, "5", 85.9542, "2.62", Colour::Blue},
    };
    // F = 9800·P = 49000 N. On plate CJP: 49000 / (20·200) = 12.25, and 225 / 12.25 ≈ 18.37.
    // Fillet on plate: 49000 / (1.414·8·200) ≈ 21.66. Lapped: 49000 / (0.707·8·200) ≈ 43.32,
    // against 67.5 giving 1.56. At 20 t lapped is 173.27 and fails.
    for (const auto& c : cases) {
        Input in = example(c.position, c.form);
        in["load"] = c.load;
        CheckResult r = check_lug_weld(in);
        // A failing case has no factor text, so it is labelled "failure" in messages.
        const std::string what = std::string(c.text ? c.text : "failure");
        ASSERT_FALSE(r.error.has_value()) << what;
        ASSERT_EQ(r.writes.size(), 1u) << what;
        EXPECT_EQ(r.writes[0].field, "Text6");
        EXPECT_EQ(r.writes[0].text, c.text ? kPassed + c.text : kFailed) << what;
        EXPECT_EQ(r.writes[0].colour, c.colour) << what;
        EXPECT_EQ(r.verdict, c.text ? Verdict::Passed : Verdict::Failed) << what;
        EXPECT_NEAR(*r.detail("stress"), c.stress, 1e-4) << what;
        // The optional detail is compared with the double directly, so F must be exactly 9800
        // times the load.
        EXPECT_EQ(r.detail("F"), 9800 * std::stod(c.load)) << what;
        // SF exists only when the weld passes.
        EXPECT_EQ(r.detail("SF").has_value(), c.text != nullptr) << what;
    }
}

TEST(Weld, UprightCjpIntermediateStresses)
{
    CheckResult r = check_lug_weld(example(WeldPosition::Upright, WeldForm::Cjp));
    // σ_M = 6·F·b / (d·L²) = 6·49000·100 / (20·40000) = 36.75, and τ is half of that. The
    // equivalent stress √(36.75² + 3·18.375²) ≈ 48.62 gives 225 / 48.62 ≈ 4.63.
    EXPECT_EQ(*r.detail("sigma_M"), 36.75);
    EXPECT_EQ(*r.detail("tau"), 18.375);
    EXPECT_EQ(*r.detail("allowable"), 225);
}

TEST(Weld, FormulasUseTheDecimalFactorsInTheirOrder)
{
    // Worked out by hand in the written order. With √2 in full precision in
    // place of 0.707, 1.414 and 2.828 the fillet figures differ in their last
    // digits; so do the lapped stress with L·K for K·L, the upright CJP σ_M
    // divided by d and then by L², and σ_e as a hypotenuse.
    // Every value distinct: P 7.3, σb 410, L 236, b 118, d 22, K 9.
    const Input other(weld_check(), cases::named("weld_on_plate_cjp").options);
    const struct {
        Input in;
        WeldPosition position;
        WeldForm form;
        const char* symbol;
        double value;
    } cases[] = {
        // P 5, L 200, K 8, b 100: F = 49000.
        {example(WeldPosition::OnPlate, WeldForm::Fillet), WeldPosition::OnPlate, WeldForm::Fillet,
         "stress", 21.658415841584159},
        {example(WeldPosition::Lapped, WeldForm::Fillet), WeldPosition::Lapped, WeldForm::Fillet,
         "stress", 43.316831683168317},
        {example(WeldPosition::Upright, WeldForm::Fillet), WeldPosition::Upright, WeldForm::Fillet,
         "sigma_M", 64.975247524752476},
        {example(WeldPosition::Upright, WeldForm::Fillet), WeldPosition::Upright, WeldForm::Fillet,
         "tau", 32.487623762376238},
        {example(WeldPosition::Upright, WeldForm::Fillet), WeldPosition::Upright, WeldForm::Fillet,
         "stress", 85.954173162680078},
        // F = 71540.
        {other, WeldPosition::OnPlate, WeldForm::Cjp, "stress", 13.7788906009245},
        {other, WeldPosition::OnPlate, WeldForm::Fillet, "stress", 23.820178628032295},
        {other, WeldPosition::Lapped, WeldForm::Fillet, "stress", 47.64035725606459},
        {other, WeldPosition::Lapped, WeldForm::Fillet, "allowable", 73.799999999999997},
        {other, WeldPosition::Upright, WeldForm::Cjp, "sigma_M", 41.336671802773495},
        {other, WeldPosition::Upright, WeldForm::Cjp, "tau", 20.668335901386747},
        {other, WeldPosition::Upright, WeldForm::Cjp, "stress", 54.683276808617336},
        {other, WeldPosition::Upright, WeldForm::Cjp, "SF", 4.4986331170489358},
        {other, WeldPosition::Upright, WeldForm::Fillet, "sigma_M", 71.460535884096885},
        {other, WeldPosition::Upright, WeldForm::Fillet, "tau", 35.730267942048442},
        {other, WeldPosition::Upright, WeldForm::Fillet, "stress", 94.533403252363783},
    };
    // The same Input is run under each position and form, and each figure is compared to the last
    // bit.
    for (const auto& c : cases) {
        Input in = c.in;
        choose(in, c.position, c.form);
        const CheckResult r = check_lug_weld(in);
        ASSERT_TRUE(r.detail(c.symbol).has_value()) << c.symbol;
        EXPECT_EQ(*r.detail(c.symbol), c.value) << c.symbol << " P " << in["load"];
    }
}

TEST(Weld, AllowableStressesFromTheDefaultStrength)
{
    // 225 = 0.6·375 for the CJP weld, and 67.5 = 0.18·375 for the fillet weld.
    EXPECT_EQ(*check_lug_weld(example(WeldPosition::OnPlate, WeldForm::Cjp)).detail("allowable"),
              225);
    EXPECT_EQ(*check_lug_weld(example(WeldPosition::Lapped, WeldForm::Fillet)).detail("allowable"),
              67.5);
}

TEST(Weld, StressEqualToTheAllowablePassesWithFactorOne)
{
    // 9800 * 225 / (98 * 100) is exactly 225 = 0.6 * 375.
    Input in = example(WeldPosition::OnPlate, WeldForm::Cjp);
    in["load"] = "225";
    in["plate-thickness"] = "98";
    in["length"] = "100";
    // The stress equals the allowable exactly, so the factor is exactly 1, and equal passes.
    CheckResult r = check_lug_weld(in);
    EXPECT_EQ(*r.detail("stress"), 225);
    EXPECT_EQ(r.text_of("Text6"), kPassed + "1");
    EXPECT_EQ(r.verdict, Verdict::Passed);

    // The slightest load above 225 makes the stress exceed the allowable.
    in["load"] = "225.0001";
    EXPECT_EQ(check_lug_weld(in).text_of("Text6"), kFailed);
}

TEST(Weld, LappedAlwaysUsesTheFilletForm)
{
    // Asking for lapped CJP gives the lapped fillet result, 1.56.
    Input in = example(WeldPosition::Lapped, WeldForm::Cjp);
    in["plate-thickness"] = "abc"; // d is neither tested nor read
    CheckResult r = check_lug_weld(in);
    EXPECT_EQ(r.text_of("Text6"), kPassed + "1.56");
    // The fillet form needs the leg K, so an empty K is an error even though CJP was asked for.
    in["leg"] = "";
    expectInputError(check_lug_weld(in), "lapped without K");
    const int lapped = static_cast<int>(WeldPosition::Lapped);
    const int upright = static_cast<int>(WeldPosition::Upright);
    const int cjp = static_cast<int>(WeldForm::Cjp), fillet = static_cast<int>(WeldForm::Fillet);
    // chosen replaces CJP with fillet for the lapped position and leaves the other positions as
    // they are.
    EXPECT_EQ(weld_check().chosen(std::vector{lapped, cjp}), (std::vector{lapped, fillet}));
    EXPECT_EQ(weld_check().chosen(std::vector{upright, cjp}), (std::vector{upright, cjp}));
}

TEST(Weld, UnusedFieldsAreNeverTested)
{
    // Each case puts bad text only into fields its position and form do not use: K is unused for
    // CJP, d for fillet and lapped, and b everywhere but upright.
    const struct {
        WeldPosition position;
        WeldForm form;
        const char* plate;
        const char* leg;
        const char* offset;
        const char* ends;
    } cases[] = {
        {WeldPosition::OnPlate, WeldForm::Cjp, "20", "abc", "", "18.37"},
        {WeldPosition::OnPlate, WeldForm::Fillet, "20mm", "8", "-1", "10.39"},
        {WeldPosition::Lapped, WeldForm::Fillet, "", "8", "abc", "1.56"},
        {WeldPosition::Upright, WeldForm::Cjp, "20", "0", "100", "4.63"},
        {WeldPosition::Upright, WeldForm::Fillet, "x", "8", "100", "2.62"},
    };
    for (const auto& c : cases) {
        Input in = example(c.position, c.form);
        in["plate-thickness"] = c.plate;
        in["leg"] = c.leg;
        in["offset"] = c.offset;
        CheckResult r = check_lug_weld(in);
        EXPECT_FALSE(r.error.has_value()) << c.ends;
        EXPECT_EQ(r.text_of("Text6"), kPassed + c.ends);
    }
}

// The first group fails a field's own test. The second group passes it but is not a whole number,
// so unlike the spreader check, text after the number is not ignored here.
TEST(Weld, BadUsedFieldsGiveTheInputError)
{
    const struct {
        WeldPosition position;
        WeldForm form;
        const char* field;
        const char* text;
    } cases[] = {
        // failed tests
        {WeldPosition::OnPlate, WeldForm::Cjp, "tensile-strength", "0"},
        {WeldPosition::OnPlate, WeldForm::Cjp, "tensile-strength", ""},
        {WeldPosition::OnPlate, WeldForm::Cjp, "load", ""},
        {WeldPosition::OnPlate, WeldForm::Cjp, "load", "-5"},
        {WeldPosition::OnPlate, WeldForm::Cjp, "length", "abc"},
        {WeldPosition::OnPlate, WeldForm::Cjp, "plate-thickness", "0"},
        {WeldPosition::OnPlate, WeldForm::Fillet, "leg", "."},
        {WeldPosition::Upright, WeldForm::Cjp, "offset", ""},
        {WeldPosition::Upright, WeldForm::Fillet, "offset", "-100"},
        // passed their test, fail as numbers
        {WeldPosition::OnPlate, WeldForm::Cjp, "tensile-strength", "375MPa"},
        {WeldPosition::OnPlate, WeldForm::Cjp, "load", "5T"},
        {WeldPosition::OnPlate, WeldForm::Cjp, "length", "2 00"},
        {WeldPosition::OnPlate, WeldForm::Cjp, "plate-thickness", "20mm"},
        {WeldPosition::Lapped, WeldForm::Fillet, "leg", "8.0.1"},
        {WeldPosition::Upright, WeldForm::Cjp, "offset", "100mm"},
    };
    for (const auto& c : cases) {
        Input in = example(c.position, c.form);
        in[c.field] = c.text;
        expectInputError(check_lug_weld(in), std::string("'") + c.text + "'");
    }
}

TEST(Weld, BlanksAroundANumberAreAccepted)
{
    // Blanks and tabs around the number are accepted, unlike blanks inside it ("2 00").
    Input in = example(WeldPosition::OnPlate, WeldForm::Cjp);
    in["plate-thickness"] = "  20\t";
    in["tensile-strength"] = " 375 ";
    EXPECT_EQ(check_lug_weld(in).text_of("Text6"), kPassed + "18.37");
}

TEST(Weld, StepsLeavingTheDoubleRangeEndWithTheInputError)
{
    const struct {
        WeldPosition position;
        const char* field;
        const char* text;
    } cases[] = {
        {WeldPosition::OnPlate, "load", "1e306"},             // F overflows
        {WeldPosition::OnPlate, "plate-thickness", "1e307"},  // d·L overflows: a zero stress
        {WeldPosition::Upright, "length", "1e160"},           // L² overflows
        {WeldPosition::OnPlate, "load", "1e-320"},            // SF overflows
        {WeldPosition::OnPlate, "tensile-strength", "1e400"}, // σb beyond the double range
        {WeldPosition::Upright, "offset", "1e305"},           // 6·F·b overflows
    };
    for (const auto& c : cases) {
        // Every case uses CJP, so d is used and read in each.
        Input in = example(c.position, WeldForm::Cjp);
        in[c.field] = c.text;
        expectInputError(check_lug_weld(in), c.text);
    }
}

TEST(Weld, AHugeSafetyFactorIsWrittenInFull)
{
    Input in = example(WeldPosition::OnPlate, WeldForm::Cjp);
    in["load"] = "1e-300"; // stress 2.45e-301, SF 9.18...e301
    CheckResult r = check_lug_weld(in);
    ASSERT_FALSE(r.error.has_value());
    // The expected text comes from number_text on the same quotient, so the check must write the
    // factor in full in E notation, not round it to two places.
    EXPECT_EQ(r.text_of("Text6"), kPassed + number_text(225 / (9800 * 1e-300 / 4000)));
    EXPECT_NE(r.text_of("Text6")->find("E+301"), std::string::npos);
}
