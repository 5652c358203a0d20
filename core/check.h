#pragma once
// One description per check. Every input of a check is described once, in
// the check's own source file: the window field it is typed into, the
// caption and unit label beside it, its default text, the command-line
// option (and CSV column) that stands for it, its symbol in the formulas,
// the validation test its text must pass, how the formulas read it and any
// scale they apply. The windows add only places and sizes; the command line,
// the calculation report, saved input files and the tests take everything
// else from here.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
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
    Positive, // its leading value is greater than 0
    NotEmpty, // it is not the empty text
};

// How the formulas take a field's text.
enum class Reading {
    Strict,  // field_number of the whole text; a text that is no number ends the calculation
    Leading, // leading_value: the number the text starts with, 0 when there is none
    Text,    // the text itself, compared by exact text equality
    Size,    // field_number for the table look-up, leading_value in the formulas
    Unused,  // tested or shown only; no formula reads it
};

// The choices under which a field is shown, tested and used: always, or only
// while one group of option buttons has one of the items of `items` (a bit
// per item) selected.
struct Use {
    int choice = -1;
    unsigned items = ~0u;
};

struct FieldSpec {
    std::string_view object{};       // "Text6"
    std::string_view caption{};      // "吊耳主板半径："
    std::string_view label{};        // the unit or hint label beside the field: "mm", "2.5～3"
    std::string_view default_text{}; // what the field holds when the window opens
    std::string_view option{};       // "radius"; empty for a field no calculation reads
    std::string_view symbol{};       // "R"
    std::string_view unit{};         // unit of the typed value: "mm", "MPa"; empty for a factor
    Test test = Test::None;
    Reading reading = Reading::Strict;
    double scale = 1;               // the formulas take the value times this (1000: GPa to N/mm²)
    std::string_view scaled_unit{}; // unit of the scaled value, when scale is not 1
    Use use{};
    std::span<const std::string_view> items{}; // a list box's fixed list
};

// One option button of a group.
struct ChoiceItem {
    std::string_view value;   // "lapped", as the command line names it
    std::string_view object;  // "Option2"
    std::string_view caption; // "贴焊于侧板"
};

// A group of option buttons; its first item is selected when the window opens.
struct ChoiceSpec {
    std::string_view option;  // "position"
    std::string_view caption; // the frame's caption, "安装位置"
    std::span<const ChoiceItem> items;
};

// A result box the calculation writes.
struct BoxSpec {
    std::string_view object;  // "Text9"
    std::string_view caption; // "吊耳允许吊重："
    std::string_view unit;    // "T"; may be empty
};

// The inputs of one calculation: a text per field and a selected item per
// group of option buttons, in the order of the check's description.
struct CheckInput {
    std::vector<std::string> texts;
    std::vector<int> choices;
};

// What one run gives: the core's result, plus what only a calculation sheet
// or report shows (the beam's largest sampled deflection and its warning
// about the order of the point loads).
struct Outcome {
    CheckResult result;
    std::vector<Quantity> extra;
    std::optional<std::string> warning;
};

struct Check;

// Runs one check case after case on texts held elsewhere, as a batch does:
// the record the calculation reads is kept from case to case, so a case sets
// only the texts and choices that change, and the result's room is reused.
class Cases {
public:
    virtual ~Cases() = default;
    // Where the calculation sees a field's text (nullptr for a field no
    // calculation reads). What is put there must outlive the next run.
    virtual FieldText* text(std::size_t field) = 0;
    virtual void choose(std::size_t group, int item) = 0;
    // Runs the calculation and notes the fields read for less than their
    // text shows; the result holds until the next run.
    const CheckResult& run();

protected:
    // The calculation alone: its result, and a bit per field found plain.
    virtual CheckResult& calculate(std::uint64_t& plain) = 0;
    // The text of each field and the item of each group, for the note.
    virtual void inputs(std::vector<std::string_view>& texts, std::vector<int>& choices) const = 0;

private:
    friend struct Check;
    const Check* check_ = nullptr;
    std::vector<std::string_view> texts_;
    std::vector<int> choices_;
};

struct Check {
    std::string_view name;         // "lug", the command line's name for it
    std::string_view title;        // the window's caption
    std::string_view report_title; // the calculation report's title
    std::vector<ChoiceSpec> choices;
    std::vector<FieldSpec> fields;
    std::vector<BoxSpec> boxes; // every result box, in the order they are written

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

    // Is the field shown, tested and used under these choices?
    bool applies(std::size_t field, const CheckInput& input) const;
    // Does the field's value enter a formula under these choices?
    bool used(std::size_t field, const CheckInput& input) const;

    // Runs the calculation, keeping as much as `depth` asks (the beam's 501
    // samples for a sheet would slow a batch down). Then notes the fields
    // that were read for less than their text shows.
    Outcome run(const CheckInput& input, Depth depth = Depth::Quantities) const;
    // Cases run one after the other at Depth::Result, each starting from
    // the base's texts and choices as the last case left them; the base must
    // outlive them.
    std::unique_ptr<Cases> cases(const CheckInput& base) const;
    // Once the calculation has read the fields: a note for each field read by
    // its leading value, used under these choices, whose text is not a plain
    // number ('5，5' taken as 5, '20mm' as 20). A field with its bit set in
    // `plain` (in the order of the description) is known to be one.
    void note_partly_read(const CheckInput& input, CheckResult& result,
                          std::uint64_t plain = 0) const;
    void note_partly_read(std::span<const std::string_view> texts, std::span<const int> choices,
                          CheckResult& result, std::uint64_t plain = 0) const;

    // Set by each check's description: the calculation on its own input
    // record, and what makes a set of choices consistent as the window's
    // option buttons keep them (a lapped lug is always fillet-welded). The
    // calculation sets a bit in `plain` for each field it found a short plain
    // decimal.
    std::function<Outcome(const CheckInput&, Depth, std::uint64_t& plain)> calculate;
    void (*settle)(std::vector<int>& choices) = nullptr;
    // The record behind cases().
    std::function<std::unique_ptr<Cases>(const CheckInput& base)> make_cases;
    // A bit per field read by its leading value, in the order of the
    // description (with more than 64 fields, every bit).
    std::uint64_t leading_fields = ~std::uint64_t{0};
};

const Check& lug_check();
const Check& weld_check();
const Check& spreader_check();
const Check& bolt_check();
const Check& beam_check();

// The five checks, in the order the command line lists them.
std::span<const Check* const> all_checks();
const Check* find_check(std::string_view name);

} // namespace varnock
