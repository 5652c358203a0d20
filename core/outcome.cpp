#include "core/outcome.h"

#include <cmath>

namespace varnock {

std::optional<double> CheckResult::detail(const std::string& symbol) const
{
    for (const Quantity& q : details)
        if (q.symbol == symbol)
            return q.value;
    return std::nullopt;
}

std::optional<std::string> CheckResult::text_of(const std::string& field) const
{
    for (const FieldWrite& w : writes)
        if (w.field == field)
            return w.text;
    return std::nullopt;
}

bool record(CheckResult& result, const char* symbol, double value, const char* unit)
{
    result.details.push_back({symbol, value, unit});
    return std::isfinite(value);
}

} // namespace varnock
