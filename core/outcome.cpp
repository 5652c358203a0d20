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

CheckResult& CheckResult::fail(InputError message, std::string_view field)
{
    error = std::move(message);
    error_field = field;
    return *this;
}

bool record(CheckResult& result, std::string_view symbol, double value, std::string_view unit)
{
    // Room for every quantity of the longest calculation, and for the result
    // boxes, at once rather than growing step by step.
    if (result.details.capacity() == 0) {
        result.details.reserve(24);
        result.writes.reserve(2);
    }
    result.details.push_back({symbol, value, unit});
    return std::isfinite(value);
}

} // namespace varnock
