#include "core/weld.h"

#include <gtest/gtest.h>

#include <string>

using namespace varnock;

namespace {

const std::string kPassed = "吊耳焊缝强度合格；安全系数为：K=";
const std::string kFailed = "吊耳焊缝强度不合格";

// σb 375, P 5, L 200 with the weld dimensions of the worked examples.
WeldInput example(WeldPosition position, WeldForm form)
{
    WeldInput in;
    in.load = "5";
    in.length = "200";
    in.plate = "20";
    in.leg = "8";
    in.offset = "100";
    in.position = position;
    in.form = form;
    return in;
}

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
    for (const auto& c : cases) {
        WeldInput in = example(c.position, c.form);
        in.load = c.load;
        CheckResult r = check_lug_weld(in);
        const std::string what = std::string(c.text ? c.text : "failure");
        ASSERT_FALSE(r.error.has_value()) << what;
        ASSERT_EQ(r.writes.size(), 1u) << what;
        EXPECT_EQ(r.writes[0].field, "Text6");
        EXPECT_EQ(r.writes[0].text, c.text ? kPassed + c.text : kFailed) << what;
        EXPECT_EQ(r.writes[0].colour, c.colour) << what;
        EXPECT_EQ(r.verdict, c.text ? Verdict::Passed : Verdict::Failed) << what;
        EXPECT_NEAR(*r.detail("stress"), c.stress, 1e-4) << what;
        EXPECT_EQ(r.detail("F"), 9800 * std::stod(c.load)) << what;
        EXPECT_EQ(r.detail("SF").has_value(), c.text != nullptr) << what;
    }
}

TEST(Weld, UprightCjpIntermediateStresses)
{
    CheckResult r = check_lug_weld(example(WeldPosition::Upright, WeldForm::Cjp));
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
    WeldInput other; // every value distinct: P 7.3, σb 410, L 236, b 118, d 22, K 9
    other.load = "7.3";
    other.strength = "410";
    other.length = "236";
    other.offset = "118";
    other.plate = "22";
    other.leg = "9";
    const struct {
        WeldInput in;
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
    for (const auto& c : cases) {
        WeldInput in = c.in;
        in.position = c.position;
        in.form = c.form;
        const CheckResult r = check_lug_weld(in);
        ASSERT_TRUE(r.detail(c.symbol).has_value()) << c.symbol;
        EXPECT_EQ(*r.detail(c.symbol), c.value) << c.symbol << " P " << in.load;
    }
}

TEST(Weld, AllowableStressesFromTheDefaultStrength)
{
    EXPECT_EQ(*check_lug_weld(example(WeldPosition::OnPlate, WeldForm::Cjp)).detail("allowable"),
              225);
    EXPECT_EQ(*check_lug_weld(example(WeldPosition::Lapped, WeldForm::Fillet)).detail("allowable"),
              67.5);
}

TEST(Weld, StressEqualToTheAllowablePassesWithFactorOne)
{
    // 9800 * 225 / (98 * 100) is exactly 225 = 0.6 * 375.
    WeldInput in = example(WeldPosition::OnPlate, WeldForm::Cjp);
    in.load = "225";
    in.plate = "98";
    in.length = "100";
    CheckResult r = check_lug_weld(in);
    EXPECT_EQ(*r.detail("stress"), 225);
    EXPECT_EQ(r.text_of("Text6"), kPassed + "1");
    EXPECT_EQ(r.verdict, Verdict::Passed);

    in.load = "225.0001";
    EXPECT_EQ(check_lug_weld(in).text_of("Text6"), kFailed);
}

TEST(Weld, LappedAlwaysUsesTheFilletForm)
{
    WeldInput in = example(WeldPosition::Lapped, WeldForm::Cjp);
    in.plate = "abc"; // d is neither tested nor read
    CheckResult r = check_lug_weld(in);
    EXPECT_EQ(r.text_of("Text6"), kPassed + "1.56");
    in.leg = "";
    expectInputError(check_lug_weld(in), "lapped without K");
    EXPECT_EQ(effective_weld_form(WeldPosition::Lapped, WeldForm::Cjp), WeldForm::Fillet);
    EXPECT_EQ(effective_weld_form(WeldPosition::Upright, WeldForm::Cjp), WeldForm::Cjp);
}

TEST(Weld, UnusedFieldsAreNeverTested)
{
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
        WeldInput in = example(c.position, c.form);
        in.plate = c.plate;
        in.leg = c.leg;
        in.offset = c.offset;
        CheckResult r = check_lug_weld(in);
        EXPECT_FALSE(r.error.has_value()) << c.ends;
        EXPECT_EQ(r.text_of("Text6"), kPassed + c.ends);
    }
}

TEST(Weld, BadUsedFieldsGiveTheInputError)
{
    const struct {
        WeldPosition position;
        WeldForm form;
        std::string WeldInput::*field;
        const char* text;
    } cases[] = {
        // failed tests
        {WeldPosition::OnPlate, WeldForm::Cjp, &WeldInput::strength, "0"},
        {WeldPosition::OnPlate, WeldForm::Cjp, &WeldInput::strength, ""},
        {WeldPosition::OnPlate, WeldForm::Cjp, &WeldInput::load, ""},
        {WeldPosition::OnPlate, WeldForm::Cjp, &WeldInput::load, "-5"},
        {WeldPosition::OnPlate, WeldForm::Cjp, &WeldInput::length, "abc"},
        {WeldPosition::OnPlate, WeldForm::Cjp, &WeldInput::plate, "0"},
        {WeldPosition::OnPlate, WeldForm::Fillet, &WeldInput::leg, "."},
        {WeldPosition::Upright, WeldForm::Cjp, &WeldInput::offset, ""},
        {WeldPosition::Upright, WeldForm::Fillet, &WeldInput::offset, "-100"},
        // passed their test, fail as numbers
        {WeldPosition::OnPlate, WeldForm::Cjp, &WeldInput::strength, "375MPa"},
        {WeldPosition::OnPlate, WeldForm::Cjp, &WeldInput::load, "5T"},
        {WeldPosition::OnPlate, WeldForm::Cjp, &WeldInput::length, "2 00"},
        {WeldPosition::OnPlate, WeldForm::Cjp, &WeldInput::plate, "20mm"},
        {WeldPosition::Lapped, WeldForm::Fillet, &WeldInput::leg, "8.0.1"},
        {WeldPosition::Upright, WeldForm::Cjp, &WeldInput::offset, "100mm"},
    };
    for (const auto& c : cases) {
        WeldInput in = example(c.position, c.form);
        in.*c.field = c.text;
        expectInputError(check_lug_weld(in), std::string("'") + c.text + "'");
    }
}

TEST(Weld, BlanksAroundANumberAreAccepted)
{
    WeldInput in = example(WeldPosition::OnPlate, WeldForm::Cjp);
    in.plate = "  20\t";
    in.strength = " 375 ";
    EXPECT_EQ(check_lug_weld(in).text_of("Text6"), kPassed + "18.37");
}

TEST(Weld, StepsLeavingTheDoubleRangeEndWithTheInputError)
{
    const struct {
        WeldPosition position;
        std::string WeldInput::*field;
        const char* text;
    } cases[] = {
        {WeldPosition::OnPlate, &WeldInput::load, "1e306"},     // F overflows
        {WeldPosition::OnPlate, &WeldInput::plate, "1e307"},    // d·L overflows: a zero stress
        {WeldPosition::Upright, &WeldInput::length, "1e160"},   // L² overflows
        {WeldPosition::OnPlate, &WeldInput::load, "1e-320"},    // SF overflows
        {WeldPosition::OnPlate, &WeldInput::strength, "1e400"}, // σb beyond the double range
        {WeldPosition::Upright, &WeldInput::offset, "1e305"},   // 6·F·b overflows
    };
    for (const auto& c : cases) {
        WeldInput in = example(c.position, WeldForm::Cjp);
        in.*c.field = c.text;
        expectInputError(check_lug_weld(in), c.text);
    }
}

TEST(Weld, AHugeSafetyFactorIsWrittenInFull)
{
    WeldInput in = example(WeldPosition::OnPlate, WeldForm::Cjp);
    in.load = "1e-300"; // stress 2.45e-301, SF 9.18...e301
    CheckResult r = check_lug_weld(in);
    ASSERT_FALSE(r.error.has_value());
    EXPECT_EQ(r.text_of("Text6"), kPassed + number_text(225 / (9800 * 1e-300 / 4000)));
    EXPECT_NE(r.text_of("Text6")->find("E+301"), std::string::npos);
}
