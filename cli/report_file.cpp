/*
 * Writes a report file through a renderer module that is opened only when a report is asked for.
 * module_places lists candidate paths next to the running program. module_symbol opens the first
 * of them that loads and looks up an entry point by name, and write_by_module calls it. The file
 * name chooses the PDF or the Word entry point. The result is an empty string on success, else a
 * message.
 */
#include "cli/report_file.h"

#include <dlfcn.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <vector>

#include "report/report_docx.h"

namespace varnock::cli {

namespace {

// Beside the program in the build tree; under the library directory once
// installed.
std::vector<std::filesystem::path> module_places()
{
    std::error_code ec;
    // When /proc/self/exe cannot be read, the list is empty, and module_symbol then reports the
    // failure without any list of attempts.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    const std::filesystem::path dir = self.parent_path();
    return {dir / VARNOCK_REPORT_MODULE, dir / VARNOCK_REPORT_MODULE_INSTALLED};
}

} // namespace

std::string today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Sixteen bytes hold the ten-character date and its terminator.
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
    return buf;
}

namespace {

// The module's entry point of that name, or nullptr with what went wrong.
void* module_symbol(const char* name, std::string& problem)
{
    void* module = nullptr;
    std::string tried;
    for (const std::filesystem::path& place : module_places()) {
        // Places are tried in order and the first that opens is used; each failure's dlerror text
        // is collected, joined by "; ", for the message.
        module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module)
            break;
        tried += (tried.empty() ? "" : "; ") + std::string(dlerror());
    }
    if (!module) {
        problem =
            "the report renderer could not be loaded" + (tried.empty() ? "" : " (" + tried + ")");
        return nullptr;
    }
    void* symbol = dlsym(module, name);
    if (!symbol)
        problem = "the report renderer has no " + std::string(name);
    return symbol;
}

// Calls the module's writer of that name on the data.
template <class Writer, class Data>
std::string write_by_module(const char* name, const Data& data, const std::string& path)
{
    std::string problem;
    const auto write = reinterpret_cast<Writer>(module_symbol(name, problem));
    if (!write)
        return problem;
    std::string error;
    // A writer that fails without saying why still yields a non-empty message, so that an empty
    // string keeps meaning success to callers.
    if (!write(data, path.c_str(), error))
        return error.empty() ? "unknown error" : error;
    return {};
}

} // namespace

std::string write_report_file(const Report& report, const std::string& path)
{
    if (is_docx_file_name(path))
        return write_by_module<WriteReport>(kWriteReportDocx, report, path);
    return write_by_module<WriteReport>(kWriteReportPdf, report, path);
}

std::string write_lift_report_file(const LiftReport& lift, const std::string& path)
{
    if (is_docx_file_name(path))
        return write_by_module<WriteLift>(kWriteLiftDocx, lift, path);
    return write_by_module<WriteLift>(kWriteLiftPdf, lift, path);
}

} // namespace varnock::cli
