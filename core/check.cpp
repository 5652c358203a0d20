#include "core/check.h"

#include <algorithm>
#include <cmath>

namespace varnock {

CheckInput Check::defaults() const
{
    CheckInput in;
    in.texts.reserve(fields.size());
    for (const FieldSpec& f : fields)
        in.texts.emplace_back(f.default_text);
    in.choices.assign(choices.size(), 0);
    return in;
}

std::optional<std::size_t> Check::field(std::string_view option) const
{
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
    const std::span<const ChoiceItem> items = choices.at(choice).items;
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
    if (const std::optional<std::size_t> k = choice(option)) {
        const std::optional<int> item = choice_item(*k, value);
        if (item)
            input.choices.at(*k) = *item;
        return item.has_value();
    }
    if (const std::optional<std::size_t> i = field(option)) {
        input.texts.at(*i) = value;
        return true;
    }
    return false;
}

namespace {

// The choices as the window's option buttons keep them. Kept from call to
// call on each thread: fields are asked about one at a time for every case
// of a batch.
const std::vector<int>& settled(const Check& check, std::span<const int> choices)
{
    thread_local std::vector<int> chosen;
    chosen.assign(choices.begin(), choices.end());
    chosen.resize(check.choices.size(), 0);
    if (check.settle)
        check.settle(chosen);
    return chosen;
}

bool applies_under(const FieldSpec& field, const std::vector<int>& chosen)
{
    if (field.use.choice < 0)
        return true;
    const int item = chosen[static_cast<std::size_t>(field.use.choice)];
    return item >= 0 && item < 32 && (field.use.items >> item & 1u) != 0;
}

} // namespace

bool Check::applies(std::size_t field, const CheckInput& input) const
{
    const FieldSpec& described = fields.at(field);
    return described.use.choice < 0 || applies_under(described, settled(*this, input.choices));
}

bool Check::used(std::size_t field, const CheckInput& input) const
{
    return fields.at(field).reading != Reading::Unused && applies(field, input);
}

Outcome Check::run(const CheckInput& input, Depth depth) const
{
    std::uint64_t plain = 0;
    Outcome out = calculate(input, depth, plain);
    note_partly_read(input, out.result, plain);
    return out;
}

std::unique_ptr<Cases> Check::cases(const CheckInput& base) const
{
    std::unique_ptr<Cases> c = make_cases(base);
    c->check_ = this;
    return c;
}

const CheckResult& Cases::run()
{
    std::uint64_t plain = 0;
    CheckResult& r = calculate(plain);
    // Most often every field that could be noted was found plain.
    if (r.inputs_read && (check_->leading_fields & ~plain) != 0) {
        inputs(texts_, choices_);
        check_->note_partly_read(texts_, choices_, r, plain);
    }
    return r;
}

void Check::note_partly_read(const CheckInput& input, CheckResult& r, std::uint64_t plain) const
{
    if (!r.inputs_read)
        return;
    const std::vector<std::string_view> texts(input.texts.begin(), input.texts.end());
    note_partly_read(texts, input.choices, r, plain);
}

void Check::note_partly_read(std::span<const std::string_view> texts, std::span<const int> choices,
                             CheckResult& r, std::uint64_t plain) const
{
    // Most often every field that could be noted was found plain.
    if (!r.inputs_read || (leading_fields & ~plain) == 0)
        return;
    const std::vector<int>* chosen = nullptr;
    const std::span<const FieldSpec> given =
        std::span(fields).first(std::min(fields.size(), texts.size()));
    // A text the strict reading refuses but the leading value takes counts
    // for less than it shows ('5，5' as 5, '20mm' as 20): say what was taken.
    for (std::size_t i = 0; i < given.size(); ++i) {
        const FieldSpec& field = given[i];
        if (field.reading != Reading::Leading || (i < 64 && (plain >> i & 1) != 0))
            continue;
        if (field.use.choice >= 0) {
            if (!chosen)
                chosen = &settled(*this, choices);
            if (!applies_under(field, *chosen))
                continue;
        }
        // The field a message is about is not taken at all.
        if (field.object == r.error_field)
            continue;
        const std::string_view text = texts[i];
        if (field_number(text))
            continue;
        const double value = leading_value(text);
        if (std::isfinite(value))
            r.notes.push_back({field.object, value});
    }
}

std::span<const Check* const> all_checks()
{
    static const Check* const all[] = {&lug_check(), &weld_check(), &spreader_check(),
                                       &bolt_check(), &beam_check()};
    return all;
}

const Check* find_check(std::string_view name)
{
    for (const Check* c : all_checks())
        if (c->name == name)
            return c;
    return nullptr;
}

} // namespace varnock
