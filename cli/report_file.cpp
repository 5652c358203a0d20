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
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
    return buf;
}

std::string write_report_file(const Report& report, const std::string& path)
{
    void* module = nullptr;
    std::string tried;
    for (const std::filesystem::path& place : module_places()) {
        module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module)
            break;
        tried += (tried.empty() ? "" : "; ") + std::string(dlerror());
    }
    if (!module)
        return "the report renderer could not be loaded" +
               (tried.empty() ? "" : " (" + tried + ")");
    const char* entry = is_docx_file_name(path) ? kWriteReportDocx : kWriteReportPdf;
    const auto write = reinterpret_cast<WriteReport>(dlsym(module, entry));
    if (!write)
        return "the report renderer has no " + std::string(entry);
    std::string error;
    if (!write(report, path.c_str(), error))
        return error.empty() ? "unknown error" : error;
    return {};
}

} // namespace varnock::cli
