/*
 * Tests the spreader-beam check. The stability coefficient table is tested on its own, then
 * check_spreader_beam runs on inputs built from the worked example. example() fills every field
 * and leaves the lower spacing to each test; slender() turns that into a thin tube whose
 * slenderness is set exactly by the upper spacing. Each valid run must write exactly one line to
 * Text1: the pass text with the actual factor in blue, or the fail text with σ and λ in red. Every
 * invalid or undefined input must give the input error, no write and no verdict.
 */
#include "core/spreader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "tests/check_input.h"

using namespace varnock;
using testing_input::Input;

namespace {

// The worked example: a 219 x 8 tube hung from 3000 mm ropes, upper lugs
// 3000 mm apart and upright, 5 t.
Input example(const char* lower_spacing)
{
    // Every field the check reads is given, so a test changes only what it names; the lower
    // spacing against the upper 3000 sets the lugs' offset and with it the bending.
    return Input(spreader_check(), {{"safety-factor", "2.5"},
                                    {"lower-spacing", lower_spacing},
                                    {"rope-length", "3000"},
                                    {"upper-spacing", "3000"},
                                    {"h1", "100"},
                                    {"h2", "0"},
                                    {"diameter", "219"},
                                    {"wall", "8"},
                                    {"load", "5"}});
}

// A 14 x 6 tube has d = 2 and a radius of gyration of exactly 5, so the
// slenderness is exactly L2 / 5; ropes as long as the upper spacing, 0.1 t.
Input slender(double upper_spacing, const char* lower_spacing = nullptr)
{
    // "%.17g" prints enough digits for the double to be read back unchanged, so a nextafter step
    // in upper_spacing survives the trip through text.
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", upper_spacing);
    // With no lower spacing given it equals the upper spacing: no offset, so no bending and only
    // the axial stress.
    Input in = example(lower_spacing ? lower_spacing : text);
    // Upper spacing and rope length are equal; with h2 0 the rope triangle is equilateral, as in
    // the example.
    in["upper-spacing"] = text;
    in["rope-length"] = text;
    // d = 14 − 2·6 = 2, just as 219 − 2·8 gives the example's d of 203.
    in["diameter"] = "14";
    in["wall"] = "6";
    // A load of 0.1 t keeps the stress low enough to pass even at λ 120.
    in["load"] = "0.1";
    return in;
}

// Also checks that there is no error and only one write; it returns an empty text instead of
// indexing an empty vector, so a failed expectation does not crash the test.
std::string verdict_text(const CheckResult& r)
{
    EXPECT_FALSE(r.error);
    EXPECT_EQ(r.writes.size(), 1u);
    return r.writes.empty() ? std::string() : r.writes[0].text;
}

// The pass line ends in the actual factor, which each test appends.
const std::string kPassed = "吊梁强度合格  吊梁实际安全系数K=";

// Builds the fail line from σ and λ as the check writes them, rounded to two places with trailing
// zeros dropped ("120", "0").
std::string failed(const char* sigma, const char* lambda)
{
    return std::string("吊梁强度不合格！吊梁实际应力σ=") + sigma + "  吊梁刚度λ=" + lambda;
}

} // namespace

// The coefficient is 1 at exactly 0, and row k covers (10(k−1), 10k]: a bound belongs to the row
// below it, and the next double above it falls into the next row.
TEST(StabilityCoefficient, RowsAreHalfOpenWithMultiplesOfTenInTheirOwnRow)
{
    const double phi[] = {0.995, 0.981, 0.958, 0.927, 0.888, 0.842,
                          0.789, 0.731, 0.669, 0.604, 0.536, 0.466};
    EXPECT_EQ(stability_coefficient(0), 1);
    // The smallest positive double is already in the first row, 0.995.
    EXPECT_EQ(stability_coefficient(std::nextafter(0.0, 1.0)), 0.995);
    for (int k = 1; k <= 12; ++k) {
        const double bound = 10.0 * k;
        EXPECT_EQ(stability_coefficient(bound), phi[k - 1]) << bound;
        EXPECT_EQ(stability_coefficient(std::nextafter(bound, 0.0)), phi[k - 1]) << bound;
        if (k < 12) {
            EXPECT_EQ(stability_coefficient(std::nextafter(bound, 200.0)), phi[k]) << bound;
        }
    }
    // 28.42, the example's λ, lies in (20, 30] and so gets 0.958.
    EXPECT_EQ(stability_coefficient(28.42), 0.958);
}

// Anything above 120 gives NaN, as does any negative value however small, an infinity or NaN
// itself.
TEST(StabilityCoefficient, HasNoValueOutsideZeroTo120)
{
    for (double lambda :
         {std::nextafter(120.0, 200.0), 121.0, 1e9, -1e-300, -5.0,
          std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_TRUE(std::isnan(stability_coefficient(lambda))) << lambda;
}

TEST(SpreaderBeam, BendingGovernsTheExampleAndItPassesBelowTheEnteredFactor)
{
    // Lower lugs at 4000 against upper ones at 3000: an offset of 500 on each side, so the beam
    // bends.
    const CheckResult r = check_spreader_beam(example("4000"));
    // The actual factor 2.3 is below the entered 2.5, and the beam still passes, because the pass
    // is decided on the stress against the allowable.
    EXPECT_EQ(verdict_text(r), kPassed + "2.3");
    EXPECT_EQ(r.writes[0].field, "Text1");
    EXPECT_EQ(r.writes[0].colour, Colour::Blue);
    EXPECT_EQ(r.verdict, Verdict::Passed);

    // The allowable stress follows from the entered factor 2.5.
    EXPECT_EQ(*r.detail("allowable"), 94);
    EXPECT_EQ(*r.detail("d"), 203);
    EXPECT_NEAR(*r.detail("i"), 105.5758, 1e-4);
    EXPECT_NEAR(*r.detail("lambda"), 28.4156, 1e-4);
    // s = L2 − h2 = 3000 − 0.
    EXPECT_EQ(*r.detail("s"), 3000);
    // With L1, s and L2 all 3000 the triangle is equilateral: cos 60° = 0.5 and α = π/3.
    EXPECT_EQ(*r.detail("c"), 0.5);
    EXPECT_NEAR(*r.detail("alpha"), 3.14159265358979 / 3, 1e-12);
    EXPECT_EQ(*r.detail("M"), 24500);
    EXPECT_NEAR(*r.detail("sigma_M"), 90.7735, 1e-4);
    EXPECT_EQ(*r.detail("phi"), 0.958);
    EXPECT_NEAR(*r.detail("sigma_N"), 11.1372, 1e-4);
    // The larger stress governs: the bending stress of 90.77 exceeds the axial 11.14.
    EXPECT_EQ(*r.detail("sigma"), *r.detail("sigma_M"));

    // Every quantity, in the order computed.
    std::string order;
    // M is listed only when the beam bends and phi only when λ is within the table, so this list
    // holds for the example alone.
    for (const Quantity& q : r.details)
        order += std::string(q.symbol) + " ";
    EXPECT_EQ(order, "allowable d i lambda s c alpha I W M sigma_M N A phi sigma_N sigma ");
}

TEST(SpreaderBeam, ExampleFailsOnStressWithOneLongRedLine)
{
    // An offset of 1000 doubles the bending stress: 2 · 90.7735 ≈ 181.55, above the allowable 94.
    const CheckResult r = check_spreader_beam(example("5000"));
    EXPECT_EQ(verdict_text(r), failed("181.55", "28.42"));
    EXPECT_EQ(r.writes[0].colour, Colour::Red);
    EXPECT_EQ(r.verdict, Verdict::Failed);
}

TEST(SpreaderBeam, WithoutOffsetThereIsNoBendingAndTheAxialStressGoverns)
{
    // Equal spacings leave no offset: M is not reported at all and σ_M is 0.
    const CheckResult r = check_spreader_beam(example("3000"));
    EXPECT_EQ(verdict_text(r), kPassed + "18.9");
    EXPECT_FALSE(r.detail("M"));
    EXPECT_EQ(*r.detail("sigma_M"), 0);
    EXPECT_EQ(*r.detail("sigma"), *r.detail("sigma_N"));
}

TEST(SpreaderBeam, LowerLugsInsideMirrorThoseOutside)
{
    // 2000 and 4000 are both 1000 from the upper spacing of 3000, so the offset counts only by its
    // size, not by its side.
    const CheckResult inside = check_spreader_beam(example("2000"));
    const CheckResult outside = check_spreader_beam(example("4000"));
    EXPECT_EQ(verdict_text(inside), verdict_text(outside));
    EXPECT_EQ(*inside.detail("M"), *outside.detail("M"));
    EXPECT_EQ(*inside.detail("sigma"), *outside.detail("sigma"));
}

TEST(SpreaderBeam, EachMultipleOfTenTakesItsOwnRowAndStillPassesAt120)
{
    const double phi[] = {0.995, 0.981, 0.958, 0.927, 0.888, 0.842,
                          0.789, 0.731, 0.669, 0.604, 0.536, 0.466};
    for (int k = 1; k <= 12; ++k) {
        // With i 5 and L2 = 50k, λ = 50k / 5 = 10k exactly, the upper bound of row k.
        const double upper = 50.0 * k; // lambda = 10k exactly
        const CheckResult at = check_spreader_beam(slender(upper));
        ASSERT_FALSE(at.error) << upper;
        EXPECT_EQ(*at.detail("lambda"), 10.0 * k);
        EXPECT_EQ(*at.detail("phi"), phi[k - 1]) << upper;
        EXPECT_EQ(at.verdict, Verdict::Passed) << upper;
        if (k < 12) {
            // The next double above the spacing puts λ just past the bound and into the next row.
            const CheckResult above = check_spreader_beam(slender(std::nextafter(upper, 1e9)));
            ASSERT_FALSE(above.error) << upper;
            EXPECT_GT(*above.detail("lambda"), 10.0 * k);
            EXPECT_EQ(*above.detail("phi"), phi[k]) << upper;
        }
    }
}

TEST(SpreaderBeam, JustAbove120FailsWithoutCoefficientWhateverTheStress)
{
    // The next double above 600 gives a λ just above 120, where the table has no value.
    const double upper = std::nextafter(600.0, 1e9);

    // No bending either: the stress shown is 0.
    const CheckResult straight = check_spreader_beam(slender(upper));
    EXPECT_GT(*straight.detail("lambda"), 120);
    EXPECT_FALSE(straight.detail("phi"));
    EXPECT_EQ(*straight.detail("sigma_N"), 0);
    // Without φ no axial stress is reported; σ shows as 0, and λ is written rounded, as "120".
    EXPECT_EQ(verdict_text(straight), failed("0", "120"));
    EXPECT_EQ(straight.writes[0].colour, Colour::Red);

    // With bending the stress shown is the bending stress alone.
    const CheckResult bent = check_spreader_beam(slender(upper, "601"));
    EXPECT_EQ(*bent.detail("sigma"), *bent.detail("sigma_M"));
    EXPECT_GT(*bent.detail("sigma_M"), 0);
    EXPECT_EQ(bent.verdict, Verdict::Failed);
    // The verdict fails on λ alone, even though σ is below the allowable.
    EXPECT_LT(*bent.detail("sigma"), *bent.detail("allowable")); // low stress, still failed
}

TEST(SpreaderBeam, FieldsAreReadByTheirLeadingValue)
{
    // Only the leading number of each field is read, and the text after it is ignored: every field
    // here gives the same result as the plain example.
    Input in = example("4000 mm");
    in["rope-length"] = "3 000";
    in["diameter"] = "219mm";
    in["load"] = "5T";
    in["safety-factor"] = "2.5～3";
    EXPECT_EQ(verdict_text(check_spreader_beam(in)), kPassed + "2.3");
}

TEST(SpreaderBeam, H1OnlyNeedsToBePositive)
{
    Input in = example("4000");
    // Any positive h1 leaves the figures unchanged; an empty or non-numeric h1 is an error (see
    // the invalid-input cases).
    in["h1"] = "0.001x";
    EXPECT_EQ(verdict_text(check_spreader_beam(in)), kPassed + "2.3");
}

TEST(SpreaderBeam, AnH2WithoutNumberCountsAsZero)
{
    Input in = example("4000");
    // A non-numeric h2 counts as 0, so s stays 3000; only an empty h2 is rejected.
    in["h2"] = "abc";
    const CheckResult r = check_spreader_beam(in);
    EXPECT_EQ(verdict_text(r), kPassed + "2.3");
    EXPECT_EQ(*r.detail("s"), 3000);
}

TEST(SpreaderBeam, AnOffsetRopeHoleChangesTheAngle)
{
    // L1 3000, s 4000, L2 5000: a right angle between rope and beam.
    Input in = example("5000");
    in["upper-spacing"] = "5000";
    in["h2"] = "1000";
    const CheckResult r = check_spreader_beam(in);
    // The triangle sides 3000, 4000 and 5000 give a cosine of 0, so the axial force N vanishes up
    // to rounding.
    EXPECT_EQ(*r.detail("c"), 0);
    EXPECT_NEAR(*r.detail("N"), 0, 1e-9);
    EXPECT_EQ(r.verdict, Verdict::Passed);
}

TEST(SpreaderBeam, ASolidBarAndAWallBeyondHalfTheDiameterAreChecked)
{
    Input solid = example("4000");
    // Half of 219 is 109.5, so d = 219 − 2·109.5 = 0: a solid bar.
    solid["wall"] = "109.5";
    EXPECT_EQ(*check_spreader_beam(solid).detail("d"), 0);
    EXPECT_EQ(check_spreader_beam(solid).verdict, Verdict::Passed);

    // d = -3 enters only squared: the same tube as d = 3.
    Input thick = example("4000"), mirrored = example("4000");
    // D 10 with b 6.5 gives d = −3, and with b 3.5 gives d = 3; both tubes must give the same
    // text.
    thick["diameter"] = mirrored["diameter"] = "10";
    thick["wall"] = "6.5";
    mirrored["wall"] = "3.5";
    EXPECT_EQ(verdict_text(check_spreader_beam(thick)),
              verdict_text(check_spreader_beam(mirrored)));
}

TEST(SpreaderBeam, InvalidOrUndefinedInputsGiveTheInputError)
{
    // Each case changes example("4000") in one way and must end in the input error.
    struct Case {
        const char* name;
        void (*change)(Input&);
    };
    const Case cases[] = {
        // Validation.
        {"empty L", [](Input& in) { in["lower-spacing"] = ""; }},
        {"zero L1", [](Input& in) { in["rope-length"] = "0"; }},
        {"negative L2", [](Input& in) { in["upper-spacing"] = "-3000"; }},
        {"empty h1", [](Input& in) { in["h1"] = ""; }},
        {"letters h1", [](Input& in) { in["h1"] = "abc"; }},
        {"empty h2", [](Input& in) { in["h2"] = ""; }},
        {"blank D", [](Input& in) { in["diameter"] = " "; }},
        {"zero b", [](Input& in) { in["wall"] = "0.0"; }},
        // No defined result.
        {"K zero", [](Input& in) { in["safety-factor"] = "0"; }},
        {"K empty", [](Input& in) { in["safety-factor"] = ""; }},
        {"K letters", [](Input& in) { in["safety-factor"] = "abc"; }},
        {"K negative zero", [](Input& in) { in["safety-factor"] = "-0"; }},
        {"h2 equal to L2", [](Input& in) { in["h2"] = "3000"; }},
        {"h2 equal to L2, other rope",
         [](Input& in) {
             // s = L2 − h2 = 0 leaves no triangle, whatever the rope length.
             in["h2"] = "3000";
             in["rope-length"] = "2000";
         }},
        {"flat rope triangle", [](Input& in) { in["rope-length"] = "6000"; }},
        {"no rope triangle", [](Input& in) { in["rope-length"] = "7000"; }},
        {"flat triangle folded back",
         [](Input& in) {
             // s = 3000 − 4000 = −1000, and the sides 4000, 1000 and 3000 lie on one line.
             in["h2"] = "4000";
             in["rope-length"] = "4000";
         }},
        {"wall equal to D", [](Input& in) { in["wall"] = "219"; }},
        {"wall beyond D", [](Input& in) { in["wall"] = "300"; }},
        {"passing without load", [](Input& in) { in["load"] = ""; }},
        {"passing with zero load", [](Input& in) { in["load"] = "-0"; }},
        // Beyond the double range.
        {"huge L", [](Input& in) { in["lower-spacing"] = "1e400"; }},
        {"huge D", [](Input& in) { in["diameter"] = "1e400"; }},
        {"huge L2", [](Input& in) { in["upper-spacing"] = "1e200"; }},
        {"huge load", [](Input& in) { in["load"] = "1e400"; }},
    };
    for (const Case& c : cases) {
        Input in = example("4000");
        c.change(in);
        const CheckResult r = check_spreader_beam(in);
        EXPECT_EQ(r.error, invalid_input_error()) << c.name;
        // An error writes nothing, not even a partial line.
        EXPECT_TRUE(r.writes.empty()) << c.name;
        EXPECT_EQ(r.verdict, Verdict::None) << c.name;
    }
}

TEST(SpreaderBeam, FiguresNearTheDoubleLimitAreShownAsNumbers)
{
    // Right angle between rope and beam: hardly any axial stress, and a
    // vanishing bending stress.
    Input light = example("6000");
    // L1 3000, s 4000 and L2 5000 again form a right angle, and a lower spacing of 6000 against
    // 5000 still bends the beam.
    light["upper-spacing"] = "5000";
    light["h2"] = "1000";
    // A tiny load gives a finite factor beyond 1e308, written in E notation with 15 significant
    // digits.
    light["load"] = "1e-307";
    EXPECT_EQ(verdict_text(check_spreader_beam(light)), kPassed + "1.15672517342392E+308");

    Input thin = example("4000");
    // A tube 1e-70 across makes σ and λ huge but still finite.
    thin["diameter"] = "1e-70";
    thin["wall"] = "1e-71";
    thin["load"] = "1e89";
    EXPECT_EQ(verdict_text(check_spreader_beam(thin)),
              failed("8.45375863905964E+306", "6.62589156449079E+73"));
}

TEST(SpreaderBeam, ZeroStressOnAStraightBeamIsAnErrorNotAPass)
{
    // Rope angle above 90 degrees: the axial stress is negative and the
    // governing stress stays 0.
    Input wide = example("3000");
    // s = 3000 − 6000 = −3000 makes the cosine −0.5: the rope is at 120° to the beam.
    wide["h2"] = "6000";
    EXPECT_EQ(check_spreader_beam(wide).error, invalid_input_error());

    Input lifted = example("3000");
    // A negative load also makes the axial stress negative; a governing stress of 0 is an error,
    // not a pass.
    lifted["load"] = "-5";
    EXPECT_EQ(check_spreader_beam(lifted).error, invalid_input_error());
}

TEST(SpreaderBeam, InputErrorTexts)
{
    // Every field is empty, and the error comes as a first and a second part.
    const CheckResult r = check_spreader_beam(Input(spreader_check()));
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->first, "输入参数存在字符或空格等");
    EXPECT_EQ(r.error->second, " 非数字数值,请重新输入!");
}
