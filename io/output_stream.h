#pragma once
// Writing a program's output whole, and telling a failed write, as
// varnock-cli and the page's batch both do.
#include <cstdio>
#include <string_view>

namespace varnock::io {

// Writes the whole text; false when the stream has failed, now or before
// (errno tells why when it is now).
bool write_all(std::FILE* out, std::string_view text);

// Flushes the output and checks that everything written to it arrived: the
// status when it did, else kExitIoError after a message on `err`.
int finish_output(std::FILE* out, std::FILE* err, int status);

// "varnock-cli: write error: No space left on device", from errno.
void report_write_error(std::FILE* err);

} // namespace varnock::io
