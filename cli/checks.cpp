/*
 * Gives the command line its view of a check: options() lists each choice group, then each field
 * that has an option name, and every Option keeps an index into Check::choices or Check::fields.
 * find_option looks names up in that list, option_text and set_option read and write a CheckInput
 * through an Option, describe builds help text, and the exit functions map results to statuses.
 * Option::choice points into the check, and find_option returns a pointer into the vector, so both
 * must outlive the Options.
 */
#include "cli/checks.h"

namespace varnock::cli {

std::vector<Option> options(const Check& check)
{
    std::vector<Option> all;
    for (std::size_t k = 0; k < check.choices.size(); ++k)
        all.push_back({check.choices[k].option, &check.choices[k], k});
    // A field without an option name is skipped, yet i stays its place in check.fields, so index
    // need not match the Option's position in all.
    for (std::size_t i = 0; i < check.fields.size(); ++i)
        if (!check.fields[i].option.empty())
            all.push_back({check.fields[i].option, nullptr, i});
    return all;
}

const Option* find_option(const std::vector<Option>& all, std::string_view name)
{
    // First match wins; with two equal names the later one is never found.
    for (const Option& o : all)
        if (o.name == name)
            return &o;
    return nullptr;
}

std::string option_text(const Option& option, const CheckInput& input)
{
    if (!option.choice)
        return input.texts.at(option.index);
    // input.choices holds the chosen item's number, which selects the value text in the group's
    // items.
    const auto item = static_cast<std::size_t>(input.choices.at(option.index));
    return std::string(option.choice->items[item].value);
}

std::optional<std::string> set_option(const Check& check, const Option& option,
                                      const std::string& value, CheckInput& input)
{
    if (check.set(input, option.name, value))
        return std::nullopt;
    // A failed set builds the list of allowed values: items a, b, c give "--x must be a, b or c,
    // not 'd'"; two items give "a or b".
    const auto& items = option.choice->items;
    std::string list;
    for (std::size_t i = 0; i < items.size(); ++i)
        list += std::string(i == 0                  ? ""
                            : i + 1 == items.size() ? " or "
                                                    : ", ") +
                std::string(items[i].value);
    return "--" + std::string(option.name) + " must be " + list + ", not '" + value + "'";
}

std::string describe(const Check& check, const Option& option)
{
    if (const ChoiceSpec* c = option.choice) {
        // Front and back are read, so the group needs at least one item; a group of rb1 to rb3
        // starts "rb1–rb3", one of two starts "rb1/rb2", and the first item is named as the
        // default.
        const std::string first(c->items.front().object), last(c->items.back().object);
        std::string d = first + (c->items.size() > 2 ? "–" : "/") + last + " “" +
                        std::string(c->caption) + "”:";
        for (std::size_t i = 0; i < c->items.size(); ++i)
            d += std::string(i == 0 ? " " : ", ") + std::string(c->items[i].value) + " = “" +
                 std::string(c->items[i].caption) + "”";
        return d + "; default " + std::string(c->items.front().value);
    }
    const FieldSpec& f = check.fields[option.index];
    std::string d = std::string(f.object) + " “" + std::string(f.caption) + "”";
    if (!f.label.empty())
        d += ", " + std::string(f.label);
    return d + "; default " +
           (f.default_text.empty() ? std::string("empty")
                                   : "“" + std::string(f.default_text) + "”");
}

std::string note_text(const Note& note) { return "按 " + number_text(note.value) + " 计算"; }

int exit_status(const CheckResult& result)
{
    // An error outranks the verdict, and any verdict other than Failed exits with kExitPassed.
    if (result.error)
        return kExitInputError;
    return result.verdict == Verdict::Failed ? kExitFailed : kExitPassed;
}

std::span<const ExitStatus> exit_statuses()
{
    // Static storage keeps the returned span valid after the call.
    static constexpr ExitStatus kStatuses[] = {
        {kExitPassed, "passed (beam: computed); a batch read to its end"},
        {kExitFailed, "failed"},
        {kExitInputError, "input error (the message on standard error)"},
        {kExitUsage, "wrong usage"},
        {kExitNoInput, "CSV file not readable"},
        {kExitIoError, "reading or writing failed (a full disk, a closed output)"},
    };
    return kStatuses;
}

} // namespace varnock::cli
