#pragma once
// What a check gives back: the result boxes to write, in the order the window
// writes them, then an input-error message to show (possibly after some boxes
// were written), plus the intermediate quantities for a calculation sheet.
// A window only maps this onto its controls.
#include <optional>
#include <string>
#include <vector>

#include "core/number.h"

namespace varnock {

enum class Colour { Blue, Red }; // RGB (0, 0, 255) and (255, 0, 0)

struct FieldWrite {
    std::string field; // object name of the result box, e.g. "Text9"
    std::string text;
    std::optional<Colour> colour; // set after the text, when the box is coloured
    bool operator==(const FieldWrite&) const = default;
};

struct Quantity {
    std::string symbol;
    double value;
    std::string unit;
};

enum class Verdict { None, Passed, Failed };

struct CheckResult {
    std::vector<FieldWrite> writes;
    std::optional<InputError> error;
    Verdict verdict = Verdict::None;
    std::vector<Quantity> details;

    // The value of a detail by symbol, or nullopt when it was not computed.
    std::optional<double> detail(const std::string& symbol) const;
    // The text written to a field, or nullopt when the field is not written.
    std::optional<std::string> text_of(const std::string& field) const;
};

// Records a computed quantity; true when it is finite. A calculation whose
// step leaves the double range (division by zero, overflow, a function
// outside its domain) stops there with the input-error message.
bool record(CheckResult& result, const char* symbol, double value, const char* unit);

} // namespace varnock
