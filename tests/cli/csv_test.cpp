// varnock-cli batches: CSV in, CSV out, every row checked against the core.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <random>

#include "core/check.h"
#include "tests/cases.h"
#include "tests/cli/run_cli.h"
#include "tests/libcsv_strict.h"

using cli_test::run_cli;

namespace {

using Row = std::vector<std::string>;

// Reads the output back strictly with libcsv, blanks kept.
std::vector<Row> parse_csv(const std::string& text)
{
    // Strict reading: a malformed output fails the test here and yields no rows, so the row count
    // check after it fails too.
    std::optional<libcsv::Rows> rows = libcsv::read_strict(text);
    EXPECT_TRUE(rows) << text;
    return rows ? std::move(*rows) : std::vector<Row>{};
}

// Wraps a field in double quotes when asked or when it holds a comma, quote, CR or LF, doubling
// each inner quote: 2" becomes "2""".
std::string quoted(const std::string& field, bool always)
{
    if (!always && field.find_first_of(",\"\r\n") == std::string::npos)
        return field;
    std::string out = "\"";
    for (char c : field)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// An input error wins over any verdict; a result neither passed nor failed, as the beam's, is
// "done".
const char* outcome_of(const varnock::CheckResult& r)
{
    if (r.error)
        return "input-error";
    switch (r.verdict) {
    case varnock::Verdict::Passed:
        return "passed";
    case varnock::Verdict::Failed:
        return "failed";
    default:
        return "done";
    }
}

using Case = std::map<std::string, std::string>;

// One check: the columns a batch may hold and the texts to draw each from.
// The check's description, run directly, is the reference.
struct Table {
    std::string check;
    // Each column's option name and the texts to draw; a text field's list starts with the kText
    // marker.
    std::vector<std::pair<std::string, std::vector<std::string>>> columns;
    std::string omittable; // a column whose default text lets cases compute
};

// The case as the check's input: every column into its option's place.
varnock::CheckInput input_of(const varnock::Check& check, const Case& c)
{
    // Starts from the check's defaults so the omitted column keeps its default text.
    varnock::CheckInput in = check.defaults();
    // Each drawn text, odd ones included, must be accepted here; input errors come only from
    // running the check.
    for (const auto& [option, text] : c)
        EXPECT_TRUE(check.set(in, option, text)) << option << " = " << text;
    return in;
}

// What the notes column holds for a result: "option: 按 value 计算".
std::string notes_of(const varnock::Check& check, const varnock::CheckResult& r)
{
    // Notes first as "option: 按 value 计算", then warnings as "option: text", joined by "; ", each
    // field's object name turned into its option; e.g. "count: 按 2.5 计算; count: 螺栓数应为整数".
    std::string cell;
    for (const varnock::Note& note : r.notes)
        cell += (cell.empty() ? "" : "; ") +
                std::string(check.fields[*check.field_named(note.field)].option) + ": 按 " +
                varnock::number_text(note.value) + " 计算";
    for (const varnock::Warning& warning : r.warnings)
        cell += (cell.empty() ? "" : "; ") +
                std::string(check.fields[*check.field_named(warning.field)].option) + ": " +
                std::string(warning.text);
    return cell;
}

// Texts a spreadsheet might hold besides sensible numbers: blanks, units,
// separators, quotes, line breaks, full-width digits, exponents.
const std::vector<std::string> kOddTexts = {"",       " ",    "abc", "1,5", "2\"", " 7 ", "3\n4",
                                            "5\r\n6", "１２", "1e3", "-5",  "0",   "12mm"};

// Columns holding a text field draw an odd text now and then; those of the
// option buttons only their values.
const std::string kText = "#text";

// A list box's items as a user might mistype them: lower case, a blank
// after, a comma inside, nothing.
std::vector<std::string> mistyped(std::string item)
{
    // "Q235" gives "q235", "Q235 ", "Q,235" and "".
    std::string lower = item;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return {lower, item + " ", item.substr(0, 1) + "," + item.substr(1), ""};
}

// Every check of the list: a column per option, each field drawing from the
// texts the shared cases give it, its default and a list box's items, each
// group of option buttons from its values; left out, the first field with a
// default text (or else the first group).
std::vector<Table> tables()
{
    using namespace varnock;
    std::vector<Table> all;
    for (const Check* check : all_checks()) {
        Table t{std::string(check->name), {}, {}};
        // Choice columns draw only their valid values, with no marker.
        for (const ChoiceSpec& c : check->choices) {
            std::vector<std::string> values;
            for (const ChoiceItem& item : c.items)
                values.emplace_back(item.value);
            t.columns.push_back({std::string(c.option), values});
        }
        for (const FieldSpec& f : check->fields) {
            if (f.option.empty())
                continue;
            // The marker first tells the row builder that this is a text column.
            std::vector<std::string> pool = {kText};
            if (!f.default_text.empty())
                pool.emplace_back(f.default_text);
            // Adds, once each, the texts the shared cases give this option of this check.
            for (const cases::Case& c : cases::all_cases())
                for (const auto& [option, text] : c.options)
                    if (c.check == check->name && option == f.option &&
                        std::find(pool.begin(), pool.end(), text) == pool.end())
                        pool.push_back(text);
            for (const std::string_view item : f.items) {
                pool.emplace_back(item);
                for (std::string odd : mistyped(std::string(item)))
                    pool.push_back(std::move(odd));
            }
            // A field with no default, case text or items still gets one real text; without it the
            // draw would take a remainder modulo zero.
            if (pool.size() == 1)
                pool.emplace_back("1");
            // The first field with a default text is left out of the batch; failing one, the first
            // choice group.
            if (t.omittable.empty() && !f.default_text.empty())
                t.omittable = f.option;
            t.columns.push_back({std::string(f.option), pool});
        }
        if (t.omittable.empty() && !check->choices.empty())
            t.omittable = check->choices.front().option;
        all.push_back(std::move(t));
    }
    return all;
}

struct Batch {
    Table table;
    bool windows; // BOM and CRLF, as a spreadsheet on Windows saves it
};

void PrintTo(const Batch& b, std::ostream* os) { *os << b.table.check; }

class RoundTrip : public testing::TestWithParam<Batch> {};

TEST_P(RoundTrip, EveryRowMatchesTheCore)
{
    const Table& t = GetParam().table;
    const bool windows = GetParam().windows;
    const char* eol = windows ? "\r\n" : "\n";
    // Fixed seeds make each batch the same from run to run; the two line-end styles draw
    // differently.
    std::mt19937 rng(windows ? 11 : 7);

    // Columns in a shuffled order; the one left out takes its default.
    std::vector<std::pair<std::string, std::vector<std::string>>> columns = t.columns;
    std::shuffle(columns.begin(), columns.end(), rng);
    // After the shuffle the omitted column is dropped, and its default stands for it.
    std::erase_if(columns, [&t](const auto& col) { return col.first == t.omittable; });

    // The UTF-8 byte order mark.
    std::string input = windows ? "\xEF\xBB\xBF" : "";
    for (std::size_t i = 0; i < columns.size(); ++i)
        input += (i ? "," : "") + columns[i].first;
    input += eol;

    std::vector<Case> cases;
    for (int n = 0; n < 120; ++n) {
        Case c;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const auto& pool = columns[i].second;
            const bool text = pool.front() == kText;
            // In a text column one draw in 12 takes an odd text; otherwise the pool is drawn past
            // the marker at index 0, so {kText, "2.5", "3"} gives index 1 + rng() % 2. Choice
            // columns draw from all their values.
            const std::string& value =
                text && rng() % 12 == 0
                    ? kOddTexts[rng() % kOddTexts.size()]
                    : pool[(text ? 1 : 0) + rng() % (pool.size() - (text ? 1 : 0))];
            c[columns[i].first] = value;
            // One field in 8 is quoted without need; the output must echo the unquoted text.
            input += (i ? "," : "") + quoted(value, rng() % 8 == 0);
        }
        input += eol;
        cases.push_back(std::move(c));
    }

    const cli_test::Run run = run_cli({t.check, "--csv", "-"}, input);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The output mirrors the input's byte order mark and line ends.
    EXPECT_EQ(run.out.rfind("\xEF\xBB\xBF", 0) == 0, windows);
    const std::size_t header_end = run.out.find('\n');
    ASSERT_NE(header_end, std::string::npos);
    EXPECT_EQ(run.out[header_end - 1] == '\r', windows);

    // The mark's three bytes are cut before parsing.
    const std::vector<Row> rows = parse_csv(run.out.substr(windows ? 3 : 0));
    ASSERT_EQ(rows.size(), cases.size() + 1);
    // Input columns in their shuffled order, then outcome, one column per box object, message and
    // notes.
    Row header;
    for (const auto& col : columns)
        header.push_back(col.first);
    header.push_back("outcome");
    for (const varnock::BoxSpec& box : varnock::find_check(t.check)->boxes)
        header.emplace_back(box.object);
    header.push_back("message");
    header.push_back("notes");
    EXPECT_EQ(rows[0], header);

    const varnock::Check& check = *varnock::find_check(t.check);
    std::map<std::string, int> outcomes;
    for (std::size_t n = 0; n < cases.size(); ++n) {
        // The reference: the core run on the same texts.
        const varnock::CheckResult r = check.run(input_of(check, cases[n])).result;
        Row expected;
        for (const auto& col : columns)
            expected.push_back(cases[n].at(col.first));
        expected.push_back(outcome_of(r));
        for (const varnock::BoxSpec& box : check.boxes)
            expected.push_back(r.text_of(box.object).value_or(""));
        expected.push_back(r.error ? r.error->prompt() : "");
        expected.push_back(notes_of(check, r));
        EXPECT_EQ(rows[n + 1], expected) << "case " << n;
        ++outcomes[outcome_of(r)];
    }
    // The batch is mixed: input errors and computed rows both occur.
    EXPECT_GT(outcomes["input-error"], 0);
    EXPECT_GT(outcomes["passed"] + outcomes["failed"] + outcomes["done"], 0);
}

std::vector<Batch> batches()
{
    std::vector<Batch> all;
    // Each check twice, with LF and with a byte order mark and CRLF.
    for (const Table& t : tables())
        for (bool windows : {false, true})
            all.push_back({t, windows});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Csv, RoundTrip, testing::ValuesIn(batches()), [](const auto& info) {
    return info.param.table.check + (info.param.windows ? "_bom_crlf" : "_lf");
});

TEST(Csv, QuotingBomCrlfAndBadRows)
{
    const std::string input = "\xEF\xBB\xBFgrade,radius,thickness,hole-diameter,load\r\n" // 1
                              "Q235,60,20,40,5.9\r\n"                                     // 2
                              "\"Q,235\",60,20,40,1\r\n"                                  // 3
                              "\"Q\"\"235\",60,20,40,1\r\n"                               // 4
                              "Q345,\"6\r\n0\",20,40,1\r\n"                               // 5-6
                              "Q235,60,20\r\n"             // 7: too few fields
                              "\r\n"                       // 8: blank, skipped
                              "Q235,60,20,40,\xC3\x28\r\n" // 9: not UTF-8
                              "\"Q\r\n235\",60\r\n"        // 10-11: too few
                              "Q235, 60 ,20,40,5\r\n"      // 12: blanks kept
                              "Q235,60,20,40,5,,\r\n"      // 13: too many
                              "\"Q235\",60,20,40,5.8";     // 14, no line end
    // Quoted in the output because the message holds a line break and a comma.
    const std::string invalid = "\"输入参数存在字符或空格等\n 非数字数值,请重新输入!\"";
    // Bad rows echo the fields they have, padded with empty cells or cut to the header's five;
    // their message counts physical lines, so the blank line and the two lines of one quoted field
    // count. The invalid byte comes back as U+FFFD, the bytes EF BF BD. A last row without line
    // end is still read.
    const std::string expected =
        "\xEF\xBB\xBFgrade,radius,thickness,hole-diameter,load,outcome,Text9,Text10,message,"
        "notes\r\n"
        "Q235,60,20,40,5.9,failed,6,吊耳强度不合格,,\r\n"
        "\"Q,235\",60,20,40,1,input-error,,,\"材质必须为Q235或Q345,\n 请重新输入！\",\r\n"
        "\"Q\"\"235\",60,20,40,1,input-error,,,\"材质必须为Q235或Q345,\n 请重新输入！\",\r\n"
        "Q345,\"6\r\n0\",20,40,1,input-error,,," +
        invalid +
        ",\r\n"
        "Q235,60,20,,,bad-row,,,第 7 行：有 3 个字段，表头有 5 个,\r\n"
        "Q235,60,20,40,\xEF\xBF\xBD(,bad-row,,,第 9 行：含有不是 UTF-8 编码的字节,\r\n"
        "\"Q\r\n235\",60,,,,bad-row,,,第 10 行：有 2 个字段，表头有 5 个,\r\n"
        "Q235, 60 ,20,40,5,passed,6,吊耳强度合格,,\r\n"
        "Q235,60,20,40,5,bad-row,,,第 13 行：有 7 个字段，表头有 5 个,\r\n"
        "Q235,60,20,40,5.8,passed,6,吊耳强度合格,,\r\n";

    // Read from a file rather than standard input, and removed right after the run.
    const std::string path = cli_test::temp_path("batch");
    cli_test::write_file(path, input);
    const cli_test::Run run = run_cli({"lug", "--csv", path});
    std::remove(path.c_str());
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

TEST(Csv, OptionsStandForMissingColumns)
{
    const cli_test::Run run =
        run_cli({"bolt", "--count", "4", "--csv", "-"}, "load,count\n10,\n30,4\n10\n");
    EXPECT_EQ(run.out, "load,count,outcome,Text5,message,notes\n"
                       "10,,input-error,,\"输入参数存在字符或空格等\n 非数字数值,请重新输入!\",\n"
                       "30,4,failed,螺栓强度不合格，安全系数为：K=1.22需要螺栓数量为：11个,,\n"
                       "10,,bad-row,,第 4 行：有 1 个字段，表头有 2 个,\n");
    // Here --count 4 stands for the missing count column.
    const cli_test::Run base = run_cli({"bolt", "--count", "4", "--csv", "-"}, "load\n10\n");
    EXPECT_EQ(base.out, "load,outcome,Text5,message,notes\n"
                        "10,passed,螺栓强度合格，安全系数为：K=3.67,,\n");
    EXPECT_EQ(base.status, 0);
}

TEST(Csv, BadChoiceSpoilsOnlyItsRow)
{
    // Choice texts match exactly: "Uniform" is a bad row naming the allowed values while the later
    // rows still run, the beam's computed row giving "done".
    const cli_test::Run run =
        run_cli({"beam", "--csv", "-"}, "case,E,I,L1,L2,L3,q,x\n"
                                        "Uniform,206,1e8,1000,4000,1000,0.001,3000\n"
                                        "uniform,206,1e8,1000,4000,1000,0.001,3000\n"
                                        "uniform,206,1e8,1000,4000,1000,0.001,\n");
    EXPECT_EQ(run.out,
              "case,E,I,L1,L2,L3,q,x,outcome,Text15,Text14,message,notes\n"
              "Uniform,206,1e8,1000,4000,1000,0.001,3000,bad-row,,,"
              "第 2 行：“case”不能是“Uniform”，只能是 uniform、point,\n"
              "uniform,206,1e8,1000,4000,1000,0.001,3000,done,0,-1.1,,\n"
              "uniform,206,1e8,1000,4000,1000,0.001,,input-error,,,请输入计算点位置参数x!,\n");
    EXPECT_EQ(run.status, 0);
}

TEST(Csv, HeaderFaultsAreUsageErrors)
{
    // A header fault stops the whole batch with status 64 and nothing on standard output; the
    // message lists the check's columns.
    const cli_test::Run unknown = run_cli({"lug", "--csv", "-"}, "radius,colour\n60,red\n");
    EXPECT_EQ(unknown.status, 64);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err, "varnock-cli: standard input: 列“colour”不是“吊耳强度计算”的输入参数"
                           "（可用的列：grade, safety-factor, uneven-factor, radius, thickness, "
                           "cheek-diameter, cheek-thickness, hole-diameter, load）\n");

    // An option name with its dashes is not a column name.
    EXPECT_EQ(run_cli({"lug", "--csv", "-"}, "--radius\n60\n").status, 64);

    // A repeated column is refused the same way.
    const cli_test::Run twice = run_cli({"lug", "--csv", "-"}, "load,radius,load\n1,2,3\n");
    EXPECT_EQ(twice.status, 64);
    EXPECT_EQ(twice.err, "varnock-cli: standard input: 列“load”出现了两次\n");
}

TEST(Csv, EmptyInputAndMissingFile)
{
    // An empty input gives only the output header, with no input columns.
    const cli_test::Run empty = run_cli({"spreader", "--csv", "-"}, "");
    EXPECT_EQ(empty.out, "outcome,Text1,message,notes\n");
    EXPECT_EQ(empty.status, 0);

    // A file that cannot be read exits 66, and the message names its path.
    const cli_test::Run missing = run_cli({"lug", "--csv", "/nonexistent/cases.csv"});
    EXPECT_EQ(missing.status, 66);
    EXPECT_NE(missing.err.find("/nonexistent/cases.csv"), std::string::npos);
}

} // namespace
