// The checks' descriptions against their calculations: validation tests as
// described, the field a message is about, partly read fields, infinite
// values.
#include "core/beam.h"
#include "core/check.h"
#include "core/number.h"
#include "core/spreader.h"
#include "core/weld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/cases.h"

using namespace varnock;

namespace {

using Texts = std::vector<std::pair<std::string, std::string>>;

// The check's input with the given options (choices by value, fields by text).
CheckInput inputOf(const Check& check, const Texts& texts)
{
    CheckInput in = check.defaults();
    for (const auto& [option, text] : texts)
        EXPECT_TRUE(check.set(in, option, text)) << option << " = " << text;
    return in;
}

// The shared cases compute with every field of their option state filled
// (the asymmetric cases fill every field), so that any one test can be made
// to fail.
const std::vector<cases::Case>& examples() { return cases::all_cases(); }

// The options of a shared case, then those of `change`.
Texts optionsOf(const char* name, const Texts& change = {})
{
    return cases::with(cases::named(name).options, change);
}

} // namespace

TEST(CheckDescription, NamesAreUniqueAndEveryCheckIsListed)
{
    std::set<std::string_view> names;
    for (const Check* check : all_checks()) {
        EXPECT_TRUE(names.insert(check->name).second);
        EXPECT_EQ(find_check(check->name), check);
        std::set<std::string_view> objects, options;
        for (const FieldSpec& f : check->fields) {
            EXPECT_TRUE(objects.insert(f.object).second) << check->name << ' ' << f.object;
            if (!f.option.empty()) {
                EXPECT_TRUE(options.insert(f.option).second) << check->name << ' ' << f.option;
            }
        }
        for (const ChoiceSpec& c : check->choices) {
            EXPECT_TRUE(options.insert(c.option).second) << check->name << ' ' << c.option;
            for (const ChoiceItem& item : c.items)
                EXPECT_TRUE(objects.insert(item.object).second) << item.object;
        }
        for (const BoxSpec& b : check->boxes)
            EXPECT_TRUE(objects.insert(b.object).second) << b.object;
    }
}

// A field's customary range is the hint the window shows beside it: the
// warning names the same figures ("(3～2)" gives "超出常用范围 3～2").
TEST(CheckDescription, RangeWarningsNameTheHintBesideTheField)
{
    int ranges = 0;
    for (const Check* check : all_checks())
        for (const FieldSpec& f : check->fields) {
            if (f.advice.kind != Advice::Kind::Within)
                continue;
            std::string hint(f.label);
            if (hint.size() > 2 && hint.front() == '(' && hint.back() == ')')
                hint = hint.substr(1, hint.size() - 2);
            EXPECT_EQ(f.advice.text, "超出常用范围 " + hint) << check->name << ' ' << f.object;
            EXPECT_LT(f.advice.low, f.advice.high) << check->name << ' ' << f.object;
            ++ranges;
        }
    // At least the lug's two factors, the spreader's and the bolt's safety factor.
    EXPECT_GE(ranges, 4);
}

// Every check has its worked example among the shared cases, which the
// core, the command line and the windows all run; the examples stand in the
// order of the list, which the command line, the start window and the fuzz
// seeds' first byte follow.
TEST(SharedCases, OneWorkedExampleOfEachCheckInTheListsOrder)
{
    const auto& examples = cases::worked_examples();
    ASSERT_EQ(examples.size(), all_checks().size());
    for (std::size_t k = 0; k < examples.size(); ++k) {
        EXPECT_EQ(examples[k].check, all_checks()[k]->name) << examples[k].name;
        // And what its report says.
        EXPECT_FALSE(examples[k].sheet.criterion.empty()) << examples[k].name;
        EXPECT_FALSE(examples[k].sheet.utilisation.empty()) << examples[k].name;
        EXPECT_FALSE(examples[k].sheet.texts.empty()) << examples[k].name;
    }
}

namespace {

// The selected items after the rules, for every way the option buttons can
// be set: a check's option states.
std::set<std::vector<int>> optionStates(const Check& check)
{
    std::set<std::vector<int>> states;
    std::vector<int> choices(check.choices.size(), 0);
    for (;;) {
        states.insert(check.chosen(choices));
        std::size_t k = 0;
        while (k < choices.size() &&
               ++choices[k] == static_cast<int>(check.choices[k].items.size()))
            choices[k++] = 0;
        if (k == choices.size())
            return states;
    }
}

} // namespace

// Each option state has its asymmetric case, and each case names what its
// window hides: the fields and diagrams its state does not use, and the
// option buttons a rule puts out of reach.
TEST(SharedCases, EachOptionStateHasACaseNamingWhatItHides)
{
    for (const Check* check : all_checks()) {
        std::set<std::vector<int>> covered;
        for (const cases::Case& c : cases::asymmetric_cases())
            if (c.check == check->name)
                covered.insert(check->chosen(inputOf(*check, c.options).choices));
        EXPECT_EQ(covered, optionStates(*check)) << check->name;
    }
    for (const cases::Case& c : examples()) {
        const Check& check = *find_check(c.check);
        const CheckInput in = inputOf(check, c.options);
        const std::vector<int> chosen = check.chosen(in.choices);
        std::set<std::string> hidden;
        for (std::size_t i = 0; i < check.fields.size(); ++i)
            if (!check.applies(i, in))
                hidden.emplace(check.fields[i].object);
        for (const DiagramSpec& d : check.diagrams)
            if (!check.applies(d.use, chosen))
                hidden.emplace(d.object);
        for (const BoxSpec& b : check.boxes)
            if (!check.applies(b.use, chosen))
                hidden.emplace(b.object);
        for (const ChoiceSpec& g : check.choices)
            if (!check.applies(g.use, chosen))
                for (const ChoiceItem& item : g.items)
                    hidden.emplace(item.object);
        for (const ChoiceRule& rule : check.rules)
            if (rule.kind == ChoiceRule::Kind::Counts &&
                chosen[static_cast<std::size_t>(rule.when)] == rule.is) {
                const auto& items = check.choices[static_cast<std::size_t>(rule.then)].items;
                for (std::size_t i = 0; i < items.size(); ++i)
                    if (static_cast<int>(i) != rule.as)
                        hidden.emplace(items[i].object);
            }
        EXPECT_EQ(std::set<std::string>(c.hidden.begin(), c.hidden.end()), hidden) << c.name;
        for (const std::string& d : c.disabled)
            EXPECT_TRUE(hidden.contains(d)) << c.name << " disables " << d << " yet shows it";
    }
}

namespace {

// The outputs of a check in tests/cases.h, if it has them.
const cases::Outputs* outputsOf(std::string_view check)
{
    for (const cases::Outputs& o : cases::outputs())
        if (o.check == check)
            return &o;
    return nullptr;
}

// Whether a figure is a value rounded to at most `places` decimals as
// number_text writes it, and at least the minimum.
bool isFigure(const cases::Figure& f)
{
    const std::optional<double> v = field_number(f.text);
    if (!v || number_text(*v) != f.text || (f.minimum && *v < *f.minimum))
        return false;
    const std::size_t point = f.text.find('.');
    return point == std::string::npos ||
           f.text.size() - point - 1 <= static_cast<std::size_t>(f.places);
}

} // namespace

// Every check has its outputs: a form for each result box and none for a box
// it does not have, each field's own message among its messages, and each
// case's texts of one of the forms of their box, in its colour.
TEST(SharedCases, EveryTextShownHasAFormOfItsBox)
{
    for (const Check* check : all_checks()) {
        const cases::Outputs* found = outputsOf(check->name);
        if (!found) {
            ADD_FAILURE() << "no outputs of " << check->name << " in tests/cases.h";
            continue;
        }
        const cases::Outputs& outputs = *found;
        for (const BoxSpec& box : check->boxes)
            EXPECT_TRUE(std::any_of(outputs.forms.begin(), outputs.forms.end(),
                                    [&box](const cases::Form& f) { return f.box == box.object; }))
                << check->name << " " << box.object;
        for (const cases::Form& f : outputs.forms)
            EXPECT_TRUE(check->box(f.box)) << check->name << " " << f.box;
        for (const FieldSpec& f : check->fields)
            if (!f.message.first.empty()) {
                EXPECT_TRUE(std::count(outputs.messages.begin(), outputs.messages.end(),
                                       f.message.prompt()))
                    << check->name << " " << f.object;
            }
    }
    EXPECT_EQ(cases::outputs().size(), all_checks().size());
    for (const cases::Case& c : examples()) {
        if (!outputsOf(c.check))
            continue;
        const cases::Outputs& outputs = *outputsOf(c.check);
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            const bool verdict = i + 1 == c.shown.size();
            const cases::Colour colour = verdict ? c.colour : cases::Colour::None;
            int fits = 0;
            for (const cases::Form& f : outputs.forms) {
                const auto figures = cases::figures_in(f.text, c.shown[i].text);
                if (f.box == c.shown[i].object && f.colour == colour && figures)
                    fits += std::all_of(figures->begin(), figures->end(), isFigure) ? 1 : 0;
            }
            EXPECT_EQ(fits, 1) << c.name << " " << c.shown[i].text;
        }
    }
}

// A check with a verdict names the bounds it rests on, and each case's
// verdict is what its bounds give.
TEST(SharedCases, VerdictsFollowTheirBounds)
{
    for (const cases::Case& c : examples()) {
        const Check& check = *find_check(c.check);
        ASSERT_TRUE(outputsOf(c.check)) << "no outputs of " << c.check << " in tests/cases.h";
        const cases::Outputs& outputs = *outputsOf(c.check);
        const CheckResult r = check.run(inputOf(check, c.options)).result;
        const auto holds = cases::bounds_hold(
            outputs.bounds, [&r](const std::string& symbol) { return r.detail(symbol); });
        if (c.colour == cases::Colour::None) {
            EXPECT_TRUE(outputs.bounds.empty()) << c.name;
            continue;
        }
        ASSERT_FALSE(outputs.bounds.empty()) << c.name;
        ASSERT_TRUE(holds) << c.name << ": a bound's detail is missing";
        EXPECT_EQ(*holds, c.colour == cases::Colour::Blue) << c.name;
    }
}

// The forms' figures: "{2}" takes a figure up to the words that follow.
TEST(SharedCases, FiguresAreFoundWhereTheFormPutsThem)
{
    const std::string form = "K={2}需要{0:1}个";
    const auto figures = cases::figures_in(form, "K=1.22需要11个");
    ASSERT_TRUE(figures);
    ASSERT_EQ(figures->size(), 2u);
    EXPECT_EQ((*figures)[0].text, "1.22");
    EXPECT_EQ((*figures)[0].places, 2);
    EXPECT_FALSE((*figures)[0].minimum);
    EXPECT_EQ((*figures)[1].text, "11");
    EXPECT_EQ((*figures)[1].minimum, 1.0);
    for (const char* other : {"K=1.22需要11", "K=1.22需11个", "k=1.22需要11个", "K=1.22需要11个x"})
        EXPECT_FALSE(cases::figures_in(form, other)) << other;
    EXPECT_TRUE(cases::figures_in("合格", "合格"));
    EXPECT_FALSE(cases::figures_in("合格", "不合格"));
    EXPECT_EQ(cases::figures_in("{1}", "-9.3")->front().text, "-9.3");
}

TEST(CheckDescription, ExamplesCompute)
{
    for (const cases::Case& e : examples()) {
        const Check& check = *find_check(e.check);
        const CheckInput in = inputOf(check, e.options);
        const CheckResult r = check.run(in).result;
        EXPECT_FALSE(r.error) << e.check << ": " << r.error->prompt();
        // Every box its option state shows.
        const auto shown =
            std::count_if(check.boxes.begin(), check.boxes.end(),
                          [&](const BoxSpec& b) { return check.applies(b.use, in.choices); });
        EXPECT_EQ(r.writes.size(), static_cast<std::size_t>(shown)) << e.check;
        EXPECT_TRUE(r.notes.empty()) << e.check;
    }
}

// Each shared case writes the texts worked out by hand into its result
// boxes, in order, the verdict (the last) in its colour and no other.
TEST(SharedCases, WriteTheTextsWorkedOutByHand)
{
    for (const cases::Case& c : examples()) {
        const Check& check = *find_check(c.check);
        const CheckResult r = check.run(inputOf(check, c.options)).result;
        ASSERT_FALSE(r.error) << c.name << ": " << r.error->prompt();
        ASSERT_EQ(r.writes.size(), c.shown.size()) << c.name;
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_EQ(r.writes[i].field, c.shown[i].object) << c.name;
            EXPECT_EQ(r.writes[i].text, c.shown[i].text) << c.name;
            const bool verdict = i + 1 == c.shown.size();
            const std::optional<Colour> colour =
                !verdict || c.colour == cases::Colour::None ? std::nullopt
                : c.colour == cases::Colour::Blue           ? std::optional(Colour::Blue)
                                                            : std::optional(Colour::Red);
            EXPECT_EQ(r.writes[i].colour, colour) << c.name << " " << c.shown[i].object;
        }
        const Verdict verdict = c.colour == cases::Colour::None   ? Verdict::None
                                : c.colour == cases::Colour::Blue ? Verdict::Passed
                                                                  : Verdict::Failed;
        EXPECT_EQ(r.verdict, verdict) << c.name;
    }
}

// A text that fails a field's described test gives the message the
// description gives that field (the invalid-input message unless another),
// about it, before any box is written; a field whose case is not chosen is
// not tested. Beside the literal cases of description_test.cpp, which catch a
// test changed in a description, this catches one the calculation ignores.
TEST(CheckDescription, EachDescribedTestStopsAtItsField)
{
    for (const cases::Case& e : examples()) {
        const Check& check = *find_check(e.check);
        const CheckInput base = inputOf(check, e.options);
        for (std::size_t i = 0; i < check.fields.size(); ++i) {
            const FieldSpec& f = check.fields[i];
            if (f.test == varnock::Test::None)
                continue;
            const std::vector<const char*> bads =
                f.test == varnock::Test::Positive      ? std::vector{"0", "-1", "abc", ""}
                : f.test == varnock::Test::NotNegative ? std::vector{"-1", "-0.5mm", "abc", ""}
                                                       : std::vector{""};
            for (const char* bad : bads) {
                CheckInput in = base;
                in.texts[i] = bad;
                const CheckResult r = check.run(in).result;
                const std::string where = e.name + " " + std::string(f.object) + " '" + bad + "'";
                if (!check.applies(i, in)) {
                    EXPECT_FALSE(r.error) << where;
                    continue;
                }
                ASSERT_TRUE(r.error) << where;
                EXPECT_EQ(*r.error, f.message.first.empty() ? invalid_input_error() : f.message)
                    << where;
                EXPECT_EQ(r.error_field, f.object) << where;
                EXPECT_TRUE(r.writes.empty()) << where;
                EXPECT_TRUE(r.notes.empty()) << where;
            }
        }
    }
}

TEST(CheckDescription, MessagesNameTheirField)
{
    const struct {
        const char* check;
        const char* example; // the shared case changed
        Texts change;
        std::string_view field; // empty: about no one field
    } rows[] = {
        {"lug", "lug_example", {{"grade", "q235"}}, "Combo1"},
        {"lug", "lug_example", {{"thickness", "12abc"}}, "Text7"},
        {"lug", "lug_example", {{"cheek-diameter", "abc"}, {"cheek-thickness", "x"}}, "Text4"},
        {"lug", "lug_example", {{"cheek-thickness", "1 0"}}, "Text5"},
        {"lug", "lug_example", {{"load", ""}}, "Text11"},
        {"lug", "lug_example", {{"radius", "1e400"}}, "Text6"},
        {"weld", "weld_upright_cjp", {{"tensile-strength", "375MPa"}}, "Text1"},
        {"weld", "weld_upright_cjp", {{"offset", "1 00"}}, "Text7"},
        {"spreader", "spreader_example", {{"safety-factor", "1e400"}}, "Text2"},
        {"spreader", "spreader_example", {{"load", "-1e400"}}, "Text11"},
        {"spreader", "spreader_example", {{"safety-factor", "0"}}, ""}, // 235 / 0 leaves the range
        {"bolt", "bolt_friction", {{"grade", "8.8s"}}, "Combo1"},
        {"bolt", "bolt_friction", {{"surfaces", "0"}}, "Text4"},
        {"bolt", "bolt_friction", {{"size", "23"}}, "Combo2"},
        {"bolt", "bolt_friction", {{"size", "M22"}}, "Combo2"},
        {"bolt", "bolt_friction", {{"load", "1e400"}}, "Text3"},
        {"beam", "beam_example", {{"x", ""}}, "Text13"},
        {"beam", "beam_example", {{"x", "6001"}}, "Text13"},
        {"beam", "beam_example", {{"x", "1e400"}}, "Text13"},
        {"beam", "beam_point", {{"p2", "1e400"}}, "Text10"},
        {"beam", "beam_example", {{"L1", "1e100"}}, ""}, // L1^4 overflows
    };
    for (const auto& c : rows) {
        const Check& check = *find_check(c.check);
        const Texts texts = optionsOf(c.example, c.change);
        const CheckResult r = check.run(inputOf(check, texts)).result;
        const std::string where =
            std::string(c.check) + " " + c.change[0].first + " '" + c.change[0].second + "'";
        ASSERT_TRUE(r.error) << where;
        EXPECT_EQ(r.error_field, c.field) << where;
    }
    // Hidden fields hold anything: an infinite q does not stop the point case.
    const Texts point = optionsOf("beam_point", {{"q", "1e400"}});
    EXPECT_FALSE(beam_check().run(inputOf(beam_check(), point)).result.error);
}

// A field read by its leading value whose text is not a plain number gets a
// note with the value taken; a plain number, a hidden field, a field no
// formula uses and the field of the message get none.
TEST(CheckDescription, PartlyReadFieldsAreNoted)
{
    const struct {
        const char* check;
        const char* example; // the shared case changed
        Texts change;
        std::vector<Note> notes;
    } rows[] = {
        {"spreader", "spreader_example", {{"load", "5，5"}}, {{"Text11", 5}}},
        {"spreader",
         "spreader_example",
         {{"load", "5。5"}, {"diameter", "219mm"}},
         {{"Text9", 219}, {"Text11", 5}}},
        {"spreader", "spreader_example", {{"h2", "abc"}}, {{"Text8", 0}}},
        {"spreader", "spreader_example", {{"h1", "100mm"}}, {}}, // validated only, in no formula
        {"spreader", "spreader_example", {{"load", " 5 "}}, {}}, // blanks round a number are plain
        {"bolt", "bolt_friction", {{"count", "4,000"}}, {{"Text2", 4}}},
        {"bolt", "bolt_friction", {{"case", "tension"}, {"surfaces", "1 2"}}, {}}, // hidden
        {"bolt", "bolt_friction", {{"surfaces", "1 2"}}, {{"Text4", 12}}},
        {"beam", "beam_example", {{"x", "1 2"}}, {{"Text13", 12}}},
        {"beam", "beam_example", {{"p1", "abc"}}, {}}, // the point case's field, hidden
        {"beam", "beam_example", {{"L1", "1000mm"}, {"x", "99999abc"}}, {{"Text4", 1000}}},
        {"lug", "lug_example", {{"load", "5.9t"}}, {}}, // read strictly: a message, no note
    };
    for (const auto& c : rows) {
        const Check& check = *find_check(c.check);
        const Texts texts = optionsOf(c.example, c.change);
        const CheckResult r = check.run(inputOf(check, texts)).result;
        EXPECT_EQ(r.notes, c.notes) << c.check << " " << c.change[0].first;
    }
    // The spreader example with a load of '5，5' passes, as 5 does, where 5.5 fails.
    Texts texts = optionsOf("spreader_example", {{"load", "5，5"}});
    EXPECT_EQ(spreader_check().run(inputOf(spreader_check(), texts)).result.verdict,
              Verdict::Passed);
    texts.back().second = "5.5";
    EXPECT_EQ(spreader_check().run(inputOf(spreader_check(), texts)).result.verdict,
              Verdict::Failed);
}

// A value outside its customary range, or one the formulas take but that
// makes no physical sense, names its field with why; the verdict is what the
// value gives (worked out in the comments), and a calculation that ends with
// a message, or a field hidden by the choices, names none.
TEST(CheckDescription, SuspiciousValuesAreNamedNotRefused)
{
    const std::string_view kRange = "超出常用范围 2.5～3", kZero = "吊重应大于 0",
                           kNoLoads = "三个集中载荷均为 0";
    const struct {
        const char* what;
        const char* example; // the shared case changed
        Texts change;
        std::vector<Warning> warnings;
        Verdict verdict;
        bool message = false;
    } rows[] = {
        // P = (225·1600)·0.6 / ((1.5·2.5)·9800) = 5.88 < 5.9.
        {"lug as worked out", "lug_example", {}, {}, Verdict::Failed},
        // Both ends of the ranges are customary.
        {"lug factors at the ends",
         "lug_example",
         {{"safety-factor", "3"}, {"uneven-factor", "2"}},
         {},
         Verdict::Failed},
        // P = 216000 / ((1.49·3.01)·9800) = 4.91.
        {"lug factors just outside",
         "lug_example",
         {{"safety-factor", "3.01"}, {"uneven-factor", "1.49"}},
         {{"Text2", kRange}, {"Text3", "超出常用范围 1.5～2"}},
         Verdict::Failed},
        {"lug load 0", "lug_example", {{"load", "0"}}, {{"Text11", kZero}}, Verdict::Passed},
        {"lug load -1", "lug_example", {{"load", "-1"}}, {{"Text11", kZero}}, Verdict::Passed},
        // A = (2·60 − 120)·20 = 0, P = 0.
        {"lug hole of 2R",
         "lug_example",
         {{"hole-diameter", "120"}},
         {{"Text8", "孔径等于 2R，净截面为零"}},
         Verdict::Failed},
        // A = (2·60 − 130)·20 = −200, P < 0.
        {"lug hole past 2R",
         "lug_example",
         {{"hole-diameter", "130"}},
         {{"Text8", "孔径大于 2R，净截面为负"}},
         Verdict::Failed},
        // A = 1600 + 2·(40 − 40)·10 = 1600.
        {"lug cheeks as wide as the hole",
         "lug_example",
         {{"cheek-diameter", "40"}, {"cheek-thickness", "10"}},
         {{"Text4", "重镑板直径不大于孔径"}},
         Verdict::Failed},
        {"lug no cheeks (t1 = 0)",
         "lug_example",
         {{"cheek-diameter", "40"}, {"cheek-thickness", "0"}},
         {},
         Verdict::Failed},
        // A message ends it: the message alone is told.
        {"lug ended by a message",
         "lug_example",
         {{"safety-factor", "5"}, {"load", "abc"}},
         {},
         Verdict::None,
         true},
        // [σ] = 235 / 2 = 117.5; a negative load gives σ < 0.
        {"spreader factor and negative load",
         "spreader_example",
         {{"safety-factor", "2"}, {"load", "-1"}},
         {{"Text2", kRange}, {"Text11", kZero}},
         Verdict::Passed},
        // Fewer bolts than the example's 4, which fail already.
        {"bolt count and factor",
         "bolt_example",
         {{"count", "2.5"}, {"safety-factor", "4"}},
         {{"Text1", "超出常用范围 3～2"}, {"Text2", "螺栓数应为整数"}},
         Verdict::Failed},
        {"bolt count read as 4", "bolt_example", {{"count", "4个"}}, {}, Verdict::Failed},
        {"beam point loads all 0",
         "beam_point",
         {{"p1", "0"}, {"p2", "0"}, {"p3", "0"}},
         {{"Text11", kNoLoads}, {"Text10", kNoLoads}, {"Text12", kNoLoads}},
         Verdict::None},
        {"beam uniform, point loads hidden",
         "beam_uniform",
         {{"p1", "0"}, {"p2", "0"}, {"p3", "0"}, {"L4", "5000"}},
         {},
         Verdict::None},
        // L4 = L1 = 1300.
        {"beam p1 on the support",
         "beam_point",
         {{"L4", "1300"}},
         {{"Text7", "p1 不在左悬臂上，应 L4 < L1"}},
         Verdict::None},
        // L4 + L5 = 600 + 700 = L1; L4 + L5 + L6 = 6300 < Lt = 6900.
        {"beam p2 on the support",
         "beam_point",
         {{"L5", "700"}, {"L6", "5000"}},
         {{"Text8", "p2 不在两支座之间，应 L1 < L4 + L5 < L1 + L2"}},
         Verdict::None},
        // 600 + 2900 + 3400 = 6900 = Lt: p3 at the end.
        {"beam p3 at the end",
         "beam_point",
         {{"L6", "3400"}},
         {{"Text9", "p3 不在右悬臂上，应 L1 + L2 < L4 + L5 + L6 < L1 + L2 + L3"}},
         Verdict::None},
    };
    for (const auto& c : rows) {
        const cases::Case& base = cases::named(c.example);
        const Check& check = *find_check(base.check);
        const CheckResult r = check.run(inputOf(check, optionsOf(c.example, c.change))).result;
        EXPECT_EQ(r.warnings, c.warnings) << c.what;
        EXPECT_EQ(r.verdict, c.verdict) << c.what;
        EXPECT_EQ(r.error.has_value(), c.message) << c.what;
    }
}

TEST(CheckDescription, ALappedWeldUsesTheLegWhateverFormIsGiven)
{
    const Check& weld = weld_check();
    const CheckInput in = inputOf(weld, {{"position", "lapped"}, {"form", "cjp"}});
    EXPECT_TRUE(weld.used(*weld.field("leg"), in));
    EXPECT_FALSE(weld.used(*weld.field("plate-thickness"), in));
    EXPECT_FALSE(weld.used(*weld.field("offset"), in));
}

namespace {

constexpr BoxSpec kRoomBoxes[] = {
    {"Text1", "", ""}, {"Text10", "", ""}, {"Text9", "", ""}, {"Text5", "", ""}};

} // namespace

// A result started again keeps its room: a text written in the room of a
// longer one before leaves nothing of that one in itself, and nothing of
// the calculation before (boxes, quantities, message, verdict) is left.
TEST(CheckResultRoom, TextsWrittenAfterStartingAgainAreTheirOwn)
{
    const std::string long_text = "吊梁强度不合格！吊梁实际应力σ=107.01  吊梁刚度λ=38.69";
    CheckResult r;
    record(r, "sigma", 107.01, "MPa");
    r.write(box_of(kRoomBoxes, "Text1"),
            {"吊梁强度不合格！吊梁实际应力σ=", "107.01", "  吊梁刚度λ=", "38.69"}, Colour::Red);
    EXPECT_EQ(r.writes, (std::vector<FieldWrite>{{"Text1", long_text, Colour::Red}}));
    r.verdict = Verdict::Failed;
    r.fail(invalid_input_error(), "Text2");

    r.start(Depth::Quantities);
    EXPECT_TRUE(r.writes.empty());
    EXPECT_TRUE(r.details.empty());
    EXPECT_FALSE(r.error);
    EXPECT_TRUE(r.error_field.empty());
    EXPECT_EQ(r.verdict, Verdict::None);
    EXPECT_TRUE(r.keep_quantities);

    record(r, "K", 3.2, "");
    r.write(box_of(kRoomBoxes, "Text10"), {"吊耳强度合格"}, Colour::Blue);
    r.write(box_of(kRoomBoxes, "Text9"), {"6"});
    r.write(box_of(kRoomBoxes, "Text5"), {long_text, "个"});
    EXPECT_EQ(r.writes, (std::vector<FieldWrite>{{"Text10", "吊耳强度合格", Colour::Blue},
                                                 {"Text9", "6", std::nullopt},
                                                 {"Text5", long_text + "个", std::nullopt}}));
    EXPECT_EQ(r.details.size(), 1u);

    r.start(Depth::Result);
    EXPECT_FALSE(r.keep_quantities);
    record(r, "K", 3.2, "");
    EXPECT_TRUE(r.details.empty());
}

// Cases run one after another into one outcome, as a batch runs its rows,
// each give what the same input gives run alone: nothing of a case (its
// boxes, message, notes, choices, curve, figures, warning) is left in the
// next.
TEST(CheckCases, EachCaseIsAsIfRunAlone)
{
    for (const Check* check : all_checks()) {
        // Every example of the check, then each with one field made a text
        // that fails, is partly read, is empty or is zero.
        std::vector<CheckInput> inputs;
        for (const cases::Case& e : examples())
            if (e.check == check->name)
                inputs.push_back(inputOf(*check, e.options));
        const std::size_t examples = inputs.size();
        for (std::size_t k = 0; k < examples; ++k)
            for (std::size_t i = 0; i < check->fields.size(); ++i)
                for (const char* text : {"abc", "5mm", "", "0"}) {
                    inputs.push_back(inputs[k]);
                    inputs.back().texts[i] = text;
                }
        ASSERT_GT(inputs.size(), examples) << check->name;

        // A batch's depth, and the sheet's, which keeps the most.
        for (const Depth depth : {Depth::Result, Depth::Sheet}) {
            Outcome out;
            for (std::size_t n = 0; n < inputs.size(); ++n) {
                // Forwards, then the same inputs backwards.
                const CheckInput& in = inputs[n % 2 == 0 ? n / 2 : inputs.size() - 1 - n / 2];
                const std::vector<std::string_view> texts(in.texts.begin(), in.texts.end());
                check->run(texts, in.choices, depth, out);
                const CheckResult& r = out.result;
                const Outcome alone = check->run(in, depth);
                const std::string where = std::string(check->name) + " case " + std::to_string(n) +
                                          (depth == Depth::Sheet ? " (sheet)" : "");
                EXPECT_EQ(r.writes, alone.result.writes) << where;
                EXPECT_EQ(r.error, alone.result.error) << where;
                EXPECT_EQ(r.error_field, alone.result.error_field) << where;
                EXPECT_EQ(r.verdict, alone.result.verdict) << where;
                EXPECT_EQ(r.notes, alone.result.notes) << where;
                EXPECT_EQ(r.details.size(), alone.result.details.size()) << where;
                EXPECT_EQ(static_cast<bool>(out.curve), static_cast<bool>(alone.curve)) << where;
                EXPECT_EQ(out.extra.size(), alone.extra.size()) << where;
                EXPECT_EQ(out.warning, alone.warning) << where;
            }
        }
    }
}

namespace {

// A check whose calculation only reads its two values and writes their sum.
// It declares no validation: each field's own test is made, in the order of
// its fields, and nothing in it says when its fields count as read.
constexpr FieldSpec kBareFields[] = {
    {.object = "Text1",
     .option = "a",
     .symbol = "a",
     .test = varnock::Test::Positive,
     .reading = Reading::Leading,
     .advice = within(1, 2, "超出常用范围 1～2")},
    {.object = "Text2",
     .option = "b",
     .symbol = "b",
     .test = varnock::Test::NotEmpty,
     .reading = Reading::Leading},
};
constexpr Field kBareA = field_of(kBareFields, "Text1"), kBareB = field_of(kBareFields, "Text2");
constexpr BoxSpec kBareBoxes[] = {{"Text3", "和：", ""}};

void addBoth(Inputs& in, Outcome& out)
{
    const std::optional<double> a = in.value(kBareA);
    if (!a)
        return;
    const std::optional<double> b = in.value(kBareB);
    if (!b)
        return;
    out.result.write_text(box_of(kBareBoxes, "Text3"), number_text(*a + *b));
}

void noReport(report::StepWriter&, Report&) {}

constexpr Check kBare({.name = "bare",
                       .title = "和",
                       .report_title = "和",
                       .fields = kBareFields,
                       .boxes = kBareBoxes},
                      addBoth, noReport);

// The same fields tested in a declared order, with a field's text among its
// items and a value in a table, each refused with its own message.
constexpr std::string_view kStepGrades[] = {"A", "B"};
constexpr FieldSpec kStepFields[] = {
    {.object = "Combo1", .option = "grade", .reading = Reading::Text, .items = kStepGrades},
    {.object = "Text1", .option = "size", .symbol = "d"},
    {.object = "Text2",
     .option = "factor",
     .symbol = "K",
     .test = varnock::Test::Positive,
     .reading = Reading::Leading},
};
constexpr Field kStepGrade = field_of(kStepFields, "Combo1"),
                kStepSize = field_of(kStepFields, "Text1"),
                kStepFactor = field_of(kStepFields, "Text2");
constexpr Validation kSteps[] = {
    passes_test(kStepFactor),
    is_listed(kStepGrade, {"等级必须为A或B", std::nullopt}),
    is_number(kStepSize, [](double d) { return d == 10 || d == 12; },
              {"规格不在表中", std::nullopt}),
};
constexpr BoxSpec kStepBoxes[] = {{"Text3", "规格：", ""}};

void writeGradeAndSize(Inputs& in, Outcome& out)
{
    out.result.write_text(box_of(kStepBoxes, "Text3"),
                          std::string(in.text(kStepGrade)) + std::string(in.text(kStepSize)));
}

constexpr Check kStepped({.name = "stepped",
                          .title = "规格",
                          .report_title = "规格",
                          .fields = kStepFields,
                          .validation = kSteps,
                          .boxes = kStepBoxes},
                         writeGradeAndSize, noReport);

struct Run {
    std::vector<std::string> texts;
    std::optional<InputError> error;
    std::string_view field; // of the message
    std::vector<std::string> shown;
    std::vector<Note> notes;
    std::vector<Warning> warnings;
};

// Each row alone, and all rows one after another into one outcome.
void expectRuns(const Check& check, const std::vector<Run>& rows)
{
    Outcome shared;
    for (const Run& row : rows) {
        std::string where(check.name);
        for (const std::string& text : row.texts)
            where += " '" + text + "'";
        const std::vector<std::string_view> texts(row.texts.begin(), row.texts.end());
        check.run(texts, {}, Depth::Quantities, shared);
        for (const CheckResult& r : {check.run({row.texts, {}}).result, shared.result}) {
            EXPECT_EQ(r.error, row.error) << where;
            EXPECT_EQ(r.error_field, row.field) << where;
            std::vector<std::string> shown;
            for (const FieldWrite& w : r.writes)
                shown.push_back(w.text);
            EXPECT_EQ(shown, row.shown) << where;
            EXPECT_EQ(r.notes, row.notes) << where;
            EXPECT_EQ(r.warnings, row.warnings) << where;
        }
    }
}

} // namespace

// The fields count as read once the validation has passed, without the
// calculation saying so: a partly read field is noted and a suspicious value
// named; before, neither, and after, a message about a value ends the advice
// but keeps the notes.
TEST(CheckValidation, FieldsCountAsReadOnceItPasses)
{
    const InputError invalid = invalid_input_error();
    const Warning outside{"Text1", "超出常用范围 1～2"};
    expectRuns(kBare, {
                          // 5 + 1 = 6; 5 is outside 1～2.
                          {{"5mm", "1"}, {}, {}, {"6"}, {{"Text1", 5}}, {outside}},
                          // 1.5 + 2 = 3.5.
                          {{"1.5", "2x"}, {}, {}, {"3.5"}, {{"Text2", 2}}, {}},
                          // Its own test, in the order of the fields: a first.
                          {{"0", ""}, invalid, "Text1", {}, {}, {}},
                          {{"5mm", ""}, invalid, "Text2", {}, {}, {}},
                          // Validated, then b has no finite value.
                          {{"5mm", "1e400"}, invalid, "Text2", {}, {{"Text1", 5}}, {}},
                      });
}

// Declared steps run in their order, each refusing with its own message
// about its field; the calculation runs only after the last.
TEST(CheckValidation, DeclaredStepsRunInOrder)
{
    const InputError invalid = invalid_input_error();
    const InputError grade{"等级必须为A或B", std::nullopt}, size{"规格不在表中", std::nullopt};
    expectRuns(kStepped, {
                             {{"C", "x", "0"}, invalid, "Text2", {}, {}, {}},
                             {{"C", "x", "1"}, grade, "Combo1", {}, {}, {}},
                             {{"a", "10", "1"}, grade, "Combo1", {}, {}, {}},
                             {{"A", "x", "1"}, invalid, "Text1", {}, {}, {}},
                             {{"A", "11", "1"}, size, "Text1", {}, {}, {}},
                             {{"B", "12", "2x"}, {}, {}, {"B12"}, {{"Text2", 2}}, {}},
                         });
}
