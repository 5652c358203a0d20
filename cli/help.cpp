/*
 * Builds the help text shared by --help and the manual page, and maps a case's result to its exit
 * status. For an option-button group, describe gives the range, caption, each value and the
 * default. For a field, it gives the object, caption, optional label and default. exit_statuses
 * lists every code with its meaning.
 */
#include "cli/help.h"

namespace varnock::cli {

std::string describe(const Check& check, const io::Option& option)
{
    if (const ChoiceSpec* c = option.choice) {
        // The group must have at least one item, since front() and back() are read unchecked.
        const std::string first(c->items.front().object), last(c->items.back().object);
        // An en dash for three or more items, a slash for two: items A, B, C give "A–C", items A,
        // B give "A/B".
        std::string d = first + (c->items.size() > 2 ? "–" : "/") + last + " “" +
                        std::string(c->caption) + "”:";
        for (std::size_t i = 0; i < c->items.size(); ++i)
            d += std::string(i == 0 ? " " : ", ") + std::string(c->items[i].value) + " = “" +
                 std::string(c->items[i].caption) + "”";
        // The first item's value is always named as the default.
        return d + "; default " + std::string(c->items.front().value);
    }
    // option.index must lie within check.fields; it is not checked here.
    const FieldSpec& f = check.fields[option.index];
    std::string d = std::string(f.object) + " “" + std::string(f.caption) + "”";
    if (!f.label.empty())
        d += ", " + std::string(f.label);
    return d + "; default " +
           (f.default_text.empty() ? std::string("empty")
                                   : "“" + std::string(f.default_text) + "”");
}

int exit_status(const CheckResult& result)
{
    // An error outranks the verdict, so such a case gets neither the passed nor the failed status.
    if (result.error)
        return io::kExitInputError;
    return result.verdict == Verdict::Failed ? io::kExitFailed : io::kExitPassed;
}

std::span<const ExitStatus> exit_statuses()
{
    // The footer of --help and the manual page both print this table, in this order.
    static constexpr ExitStatus kStatuses[] = {
        {io::kExitPassed, "passed (beam: computed); a batch read to its end"},
        {io::kExitFailed, "failed"},
        {io::kExitInputError, "input error (the message on standard error)"},
        {io::kExitUsage, "wrong usage"},
        {io::kExitDataError, "lift file (or an input file for lift --from) malformed"},
        {io::kExitNoInput, "CSV file not readable (lift: the lift or input file)"},
        {io::kExitIoError, "reading or writing failed (a full disk, a closed output)"},
    };
    return kStatuses;
}

} // namespace varnock::cli
