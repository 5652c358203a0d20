#include "core/weld.h"

#include <gtest/gtest.h>

#include <cmath>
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
        {WeldPosition::OnPlate, WeldForm::Fillet, "5", 49000 / (2 * 0.707 * 8 * 200), "10.39",
         Colour::Blue},
        {WeldPosition::Lapped, WeldForm::Fillet, "5", 49000 / (0.707 * 8 * 200), "1.56",
         Colour::Blue},
        {WeldPosition::Lapped, WeldForm::Fillet, "20", 196000 / (0.707 * 8 * 200), nullptr,
         Colour::Red},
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
    const double F = 9800.0 * 5;
    CheckResult plate = check_lug_weld(example(WeldPosition::OnPlate, WeldForm::Fillet));
    EXPECT_EQ(*plate.detail("stress"), F / (2 * 0.707 * 8 * 200));
    CheckResult lapped = check_lug_weld(example(WeldPosition::Lapped, WeldForm::Fillet));
    EXPECT_EQ(*lapped.detail("stress"), F / (0.707 * 8 * 200));
    CheckResult upright = check_lug_weld(example(WeldPosition::Upright, WeldForm::Fillet));
    const double sigma_m = 6 * F * 100 / (1.414 * 8 * (200.0 * 200));
    const double tau = 3 * F / (2.828 * 8 * 200);
    EXPECT_EQ(*upright.detail("sigma_M"), sigma_m);
    EXPECT_EQ(*upright.detail("tau"), tau);
    EXPECT_EQ(*upright.detail("stress"), std::sqrt(sigma_m * sigma_m + 3 * (tau * tau)));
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
