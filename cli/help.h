#pragma once
// What --help and the manual page say: each option's description, and the
// exit statuses with their meanings.
#include <span>
#include <string>
#include <string_view>

#include "io/exit_status.h"
#include "io/options.h"

namespace varnock::cli {

// The help text of an option: field, caption, unit and default.
std::string describe(const Check& check, const io::Option& option);

// The exit status of one case.
int exit_status(const CheckResult& result);

// Every exit status and what it means.
struct ExitStatus {
    int code;
    std::string_view meaning;
};
std::span<const ExitStatus> exit_statuses();

} // namespace varnock::cli
