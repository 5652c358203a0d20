// What each field's validation test and reading do, as literal cases written
// from what the windows must do, not derived from the descriptions: for each
// field with a test, a text that fails only that test; for each field
// without one, a text a test would refuse; for each reading, a text that the
// other readings take otherwise ('60mm' is refused when read strictly and
// taken as 60, with a note, when read by its leading value). Changing a
// field's test or reading in its description fails a row here.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "core/beam.h"
#include "core/bolt.h"
#include "core/lug.h"
#include "core/spreader.h"
#include "core/weld.h"
#include "tests/cases.h"
#include "tests/check_input.h"

using namespace varnock;
using testing_input::Input;

namespace {

using cases::Options;

constexpr std::string_view kInvalid = "输入参数存在字符或空格等";
constexpr std::string_view kGrade = "材质必须为Q235或Q345,";
constexpr std::string_view kBoltGrade = "螺栓等级等级必须为8.8S或";
constexpr std::string_view kSurfaces = "请重新输入摩擦面数！";
constexpr std::string_view kNoX = "请输入计算点位置参数x!";
constexpr std::string_view kXOutside = "计算点位置不在吊梁范围";

// What a run shows: a message (its first text, the field it is about, the
// boxes written before it), or the boxes written and the notes.
struct Expect {
    bool message = false;
    std::string_view first;
    std::string_view field;
    std::size_t writes = 0;
    std::vector<Note> notes;
};

Expect message(std::string_view field, std::string_view first = kInvalid, std::size_t writes = 0,
               std::vector<Note> notes = {})
{
    return {true, first, field, writes, std::move(notes)};
}
Expect computes(std::size_t writes, std::vector<Note> notes = {})
{
    return {false, {}, {}, writes, std::move(notes)};
}

struct Row {
    const char* what;
    const Check& (*check)();
    Options base;
    Options change;
    Expect expect;
};

// The shared cases, each of which computes: a row changes one field.
const Options& kLug = cases::named("lug_example").options;
const Options& kWeld = cases::named("weld_upright_cjp").options; // the leg given too
const Options& kWeldFillet = cases::named("weld_example").options;
const Options& kSpreader = cases::named("spreader_example").options;
const Options& kBolt = cases::named("bolt_friction").options;
const Options& kBeam = cases::named("beam_example").options;
const Options& kBeamPoint = cases::named("beam_point").options;

const Row kRows[] = {
    // Lifting lug: the numbers are tested by their leading values and read
    // strictly; the cheek plates may be 0 but not empty; the load is not
    // tested and is read after the allowable load is written.
    {"lug as given", lug_check, kLug, {}, computes(2)},
    {"lug K -1.5", lug_check, kLug, {{"safety-factor", "-1.5"}}, message("Text2")},
    {"lug K1 -1.5", lug_check, kLug, {{"uneven-factor", "-1.5"}}, message("Text3")},
    {"lug R -60", lug_check, kLug, {{"radius", "-60"}}, message("Text6")},
    {"lug t -20", lug_check, kLug, {{"thickness", "-20"}}, message("Text7")},
    {"lug d -40", lug_check, kLug, {{"hole-diameter", "-40"}}, message("Text8")},
    // An empty cheek field is refused before the grade is looked at.
    {"lug D empty", lug_check, kLug, {{"cheek-diameter", ""}, {"grade", "Q390"}}, message("Text4")},
    {"lug t1 empty",
     lug_check,
     kLug,
     {{"cheek-thickness", ""}, {"grade", "Q390"}},
     message("Text5")},
    {"lug D abc passes its test",
     lug_check,
     kLug,
     {{"cheek-diameter", "abc"}, {"grade", "Q390"}},
     message("Combo1", kGrade)},
    {"lug t1 abc passes its test",
     lug_check,
     kLug,
     {{"cheek-thickness", "abc"}, {"grade", "Q390"}},
     message("Combo1", kGrade)},
    {"lug load -5", lug_check, kLug, {{"load", "-5"}}, computes(2)},
    {"lug load empty", lug_check, kLug, {{"load", ""}}, message("Text11", kInvalid, 1)},
    {"lug grade empty", lug_check, kLug, {{"grade", ""}}, message("Combo1", kGrade)},
    {"lug K 2.5x", lug_check, kLug, {{"safety-factor", "2.5x"}}, message("Text2")},
    {"lug K1 1.5x", lug_check, kLug, {{"uneven-factor", "1.5x"}}, message("Text3")},
    {"lug R 60mm", lug_check, kLug, {{"radius", "60mm"}}, message("Text6")},
    {"lug t 20mm", lug_check, kLug, {{"thickness", "20mm"}}, message("Text7")},
    {"lug D 0mm", lug_check, kLug, {{"cheek-diameter", "0mm"}}, message("Text4")},
    {"lug t1 0mm", lug_check, kLug, {{"cheek-thickness", "0mm"}}, message("Text5")},
    {"lug d 40mm", lug_check, kLug, {{"hole-diameter", "40mm"}}, message("Text8")},
    {"lug load 5.9t", lug_check, kLug, {{"load", "5.9t"}}, message("Text11", kInvalid, 1)},

    // Lug welds: every number tested by its leading value and read strictly;
    // a field the chosen case hides is neither tested nor read.
    {"weld as given", weld_check, kWeld, {}, computes(1)},
    {"weld P -5", weld_check, kWeld, {{"load", "-5"}}, message("Text2")},
    {"weld σb -375", weld_check, kWeld, {{"tensile-strength", "-375"}}, message("Text1")},
    {"weld L -200", weld_check, kWeld, {{"length", "-200"}}, message("Text3")},
    {"weld b -100", weld_check, kWeld, {{"offset", "-100"}}, message("Text7")},
    {"weld d -20", weld_check, kWeld, {{"plate-thickness", "-20"}}, message("Text4")},
    {"weld K -8", weld_check, kWeldFillet, {{"leg", "-8"}}, message("Text5")},
    {"weld hidden b", weld_check, kWeld, {{"position", "on-plate"}, {"offset", "-1"}}, computes(1)},
    {"weld hidden K", weld_check, kWeld, {{"leg", "x"}}, computes(1)},
    {"weld P 5t", weld_check, kWeld, {{"load", "5t"}}, message("Text2")},
    {"weld σb 375MPa", weld_check, kWeld, {{"tensile-strength", "375MPa"}}, message("Text1")},
    {"weld L 200mm", weld_check, kWeld, {{"length", "200mm"}}, message("Text3")},
    {"weld b 100mm", weld_check, kWeld, {{"offset", "100mm"}}, message("Text7")},
    {"weld d 20mm", weld_check, kWeld, {{"plate-thickness", "20mm"}}, message("Text4")},
    {"weld K 8mm", weld_check, kWeldFillet, {{"leg", "8mm"}}, message("Text5")},

    // Spreader beam: every field read by its leading value; K and P are not
    // tested, h2 may be anything but empty, h1 is tested and read by nothing.
    {"spreader as given", spreader_check, kSpreader, {}, computes(1)},
    {"spreader L -4000", spreader_check, kSpreader, {{"lower-spacing", "-4000"}}, message("Text3")},
    {"spreader L1 -3000", spreader_check, kSpreader, {{"rope-length", "-3000"}}, message("Text4")},
    {"spreader L2 -3000",
     spreader_check,
     kSpreader,
     {{"upper-spacing", "-3000"}},
     message("Text5")},
    {"spreader h1 -100", spreader_check, kSpreader, {{"h1", "-100"}}, message("Text7")},
    {"spreader D -219", spreader_check, kSpreader, {{"diameter", "-219"}}, message("Text9")},
    {"spreader b -8", spreader_check, kSpreader, {{"wall", "-8"}}, message("Text10")},
    {"spreader h2 empty", spreader_check, kSpreader, {{"h2", ""}}, message("Text8")},
    {"spreader h2 abc", spreader_check, kSpreader, {{"h2", "abc"}}, computes(1, {{"Text8", 0}})},
    {"spreader K -2.5", spreader_check, kSpreader, {{"safety-factor", "-2.5"}}, computes(1)},
    // 235 / 0 leaves the double range: a message about no one field, and
    // the empty K was taken as 0.
    {"spreader K empty",
     spreader_check,
     kSpreader,
     {{"safety-factor", ""}},
     message("", kInvalid, 0, {{"Text2", 0}})},
    {"spreader P -5", spreader_check, kSpreader, {{"load", "-5"}}, computes(1)},
    // No load, no stress: no factor to show.
    {"spreader P empty",
     spreader_check,
     kSpreader,
     {{"load", ""}},
     message("", kInvalid, 0, {{"Text11", 0}})},
    {"spreader K 2.5x",
     spreader_check,
     kSpreader,
     {{"safety-factor", "2.5x"}},
     computes(1, {{"Text2", 2.5}})},
    {"spreader L 4000mm",
     spreader_check,
     kSpreader,
     {{"lower-spacing", "4000mm"}},
     computes(1, {{"Text3", 4000}})},
    {"spreader L1 3000mm",
     spreader_check,
     kSpreader,
     {{"rope-length", "3000mm"}},
     computes(1, {{"Text4", 3000}})},
    {"spreader L2 3000mm",
     spreader_check,
     kSpreader,
     {{"upper-spacing", "3000mm"}},
     computes(1, {{"Text5", 3000}})},
    {"spreader h1 100mm", spreader_check, kSpreader, {{"h1", "100mm"}}, computes(1)},
    {"spreader h2 0mm", spreader_check, kSpreader, {{"h2", "0mm"}}, computes(1, {{"Text8", 0}})},
    {"spreader D 219mm",
     spreader_check,
     kSpreader,
     {{"diameter", "219mm"}},
     computes(1, {{"Text9", 219}})},
    {"spreader b 8mm", spreader_check, kSpreader, {{"wall", "8mm"}}, computes(1, {{"Text10", 8}})},
    {"spreader P 5t", spreader_check, kSpreader, {{"load", "5t"}}, computes(1, {{"Text11", 5}})},

    // Bolts: the numbers are read by their leading values; the size strictly,
    // after the grade; the surfaces only in a friction connection.
    {"bolt as given", bolt_check, kBolt, {}, computes(1)},
    {"bolt K -3", bolt_check, kBolt, {{"safety-factor", "-3"}}, message("Text1")},
    {"bolt n -4", bolt_check, kBolt, {{"count", "-4"}}, message("Text2")},
    {"bolt W -10", bolt_check, kBolt, {{"load", "-10"}}, message("Text3")},
    {"bolt m -1", bolt_check, kBolt, {{"surfaces", "-1"}}, message("Text4", kSurfaces)},
    {"bolt hidden m", bolt_check, kBolt, {{"case", "tension"}, {"surfaces", "-1"}}, computes(1)},
    {"bolt grade empty", bolt_check, kBolt, {{"grade", ""}}, message("Combo1", kBoltGrade)},
    {"bolt size empty",
     bolt_check,
     kBolt,
     {{"size", ""}, {"grade", "9.8S"}},
     message("Combo1", kBoltGrade)},
    {"bolt K 3x", bolt_check, kBolt, {{"safety-factor", "3x"}}, computes(1, {{"Text1", 3}})},
    {"bolt n 4,000", bolt_check, kBolt, {{"count", "4,000"}}, computes(1, {{"Text2", 4}})},
    {"bolt W 10t", bolt_check, kBolt, {{"load", "10t"}}, computes(1, {{"Text3", 10}})},
    {"bolt m 1 2", bolt_check, kBolt, {{"surfaces", "1 2"}}, computes(1, {{"Text4", 12}})},
    {"bolt size 22mm", bolt_check, kBolt, {{"size", "22mm"}}, message("Combo2")},

    // Beam: every field read by its leading value; lengths, E, I and q must
    // be positive, point loads only not empty, x not empty.
    {"beam as given", beam_check, kBeam, {}, computes(2)},
    {"beam point as given", beam_check, kBeamPoint, {}, computes(2)},
    {"beam E -206", beam_check, kBeam, {{"E", "-206"}}, message("Text1")},
    {"beam I -1", beam_check, kBeam, {{"I", "-1"}}, message("Text2")},
    {"beam L1 -1000", beam_check, kBeam, {{"L1", "-1000"}}, message("Text4")},
    {"beam L2 -4000", beam_check, kBeam, {{"L2", "-4000"}}, message("Text5")},
    {"beam L3 -1000", beam_check, kBeam, {{"L3", "-1000"}}, message("Text6")},
    {"beam q -0.001", beam_check, kBeam, {{"q", "-0.001"}}, message("Text3")},
    {"beam L4 -500", beam_check, kBeamPoint, {{"L4", "-500"}}, message("Text7")},
    {"beam L5 -2500", beam_check, kBeamPoint, {{"L5", "-2500"}}, message("Text8")},
    {"beam L6 -2500", beam_check, kBeamPoint, {{"L6", "-2500"}}, message("Text9")},
    {"beam p1 empty", beam_check, kBeamPoint, {{"p1", ""}}, message("Text11")},
    {"beam p2 empty", beam_check, kBeamPoint, {{"p2", ""}}, message("Text10")},
    {"beam p3 empty", beam_check, kBeamPoint, {{"p3", ""}}, message("Text12")},
    {"beam p1 -1", beam_check, kBeamPoint, {{"p1", "-1"}}, computes(2)},
    {"beam p2 abc", beam_check, kBeamPoint, {{"p2", "abc"}}, computes(2, {{"Text10", 0}})},
    {"beam x empty", beam_check, kBeam, {{"x", ""}}, message("Text13", kNoX)},
    {"beam x 0", beam_check, kBeam, {{"x", "0"}}, computes(2)},
    {"beam x -1", beam_check, kBeam, {{"x", "-1"}}, message("Text13", kXOutside)},
    {"beam hidden q", beam_check, kBeamPoint, {{"q", "-1"}}, computes(2)},
    {"beam E 206GPa", beam_check, kBeam, {{"E", "206GPa"}}, computes(2, {{"Text1", 206}})},
    {"beam I 1e8mm4", beam_check, kBeam, {{"I", "1e8mm4"}}, computes(2, {{"Text2", 1e8}})},
    {"beam L1 1000mm", beam_check, kBeam, {{"L1", "1000mm"}}, computes(2, {{"Text4", 1000}})},
    {"beam q 0.001t", beam_check, kBeam, {{"q", "0.001t"}}, computes(2, {{"Text3", 0.001}})},
    {"beam p1 1t", beam_check, kBeamPoint, {{"p1", "1t"}}, computes(2, {{"Text11", 1}})},
    {"beam x 3000mm", beam_check, kBeam, {{"x", "3000mm"}}, computes(2, {{"Text13", 3000}})},
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.what; }

class FieldTestAndReading : public testing::TestWithParam<Row> {};

TEST_P(FieldTestAndReading, ShowsWhatTheWindowShows)
{
    const Row& row = GetParam();
    Input in(row.check());
    for (const auto& [option, value] : row.base)
        in.set(option, value);
    for (const auto& [option, value] : row.change)
        in.set(option, value);
    const CheckResult r = row.check().run(in).result;
    const Expect& e = row.expect;
    ASSERT_EQ(r.error.has_value(), e.message) << (r.error ? r.error->prompt() : "no message");
    if (e.message) {
        EXPECT_EQ(r.error->first, e.first);
        EXPECT_EQ(r.error_field, e.field);
    }
    EXPECT_EQ(r.writes.size(), e.writes);
    EXPECT_EQ(r.notes, e.notes);
}

INSTANTIATE_TEST_SUITE_P(EveryField, FieldTestAndReading, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) {
                             std::string name;
                             for (const char c : std::string_view(info.param.what))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name + "_" + std::to_string(info.index);
                         });

} // namespace
