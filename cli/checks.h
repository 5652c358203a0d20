#pragma once
// The checks as the command line sees them: an option (and a CSV column) for
// each group of option buttons and for each field a calculation reads, named
// and described by the check's own description.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/check.h"

namespace varnock::cli {

struct Option {
    std::string_view name;    // without the leading "--"
    const ChoiceSpec* choice; // a group of option buttons, or nullptr
    std::size_t index;        // into Check::choices or Check::fields
};

// The options of a check: its groups of option buttons, then its fields, in
// the order of its description.
std::vector<Option> options(const Check& check);
const Option* find_option(const std::vector<Option>& all, std::string_view name);

// The text an option stands at in the input.
std::string option_text(const Option& option, const CheckInput& input);
// Sets the option to the value; a one-line complaint when the value is not
// one of a choice's values.
std::optional<std::string> set_option(const Check& check, const Option& option,
                                      const std::string& value, CheckInput& input);

// The help text of an option: field, caption, unit and default.
std::string describe(const Check& check, const Option& option);

// "按 5 计算": the value a partly read field was taken as.
std::string note_text(const Note& note);

// Exit statuses.
constexpr int kExitPassed = 0;
constexpr int kExitFailed = 1;
constexpr int kExitInputError = 2;
constexpr int kExitUsage = 64;
constexpr int kExitNoInput = 66;
constexpr int kExitIoError = 74;

int exit_status(const CheckResult& result);

// Every exit status and what it means, for --help and the manual page.
struct ExitStatus {
    int code;
    std::string_view meaning;
};
std::span<const ExitStatus> exit_statuses();

} // namespace varnock::cli
