#pragma once
// varnock-cli lift: the checks of a whole lift from its lift file, as a
// summary table, JSON or the lift's calculation report; and lift files made
// from saved input files.
#include <string>
#include <vector>

namespace varnock::cli {

// Runs `varnock-cli lift ...`; `args` are the program's arguments, from
// the program's name on. Returns the exit status.
int run_lift_command(const std::vector<std::string>& args);

} // namespace varnock::cli
