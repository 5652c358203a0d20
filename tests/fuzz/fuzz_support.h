#pragma once
// Shared pieces of the fuzz harnesses: the layout of a check's input, and
// the properties every result text must have.
//
// A check's input: one byte choosing the option buttons (the
// first group takes the byte modulo its number of buttons, the next group
// what is left of the byte, and so on; ignored by checks without options),
// then the field texts in the order of the check's description, separated by
// NUL bytes, one for each field a calculation reads. Fields not given keep
// the window's default text.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/check.h"
#include "core/number.h"
#include "core/outcome.h"

namespace fuzz {

struct Input {
    std::uint8_t options = 0;
    std::vector<std::string> fields;

    // The i-th field text, or the given default when the input has fewer.
    std::string field(std::size_t i, const std::string& fallback) const
    {
        return i < fields.size() ? fields[i] : fallback;
    }
};

inline Input split_input(const std::uint8_t* data, std::size_t size)
{
    Input in;
    if (size == 0)
        return in;
    in.options = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    if (rest.empty())
        return in;
    for (;;) {
        std::size_t nul = rest.find('\0');
        in.fields.emplace_back(rest.substr(0, nul));
        if (nul == std::string_view::npos)
            break;
        rest.remove_prefix(nul + 1);
    }
    return in;
}

// The check's input for a fuzz input.
inline varnock::CheckInput check_input(const varnock::Check& check, const Input& f)
{
    varnock::CheckInput in = check.defaults();
    unsigned options = f.options;
    for (std::size_t k = 0; k < check.choices.size(); ++k) {
        const auto n = static_cast<unsigned>(check.choices[k].items.size());
        in.choices[k] = static_cast<int>(options % n);
        options /= n;
    }
    std::size_t next = 0;
    for (std::size_t i = 0; i < check.fields.size(); ++i)
        if (!check.fields[i].option.empty()) {
            in.texts[i] = f.field(next, in.texts[i]);
            ++next;
        }
    return in;
}

// A calculation of the report harnesses: one byte choosing the check (as
// all_checks() lists them), then a check's input, as the checks' harness
// takes it.
struct Calculation {
    const varnock::Check& check;
    Input fields;
    varnock::CheckInput input;
    varnock::Outcome outcome;
};

// The calculation, run for its sheet; nullopt without input or when it ends
// with a message.
inline std::optional<Calculation> calculation(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return std::nullopt;
    const std::span<const varnock::Check* const> checks = varnock::all_checks();
    const varnock::Check& check = *checks[data[0] % checks.size()];
    Input fields = split_input(data + 1, size - 1);
    varnock::CheckInput in = check_input(check, fields);
    varnock::Outcome outcome = check.run(in, varnock::Depth::Sheet);
    if (outcome.result.error)
        return std::nullopt;
    return Calculation{check, std::move(fields), std::move(in), std::move(outcome)};
}

// The text of the field with this option name.
inline const std::string& text(const varnock::Check& check, const varnock::CheckInput& in,
                               std::string_view option)
{
    return in.texts.at(check.field(option).value());
}

// Prints what went wrong, with the texts involved, and aborts so that
// libFuzzer keeps the input.
[[noreturn]] inline void fail(const char* what, std::string_view a = {}, std::string_view b = {})
{
    std::fprintf(stderr, "\n*** property violated: %s\n", what);
    if (!a.empty())
        std::fprintf(stderr, "    [%.*s]\n", static_cast<int>(a.size()), a.data());
    if (!b.empty())
        std::fprintf(stderr, "    [%.*s]\n", static_cast<int>(b.size()), b.data());
    std::abort();
}

inline void require(bool ok, const char* what, std::string_view a = {}, std::string_view b = {})
{
    if (!ok)
        fail(what, a, b);
}

// A figure as number_text writes a value rounded to `places` decimals: not
// empty, accepted by field_number, in number_text's own canonical form (so no
// "inf", "nan", "+", blanks or trailing zeros), and with no more decimals
// than the rounding leaves. Returns its value.
inline double check_figure(std::string_view text, int places, const char* where)
{
    require(!text.empty(), "empty figure", where);
    // The few doubles within 1E+293 of the largest one are written, to 15
    // digits, as a value just beyond the double range: the one figure
    // field_number refuses.
    if (text == "1.79769313486232E+308" || text == "-1.79769313486232E+308")
        return text[0] == '-' ? -1.7976931348623157e308 : 1.7976931348623157e308;
    const std::optional<double> value = varnock::field_number(text);
    require(value.has_value(), "figure that field_number rejects", where, text);
    require(varnock::number_text(*value) == text, "figure not in number_text's form", where, text);
    const std::size_t e = text.find('E');
    if (e != std::string_view::npos) {
        // Only values of 1E+15 and more are written with an exponent once
        // rounded to at most two places.
        require(text.substr(e, 2) == "E+", "rounded figure with a negative exponent", where, text);
    } else {
        const std::size_t point = text.find('.');
        const std::size_t decimals = point == std::string_view::npos ? 0 : text.size() - point - 1;
        require(decimals <= static_cast<std::size_t>(places), "figure not rounded", where, text);
    }
    return *value;
}

// The verdict text must start with the prefix; returns what follows it.
inline std::string_view after(std::string_view text, std::string_view prefix, const char* where)
{
    require(text.substr(0, prefix.size()) == prefix, "verdict text with a wrong start", where,
            text);
    return text.substr(prefix.size());
}

// Splits the text at the first occurrence of the separator.
inline std::pair<std::string_view, std::string_view>
split_at(std::string_view text, std::string_view separator, const char* where)
{
    const std::size_t at = text.find(separator);
    require(at != std::string_view::npos, "verdict text without its separator", where, text);
    return {text.substr(0, at), text.substr(at + separator.size())};
}

inline bool is_message(const varnock::InputError& error,
                       std::initializer_list<varnock::InputError> allowed)
{
    for (const varnock::InputError& a : allowed)
        if (error == a)
            return true;
    return false;
}

// Properties every result shares: no written text is empty or shows a
// non-finite value, and a calculation that ends with a result recorded only
// finite quantities.
inline void check_common(const varnock::CheckResult& r, const char* where)
{
    for (const varnock::FieldWrite& w : r.writes) {
        require(!w.text.empty(), "empty result text", where, w.field);
        for (const char* bad : {"inf", "Inf", "INF", "nan", "NaN", "NAN"})
            require(w.text.find(bad) == std::string::npos, "non-finite value shown", where, w.text);
    }
    if (r.error) {
        require(r.verdict == varnock::Verdict::None, "verdict given with a message", where);
        return;
    }
    for (const varnock::Quantity& q : r.details)
        require(std::isfinite(q.value), "non-finite quantity in a finished calculation", where,
                q.symbol);
}

// The field a message is about and the notes name fields of the check: a
// note only a field read by its leading value, used under the input's
// choices, whose text is not a plain number, with the finite value taken.
inline void check_fields(const varnock::Check& check, const varnock::CheckInput& in,
                         const varnock::CheckResult& r)
{
    if (!r.error_field.empty())
        require(r.error && check.field_named(r.error_field), "message about an unknown field",
                r.error_field);
    for (const varnock::Note& note : r.notes) {
        const std::optional<std::size_t> i = check.field_named(note.field);
        require(i.has_value(), "note about an unknown field", note.field);
        require(check.fields[*i].reading == varnock::Reading::Leading && check.used(*i, in),
                "note about a field not read by its leading value", note.field);
        require(note.field != r.error_field, "note about the field of the message", note.field);
        require(!varnock::field_number(in.texts[*i]), "note about a plain number", in.texts[*i]);
        require(std::isfinite(note.value) && note.value == varnock::leading_value(in.texts[*i]),
                "note with another value than the leading one", in.texts[*i]);
    }
}

} // namespace fuzz
