#pragma once
// The checks as options: an option (and a CSV column) for each group of
// option buttons and for each field a calculation reads, named by the check's
// own description. The command line, its CSV batches and the windows' saved
// input files all name a check's inputs this way.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/check.h"

namespace varnock::io {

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

} // namespace varnock::io
