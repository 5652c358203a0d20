#pragma once
// The calculation report as a Word document (.docx), from the same Report the
// PDF renderer lays out: A4, Song with Times New Roman as the document's
// fonts, the header block and the inputs as bordered tables, numbered steps,
// each formula an Office Math equation that stays editable in Word, the
// verdict in its colour and page numbers as fields. Needs no Qt: a report's
// drawing is drawn by whoever has a painter and handed in as PNG bytes.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/formula.h"
#include "core/lift_report.h"

namespace varnock {

// A report's drawing as a PNG, and the size it is printed at.
struct ReportPicture {
    std::string png;
    double width_mm = 0, height_mm = 0;
};

// The width of the page's text, which the picture is drawn to.
inline constexpr double kDocxTextWidthMm = 210 - 30 - 20;
// A drawing's picture is this much higher than the drawing: room for its
// last label's descenders.
inline constexpr double kDrawingPictureFootMm = 2;
// The picture's dots per inch: sharp in print.
inline constexpr int kDocxPictureDpi = 300;

// A Word file's parts by name ("word/document.xml"), in the order they are
// packed: the XML texts and each picture's bytes.
using DocxParts = std::vector<std::pair<std::string, std::string>>;

// The parts of a report's .docx, without their container: the module in the
// browser packs them there, the native build by report_docx(). `picture` may
// be null or empty: the report then has no picture.
DocxParts report_docx_parts(const Report& report, const ReportPicture* picture = nullptr);

// The .docx file's bytes; empty when the zip container cannot be made.
// `picture` may be null or empty: the report then has no picture.
std::string report_docx(const Report& report, const ReportPicture* picture = nullptr);

// Writes the .docx, replacing the file only once it is complete. Empty on
// success, else what went wrong.
std::string write_report_docx(const Report& report, const std::string& path,
                              const ReportPicture* picture = nullptr);

// The report of a whole lift as a .docx: the cover, the summary table, each
// item's report as a numbered section (its headings Word's own heading
// styles), the signature block; every page with the short header and the
// page fields. `pictures[k]` is the picture of the k-th item's drawing; one
// missing or empty leaves it out.
DocxParts lift_report_docx_parts(const LiftReport& lift,
                                 const std::vector<ReportPicture>& pictures = {});
std::string lift_report_docx(const LiftReport& lift,
                             const std::vector<ReportPicture>& pictures = {});
std::string write_lift_report_docx(const LiftReport& lift, const std::string& path,
                                   const std::vector<ReportPicture>& pictures = {});

// Whether a file name ends in `extension` (".docx"), in any case.
inline bool has_extension(std::string_view path, std::string_view extension)
{
    if (path.size() < extension.size())
        return false;
    const std::string_view end = path.substr(path.size() - extension.size());
    for (std::size_t i = 0; i < end.size(); ++i)
        if ((end[i] | 0x20) != extension[i])
            return false;
    return true;
}

// Whether a file name asks for Word: it ends in ".docx", in any case.
inline bool is_docx_file_name(std::string_view path) { return has_extension(path, ".docx"); }

// Whether a file name names a report: ".pdf" or ".docx", in any case.
inline bool is_report_file_name(std::string_view path)
{
    return has_extension(path, ".pdf") || is_docx_file_name(path);
}

// Why an existing file must not be replaced: its mode bits forbid this user
// to write it (decided from the bits, not by trying, since root may write
// anything). Empty when it may be written or does not exist.
std::string read_only_problem(const std::string& path);

// A formula as Office Math (the content of an m:oMath element).
std::string omml(const Math& math);

// Text for XML character data or an attribute: markup characters escaped,
// control characters and bytes that are not UTF-8 replaced by U+FFFD, so
// that any typed text keeps the document well-formed.
std::string xml_escape(std::string_view text);

} // namespace varnock
