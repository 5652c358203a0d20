// varnock-cli: malformed and oversized records in batches, line numbers for
// every kind of line end, failed writes, and options never taken as values.
#include <gtest/gtest.h>

#include "cli/help.h"
#include "io/options.h"
#include "tests/cli/run_cli.h"

using cli_test::run_cli;

namespace {

// The four input columns of the lug check, in the order every batch in this file gives them.
const std::string kHeader = "radius,thickness,hole-diameter,load";
// The output repeats the input columns and appends five result columns, so every expected row
// below is four echoed fields followed by five more.
const std::string kOutHeader = kHeader + ",outcome,Text9,Text10,message,notes";
const std::string kPassed = "passed,6,吊耳强度合格,,";
// A message containing a line end is written inside quotes, followed by an empty notes field.
const std::string kMessage = "\"输入参数存在字符或空格等\n 非数字数值,请重新输入!\",";
// The result of a row that was read but has a value that is not a number. Its second field is
// empty here, while the "5\"x" row below shows 6.
const std::string kInvalid = "input-error,,," + kMessage;

std::string bad_row(int line, const std::string& why, const std::string& echo = ",,,")
{
    return echo + ",bad-row,,,第 " + std::to_string(line) + " 行：" + why + ",";
}

// One malformed batch. The name labels the test instance and is printed on failure.
struct Quotes {
    const char* name;
    std::string body;     // after the header line
    std::string expected; // after the output header
};

// gtest prints parameters through this, so a failure shows the case name rather than the raw bytes
// of the struct.
void PrintTo(const Quotes& q, std::ostream* os) { *os << q.name; }

class MalformedRecord : public testing::TestWithParam<Quotes> {};

// Each malformed record is one bad-row naming its first line, and every line
// it swallowed gives its own row again.
TEST_P(MalformedRecord, OneBadRowThenEveryLineAgain)
{
    const Quotes& q = GetParam();
    const cli_test::Run run = run_cli({"lug", "--csv", "-"}, kHeader + "\n" + q.body);
    EXPECT_EQ(run.out, kOutHeader + "\n" + q.expected);
    EXPECT_EQ(run.err, "");
    // Malformed records are reported as rows, not as errors: nothing goes to standard error and
    // the status stays 0.
    EXPECT_EQ(run.status, 0);
}

// The message for text after a closing quote, and then the one for a quote still open at the end
// of input, as the case names use them.
const std::string kAfter = "右引号后还有别的字符";
const std::string kOpen = "引号到文件末尾仍未闭合";

INSTANTIATE_TEST_SUITE_P(
    Csv, MalformedRecord,
    testing::Values(Quotes{"character_after_closing_quote", "60,20,\"40\"x,5\n60,20,40,5.8\n",
                           bad_row(2, kAfter) + "\n60,20,40,5.8," + kPassed + "\n"},
                    Quotes{"open_quote_swallows_nothing",
                           "60,20,40,\"5.9\n80,20,40,5.9\n\n60,20,40,5.8\n",
                           bad_row(2, kOpen) +
                               "\n80,20,40,5.9,passed,9,吊耳强度合格,,\n60,20,40,5.8," + kPassed +
                               "\n"},
                    Quotes{"quote_closed_lines_later_then_text",
                           "60,20,40,\"5\n60,20,40,5.8\n60,20,40,5\"x\n61,20,40,5.8",
                           bad_row(2, kAfter) + "\n60,20,40,5.8," + kPassed +
                               "\n60,20,40,\"5\"\"x\",input-error,6,," + kMessage +
                               "\n61,20,40,5.8," + kPassed + "\n"},
                    Quotes{"bad_record_after_a_quoted_line_end",
                           "\"60\n\",20,40,5.8\n\"6\"0,20,40,5.8\n60,20,40,5.8\n",
                           "\"60\n\",20,40,5.8," + kInvalid + "\n" + bad_row(4, kAfter) +
                               "\n60,20,40,5.8," + kPassed + "\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Csv, CarriageReturnLinesAreCounted)
{
    const cli_test::Run run =
        run_cli({"lug", "--csv", "-"}, kHeader + "\r60,20,40,5.8\r\r60,20\r\"6\r0\",20,40,5.8\r"
                                                 "60,20,40,\"x\"y\r60,20,40,5.8\r60,\"20");
    // Output lines end in \r\n whatever the input used. The short record echoes the two fields it
    // did read, and a quoted \r is echoed inside its field.
    EXPECT_EQ(run.out, kOutHeader + "\r\n60,20,40,5.8," + kPassed + "\r\n" +
                           bad_row(4, "有 2 个字段，表头有 4 个", "60,20,,") +
                           "\r\n\"6\r0\",20,40,5.8," + kInvalid + "\r\n" + bad_row(7, kAfter) +
                           "\r\n60,20,40,5.8," + kPassed + "\r\n" + bad_row(9, kOpen) + "\r\n");
    EXPECT_EQ(run.status, 0);
}

TEST(Csv, OversizedRecordIsOneBadRow)
{
    // 2 << 20 puts 2 MiB of digits inside quotes and 3 << 20 puts 3 MiB unquoted, both past the 1
    // MiB limit. The rows after each one must still come out, so reading resumes at the record's
    // end, including across a \r\n.
    const std::string quoted = "60,20,40,\"" + std::string(2 << 20, '5') + "\"\n";
    const std::string plain = "60,20,40," + std::string(3 << 20, '5') + "\r\n";
    const cli_test::Run run =
        run_cli({"lug", "--csv", "-"},
                kHeader + "\n" + quoted + "60,20,40,5.8\n" + plain + "61,20,40,5.8\n");
    EXPECT_EQ(run.out, kOutHeader + "\n" + bad_row(2, "一条记录超过 1 MiB") + "\n60,20,40,5.8," +
                           kPassed + "\n" + bad_row(4, "一条记录超过 1 MiB") + "\n61,20,40,5.8," +
                           kPassed + "\n");
    EXPECT_EQ(run.status, 0);
}

TEST(Csv, MalformedHeaderIsWrongUsage)
{
    const cli_test::Run run = run_cli({"lug", "--csv", "-"}, "radius,\"load\"x\n60,5\n");
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("表头（第 1 行）：" + kAfter), std::string::npos) << run.err;
}

// A batch long enough to run on several threads keeps its rows in order.
TEST(Csv, LongBatchKeepsItsOrder)
{
    std::string input = kHeader + "\n";
    for (int i = 0; i < 20000; ++i)
        input += (i % 1000 == 999 ? "60,\"20\"!,40," : "60,20,40,") + std::to_string(i) + "\n";
    const cli_test::Run run = run_cli({"lug", "--csv", "-"}, input);
    ASSERT_EQ(run.status, 0);
    // Skips the output header, then walks the output one line at a time.
    std::size_t at = run.out.find('\n') + 1;
    for (int i = 0; i < 20000; ++i) {
        const std::size_t end = run.out.find('\n', at);
        ASSERT_NE(end, std::string::npos) << "row " << i;
        const std::string row = run.out.substr(at, end - at);
        at = end + 1;
        if (i % 1000 == 999)
            EXPECT_EQ(row, bad_row(i + 2, kAfter));
        else
            EXPECT_EQ(row.rfind("60,20,40," + std::to_string(i) + ",", 0), 0u) << row;
    }
    // Nothing follows the last row.
    EXPECT_EQ(at, run.out.size());
}

TEST(Cli, FailedWritesExitWith74)
{
    // 50000 rows make output too large to sit unwritten in a buffer, so the write error must
    // surface.
    std::string batch = kHeader + "\n";
    for (int i = 0; i < 50000; ++i)
        batch += "60,20,40,5.8\n";
    const std::vector<std::vector<std::string>> commands = {
        {"lug", "--radius", "60", "--thickness", "20", "--hole-diameter", "40", "--load", "5.9"},
        {"lug", "--radius", "60", "--load", "5", "--json"},
        {"lug", "--radius", "60", "--thickness", "20", "--hole-diameter", "40", "--details"},
        {"--help"},
        {"bolt", "--help"},
        {"--version"},
        {"lug", "--csv", "-"},
    };
    // Every command runs with standard output closed and with it on a full device. Both must give
    // status 74 and a message that names the cause.
    for (const bool closed : {false, true})
        for (const auto& args : commands)
            for (const std::string& input : {kHeader + "\n60,20,40,5.8\n", batch}) {
                // Only the batch command reads standard input, so the long batch is tried only
                // with it.
                if (args.back() != "-" && input.size() > 100)
                    continue;
                const cli_test::Run run = cli_test::run_cli(
                    args, input, closed ? cli_test::Output::Closed : cli_test::Output::Full);
                EXPECT_EQ(run.status, 74)
                    << args[0] << " " << args.back() << (closed ? " closed" : " full");
                EXPECT_NE(run.err.find(closed
                                           ? "varnock-cli: write error: Bad file descriptor"
                                           : "varnock-cli: write error: No space left on device"),
                          std::string::npos)
                    << run.err;
            }
}

struct Value {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string err; // a part of standard error
};

void PrintTo(const Value& v, std::ostream* os) { *os << v.name; }

class OptionAsValue : public testing::TestWithParam<Value> {};

// An argument that is one of the check's own options is never taken as a
// value; any other text, dashes and all, is.
TEST_P(OptionAsValue, IsRefusedOnlyWhenItNamesAnOption)
{
    const Value& v = GetParam();
    const cli_test::Run run = run_cli([&] {
        // These give every lug field except load, and each case appends the rest.
        std::vector<std::string> a = {"lug", "--radius",        "60", "--thickness",
                                      "20",  "--hole-diameter", "40"};
        a.insert(a.end(), v.args.begin(), v.args.end());
        return a;
    }());
    EXPECT_EQ(run.status, v.status) << run.err;
    EXPECT_NE(run.err.find(v.err), std::string::npos) << run.err;
    // Wrong usage prints nothing on standard output.
    if (v.status == 64) {
        EXPECT_EQ(run.out, "");
    }
}

const std::string kNeeds = " needs a value, not the option ";

// Any lug option as a value gives 64, including a help flag and the name part of --grade=Q345.
// "-5" and "-0" are taken as numbers. "--leg" and "--load=--json" reach the check as text and fail
// as input with status 2.
INSTANTIATE_TEST_SUITE_P(
    Cli, OptionAsValue,
    testing::Values(
        Value{"flag", {"--load", "--json"}, 64, "--load" + kNeeds + "--json"},
        Value{"option", {"--load", "--radius"}, 64, "--load" + kNeeds + "--radius"},
        Value{"option_with_value", {"--load", "--grade=Q345"}, 64, "--load" + kNeeds + "--grade"},
        Value{"help", {"--grade", "-h"}, 64, "--grade" + kNeeds + "-h"},
        Value{"csv", {"--csv", "--details"}, 64, "--csv" + kNeeds + "--details"},
        Value{"negative_number", {"--load", "-5"}, 0, ""},
        Value{"negative_zero", {"--load", "-0"}, 0, ""},
        Value{"other_check_option", {"--load", "--leg"}, 2, "输入参数存在字符或空格等"},
        Value{"joined", {"--load=--json"}, 2, "输入参数存在字符或空格等"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cli, HelpListsEveryExitStatus)
{
    const cli_test::Run help = run_cli({"--help"});
    for (const auto& [code, meaning] : {std::pair{0, "passed"},
                                        {1, "failed"},
                                        {2, "input error"},
                                        {64, "wrong usage"},
                                        {65, "lift file"},
                                        {66, "CSV file not readable"},
                                        {74, "reading or writing failed"}}) {
        const std::string number = std::to_string(code);
        // Each status sits on its own line, indented two spaces, with the number padded to five
        // columns: "0" is followed by four spaces, "64" by three.
        EXPECT_NE(help.out.find("\n  " + number + std::string(5 - number.size(), ' ') + meaning),
                  std::string::npos)
            << code;
    }
}

// The manual page is written from the descriptions: every option of every
// check with its caption, unit and default, and every exit status.
TEST(Cli, ManualPageListsEveryCheckOptionAndStatus)
{
    const std::string path = cli_test::temp_path("man");
    // The page generator runs as its own program with a version and an output path, and the file
    // is removed as soon as it has been read.
    const std::string command = std::string(VARNOCK_MAN_PAGE) + " 1.0.0 " + path;
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string page = cli_test::read_file(path);
    std::remove(path.c_str());
    // The page escapes every hyphen as \-, so each searched text is escaped the same way.
    const auto roff = [](std::string_view text) {
        std::string out;
        for (const char c : text)
            out += c == '-' ? std::string("\\-") : std::string(1, c);
        return out;
    };
    for (const varnock::Check* check : varnock::all_checks()) {
        // Options are searched from the start of their check's .SS section onward.
        const std::size_t section = page.find(".SS \"" + std::string(check->name) + " \\(em ");
        ASSERT_NE(section, std::string::npos) << check->name;
        for (const varnock::io::Option& o : varnock::io::options(*check)) {
            const std::size_t at = page.find(".BI " + roff("--" + std::string(o.name)), section);
            ASSERT_NE(at, std::string::npos) << check->name << " --" << o.name;
            EXPECT_NE(page.find(roff(varnock::cli::describe(*check, o)), at), std::string::npos)
                << check->name << " --" << o.name;
        }
    }
    // Each status appears as a bold number line followed by its meaning.
    for (const varnock::cli::ExitStatus& s : varnock::cli::exit_statuses())
        EXPECT_NE(page.find(".B " + std::to_string(s.code) + "\n" + roff(s.meaning)),
                  std::string::npos)
            << s.code;
}

} // namespace
