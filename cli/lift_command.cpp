/*
 * Runs `varnock-cli lift`, which has its own CLI11 parser, and then takes one of two paths. With
 * --from, make_lift turns saved input files into a lift file on standard output. Otherwise
 * run_lift reads a lift file, applies the header options and computes the lift report. It then
 * prints the report as a summary table or JSON, or writes it as a PDF or Word file. read_whole
 * bounds every file read. lift_status turns the report's counts into the exit status, which is
 * handed to finish_output after the printing.
 */
#include "cli/lift_command.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "cli/help.h"
#include "cli/report_file.h"
#include "io/input_file.h"
#include "io/lift_file.h"
#include "io/output_stream.h"
#include "report/report_docx.h"

namespace varnock::cli {

namespace {

const char* const kProgram = "varnock-cli";

int usage_error(const std::string& message)
{
    // Each usage message names the subcommand and points at `lift --help`; the caller returns the
    // usage status it gives back.
    std::fprintf(stderr, "%s lift: %s (see lift --help)\n", kProgram, message.c_str());
    return io::kExitUsage;
}

// The whole file, or nullopt after a message on standard error.
std::optional<std::string> read_whole(const std::string& path, std::size_t limit)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        std::fprintf(stderr, "%s: cannot read %s: %s\n", kProgram, path.c_str(),
                     std::strerror(errno));
        return std::nullopt;
    }
    std::string bytes;
    // Reads in 64 KiB blocks, so the result can exceed limit by up to one block. With limit 100
    // and a 200000-byte file, one read of 65536 bytes ends the loop and those 65536 bytes are
    // returned.
    char buf[65536];
    std::size_t n;
    // One byte over the limit is enough to say the file is too large.
    while (bytes.size() <= limit && (n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, n);
    // The error state and errno are taken before fclose, which could change errno.
    const bool failed = std::ferror(f) != 0;
    const int error = errno;
    std::fclose(f);
    if (failed) {
        std::fprintf(stderr, "%s: cannot read %s: %s\n", kProgram, path.c_str(),
                     std::strerror(error));
        return std::nullopt;
    }
    return bytes;
}

// A cell of the text table: on one line, with no tab.
std::string cell(std::string text)
{
    // Tabs and line breaks become spaces so that one item stays one row and the columns keep their
    // places.
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return text;
}

std::string outcome_name(const LiftRow& row)
{
    // An input error outranks the verdict.
    if (row.input_error)
        return "input-error";
    switch (row.verdict) {
    case Verdict::Passed:
        return "passed";
    case Verdict::Failed:
        return "failed";
    case Verdict::None:
        break;
    }
    // Verdict::None, and any value the switch does not name, give "computed", the outcome the
    // exit-status table gives a beam.
    return "computed";
}

bool any_warnings(const LiftReport& lift)
{
    for (const LiftRow& row : lift.rows)
        if (!row.warnings.empty())
            return true;
    return false;
}

// The summary table, a row per item, tab between the columns; 注意 only
// when an item has a warning.
std::string summary_table(const LiftReport& lift)
{
    const bool notes = any_warnings(lift);
    // The last name in kLiftSummaryColumns heads the notes column. It is dropped when no row has a
    // warning, so N names give N−1 columns.
    const std::size_t columns = std::size(kLiftSummaryColumns) - (notes ? 0 : 1);
    std::string out;
    for (std::size_t c = 0; c < columns; ++c)
        out += (c ? "\t" : "") + std::string(kLiftSummaryColumns[c]);
    out += '\n';
    for (std::size_t k = 0; k < lift.rows.size(); ++k) {
        const LiftRow& row = lift.rows[k];
        // Rows are numbered from 1, in the order of lift.rows.
        out += std::to_string(k + 1) + '\t' + cell(row.name) + '\t' + row.check_title + '\t' +
               cell(row.summary.comparison) + '\t' + row.summary.utilisation + '\t' +
               cell(row.conclusion);
        // Tested on the same flag as the header, so every row has as many cells as the header.
        if (notes)
            out += '\t' + cell(row.notes());
        out += '\n';
    }
    return out;
}

// Pairs lift.rows[k] with file.items[k] by index, so the report's rows must match the file's items
// in count and order.
std::string summary_json(const LiftReport& lift, const io::Lift& file)
{
    using Json = nlohmann::ordered_json;
    Json j;
    const LiftHeader& h = file.header;
    j["header"] = {{"project", h.project}, {"lift", h.lift},         {"designer", h.designer},
                   {"checker", h.checker}, {"approver", h.approver}, {"date", lift.date}};
    j["items"] = Json::array();
    for (std::size_t k = 0; k < lift.rows.size(); ++k) {
        const LiftRow& row = lift.rows[k];
        Json item;
        item["name"] = row.name;
        item["check"] = file.items[k].check->name;
        item["title"] = row.check_title;
        item["outcome"] = outcome_name(row);
        item["comparison"] = row.summary.comparison;
        // A missing ratio is written as null, while utilisation_text still carries the text the
        // table shows.
        item["utilisation"] = row.summary.ratio ? Json(*row.summary.ratio) : Json(nullptr);
        item["utilisation_text"] = row.summary.utilisation;
        item["conclusion"] = row.conclusion;
        item["warnings"] = row.warnings;
        j["items"].push_back(std::move(item));
    }
    j["input_errors"] = lift.input_errors;
    j["failed"] = lift.failed;
    // One line with no indentation. ensure_ascii false keeps non-ASCII text as UTF-8, and the
    // replace handler writes U+FFFD for invalid UTF-8 instead of throwing.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
}

int lift_status(const LiftReport& lift)
{
    // Input errors outrank failures: one input error and three failed items give the input-error
    // status.
    if (lift.input_errors > 0)
        return io::kExitInputError;
    return lift.failed > 0 ? io::kExitFailed : io::kExitPassed;
}

// The one check whose options take every column of the file, or nullptr
// after a message.
const Check* check_of_file(const std::string& path, std::string_view bytes)
{
    // A check fits when the bytes read as its input file with no error. Each check is tried in
    // turn.
    std::vector<const Check*> fit;
    for (const Check* check : all_checks())
        if (io::read_input_file(*check, bytes).error.empty())
            fit.push_back(check);
    if (fit.size() == 1)
        return fit.front();
    std::string names;
    for (const Check* c : fit)
        names += (names.empty() ? "" : ", ") + std::string(c->name);
    // The temporary string behind .c_str() lives to the end of the full expression, so fprintf
    // still reads valid text.
    std::fprintf(stderr, "%s: %s: %s; write CHECK=%s\n", kProgram, path.c_str(),
                 fit.empty() ? "its columns are no check's inputs"
                             : ("its columns fit several checks (" + names + ")").c_str(),
                 path.c_str());
    return nullptr;
}

// `lift --from [CHECK=]FILE ...`: a lift file of the saved inputs, one item
// per row, on standard output.
int make_lift(const std::vector<std::string>& sources)
{
    io::Lift lift;
    for (const std::string& source : sources) {
        // Only the first '=' splits, and the prefix is taken as a check only when find_check knows
        // it. "lug=a.csv" reads a.csv for lug, while "x=y.csv", with no check x, is read as the
        // path "x=y.csv".
        const std::size_t eq = source.find('=');
        const Check* check = nullptr;
        std::string path = source;
        if (eq != std::string::npos && find_check(source.substr(0, eq))) {
            check = find_check(source.substr(0, eq));
            path = source.substr(eq + 1);
        }
        // Any unreadable or malformed source ends the run before anything is printed, because the
        // lift file is written only after every source has been read.
        const std::optional<std::string> bytes = read_whole(path, io::kInputFileLimit);
        if (!bytes)
            return io::kExitNoInput;
        if (!check && !(check = check_of_file(path, *bytes)))
            return io::kExitDataError;
        // The bytes are read again with the chosen check, also when check_of_file already tried
        // it.
        const io::InputFile file = io::read_input_file(*check, *bytes);
        if (!file.error.empty()) {
            std::fprintf(stderr, "%s: %s: %s\n", kProgram, path.c_str(), file.error.c_str());
            return io::kExitDataError;
        }
        // Items are named after the file's stem: "data/lug.csv" gives "lug".
        io::add_input_file_items(lift, *check, file, std::filesystem::path(path).stem().string());
    }
    io::write_all(stdout, io::lift_file_text(lift));
    return io::finish_output(stdout, stderr, io::kExitPassed);
}

// The header options are optional, so `--project ""` still replaces the file's line, while leaving
// the option out keeps that line.
struct LiftOptions {
    std::string file;
    std::vector<std::string> from;
    std::string report;
    bool json = false;
    std::optional<std::string> project, lift, designer, checker;
};

int run_lift(const LiftOptions& o, bool report)
{
    const std::optional<std::string> bytes = read_whole(o.file, io::kLiftFileLimit);
    if (!bytes)
        return io::kExitNoInput;
    io::LiftFile file = io::read_lift_file(*bytes);
    if (!file.error.empty()) {
        std::fprintf(stderr, "%s: %s: %s\n", kProgram, o.file.c_str(), file.error.c_str());
        return io::kExitDataError;
    }
    LiftHeader& h = file.lift.header;
    // Each header option is paired with the header line it replaces, and only options given
    // overwrite. The approver line has no option here.
    for (const auto& [given, line] :
         {std::pair{&o.project, &h.project}, std::pair{&o.lift, &h.lift},
          std::pair{&o.designer, &h.designer}, std::pair{&o.checker, &h.checker}})
        if (*given)
            *line = **given;
    // The report is dated today, not with a date from the file.
    const LiftReport lift = make_lift_report(file.lift.items, h, today());
    const int status = lift_status(lift);
    // A report run prints nothing on standard output; the status comes from the items unless the
    // write fails.
    if (report) {
        const std::string error = write_lift_report_file(lift, o.report);
        if (!error.empty()) {
            std::fprintf(stderr, "%s: cannot write %s: %s\n", kProgram, o.report.c_str(),
                         error.c_str());
            // A failed write outranks the items' status.
            return io::kExitIoError;
        }
        return status;
    }
    io::write_all(stdout, o.json ? summary_json(lift, file.lift) : summary_table(lift));
    return io::finish_output(stdout, stderr, status);
}

} // namespace

int run_lift_command(const std::vector<std::string>& args)
{
    // CLI11 names the app with the second argument, which --help shows as the program's usage
    // name.
    CLI::App app{"The checks of a whole lift, from its lift file: the summary table (a row per "
                 "item), JSON, or the lift's calculation report.",
                 std::string(kProgram) + " lift"};
    LiftOptions o;
    app.add_option("file", o.file, "the lift file (JSON)")->type_name("FILE");
    app.add_option("--from", o.from,
                   "print a lift file of saved input files, one item per row; without CHECK= "
                   "the check whose options take every column")
        ->type_name("[CHECK=]FILE")
        ->expected(1, -1);
    auto* report =
        app.add_option("--report", o.report, "write the lift's calculation report (PDF or Word)")
            ->type_name("OUT.pdf|OUT.docx");
    app.add_flag("--json", o.json, "print the summary as one JSON object");
    app.add_option("--project", o.project, "report header: 工程名称");
    app.add_option("--lift", o.lift, "report header: 吊装编号");
    app.add_option("--designer", o.designer, "report header: 计算");
    app.add_option("--checker", o.checker, "report header: 校核");
    app.footer("Exit status: 2 when an item has an input error, else 1 when one fails, else 0 "
               "(a beam counts as passed); 65 a malformed lift or input file, 66 an unreadable "
               "one, 74 a failed write, 64 wrong usage.");
    // A width of 34 columns keeps option names such as "--from [CHECK=]FILE" on the same line as
    // their help.
    app.get_formatter()->column_width(34);
    try {
        // Drops the program's name and "lift", which main has already matched.
        std::vector<std::string> rest(args.begin() + 2, args.end());
        // CLI11's vector form of parse takes the arguments in reverse order.
        std::reverse(rest.begin(), rest.end());
        app.parse(rest);
    } catch (const CLI::CallForHelp& e) {
        // app.exit prints the help; finish_output can still change the status when that write
        // fails.
        return io::finish_output(stdout, stderr, app.exit(e));
    } catch (const CLI::ParseError& e) {
        return usage_error(e.what());
    }
    if (!o.from.empty()) {
        // report->count() tells a --report given with an empty name apart from no --report at all,
        // which o.report alone cannot do.
        if (!o.file.empty() || report->count() != 0 || o.json)
            return usage_error("--from makes a lift file: it takes no FILE, --report or --json");
        return make_lift(o.from);
    }
    if (o.file.empty())
        return usage_error("a lift file is required");
    // Reached with `--report ""`.
    if (report->count() != 0 && o.report.empty())
        return usage_error("--report needs a file name");
    if (report->count() != 0 && !is_report_file_name(o.report))
        return usage_error("--report takes a file name ending in .pdf or .docx");
    if (report->count() != 0 && o.json)
        return usage_error("--report cannot be combined with --json");
    return run_lift(o, report->count() != 0);
}

} // namespace varnock::cli
