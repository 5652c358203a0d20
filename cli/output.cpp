#include "cli/output.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "io/outcome_json.h"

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
               io::note_text(note) + '\n';
    }
    for (const Warning& warning : outcome.result.warnings) {
        const std::size_t i = *check.field_named(warning.field);
        out += std::string(check.fields[i].caption) + "“" + input.texts[i] + "” " +
               std::string(warning.text) + '\n';
    }
    return out;
}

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
        out += io::note_text(note);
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
