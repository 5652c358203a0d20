#include "cli/output.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <nlohmann/json.hpp>

namespace varnock::cli {

namespace {

void add_quantity_line(std::string& out, const Quantity& q)
{
    if (!std::isfinite(q.value))
        return;
    out += q.symbol;
    out += " = ";
    out += number_text(q.value);
    if (!q.unit.empty()) {
        out += ' ';
        out += q.unit;
    }
    out += '\n';
}

// Whole numbers are written without a fraction ("225", not "225.0"); every
// other value in the shortest form that reads back to the same double.
nlohmann::json json_number(double value)
{
    if (value == std::trunc(value) && std::fabs(value) < 9007199254740992.0 &&
        !(value == 0 && std::signbit(value)))
        return static_cast<std::int64_t>(value);
    return value;
}

} // namespace

std::string result_lines(const Check& check, const CheckResult& result)
{
    std::string out;
    for (const FieldWrite& w : result.writes) {
        const BoxSpec* box = check.box(w.field);
        if (box)
            out += box->caption;
        else
            out += std::string(w.field) + ": ";
        out += w.text;
        if (box && !box->unit.empty()) {
            out += ' ';
            out += box->unit;
        }
        out += '\n';
    }
    return out;
}

std::string sheet_lines(const Check& check, const CheckInput& input, const Outcome& outcome)
{
    std::string out;
    for (const Quantity& q : outcome.result.details)
        add_quantity_line(out, q);
    for (const Quantity& q : outcome.extra)
        add_quantity_line(out, q);
    if (outcome.warning) {
        out += *outcome.warning;
        out += '\n';
    }
    for (const Note& note : outcome.result.notes) {
        const std::size_t i = *check.field_named(note.field);
        out += std::string(check.fields[i].caption) + "“" + input.texts[i] + "” " +
               note_text(note) + '\n';
    }
    for (const Warning& warning : outcome.result.warnings) {
        const std::size_t i = *check.field_named(warning.field);
        out += std::string(check.fields[i].caption) + "“" + input.texts[i] + "” " +
               std::string(warning.text) + '\n';
    }
    return out;
}

std::string json_object(const Check& check, const CheckInput& input, const Outcome& outcome)
{
    const CheckResult& r = outcome.result;
    nlohmann::ordered_json j;
    j["check"] = check.name;
    j["results"] = nlohmann::ordered_json::array();
    for (const FieldWrite& w : r.writes) {
        nlohmann::ordered_json box;
        box["field"] = w.field;
        box["text"] = w.text;
        if (w.colour)
            box["colour"] = *w.colour == Colour::Blue ? "blue" : "red";
        j["results"].push_back(std::move(box));
    }
    if (r.error) {
        j["message"] = nlohmann::ordered_json::array(
            {r.error->first, r.error->second ? nlohmann::ordered_json(*r.error->second)
                                             : nlohmann::ordered_json(nullptr)});
    } else {
        j["message"] = nullptr;
    }
    j["details"] = nlohmann::ordered_json::object();
    for (const auto* list : {&r.details, &outcome.extra})
        for (const Quantity& q : *list)
            if (std::isfinite(q.value))
                j["details"][std::string(q.symbol)] = json_number(q.value);
    if (check.warns)
        j["warning"] = outcome.warning ? nlohmann::ordered_json(*outcome.warning)
                                       : nlohmann::ordered_json(nullptr);
    j["notes"] = nlohmann::ordered_json::array();
    for (const Note& note : r.notes) {
        const std::size_t i = *check.field_named(note.field);
        nlohmann::ordered_json n;
        n["field"] = note.field;
        n["option"] = check.fields[i].option;
        n["text"] = input.texts[i];
        n["value"] = json_number(note.value);
        n["note"] = note_text(note);
        j["notes"].push_back(std::move(n));
    }
    j["warnings"] = nlohmann::ordered_json::array();
    for (const Warning& warning : r.warnings) {
        nlohmann::ordered_json w;
        w["field"] = warning.field;
        w["text"] = warning.text;
        j["warnings"].push_back(std::move(w));
    }
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
}

std::string note_text(const Note& note) { return "按 " + number_text(note.value) + " 计算"; }

void append_notes(std::string& out, const Check& check, const CheckResult& result)
{
    // Written straight into the row, unquoted (a batch may name a field on
    // every row): option names, figures and the descriptions' texts hold no
    // comma, quote or line end.
    const std::size_t at = out.size();
    const auto item = [&out, at, &check](std::string_view field) {
        if (out.size() != at)
            out += "; ";
        out += check.fields[*check.field_named(field)].option;
        out += ": ";
    };
    for (const Note& note : result.notes) {
        item(note.field);
        out += note_text(note);
    }
    for (const Warning& warning : result.warnings) {
        item(warning.field);
        out += warning.text;
    }
}

bool write_all(std::FILE* out, std::string_view text)
{
    if (std::ferror(out))
        return false;
    return text.empty() || std::fwrite(text.data(), 1, text.size(), out) == text.size();
}

void report_write_error(std::FILE* err)
{
    std::fprintf(err, "varnock-cli: write error: %s\n", std::strerror(errno));
}

int finish_output(std::FILE* out, std::FILE* err, int status)
{
    // A stream that failed earlier may have nothing left to flush; errno
    // still tells why, as nothing has been called since.
    const int earlier = errno;
    const bool failed_before = std::ferror(out) != 0;
    errno = 0;
    const bool flushed = std::fflush(out) == 0;
    if (flushed && !failed_before && !std::ferror(out))
        return status;
    if (flushed || errno == 0)
        errno = failed_before && earlier != 0 ? earlier : EIO;
    report_write_error(err);
    return kExitIoError;
}

} // namespace varnock::cli
