#pragma once
// What --help and the manual page say: each option's description, and the
// exit statuses with their meanings.
#include <span>
#include <string>
#include <string_view>

#include "io/options.h"

namespace varnock::cli {

// The help text of an option: field, caption, unit and default.
std::string describe(const Check& check, const io::Option& option);

// Exit statuses.
constexpr int kExitPassed = 0;
constexpr int kExitFailed = 1;
constexpr int kExitInputError = 2;
constexpr int kExitUsage = 64;
constexpr int kExitDataError = 65;
constexpr int kExitNoInput = 66;
constexpr int kExitIoError = 74;

int exit_status(const CheckResult& result);

// Every exit status and what it means.
struct ExitStatus {
    int code;
    std::string_view meaning;
};
std::span<const ExitStatus> exit_statuses();

} // namespace varnock::cli
