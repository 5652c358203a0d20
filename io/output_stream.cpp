#include "io/output_stream.h"

#include <cerrno>
#include <cstring>

#include "io/exit_status.h"

namespace varnock::io {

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

} // namespace varnock::io
