#pragma once
// The exit statuses of varnock-cli, which a batch returns wherever it runs
// (the page's batch gives the same as the command line).

namespace varnock::io {

constexpr int kExitPassed = 0;
constexpr int kExitFailed = 1;
constexpr int kExitInputError = 2;
constexpr int kExitUsage = 64;
constexpr int kExitDataError = 65;
constexpr int kExitNoInput = 66;
constexpr int kExitIoError = 74;

} // namespace varnock::io
