#pragma once
// Field values, number text and messages: how every calculator turns a field's
// text into a number, and a number back into the text of a result box.
//
// Texts are UTF-8. How the borderline cases are decided:
// - Only the ASCII forms count: full-width digits, signs, points and blanks
//   (U+FF10..U+FF19, U+FF0B, U+FF0D, U+FF0E, U+3000) are ordinary characters,
//   so '１２' has no leading number and is not a field number. A Chinese input
//   method in full-width mode therefore gets the input-error message, never a
//   silently different value.
// - Radix prefixes, a "D" exponent and locale forms ('1,000', '1,5') are not
//   numbers beyond what the grammar reads ('0x10' leads with 0, '1,5' with 1).
// - A leading number beyond the double range makes leading_value give
//   +/-infinity (the nearest double in IEEE terms); every calculation that
//   then reaches a non-finite step ends with its input-error message.
//   One that underflows gives the nearest double, 0 or a subnormal.
// - round_half_even rounds the double product value * 10^places: 2.675 is
//   stored just below 2.675, but its product with 100 rounds to exactly 267.5,
//   a tie that goes to the even 268, so 2.675 gives 2.68; 1.005 gives 1.
#include <optional>
#include <string>
#include <string_view>

namespace varnock {

// The texts for the modal warning box: first text, line feed, second text.
// Every message is one of the system's own constant texts, so it is seen
// rather than copied: a batch may give one for every other case.
struct InputError {
    std::string_view first;
    std::optional<std::string_view> second;

    // What the box shows: the two texts on two lines, or the first alone.
    std::string prompt() const;
    bool operator==(const InputError&) const = default;
};

// The message every calculator gives for a failed validation or conversion.
InputError invalid_input_error();

// Most field texts are short plain decimals ('60', '5.9', '-0.25'): up to
// 15 characters of digits with at most one point and a leading minus. Their
// digits are an exact double and so is the power of ten, so one division
// rounds correctly. False for any other text. (Inline: the conversions below
// are called a few dozen times for every case of a batch.)
inline constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};

inline bool plain_decimal(std::string_view text, double& value)
{
    if (text.size() - 1 >= 15) // empty, or longer than 15
        return false;
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = *p == '-';
    p += negative ? 1 : 0;
    const char* const first = p;
    unsigned long long digits = 0;
    unsigned d = 0;
    while (p < end && (d = static_cast<unsigned char>(*p) - static_cast<unsigned>('0')) < 10) {
        digits = digits * 10 + d;
        ++p;
    }
    if (p == end) { // no point
        if (p == first)
            return false;
        value = static_cast<double>(digits);
    } else {
        if (*p != '.')
            return false;
        const char* const point = p++;
        while (p < end && (d = static_cast<unsigned char>(*p) - static_cast<unsigned>('0')) < 10) {
            digits = digits * 10 + d;
            ++p;
        }
        // At least one digit, and nothing after them.
        if (p != end || end - first <= 1)
            return false;
        value = static_cast<double>(digits) / kPowersOfTen[end - point - 1];
    }
    value = negative ? -value : value;
    return true;
}

// The two conversions below for any text that is not a short plain decimal.
double leading_value_of_other(std::string_view text);
std::optional<double> field_number_of_other(std::string_view text);

// Value of the longest number at the start of the text once blanks, tabs and
// line feeds are removed anywhere in it; 0 when there is none.
inline double leading_value(std::string_view text)
{
    double value;
    return plain_decimal(text, value) ? value : leading_value_of_other(text);
}

// Strict conversion of the whole text; nullopt when it is not a plain decimal
// number (blanks and tabs allowed around it) or too large for a double.
inline std::optional<double> field_number(std::string_view text)
{
    double value;
    if (plain_decimal(text, value))
        return value;
    return field_number_of_other(text);
}

// A field read both ways at once: its strict value, and its leading value,
// which is the same number whenever the strict reading succeeds.
struct FieldValue {
    std::optional<double> strict;
    double leading;
};
// Both readings of any text that is not a short plain decimal.
FieldValue field_value_of_other(std::string_view text);
inline FieldValue field_value(std::string_view text)
{
    double value;
    if (plain_decimal(text, value))
        return {value, value};
    return field_value_of_other(text);
}

// Rounds to 0, 1 or 2 places, exact halves going to the even neighbour.
double round_half_even(double value, int places);

// At most 15 significant digits; plain decimal for exponents -4..14, else
// mantissa and "E+NN"/"E-NN".
std::string number_text(double value);

// number_text(round_half_even(value, places)), as result boxes show figures.
std::string rounded_text(double value, int places);

// Exact text equality: case and blanks count.
inline bool text_equals(std::string_view a, std::string_view b) { return a == b; }

} // namespace varnock
