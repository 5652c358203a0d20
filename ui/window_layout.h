#pragma once
// A calculator window as a table: one row per control, in the order the
// controls are made (a later one lies over an earlier one, and the tab order
// follows it), each with its place in twips within its frame or the client
// area. The table gives no text that the check's description holds: captions,
// unit labels, default texts, lists, option captions, frame captions and
// diagrams come from there, and so does when a field row or a diagram shows.
// The table is the one home of the texts that only the window has (button
// captions, notes). What is no data is a hook, named in the table.
#include <cstddef>
#include <span>
#include <string_view>

#include "ui/controls.h"

namespace varnock {
class Check;
}

namespace varnock::ui {

class CalculatorWindow;

enum class Kind {
    Frame,     // a frame, captioned as the description's group of that name
    Panel,     // a frame the description has no group for, captioned with `text`
    Caption,   // the caption of the field or result box `of`
    Unit,      // the unit label of the field or result box `of`
    Field,     // a text box, or a list box where the description gives a list
    Choice,    // an option button of one of the description's groups
    Box,       // a read-only result box
    Diagram,   // the description's diagram of that name
    Curve,     // the picture box that the outcome's curve is drawn on
    Calculate, // the three buttons, captioned with `text`
    Print,
    Return,
    Note, // a label of fixed `text`
    Line, // a black line from (x, y) to (x + width, y + height)
};

// What sets a control apart from the plain one of its kind, flags to combine.
struct Look {
    static constexpr unsigned RedOutline = 1u << 0;   // a frame's red outline
    static constexpr unsigned Blue = 1u << 1;         // a note's text in blue
    static constexpr unsigned Red = 1u << 2;          // or in red
    static constexpr unsigned RightAligned = 1u << 3; // a caption set against its field
    // A note whose lines stand a little apart, from the top left.
    static constexpr unsigned Spaced = 1u << 4;
    static constexpr unsigned Wrapped = 1u << 5; // a plain note that breaks its lines
    static constexpr unsigned Boxed = 1u << 6;   // a note in a plain border
};

struct Control {
    std::string_view object;
    Kind kind;
    std::string_view parent; // the frame it lies in; empty: the client area
    Twips place;
    double points = 12;
    std::string_view of{};   // a caption's or unit label's field or result box
    std::string_view text{}; // a button's caption; a note's is the check's
    unsigned look = 0;
};

struct WindowLayout {
    std::string_view object; // "Form1"
    int width, height;       // the client area, in twips
    std::string_view icon;   // a resource path
    std::span<const Control> controls;
    // Once every control is made and the rows and diagrams follow the options.
    void (*setUp)(CalculatorWindow&) = nullptr;
    // After the rows and diagrams followed an option button selected (by a
    // click or from code): group and item of the description's choices.
    void (*chosen)(CalculatorWindow&, std::size_t group, int item) = nullptr;
    // For a layout whose rows close up over those the options hide: the
    // places as the options stand (the same controls; those hidden keep
    // theirs, unlisted) and the client area's size.
    const WindowLayout* (*shownAs)(const Check&, std::span<const int> choices) = nullptr;
};

// The window of a check: its layout table, as the main window's layout of
// its places gives it, or else its default layout.
const WindowLayout& windowLayout(const Check& check);

// A window laid out from the check's description alone: its groups as
// frames in a column, one row for each field or result box (caption, box,
// unit label), each option button and each note, the members no group
// holds in a frame of their own; the diagrams and the curve in a column
// beside them; the calculate, print and return buttons below all. Laid out
// once for each check and kept while the program runs, as the check is.
// Its rows close up over those the selected options hide.
const WindowLayout& defaultLayout(const Check& check);

} // namespace varnock::ui
