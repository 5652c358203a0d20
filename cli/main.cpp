// varnock-cli: the checks of the windows, from a shell or a script.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/help.h"
#include "cli/lift_command.h"
#include "cli/output.h"
#include "cli/report_file.h"
#include "io/csv_batch.h"
#include "io/options.h"
#include "io/outcome_json.h"
#include "io/output_stream.h"
#include "report/report_docx.h"

using namespace varnock::cli;
using namespace varnock::io;
using varnock::Check;
using varnock::CheckInput;
using varnock::Depth;
using varnock::Outcome;

namespace {

const char* const kProgram = "varnock-cli";

// The checks' names as a sentence lists them: "a, b or c".
std::string check_names()
{
    const std::span<const Check* const> checks = varnock::all_checks();
    std::string names;
    for (std::size_t k = 0; k < checks.size(); ++k) {
        if (k > 0)
            names += k + 1 == checks.size() ? " or " : ", ";
        names += checks[k]->name;
    }
    return names;
}

int usage_error(const std::string& message)
{
    std::fprintf(stderr, "%s: %s (see --help)\n", kProgram, message.c_str());
    return kExitUsage;
}

std::string footer()
{
    std::string text =
        "Each option gives the text of one window field, passed on unchanged; an option\n"
        "not given takes the field's default text.\n"
        "With --csv FILE (or - for standard input) the header row names options without\n"
        "\"--\" and each further row is one case; the output CSV adds the columns outcome,\n"
        "one per result box, message and notes (fields read for less than their text\n"
        "shows, such as '5，5' taken as 5, and suspicious values, such as a safety\n"
        "factor outside its usual range).\n"
        "--report FILE.pdf also writes the calculation report (not after an input\n"
        "error), as a Word file for a name ending in .docx; --project, --lift,\n"
        "--designer, --checker and --approver fill its header.\n"
        "varnock-cli lift FILE runs every item of a lift file (lift --help).\n"
        "Exit status:";
    for (const ExitStatus& s : exit_statuses()) {
        const std::string code = std::to_string(s.code);
        text += "\n  " + code + std::string(5 - code.size(), ' ') + std::string(s.meaning);
    }
    return text;
}

// What every check takes besides its fields: flags, and options with a value.
struct Common {
    std::string_view name;
    bool flag;
};
constexpr Common kCommon[] = {{"details", true},  {"json", true},      {"help", true},
                              {"csv", false},     {"report", false},   {"project", false},
                              {"lift", false},    {"designer", false}, {"checker", false},
                              {"approver", false}};

const Common* common(std::string_view name)
{
    for (const Common& c : kCommon)
        if (c.name == name)
            return &c;
    return nullptr;
}

// Is the argument one of the check's own options or flags ("--json",
// "--radius", "--radius=5", "-h")?
bool names_option(const std::vector<Option>& known, const std::string& a)
{
    if (a == "-h")
        return true;
    if (a.rfind("--", 0) != 0)
        return false;
    const std::string name = a.substr(2, a.find('=') - 2);
    return common(name) || find_option(known, name);
}

// CLI11 reads "--load=" as "--load" waiting for a value; the empty text is a
// field text like any other, so such an argument becomes "--load" "". Also
// names an option the check does not have before CLI11 would lump it with
// other leftovers, and refuses to take an option as another's value.
bool normalise(const std::vector<Option>& known, const std::string& check,
               const std::vector<std::string>& in, std::vector<std::string>& out,
               std::string& error)
{
    out.push_back(in[0]);
    for (std::size_t i = 1; i < in.size(); ++i) {
        const std::string& a = in[i];
        if (a == "--") {
            out.insert(out.end(), in.begin() + static_cast<long>(i), in.end());
            break;
        }
        if (a.rfind("--", 0) != 0) {
            out.push_back(a);
            continue;
        }
        const std::size_t eq = a.find('=');
        const std::string name = a.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
        const bool flag = common(name) && common(name)->flag;
        if (!common(name) && !find_option(known, name)) {
            error = "unknown option --" + name + " for " + check;
            return false;
        }
        if (flag || eq != std::string::npos) {
            if (!flag && eq + 1 == a.size()) {
                out.push_back(a.substr(0, eq));
                out.emplace_back();
            } else {
                out.push_back(a);
            }
            continue;
        }
        // "--name value": the value is taken as it stands, unless it is an
        // option ('-5' is a value, "--load=--json" the way to give that text).
        if (i + 1 < in.size() && names_option(known, in[i + 1])) {
            error =
                a + " needs a value, not the option " + in[i + 1].substr(0, in[i + 1].find('='));
            return false;
        }
        out.push_back(a);
        if (i + 1 < in.size())
            out.push_back(in[++i]);
    }
    return true;
}

struct ReportRequest {
    std::string path; // empty: no report
    varnock::ReportHeader header;
};

int run_one(const Check& check, const CheckInput& input, bool details, bool json,
            const ReportRequest& report)
{
    const Outcome outcome =
        check.run(input, details || json || !report.path.empty() ? Depth::Sheet : Depth::Result);
    const varnock::CheckResult& r = outcome.result;
    std::string out = json ? outcome_json_line(check, input, outcome) : result_lines(check, r);
    if (details && !json)
        out += sheet_lines(check, input, outcome);
    write_all(stdout, out);
    const int status = finish_output(stdout, stderr, exit_status(r));
    if (r.error && !json)
        std::fprintf(stderr, "%s\n", r.error->prompt().c_str());
    // A calculation that ended with a message has no report.
    if (status == exit_status(r) && !report.path.empty() && !r.error) {
        const std::string error = write_report_file(
            varnock::make_report(check, input, outcome, report.header), report.path);
        if (!error.empty()) {
            std::fprintf(stderr, "%s: cannot write %s: %s\n", kProgram, report.path.c_str(),
                         error.c_str());
            return kExitIoError;
        }
    }
    return status;
}

// A closed standard output or error stays closed for our writes, which must
// fail, rather than becoming whatever file is opened next: /dev/null opened
// for reading holds its place.
void hold_closed_streams()
{
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO})
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            const int held = open("/dev/null", O_RDONLY);
            if (held >= 0 && held != fd) {
                dup2(held, fd);
                close(held);
            }
        }
}

// The arguments as CLI11 is to read them (see normalise); a usage status
// when they name an unknown check or option.
int normalised_arguments(const std::vector<std::string>& args, const Check* check,
                         std::vector<std::string>& normal)
{
    if (!check) {
        normal = args;
        return 0;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    std::string error;
    if (!normalise(options(*check), std::string(check->name), rest, normal, error))
        return usage_error(error);
    normal.insert(normal.begin(), args[0]);
    return 0;
}

// What the command line gave for one check.
struct Parsed {
    std::vector<Option> options;
    std::vector<std::string> texts; // one per option, as given
    bool details = false;
    bool json = false;
    std::string csv;
    ReportRequest report;
    CLI::App* sub = nullptr;
    CLI::Option* csv_option = nullptr;
    CLI::Option* report_option = nullptr;
};

// A subcommand for the check: an option per field and group of option
// buttons, at its default text, then what every check takes.
void add_check(CLI::App& app, const Check& check, Parsed& p)
{
    p.options = options(check);
    const CheckInput defaults = check.defaults();
    for (const Option& o : p.options)
        p.texts.push_back(option_text(o, defaults));
    p.sub = app.add_subcommand(std::string(check.name), std::string(check.title));
    for (std::size_t i = 0; i < p.options.size(); ++i) {
        const Option& o = p.options[i];
        std::string type = "TEXT";
        if (o.choice) {
            type.clear();
            for (const varnock::ChoiceItem& item : o.choice->items)
                type += (type.empty() ? "" : "|") + std::string(item.value);
        }
        p.sub->add_option("--" + std::string(o.name), p.texts[i], describe(check, o))
            ->type_name(type);
    }
    p.sub->add_flag("--details", p.details, "add the calculation sheet: every quantity computed");
    p.sub->add_flag("--json", p.json, "print one JSON object instead");
    p.csv_option =
        p.sub->add_option("--csv", p.csv, "run every row of a CSV file (- for standard input)")
            ->type_name("FILE");
    p.report_option = p.sub
                          ->add_option("--report", p.report.path,
                                       "also write the calculation report (PDF, or Word for .docx)")
                          ->type_name("FILE.pdf|FILE.docx");
    varnock::ReportHeader& h = p.report.header;
    p.sub->add_option("--project", h.project, "report header: 工程名称");
    p.sub->add_option("--lift", h.lift, "report header: 吊装编号");
    p.sub->add_option("--designer", h.designer, "report header: 计算");
    p.sub->add_option("--checker", h.checker, "report header: 校核");
    p.sub->add_option("--approver", h.approver, "report header: 审核");
}

// Parses the arguments; the status to exit with when they ask for help or
// the version, or are wrong, else nullopt.
std::optional<int> parse(CLI::App& app, std::vector<std::string>& args, bool check_named)
{
    try {
        std::vector<char*> cargs;
        for (std::string& a : args)
            cargs.push_back(a.data());
        app.parse(static_cast<int>(cargs.size()), cargs.data());
    } catch (const CLI::CallForHelp& e) {
        return finish_output(stdout, stderr, app.exit(e));
    } catch (const CLI::CallForAllHelp& e) {
        return finish_output(stdout, stderr, app.exit(e));
    } catch (const CLI::CallForVersion& e) {
        return finish_output(stdout, stderr, app.exit(e));
    } catch (const CLI::RequiredError& e) {
        if (!check_named)
            return usage_error("a check is required (" + check_names() + ")");
        return usage_error(e.what());
    } catch (const CLI::ParseError& e) {
        return usage_error(e.what());
    }
    return std::nullopt;
}

// Runs every row of the CSV file the options name.
int run_batch(const Check& check, const CheckInput& input, const Parsed& p)
{
    if (p.report_option->count() != 0)
        return usage_error("--csv cannot be combined with --report");
    if (p.details || p.json)
        return usage_error("--csv cannot be combined with --details or --json");
    std::FILE* in = stdin;
    if (p.csv != "-") {
        in = std::fopen(p.csv.c_str(), "rb");
        if (!in) {
            std::fprintf(stderr, "%s: cannot read %s: %s\n", kProgram, p.csv.c_str(),
                         std::strerror(errno));
            return kExitNoInput;
        }
    }
    const int status =
        run_csv_batch(check, input, in, stdout, stderr, p.csv == "-" ? "standard input" : p.csv);
    if (in != stdin)
        std::fclose(in);
    if (status == kExitIoError) // said already
        return status;
    return finish_output(stdout, stderr, status);
}

// Runs the check as the options ask: one case, or a batch.
int run_check(const Check& check, Parsed& p)
{
    CheckInput input = check.defaults();
    for (std::size_t i = 0; i < p.options.size(); ++i)
        if (std::optional<std::string> e = set_option(check, p.options[i], p.texts[i], input))
            return usage_error(*e);
    if (p.csv_option->count() != 0)
        return run_batch(check, input, p);
    if (p.report_option->count() != 0) {
        if (p.report.path.empty())
            return usage_error("--report needs a file name");
        if (!varnock::is_report_file_name(p.report.path))
            return usage_error("--report takes a file name ending in .pdf or .docx");
        p.report.header.date = today();
    }
    return run_one(check, input, p.details, p.json, p.report);
}

} // namespace

int main(int argc, char** argv)
{
    hold_closed_streams();
    const std::vector<std::string> args(argv, argv + argc);
    // For scripts: one check's name a line.
    if (args.size() == 2 && args[1] == "--list-checks") {
        for (const Check* check : varnock::all_checks())
            std::printf("%.*s\n", int(check->name.size()), check->name.data());
        return finish_output(stdout, stderr, 0);
    }

    if (args.size() > 1 && args[1] == "lift")
        return run_lift_command(args);

    // An unknown check gets its own message rather than CLI11's.
    const Check* named = nullptr;
    if (args.size() > 1 && args[1].rfind("-", 0) != 0) {
        named = varnock::find_check(args[1]);
        if (!named)
            return usage_error("unknown check '" + args[1] + "' (choose " + check_names() + ")");
    }
    std::vector<std::string> normal;
    if (const int status = normalised_arguments(args, named, normal))
        return status;

    CLI::App app{"Varnock strength checks for heavy lifts, from the command line.", kProgram};
    app.set_version_flag("--version", std::string(kProgram) + " " VARNOCK_VERSION);
    // Answered before parsing; listed here for --help.
    app.add_flag("--list-checks")->description("print the checks' names, one a line, and exit");
    app.require_subcommand(1);
    app.footer(footer());
    app.get_formatter()->column_width(34);
    const std::span<const Check* const> checks = varnock::all_checks();
    std::vector<Parsed> parsed(checks.size());
    for (std::size_t k = 0; k < checks.size(); ++k)
        add_check(app, *checks[k], parsed[k]);
    // Answered before parsing (see run_lift_command); listed here for --help.
    app.add_subcommand("lift", "a whole lift from its lift file: summary, JSON or the "
                               "calculation report (lift --help)");

    if (const std::optional<int> status = parse(app, normal, named != nullptr))
        return *status;
    for (std::size_t k = 0; k < checks.size(); ++k)
        if (parsed[k].sub->parsed())
            return run_check(*checks[k], parsed[k]);
    return usage_error("a check is required (" + check_names() + ")");
}
