#include "core/outcome.h"

#include <cmath>

namespace varnock {

std::optional<double> CheckResult::detail(std::string_view symbol) const
{
    for (const Quantity& q : details)
        if (q.symbol == symbol)
            return q.value;
    return std::nullopt;
}

std::optional<std::string> CheckResult::text_of(std::string_view field) const
{
    for (const FieldWrite& w : writes)
        if (w.field == field)
            return w.text;
    return std::nullopt;
}

CheckResult&& CheckResult::fail(InputError message, std::string_view field)
{
    error = std::move(message);
    error_field = field;
    return std::move(*this);
}

namespace {

// A result writes a box or two.
constexpr std::size_t kSpareTexts = 4;

} // namespace

inline FieldWrite& CheckResult::add_write(std::string_view field)
{
    // Room for the result boxes at once.
    if (writes.capacity() == 0)
        writes.reserve(2);
    FieldWrite& w = writes.emplace_back();
    w.field = field;
    return w;
}

void CheckResult::write(std::string_view field, std::initializer_list<std::string_view> parts,
                        std::optional<Colour> colour)
{
    std::size_t size = 0;
    for (const std::string_view part : parts)
        size += part.size();
    // The text is made where it is kept, in the room of a text written
    // before when it needs more than a string holds in itself.
    FieldWrite& w = add_write(field);
    w.colour = colour;
    if (size > w.text.capacity()) {
        if (!spare_.empty()) {
            w.text = std::move(spare_.back());
            spare_.pop_back();
            w.text.clear();
        }
        w.text.reserve(size);
    }
    for (const std::string_view part : parts)
        w.text += part;
}

void CheckResult::write_text(std::string_view field, std::string text)
{
    add_write(field).text = std::move(text);
}

void CheckResult::start(Depth depth)
{
    for (FieldWrite& w : writes)
        if (w.text.capacity() > std::string().capacity() && spare_.size() < kSpareTexts)
            spare_.push_back(std::move(w.text));
    writes.clear();
    error.reset();
    error_field = {};
    verdict = Verdict::None;
    inputs_read = false;
    keep_quantities = depth != Depth::Result;
    details.clear();
    notes.clear();
}

void keep_quantity(CheckResult& result, std::string_view symbol, double value,
                   std::string_view unit)
{
    // Room for every quantity of the longest calculation at once rather than
    // growing step by step.
    if (result.details.capacity() == 0)
        result.details.reserve(24);
    result.details.push_back({symbol, value, unit});
}

} // namespace varnock
