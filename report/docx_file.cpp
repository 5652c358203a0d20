// The Word file itself: the parts packed into their zip container and
// written in place of a file. The browser module has neither and packs the
// parts itself.
#include "report/report_docx.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "report/zip_archive.h"

namespace varnock {

std::string read_only_problem(const std::string& path)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    const uid_t user = geteuid();
    mode_t allowed = S_IWOTH;
    if (user == 0)
        allowed = S_IWUSR | S_IWGRP | S_IWOTH;
    else if (st.st_uid == user)
        allowed = S_IWUSR;
    else if (st.st_gid == getegid())
        allowed = S_IWGRP;
    else {
        std::vector<gid_t> groups(static_cast<std::size_t>(std::max(getgroups(0, nullptr), 0)));
        if (!groups.empty() && getgroups(static_cast<int>(groups.size()), groups.data()) >= 0 &&
            std::find(groups.begin(), groups.end(), st.st_gid) != groups.end())
            allowed = S_IWGRP;
    }
    if ((st.st_mode & allowed) != 0)
        return {};
    return "文件为只读，未替换";
}

namespace {

// Writes the bytes beside the file, then renames them over it: a failed
// write leaves an earlier file as it was. Empty on success.
std::string write_docx(const std::string& bytes, const std::string& path)
{
    if (bytes.empty())
        return "cannot make the zip container";
    if (std::string problem = read_only_problem(path); !problem.empty())
        return problem;
    const std::string temporary = path + ".part";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f)
        return std::strerror(errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const int saved = errno;
    if (std::fclose(f) != 0 || !written) {
        std::remove(temporary.c_str());
        return std::strerror(written ? errno : saved);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int e = errno;
        std::remove(temporary.c_str());
        return std::strerror(e);
    }
    return {};
}

} // namespace

std::string report_docx(const Report& r, const ReportPicture* picture)
{
    return report::zip_parts(report_docx_parts(r, picture));
}

std::string lift_report_docx(const LiftReport& lift, const std::vector<ReportPicture>& pictures)
{
    return report::zip_parts(lift_report_docx_parts(lift, pictures));
}

std::string write_report_docx(const Report& r, const std::string& path,
                              const ReportPicture* picture)
{
    return write_docx(report_docx(r, picture), path);
}

std::string write_lift_report_docx(const LiftReport& lift, const std::string& path,
                                   const std::vector<ReportPicture>& pictures)
{
    return write_docx(lift_report_docx(lift, pictures), path);
}

} // namespace varnock
