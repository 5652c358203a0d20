#pragma once
// One object per check. A check is its description, plain data that every
// front end reads to show it (titles, fields, option groups, result boxes,
// the frames that group them, the diagrams and when each shows, its
// validation and the symbols its report writes), and its calculation and
// report steps. The checks are listed once, in all_checks(); front ends
// iterate that list and name no check. A check names its own fields, groups
// of option buttons and result boxes by handles found when its source is
// compiled (field_of, choice_of, box_of): a misspelt name does not compile.
//
// Every input of a check is described once, in the check's own source file:
// the window field it is typed into, the caption and unit label beside it,
// its default text, the command-line option (and CSV column) that stands for
// it, its symbol in the formulas, the validation test its text must pass,
// how the formulas read it and any scale they apply. The calculation asks
// for a field's value through Inputs, which tests and reads the text as the
// description says; no calculation tests or reads a text its own way.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/outcome.h"

namespace varnock {

// The test a field's text must pass before anything is computed.
enum class Test {
    None,
    Positive,    // its leading value is greater than 0
    NotNegative, // its leading value is at least 0
    NotEmpty,    // it is not the empty text
};

// How the formulas take a field's text.
enum class Reading {
    Strict,  // field_number of the whole text; a text that is no number ends the calculation
    Leading, // leading_value: the number the text starts with, 0 when there is none
    Text,    // the text itself, compared by exact text equality
    Size,    // field_number for the table look-up, leading_value in the formulas
    Unused,  // tested or shown only; no formula reads it
};

// The choices under which a field or a diagram is shown, tested and used:
// always, or only while one group of option buttons has one of the items of
// `items` (a bit per item) selected.
struct Use {
    int choice = -1;
    unsigned items = ~0u;
};

// What a field's value customarily is. A value outside it is still taken;
// the field is named with the text, beside the result.
struct Advice {
    enum class Kind {
        None,
        Within, // low ≤ value ≤ high
        Above,  // value > low
        Whole,  // a whole number
    };
    Kind kind = Kind::None;
    double low = 0, high = 0;
    std::string_view text{}; // why the value is suspicious: "超出常用范围 2.5～3"
};
constexpr Advice within(double low, double high, std::string_view text)
{
    return {Advice::Kind::Within, low, high, text};
}
constexpr Advice above(double low, std::string_view text)
{
    return {Advice::Kind::Above, low, 0, text};
}
constexpr Advice whole(std::string_view text) { return {Advice::Kind::Whole, 0, 0, text}; }

// A field by its index in the check's description (field_of below).
using Field = std::size_t;

struct FieldSpec {
    std::string_view object{};       // "Text6"
    std::string_view caption{};      // "吊耳主板半径："
    std::string_view label{};        // the unit or hint label beside the field: "mm", "2.5～3"
    std::string_view default_text{}; // what the field holds when the window opens
    std::string_view option{};       // "radius"; empty for a field no calculation reads
    std::string_view symbol{};       // "R"
    std::string_view unit{};         // unit of the typed value: "mm", "MPa"; empty for a factor
    Test test = Test::None;
    // What a text that fails the test is told; the invalid-input message
    // when the first text is empty.
    InputError message{};
    Reading reading = Reading::Strict;
    double scale = 1;               // the formulas take the value times this (1000: GPa to MPa)
    std::string_view scaled_unit{}; // unit of the scaled value, when scale is not 1
    Use use{};
    std::span<const std::string_view> items{}; // a list box's fixed list
    Advice advice{};
};

// One step of a check's validation. The steps run in the order listed, each
// only while its field applies, before the calculation, which runs only when
// every one has passed: the first that fails ends it with its message, about
// its field. Until then no field counts as read: the notes on fields read for
// less than their text shows and the advice on suspicious values are given
// only after a validation that passed. A check that lists no steps has each
// field's own test, in the order of its fields.
struct Validation {
    enum class Kind {
        Test,   // the field's own test
        Listed, // its text is exactly one of the field's items
        Number, // its reading gives a value, which `holds` accepts when given
    };
    Field field = 0;
    Kind kind = Kind::Test;
    // What a text not listed, or a value `holds` refuses, is told; the
    // invalid-input message when empty.
    InputError message{};
    bool (*holds)(double) = nullptr;
};
constexpr Validation passes_test(Field field) { return {field}; }
constexpr Validation is_listed(Field field, InputError message)
{
    return {field, Validation::Kind::Listed, message};
}
constexpr Validation is_number(Field field, bool (*holds)(double) = nullptr,
                               InputError message = {})
{
    return {field, Validation::Kind::Number, message, holds};
}

// How the calculation report writes a quantity's key in its formulas:
// "sigma_M" as "σ_M". A key no check names is written as it stands.
struct ReportSymbol {
    std::string_view key, symbol;
};

// One option button of a group.
struct ChoiceItem {
    std::string_view value;   // "lapped", as the command line names it
    std::string_view object;  // "Option2"
    std::string_view caption; // "贴焊于侧板"
};

// A group of option buttons; its first item is selected when the window opens.
// A group shown only under another group's choice counts as its first item
// while hidden.
struct ChoiceSpec {
    std::string_view option;  // "position"
    std::string_view caption; // the frame's caption, "安装位置"
    std::span<const ChoiceItem> items;
    Use use{};
};

// A rule between two groups of option buttons. Counts: while group `when`
// has item `is` selected, group `then` counts as item `as`, whatever its
// buttons show (a lapped lug is always fillet-welded); the other buttons of
// `then` are hidden and `as` is selected. Selects: choosing item `is` of
// `when` selects item `as` of `then`, which the user may change again.
struct ChoiceRule {
    enum class Kind { Counts, Selects };
    int when, is, then, as;
    Kind kind = Kind::Counts;
};

// A remark shown to guide the user, by the object name of its label.
struct NoteSpec {
    std::string_view object; // "Label3"
    std::string_view text;
};

// Names in a tab order besides fields, result boxes and groups of option
// buttons (by their option name): the command buttons.
inline constexpr std::string_view kTabCalculate = "calculate", kTabPrint = "print",
                                  kTabReturn = "return";

// A result box the calculation writes.
struct BoxSpec {
    std::string_view object;  // "Text9"
    std::string_view caption; // "吊耳允许吊重："
    std::string_view unit;    // "T"; may be empty
    // The colour of its text before a calculation gives one; none: black.
    std::optional<Colour> colour{};
    // The choices under which it is shown and written.
    Use use{};
};

// A frame of the window and what it holds: fields and result boxes by their
// object names, a group of option buttons by its option name.
struct GroupSpec {
    std::string_view object;  // "Frame1_1"
    std::string_view caption; // "材料参数:"
    std::span<const std::string_view> members;
};

// A diagram, shown while its Use holds; the picture by its resource name.
struct DiagramSpec {
    std::string_view object;  // "Image1"
    std::string_view picture; // "weld_on_plate.svg"
    Use use{};
};

// The picture box a curve is drawn on, by its object name, and the inner
// size of its drawing surface in twips: a sunken 2-pixel frame inside the
// box, at 15 twips to the pixel.
struct CurveSpec {
    std::string_view object; // empty: the check draws no curve
    double width = 0, height = 0;
};

struct Description {
    std::string_view name;         // "lug", the command line's name for it
    std::string_view title;        // the window's caption
    std::string_view report_title; // the calculation report's title
    // Its button in the start window and its item in the menu of the same
    // caption: the caption, empty for the title; and the shelf (the frame
    // and menu) it stands on, by caption, empty for none. A shelf the
    // program does not list (program::shelves()) is one of its own.
    std::string_view start_caption{};
    std::string_view shelf{};
    // The letter or digit that opens it with Ctrl from the start window;
    // 0: none. One the start window already uses is not given again.
    char shortcut = 0;
    std::span<const ChoiceSpec> choices{};
    std::span<const FieldSpec> fields{};
    std::span<const Validation> validation{};
    std::span<const BoxSpec> boxes{}; // every result box, in the order they are written
    std::span<const GroupSpec> groups{};
    std::span<const DiagramSpec> diagrams{};
    std::span<const ChoiceRule> rules{};
    std::span<const NoteSpec> notes{};
    // The order Tab visits the controls in, the first having the focus when
    // the window opens; empty: fields, groups and boxes as the frames list
    // them, then calculate, print and return.
    std::span<const std::string_view> tab_order{};
    // Whether its outcome may carry a warning (one that JSON always names).
    bool warns = false;
    CurveSpec curve{};
    std::span<const ReportSymbol> symbols{};

    // What its start button and menu item say.
    constexpr std::string_view start_text() const
    {
        return start_caption.empty() ? title : start_caption;
    }
};

// A field's or a group's index in a description, and a result box's handle:
// found when the check's source is compiled, so that a name the description
// does not hold does not compile.
template <std::size_t N>
consteval Field field_of(const FieldSpec (&fields)[N], std::string_view object)
{
    for (std::size_t i = 0; i < N; ++i)
        if (fields[i].object == object)
            return i;
    throw "no field of that name";
}
template <std::size_t N>
consteval std::size_t choice_of(const ChoiceSpec (&choices)[N], std::string_view option)
{
    for (std::size_t i = 0; i < N; ++i)
        if (choices[i].option == option)
            return i;
    throw "no group of that name";
}
template <std::size_t N> consteval Box box_of(const BoxSpec (&boxes)[N], std::string_view object)
{
    for (const BoxSpec& box : boxes)
        if (box.object == object)
            return Box(box.object);
    throw "no result box of that name";
}

// The inputs of one calculation: a text per field and a selected item per
// group of option buttons, in the order of the check's description.
struct CheckInput {
    std::vector<std::string> texts;
    std::vector<int> choices;
};

class Check;
class Inputs;
struct Report;
namespace report {
class StepWriter;
}

// What a calculation reads its inputs through. Each field is tested and read
// as its description says, once, whatever asks for it first.
class Inputs {
public:
    // At most this many fields and groups of option buttons in a check.
    static constexpr std::size_t kMaxFields = 64, kMaxChoices = 8;

    Inputs(const Check& check, std::span<const std::string_view> texts,
           std::span<const int> choices, Depth depth, CheckResult& result);

    Depth depth() const { return depth_; }
    // The selected item of a group, after the description's rules.
    int choice(std::size_t group) const { return choices_[group]; }
    std::string_view text(Field field) const { return texts_[field]; }
    // Is the field shown, tested and used under the present choices?
    bool applies(Field field) const;

    // Runs the check's validation (Check::run does, before the calculation):
    // false when a step failed, and the calculation ends with its message.
    bool validate();

    // Each field's own test, in the order given, for those that apply, made
    // by the calculation itself once its values are read (the beam's x, as
    // the model stands); false when one failed, and the calculation ends with
    // the message of the first that failed, about it.
    bool tested(std::initializer_list<Field> fields);

    // The value of a field as its reading takes it; nullopt when it has none
    // (a strict reading of a text that is no number, a value out of the double
    // range), and the calculation ends with the message about the field.
    std::optional<double> value(Field field);

    // Ends the calculation with the message, about the field or about no one
    // field (a step that left the double range).
    void fail(Field field);
    void fail(InputError message, Field field);
    void fail();

    // Notes the fields read by their leading value, used under the choices,
    // whose text is not a plain number ('5，5' taken as 5).
    void note_partly_read();

    // The value a field is taken as, for advice on it: nullopt when the
    // field does not apply or has no number.
    std::optional<double> taken(Field field);
    // Names the field with a warning.
    void warn(Field field, std::string_view text);
    // For a calculation that read its inputs and ended without a message,
    // warns of each applying field whose value its advice does not hold, then
    // runs the check's own advice on the fields together (may be null).
    void note_suspicious(void (*advise)(Inputs&));

private:
    // Both readings of a field's text, made when first asked for (a bit of
    // `read_` says which are made: the rest of the array is left as it is).
    struct Read {
        double leading, strict;
        bool has_strict; // whether the strict reading gives a number
    };
    const Read& read(Field field)
    {
        if ((read_ >> field & 1u) == 0)
            read_text(field);
        return reads_[field];
    }
    void read_text(Field field);
    bool passes(Field field);
    // Whether a step of the validation holds; ends the calculation with its
    // message when not.
    bool holds(const Validation& step);
    // The value as the field's reading takes it, if it has one.
    std::optional<double> number(Field field);
    // Ends the calculation with the message of the field's failed test.
    void fail_test(Field field);

    const Check& check_;
    std::span<const std::string_view> texts_;
    std::array<int, kMaxChoices> choices_{};
    Depth depth_;
    CheckResult& result_;
    // Whether the validation passed: only then are notes and advice given.
    bool validated_ = false;
    std::uint64_t read_ = 0;
    // Of those read, the fields whose text the strict reading refuses.
    std::uint64_t partly_ = 0;
    std::array<Read, kMaxFields> reads_;
};

class Check : public Description {
public:
    // The calculation: reads through `in`, writes the result boxes, details
    // and verdict into out.result and any optional parts into `out`.
    using Calculation = void (*)(Inputs& in, Outcome& out);
    // The steps and conclusion of the calculation report, of an outcome run
    // at Depth::Sheet.
    using ReportSteps = void (*)(report::StepWriter& w, Report& report);
    // Advice that relates fields (a hole no wider than the plate): warns
    // through in.taken() and in.warn().
    using Advise = void (*)(Inputs& in);

    consteval Check(const Description& description, Calculation calculation, ReportSteps steps,
                    Advise advise = nullptr)
        : Description(description), calculation_(calculation), steps_(steps), advise_(advise)
    {
        // Inputs keeps its readings in fixed arrays.
        if (fields.size() > Inputs::kMaxFields || choices.size() > Inputs::kMaxChoices)
            throw "too many fields or groups of option buttons";
        for (const Validation& step : validation) {
            if (step.field >= fields.size())
                throw "a validation step about no field";
            const FieldSpec& f = fields[step.field];
            if (step.kind == Validation::Kind::Listed && f.items.empty())
                throw "a field without items cannot be listed";
            if (step.kind == Validation::Kind::Number &&
                (f.reading == Reading::Text || f.reading == Reading::Unused))
                throw "a field no formula takes as a number";
        }
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].reading == Reading::Leading)
                leading_ |= std::uint64_t{1} << i;
            if (fields[i].advice.kind != Advice::Kind::None) {
                // A batch writes the text into its notes column unquoted.
                if (fields[i].advice.text.empty() ||
                    fields[i].advice.text.find_first_of(",\"\r\n") != std::string_view::npos)
                    throw "advice without a text, or one that a CSV field must quote";
                advised_ |= std::uint64_t{1} << i;
            }
        }
    }
    Check(const Check&) = delete;
    Check& operator=(const Check&) = delete;

    // Every field at its default text, every group at its first item.
    CheckInput defaults() const;
    // Index of the field with this option name, or of the field with this
    // object name; nullopt when there is none.
    std::optional<std::size_t> field(std::string_view option) const;
    std::optional<std::size_t> field_named(std::string_view object) const;
    std::optional<std::size_t> choice(std::string_view option) const;
    // The index of a choice group's item by its value; nullopt when unknown.
    std::optional<int> choice_item(std::size_t choice, std::string_view value) const;
    const BoxSpec* box(std::string_view object) const;
    // Sets an option in the input, as the command line names it: a group of
    // option buttons to the item of that value, a field to the text. False
    // when there is no such option or item.
    bool set(CheckInput& input, std::string_view option, std::string_view value) const;

    // The selected items with the description's rules applied.
    std::vector<int> chosen(std::span<const int> choices) const;
    // Is the field (or a Use) shown, tested and used under these choices?
    bool applies(std::size_t field, const CheckInput& input) const;
    bool applies(const Use& use, std::span<const int> choices) const;
    // Does the field's value enter a formula under these choices?
    bool used(std::size_t field, const CheckInput& input) const;

    // Runs the calculation, keeping as much as `depth` asks, and notes the
    // fields read for less than their text shows.
    Outcome run(const CheckInput& input, Depth depth = Depth::Quantities) const;
    // The same on texts held elsewhere (one for every field), into an
    // outcome that may have been used before.
    void run(std::span<const std::string_view> texts, std::span<const int> choices, Depth depth,
             Outcome& out) const;

    void write_report(report::StepWriter& w, Report& report) const { steps_(w, report); }

    // A bit per field read by its leading value, in the description's order.
    std::uint64_t leading_fields() const { return leading_; }
    // A bit per field with advice of its own.
    std::uint64_t advised_fields() const { return advised_; }

private:
    Calculation calculation_;
    ReportSteps steps_;
    Advise advise_;
    std::uint64_t leading_ = 0, advised_ = 0;
};

// Inline: a calculation asks for a dozen values, a batch for millions.
inline bool Inputs::applies(Field field) const
{
    const Use& use = check_.fields[field].use;
    if (use.choice < 0)
        return true;
    const int item = choices_[static_cast<std::size_t>(use.choice)];
    return item >= 0 && item < 32 && (use.items >> item & 1u) != 0;
}

inline bool Inputs::passes(Field field)
{
    switch (check_.fields[field].test) {
    case Test::None:
        return true;
    case Test::Positive:
        return read(field).leading > 0;
    case Test::NotNegative:
        return read(field).leading >= 0;
    case Test::NotEmpty:
        return !texts_[field].empty();
    }
    return true;
}

inline bool Inputs::tested(std::initializer_list<Field> fields)
{
    // Every test is evaluated; the first that failed names the field.
    const Field none = kMaxFields;
    Field failed = none;
    for (const Field f : fields)
        if (applies(f) && !passes(f) && failed == none)
            failed = f;
    if (failed == none)
        return true;
    fail_test(failed);
    return false;
}

inline std::optional<double> Inputs::number(Field field)
{
    const Read& r = read(field);
    switch (check_.fields[field].reading) {
    case Reading::Strict:
    case Reading::Size:
        if (r.has_strict)
            return r.strict;
        break;
    case Reading::Leading:
        // '1e400' leads with an infinite value: no number to compute with.
        if (std::isfinite(r.leading))
            return r.leading;
        break;
    case Reading::Text:
    case Reading::Unused:
        break;
    }
    return std::nullopt;
}

inline std::optional<double> Inputs::taken(Field field)
{
    return applies(field) ? number(field) : std::nullopt;
}

inline std::optional<double> Inputs::value(Field field)
{
    const std::optional<double> v = number(field);
    if (!v)
        fail(field);
    return v;
}

// Why a result may not be what its fields seem to say: one line for each
// field read partly and each suspicious value, the field's caption, its text
// as typed and the reason ("承   载P：“5，5” 按 5 计算"). Every front end
// shows these same lines.
std::vector<std::string> reason_lines(const Check& check, const CheckInput& input,
                                      const CheckResult& result);

// Every check, in the order the command line lists them.
std::span<const Check* const> all_checks();
const Check* find_check(std::string_view name);

} // namespace varnock
