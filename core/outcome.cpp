/*
 * Builds and reads the result a check gives back. The write methods append result boxes in call
 * order. start() clears a result for the next case but keeps long text buffers, so write() can
 * reuse them. keep_quantity stores computed values for sheets and details. The lookups scan
 * linearly and return the first match.
 */
#include "core/outcome.h"

#include <cmath>

namespace varnock {

std::string hex_digits(Colour colour, bool upper_case)
{
    const char* const digits = upper_case ? "0123456789ABCDEF" : "0123456789abcdef";
    const Rgb c = rgb(colour);
    std::string hex;
    // Each byte splits into its high and low nibble, so Colour::Red, (255, 0, 0), gives "ff0000".
    for (const std::uint8_t part : {c.r, c.g, c.b}) {
        hex += digits[part >> 4];
        hex += digits[part & 15];
    }
    return hex;
}

std::string note_text(const Note& note) { return "按 " + number_text(note.value) + " 计算"; }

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

void CheckResult::fail(InputError message, std::string_view field)
{
    error = std::move(message);
    error_field = field;
}

void CheckResult::write(Box box, std::initializer_list<std::string_view> parts,
                        std::optional<Colour> colour)
{
    // The field is a view of the box's object name, not a copy of it.
    FieldWrite& w = writes.emplace_back();
    w.field = box.object();
    // This reuses a buffer saved by start(). clear() keeps its capacity, so once a batch's rows
    // repeat, the reserve below usually needs no new allocation.
    if (!spare_texts.empty()) {
        w.text = std::move(spare_texts.back());
        spare_texts.pop_back();
        w.text.clear();
    }
    // One allocation for the whole text: a batch writes a verdict per row.
    std::size_t size = 0;
    for (const std::string_view part : parts)
        size += part.size();
    w.text.reserve(size);
    for (const std::string_view part : parts)
        w.text += part;
    w.colour = colour;
}

void CheckResult::write_text(Box box, std::string text)
{
    FieldWrite& w = writes.emplace_back();
    w.field = box.object();
    w.text = std::move(text);
}

void CheckResult::start(Depth depth)
{
    // Only texts whose buffers outgrew an empty string's own capacity are worth keeping. They are
    // moved out before clear() so their heap memory survives for write().
    for (FieldWrite& w : writes)
        if (w.text.capacity() > std::string().capacity())
            spare_texts.push_back(std::move(w.text));
    writes.clear();
    error.reset();
    error_field = {};
    verdict = Verdict::None;
    // Quantities are kept for Depth::Quantities and Depth::Sheet, not for Result or Picture.
    keep_quantities = depth >= Depth::Quantities;
    details.clear();
    notes.clear();
    warnings.clear();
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
