/*
 * Implements the lookups of a check's description, the application of its option-button rules, and
 * a run of a check. Check::run builds an Inputs over one text per field, which applies the rules
 * to the selected choices once. It then validates, runs the calculation only if validation passed,
 * and adds notes on partly read fields and warnings on suspicious values. Inputs reads each
 * field's text at most once, caching both readings in reads_, with bits in read_ and partly_
 * saying which fields are read and which the strict reading refused. reason_lines turns those
 * notes and warnings into display lines.
 */
#include "core/check.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace varnock {

CheckInput Check::defaults() const
{
    // Texts follow the field order and every group starts at item 0, its first button.
    CheckInput in;
    in.texts.reserve(fields.size());
    for (const FieldSpec& f : fields)
        in.texts.emplace_back(f.default_text);
    in.choices.assign(choices.size(), 0);
    return in;
}

std::optional<std::size_t> Check::field(std::string_view option) const
{
    // Fields no calculation reads have an empty option, so an empty option must match none of
    // them.
    if (option.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].option == option)
            return i;
    return std::nullopt;
}

std::optional<std::size_t> Check::field_named(std::string_view object) const
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].object == object)
            return i;
    return std::nullopt;
}

std::optional<std::size_t> Check::choice(std::string_view option) const
{
    for (std::size_t k = 0; k < choices.size(); ++k)
        if (choices[k].option == option)
            return k;
    return std::nullopt;
}

std::optional<int> Check::choice_item(std::size_t choice, std::string_view value) const
{
    // `choice` must be an index into choices; an item's index is its position in that group's
    // list.
    const std::span<const ChoiceItem> items = choices[choice].items;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].value == value)
            return static_cast<int>(i);
    return std::nullopt;
}

const BoxSpec* Check::box(std::string_view object) const
{
    for (const BoxSpec& b : boxes)
        if (b.object == object)
            return &b;
    return nullptr;
}

bool Check::set(CheckInput& input, std::string_view option, std::string_view value) const
{
    // Groups are looked up before fields. An unknown item returns false without changing the input
    // and without trying the fields.
    if (const std::optional<std::size_t> k = choice(option)) {
        const std::optional<int> item = choice_item(*k, value);
        if (item)
            input.choices.at(*k) = *item;
        return item.has_value();
    }
    if (const std::optional<std::size_t> i = field(option)) {
        // at() throws when the input holds fewer texts than the check has fields.
        input.texts.at(*i) = value;
        return true;
    }
    return false;
}

namespace {

bool holds(const Use& use, std::span<const int> chosen)
{
    if (use.choice < 0)
        return true;
    const int item = chosen[static_cast<std::size_t>(use.choice)];
    // One bit per item: items = 0b101 holds while item 0 or item 2 is selected; an item of 32 or
    // more never holds.
    return item >= 0 && item < 32 && (use.items >> item & 1u) != 0;
}

// The choices with the rules applied, into `out` (as many as the check has);
// a hidden group counts as its first item.
void apply_rules(std::span<const ChoiceRule> rules, std::span<const ChoiceSpec> groups,
                 std::span<const int> choices, std::span<int> out)
{
    // Groups the caller leaves out count as item 0.
    for (std::size_t k = 0; k < out.size(); ++k)
        out[k] = k < choices.size() ? choices[k] : 0;
    // Only Counts rules change what is counted, in the order listed, so a rule sees what earlier
    // rules set. Example: {when 0, is 1, then 2, as 3} sets out[2] to 3 while out[0] is 1.
    for (const ChoiceRule& rule : rules)
        if (rule.kind == ChoiceRule::Kind::Counts &&
            out[static_cast<std::size_t>(rule.when)] == rule.is)
            out[static_cast<std::size_t>(rule.then)] = rule.as;
    // Visibility is tested after the rules, in group order, so a group reset to 0 here already
    // counts as 0 for the groups after it.
    for (std::size_t k = 0; k < out.size() && k < groups.size(); ++k)
        if (!holds(groups[k].use, out))
            out[k] = 0;
}

} // namespace

std::vector<int> Check::chosen(std::span<const int> choices) const
{
    std::vector<int> out(this->choices.size());
    apply_rules(rules, this->choices, choices, out);
    return out;
}

bool Check::applies(const Use& use, std::span<const int> choices) const
{
    // Skips building the rule-applied vector for a Use that always holds.
    return use.choice < 0 || holds(use, chosen(choices));
}

bool Check::applies(std::size_t field, const CheckInput& input) const
{
    return applies(fields[field].use, input.choices);
}

bool Check::used(std::size_t field, const CheckInput& input) const
{
    return fields[field].reading != Reading::Unused && applies(field, input);
}

Outcome Check::run(const CheckInput& input, Depth depth) const
{
    // Views into input.texts, which outlives this call.
    std::vector<std::string_view> texts(input.texts.begin(), input.texts.end());
    // Fields the input leaves out stand at their defaults.
    for (std::size_t i = texts.size(); i < fields.size(); ++i)
        texts.push_back(fields[i].default_text);
    Outcome out;
    run(texts, input.choices, depth, out);
    return out;
}

void Check::run(std::span<const std::string_view> texts, std::span<const int> choices, Depth depth,
                Outcome& out) const
{
    // The outcome may come from an earlier run, so every part of it is reset.
    out.result.start(depth);
    out.curve = nullptr;
    out.extra.clear();
    out.warning.reset();
    Inputs in(*this, texts, choices, depth, out.result);
    if (in.validate())
        calculation_(in, out);
    // These run even after a failed validation; each returns at once unless validated_ is set.
    in.note_partly_read();
    in.note_suspicious(advise_);
}

Inputs::Inputs(const Check& check, std::span<const std::string_view> texts,
               std::span<const int> choices, Depth depth, CheckResult& result)
    : check_(check), texts_(texts), depth_(depth), result_(result)
{
    // Only the first choices.size() slots of the fixed array are written; the rest stay 0.
    apply_rules(check.rules, check.choices, choices,
                std::span(choices_).first(check.choices.size()));
}

void Inputs::read_text(Field field)
{
    Read& r = reads_[field];
    double v;
    // A plain decimal gives the same value to both readings.
    if (plain_decimal(texts_[field], v)) {
        r = {v, v, true};
    } else {
        const FieldValue both = field_value_of_other(texts_[field]);
        // With no strict number, strict is 0 and has_strict is false, and the field is marked as
        // partly read.
        r = {both.leading, both.strict.value_or(0), both.strict.has_value()};
        if (!r.has_strict)
            partly_ |= std::uint64_t{1} << field;
    }
    // read() checks this bit, so the text is never parsed twice.
    read_ |= std::uint64_t{1} << field;
}

bool Inputs::validate()
{
    validated_ = false;
    // With no steps listed, each applying field's own test runs in field order, and the first
    // failure ends validation.
    if (check_.validation.empty()) {
        for (Field f = 0; f < check_.fields.size(); ++f)
            if (applies(f) && !passes(f))
                return fail_test(f), false;
    } else {
        // Steps whose field does not apply under the present choices are skipped, not failed.
        for (const Validation& step : check_.validation)
            if (applies(step.field) && !holds(step))
                return false;
    }
    validated_ = true;
    return true;
}

bool Inputs::holds(const Validation& step)
{
    const auto refuse = [&] {
        fail(step.message.first.empty() ? invalid_input_error() : step.message, step.field);
        return false;
    };
    switch (step.kind) {
    case Validation::Kind::Test:
        if (passes(step.field))
            return true;
        fail_test(step.field);
        return false;
    case Validation::Kind::Listed:
        for (const std::string_view item : check_.fields[step.field].items)
            if (text_equals(texts_[step.field], item))
                return true;
        return refuse();
    case Validation::Kind::Number: {
        const std::optional<double> v = value(step.field);
        // value() has already failed with the invalid-input message, so the step's own message is
        // not used.
        if (!v)
            return false;
        // A step without a `holds` accepts any number.
        if (!step.holds || step.holds(*v))
            return true;
        return refuse();
    }
    }
    return false;
}

void Inputs::fail(Field field) { fail(invalid_input_error(), field); }

void Inputs::fail_test(Field field)
{
    const InputError& message = check_.fields[field].message;
    fail(message.first.empty() ? invalid_input_error() : message, field);
}

void Inputs::fail(InputError message, Field field)
{
    result_.fail(message, check_.fields[field].object);
}

void Inputs::fail() { result_.fail(invalid_input_error(), {}); }

void Inputs::note_partly_read()
{
    if (!validated_)
        return;
    // A text the strict reading refuses but the leading value takes counts
    // for less than it shows ('5，5' as 5, '20mm' as 20): say what was taken.
    // Those not read yet are read first; then only the partly read are
    // looked at, in field order.
    for (std::uint64_t left = check_.leading_fields() & ~read_; left != 0; left &= left - 1) {
        const auto i = static_cast<Field>(std::countr_zero(left));
        // Only fields that apply are read, so fields that do not apply never get a partly_ bit.
        if (applies(i))
            read_text(i);
    }
    for (std::uint64_t left = check_.leading_fields() & partly_; left != 0; left &= left - 1) {
        const auto i = static_cast<Field>(std::countr_zero(left));
        const FieldSpec& field = check_.fields[i];
        if (!applies(i))
            continue;
        // The field a message is about is not taken at all.
        if (field.object == result_.error_field)
            continue;
        const Read& r = reads_[i];
        // A leading value that overflowed, as in '1e400', gives no note.
        if (std::isfinite(r.leading))
            result_.notes.push_back({field.object, r.leading});
    }
}

void Inputs::warn(Field field, std::string_view text)
{
    result_.warnings.push_back({check_.fields[field].object, text});
}

namespace {

bool follows(const Advice& advice, double v)
{
    switch (advice.kind) {
    case Advice::Kind::None:
        return true;
    case Advice::Kind::Within:
        // Both bounds are inclusive: within(2.5, 3) accepts 2.5 and 3.
        return v >= advice.low && v <= advice.high;
    case Advice::Kind::Above:
        return v > advice.low;
    case Advice::Kind::Whole:
        // True only for a value with no fractional part, e.g. 4 but not 4.5.
        return std::trunc(v) == v;
    }
    return true;
}

} // namespace

void Inputs::note_suspicious(void (*advise)(Inputs&))
{
    // A calculation that ends with a message is told by the message alone:
    // a value it could not compute with is refused, not suspicious.
    if (!validated_ || result_.error)
        return;
    for (std::uint64_t left = check_.advised_fields(); left != 0; left &= left - 1) {
        const auto i = static_cast<Field>(std::countr_zero(left));
        const Advice& advice = check_.fields[i].advice;
        // No warning is given for a field that does not apply or has no number.
        const std::optional<double> v = taken(i);
        if (v && !follows(advice, *v))
            warn(i, advice.text);
    }
    // The check's own advice on fields together runs after each field's own advice.
    if (advise)
        advise(*this);
}

const Check* find_check(std::string_view name)
{
    for (const Check* c : all_checks())
        if (c->name == name)
            return c;
    return nullptr;
}

std::vector<std::string> reason_lines(const Check& check, const CheckInput& input,
                                      const CheckResult& result)
{
    std::vector<std::string> lines;
    const auto line = [&](std::string_view field, std::string_view why) {
        // Every note and warning must name a field of this check by its object name, and input
        // must hold its text.
        const std::size_t i = *check.field_named(field);
        // Caption, then the text as typed in “ ” quotes, then the reason: "承   载P：“5，5” 按 5 计算".
        lines.push_back(std::string(check.fields[i].caption) + "“" + input.texts[i] + "” " +
                        std::string(why));
    };
    for (const Note& note : result.notes)
        line(note.field, note_text(note));
    for (const Warning& warning : result.warnings)
        line(warning.field, warning.text);
    return lines;
}

} // namespace varnock
