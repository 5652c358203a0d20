/*
 * Builds one case's outcome as an ordered JSON object, whose keys keep the order they are set in,
 * and writes it as one line. json_number gives doubles that hold whole numbers as integers.
 */
#include "io/outcome_json.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace varnock::io {

namespace {

using Json = nlohmann::ordered_json;

// Whole numbers are written without a fraction ("225", not "225.0"); every
// other value in the shortest form that reads back to the same double.
Json json_number(double value)
{
    // Below 2^53 every whole double converts to int64 exactly: 225.0 becomes 225 while 1.5 stays a
    // double; negative zero stays a double so its sign survives.
    if (value == std::trunc(value) && std::fabs(value) < 9007199254740992.0 &&
        !(value == 0 && std::signbit(value)))
        return static_cast<std::int64_t>(value);
    return value;
}

} // namespace

std::string_view colour_name(Colour colour) { return colour == Colour::Blue ? "blue" : "red"; }

Json outcome_json(const Check& check, const CheckInput& input, const Outcome& outcome)
{
    const CheckResult& r = outcome.result;
    Json j;
    j["check"] = check.name;
    j["results"] = Json::array();
    for (const FieldWrite& w : r.writes) {
        Json box;
        box["field"] = w.field;
        box["text"] = w.text;
        if (w.colour)
            box["colour"] = colour_name(*w.colour);
        j["results"].push_back(std::move(box));
    }
    if (r.error) {
        j["message"] =
            Json::array({r.error->first, r.error->second ? Json(*r.error->second) : Json(nullptr)});
    } else {
        j["message"] = nullptr;
    }
    j["details"] = Json::object();
    // Result details come before the outcome's extras, so a symbol in both keeps the extra's
    // value; NaN and infinities are left out, as JSON cannot hold them.
    for (const auto* list : {&r.details, &outcome.extra})
        for (const Quantity& q : *list)
            if (std::isfinite(q.value))
                j["details"][std::string(q.symbol)] = json_number(q.value);
    // The key appears only for checks that warn, and is null when this case gave no warning.
    if (check.warns)
        j["warning"] = outcome.warning ? Json(*outcome.warning) : Json(nullptr);
    j["notes"] = Json::array();
    for (const Note& note : r.notes) {
        // Expects each note to name one of the check's fields; its index then gives the option
        // name and the text as typed.
        const std::size_t i = *check.field_named(note.field);
        Json n;
        n["field"] = note.field;
        n["option"] = check.fields[i].option;
        n["text"] = input.texts[i];
        n["value"] = json_number(note.value);
        n["note"] = note_text(note);
        j["notes"].push_back(std::move(n));
    }
    j["warnings"] = Json::array();
    for (const Warning& warning : r.warnings) {
        Json w;
        w["field"] = warning.field;
        w["text"] = warning.text;
        j["warnings"].push_back(std::move(w));
    }
    return j;
}

std::string outcome_json_line(const Check& check, const CheckInput& input, const Outcome& outcome)
{
    // Texts from a file may hold bytes that are no UTF-8: replaced.
    return outcome_json(check, input, outcome)
               .dump(-1, ' ', false, Json::error_handler_t::replace) +
           '\n';
}

} // namespace varnock::io
