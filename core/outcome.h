#pragma once
// What a check gives back: the result boxes to write, in the order the window
// writes them, then an input-error message to show (possibly after some boxes
// were written) with the field it is about, plus the intermediate quantities
// for a calculation sheet. A window only maps this onto its controls.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/number.h"

namespace varnock {

enum class Colour { Blue, Red };

// A verdict's colour as every front end draws it: the one definition.
struct Rgb {
    std::uint8_t r, g, b;
};
constexpr Rgb rgb(Colour colour)
{
    return colour == Colour::Blue ? Rgb{0, 0, 255} : Rgb{255, 0, 0};
}
// The same as six hex digits, "0000ff" ("0000FF" in upper case), as
// stylesheets and documents write it.
std::string hex_digits(Colour colour, bool upper_case = false);

struct BoxSpec;

// A result box of a check, by its object name: made only by box_of() (in
// core/check.h) from the check's own boxes when its source is compiled, so
// that a calculation cannot write a box its check does not have.
class Box {
public:
    constexpr std::string_view object() const { return object_; }

private:
    constexpr explicit Box(std::string_view object) : object_(object) {}
    template <std::size_t N>
    friend consteval Box box_of(const BoxSpec (&boxes)[N], std::string_view object);
    std::string_view object_;
};

struct FieldWrite {
    std::string_view field; // object name of the result box, e.g. "Text9"
    std::string text;
    std::optional<Colour> colour; // set after the text, when the box is coloured
    bool operator==(const FieldWrite&) const = default;
};

struct Quantity {
    std::string_view symbol;
    double value;
    std::string_view unit;
};

// A field read by its leading value whose text is not a plain number: the
// value the calculation took for it.
struct Note {
    std::string_view field; // object name
    double value;
    bool operator==(const Note&) const = default;
};

// A value the calculation takes although it makes no physical or customary
// sense (a safety factor outside its usual range, 2.5 bolts): the field is
// named with why, and the result stays what it is.
// "按 5 计算": the value a partly read field was taken as.
std::string note_text(const Note& note);

struct Warning {
    std::string_view field; // object name
    std::string_view text;  // "超出常用范围 2.5～3"
    bool operator==(const Warning&) const = default;
};

enum class Verdict { None, Passed, Failed };

// How much of a calculation a run keeps: the result alone (the boxes, the
// message, the verdict: all a batch shows), also the curve a window draws,
// also every computed quantity (--details, --json, tests), or also what only
// a calculation sheet shows.
enum class Depth { Result, Picture, Quantities, Sheet };

struct CheckResult {
    std::vector<FieldWrite> writes;
    std::optional<InputError> error;
    // The field the message is about (object name); empty when it is about
    // no one field (a step that left the double range).
    std::string_view error_field;
    Verdict verdict = Verdict::None;
    // Whether record() keeps the quantities in details; a batch of a million
    // cases shows none of them.
    bool keep_quantities = true;
    std::vector<Quantity> details;
    std::vector<Note> notes;
    // Fields whose values were taken although suspicious, in the order of
    // the description, then those of the check's own advice.
    std::vector<Warning> warnings;

    // The value of a detail by symbol, or nullopt when it was not computed.
    std::optional<double> detail(std::string_view symbol) const;
    // The text written to a field, or nullopt when the field is not written.
    std::optional<std::string> text_of(std::string_view field) const;
    // Writes a result box, after those written before: the text made of the
    // parts in order.
    void write(Box box, std::initializer_list<std::string_view> parts,
               std::optional<Colour> colour = std::nullopt);
    // Writes a result box with a text already made.
    void write_text(Box box, std::string text);
    // Makes the result ready for another calculation at this depth, as a new
    // one is.
    void start(Depth depth);
    // Ends the calculation with the message, about the field (may be empty).
    void fail(InputError message, std::string_view field);

    // The room of long texts written before, which start() keeps for the
    // next writes: a batch writes a verdict on every row.
    std::vector<std::string> spare_texts;
};

// Records a computed quantity (when the result keeps them); true when it is
// finite. A calculation whose step leaves the double range (division by zero,
// overflow, a function outside its domain) stops there with the input-error
// message. (Inline: a batch that keeps no quantities calls it a dozen times
// for every case.)
void keep_quantity(CheckResult& result, std::string_view symbol, double value,
                   std::string_view unit);
[[gnu::always_inline]] inline bool record(CheckResult& result, std::string_view symbol,
                                          double value, std::string_view unit)
{
    if (result.keep_quantities)
        keep_quantity(result, symbol, value, unit);
    return std::isfinite(value);
}

// A straight line on a drawing surface, in twips of its inner area (origin at
// its top-left corner, y downward), with single-precision coordinates.
struct CurveLine {
    double x1, y1, x2, y2;
    bool operator==(const CurveLine&) const = default;
};

// A curve drawn with its axes.
struct CurveDrawing {
    std::vector<CurveLine> axes;     // horizontal, then vertical
    std::vector<CurveLine> segments; // left to right
    // The point calculated, as a vertical line across the surface, where the
    // check has one and it lies on the drawing (the page draws it; the
    // window does not).
    std::vector<CurveLine> marks;
};

// What one run gives: the result, and the parts a check may add: a curve
// for the window (from Depth::Picture on), and figures and a warning that
// only a calculation sheet shows (Depth::Sheet).
struct Outcome {
    CheckResult result;
    // The lines to draw on a surface of this inner width and height (twips).
    std::function<CurveDrawing(double width, double height)> curve;
    std::vector<Quantity> extra;
    std::optional<std::string> warning;
};

} // namespace varnock
