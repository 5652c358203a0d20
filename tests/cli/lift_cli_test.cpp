// varnock-cli lift: a lift of every worked example and one item whose
// load is no number, as a summary table, as JSON and as the lift's PDF
// report; the exit status of a lift; lift files made from saved input files;
// and the messages and statuses of files that cannot be read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/check.h"
#include "tests/cases.h"
#include "tests/cli/run_cli.h"

using cli_test::output_of;
using cli_test::run_cli;
using cli_test::temp_path;
using cli_test::unspaced;
using cli_test::write_file;

namespace {

// A lift file of the items, written by hand: each is a name, a check and
// its options.
struct Item {
    std::string name, check;
    cases::Options options;
};

std::string lift_json(const std::vector<Item>& items, const std::string& header = "{}")
{
    nlohmann::ordered_json j;
    j["format"] = "varnock-lift";
    j["version"] = 1;
    j["header"] = nlohmann::ordered_json::parse(header);
    j["items"] = nlohmann::ordered_json::array();
    for (const Item& item : items) {
        nlohmann::ordered_json inputs = nlohmann::ordered_json::object();
        for (const auto& [option, text] : item.options)
            inputs[option] = text;
        j["items"].push_back({{"name", item.name}, {"check", item.check}, {"inputs", inputs}});
    }
    return j.dump(2);
}

const std::vector<cases::Case>& examples() { return cases::worked_examples(); }

// The name of the k-th item (from 0), as a lift plan numbers them.
std::string item_name(std::size_t k) { return "项目 " + std::to_string(k + 1); }

// The worked examples in the list's order, then a bolt whose load is no
// number: the last item, number examples().size() + 1.
std::vector<Item> worked_lift()
{
    std::vector<Item> items;
    for (std::size_t k = 0; k < examples().size(); ++k)
        items.push_back({item_name(k), examples()[k].check, examples()[k].options});
    items.push_back({"备用螺栓", "bolt", {{"count", "4"}, {"load", "abc"}}});
    return items;
}

// The number of the worked lift's error item, and that of the worked example
// of a check.
std::string error_item() { return std::to_string(examples().size() + 1); }
std::string item_of(std::string_view check)
{
    for (std::size_t k = 0; k < examples().size(); ++k)
        if (examples()[k].check == check)
            return std::to_string(k + 1);
    return "none";
}

const varnock::Check& check_of(const cases::Case& c) { return *varnock::find_check(c.check); }

// How many worked examples fail.
int failing()
{
    return int(std::count_if(examples().begin(), examples().end(),
                             [](const auto& c) { return c.colour == cases::Colour::Red; }));
}

std::string lift_file(const std::vector<Item>& items, const std::string& header = "{}")
{
    const std::string path = temp_path("lift");
    write_file(path, lift_json(items, header));
    return path;
}

// The summary lines of the worked lift, from the figures worked by hand in
// tests/cases.h: the comparison and the utilisation of each example, and its
// verdict as the window writes it (a check without one only computes).
const std::string kHead = "序号\t名称\t校核项目\t判据\t利用率\t结论\n";
std::vector<std::string> rows()
{
    std::vector<std::string> all;
    for (std::size_t k = 0; k < examples().size(); ++k) {
        const cases::Case& c = examples()[k];
        const std::string conclusion =
            c.colour == cases::Colour::None ? "仅计算，无判定" : c.shown.back().text;
        all.push_back(std::to_string(k + 1) + "\t" + item_name(k) + "\t" +
                      std::string(check_of(c).title) + "\t" + c.sheet.criterion + "\t" +
                      c.sheet.utilisation + "\t" + conclusion + "\n");
    }
    all.push_back(error_item() +
                  "\t备用螺栓\t螺栓强度校核\t—\t—\t输入错误：输入参数存在字符或空格等 "
                  "非数字数值,请重新输入!\n");
    return all;
}

} // namespace

TEST(LiftCli, SummaryTableOfTheWorkedLift)
{
    const std::string path = lift_file(worked_lift());
    const auto run = run_cli({"lift", path});
    std::string expected = kHead;
    for (const std::string& row : rows())
        expected += row;
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.status, 2) << "an input error outweighs a failure";
    std::remove(path.c_str());
}

TEST(LiftCli, StatusIsTheWorstItem)
{
    const std::vector<Item> all = worked_lift();
    const std::size_t error = examples().size();
    struct Lift {
        std::vector<std::size_t> items;
        int status;
    };
    // Every example, those that do not fail, each alone, none, and the
    // error before an example.
    std::vector<Lift> lifts = {{{}, 1}, {{}, 0}, {{}, 0}};
    for (std::size_t k = 0; k < examples().size(); ++k) {
        lifts[0].items.push_back(k);
        if (examples()[k].status == 0)
            lifts[1].items.push_back(k);
        lifts.push_back({{k}, examples()[k].status});
        lifts.push_back({{error, k}, 2});
    }
    ASSERT_GT(failing(), 0) << "no worked example fails";
    for (const auto& c : lifts) {
        std::vector<Item> items;
        for (std::size_t k : c.items)
            items.push_back(all[k]);
        const std::string path = lift_file(items);
        EXPECT_EQ(run_cli({"lift", path}).status, c.status) << c.items.size() << " items";
        std::remove(path.c_str());
    }
}

TEST(LiftCli, JsonNamesEachItemsOutcomeAndTheHeader)
{
    const std::string path = lift_file(worked_lift(), R"({"project": "扩建", "lift": "DZ-7"})");
    const auto run = run_cli({"lift", path, "--json", "--designer", "张三"});
    EXPECT_EQ(run.status, 2);
    const auto j = nlohmann::json::parse(run.out);
    EXPECT_EQ(j["header"]["project"], "扩建");
    EXPECT_EQ(j["header"]["designer"], "张三");
    ASSERT_EQ(j["items"].size(), examples().size() + 1);
    for (std::size_t k = 0; k < examples().size(); ++k) {
        const cases::Case& c = examples()[k];
        const auto& item = j["items"][k];
        EXPECT_EQ(item["outcome"], c.colour == cases::Colour::Red    ? "failed"
                                   : c.colour == cases::Colour::Blue ? "passed"
                                                                     : "computed")
            << c.name;
        if (c.sheet.ratio) {
            EXPECT_NEAR(item["utilisation"].get<double>(), *c.sheet.ratio, 1e-6) << c.name;
        } else {
            EXPECT_TRUE(item["utilisation"].is_null()) << c.name;
        }
    }
    EXPECT_EQ(j["items"].back()["outcome"], "input-error");
    EXPECT_TRUE(j["items"].back()["utilisation"].is_null());
    EXPECT_EQ(j["items"].back()["check"], "bolt");
    EXPECT_EQ(j["input_errors"], 1);
    EXPECT_EQ(j["failed"], failing());
    std::remove(path.c_str());
}

TEST(LiftCli, PdfReportHoldsCoverSummarySectionsPagesAndSignatures)
{
    if (!output_of("pdftotext -v 2>&1"))
        GTEST_SKIP() << "poppler-utils are not installed";
    const std::string path = lift_file(worked_lift(), R"({"project": "扩建", "lift": "DZ-7"})");
    std::string pdf = temp_path("lift-pdf");
    std::remove(pdf.c_str());
    pdf += ".pdf";
    const auto run =
        run_cli({"lift", path, "--report", pdf, "--checker", "李四", "--project", "某厂扩建"});
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(run.out, "");
    const std::optional<std::string> text = output_of("pdftotext -enc UTF-8 " + pdf + " -");
    ASSERT_TRUE(text);
    const std::string all = unspaced(*text);
    const std::string pages = output_of("pdfinfo " + pdf + " | grep Pages").value_or("");
    const int count = std::stoi(pages.substr(pages.find_first_of("0123456789")));
    // Cover, summary, and each section on pages of its own.
    EXPECT_GE(count, int(examples().size()) + 3);
    for (int page = 1; page <= count; ++page) {
        const std::string on =
            unspaced(output_of("pdftotext -enc UTF-8 -f " + std::to_string(page) + " -l " +
                               std::to_string(page) + " " + pdf + " -")
                         .value_or(""));
        EXPECT_NE(on.find("吊装计算书·某厂扩建·DZ-7"), std::string::npos) << "page " << page;
        EXPECT_NE(on.find("第" + std::to_string(page) + "页共" + std::to_string(count) + "页"),
                  std::string::npos)
            << "page " << page;
    }
    const cases::Case& first = examples().front();
    std::vector<std::string> expected = {
        "共" + error_item() + "项，" + std::to_string(failing()) + "项不合格，1项输入有误",
        "校核结果汇总",
        "序号名称校核项目判据利用率结论",
        first.sheet.criterion + first.sheet.utilisation + first.shown.back().text,
        "1.1输入参数",
        "1.2计算过程",
        "1.3结论",
        item_of("beam") + ".4荷载简图与挠度曲线",
        error_item() + "备用螺栓—螺栓强度校核计算书",
        error_item() + ".3结论",
        "输入错误：输入参数存在字符或空格等非数字数值,请重新输入!",
        "签署",
        "校核：李四"};
    for (std::size_t k = 0; k < examples().size(); ++k) {
        expected.push_back(examples()[k].sheet.utilisation);
        expected.push_back(item_name(k) + "—" + std::string(check_of(examples()[k]).report_title));
    }
    for (const std::string& e : expected)
        EXPECT_NE(all.find(unspaced(e)), std::string::npos) << e;
    // The signature block comes last.
    EXPECT_GT(all.rfind("签署"), all.rfind(error_item() + ".3结论"));
    // The summary's cells break between phrases: each caption, figure and
    // verdict's phrase whole on a line of its page.
    const std::string summary =
        output_of("pdftotext -enc UTF-8 -f 2 -l 2 " + pdf + " -").value_or("");
    for (const char* whole :
         {"吊耳焊缝强度计算", "典型简支梁挠度", "σ = 522.91 MPa", "5.8776 T", "0.38202",
          "吊耳焊缝强度合格；", "安全系数为：", "K=2.62", "吊梁实际安全系数", "K=2.3",
          "需要螺栓数量为：", "11个", "输入参数存在字符或空格等", "非数字数值,请重新输入!"})
        EXPECT_NE(summary.find(whole), std::string::npos) << whole << "\n" << summary;
    std::remove(path.c_str());
    std::remove(pdf.c_str());
}

namespace {

// The Word file as python-docx reads it, as JSON: each heading with its
// style, the summary table's rows (a cell's runs run together) with each
// cell's run colours, and the signature table's cells with the headings
// before it.
const char* const kReadWord = R"(import docx, json, sys
d = docx.Document(sys.argv[1])
W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"
paragraphs = {p._p: p for p in d.paragraphs}
tables = {t._tbl: t for t in d.tables}
out = {"headings": [], "summary": [], "colours": [], "last": []}
for element in d.element.body.iterchildren():
    if element in paragraphs:
        p = paragraphs[element]
        if p.style.name.startswith("Heading"):
            out["headings"].append([p.style.name, p.text])
    elif element in tables:
        t = tables[element]
        # A cell's text with that of its content controls (a header line's
        # value, bound to the header part), which python-docx leaves out.
        rows = [["".join(x.text or "" for x in c._tc.iter(W + "t")) for c in r.cells]
                for r in t.rows]
        if rows[0][0] == "序号":
            out["summary"] = rows
            out["colours"] = [[sorted({str(r.font.color.rgb) if r.font.color.type else ""
                                        for p in c.paragraphs for r in p.runs})
                               for c in row.cells] for row in t.rows]
        out["last"] = [cell for row in rows for cell in row]
        out["before_last"] = [h[1] for h in out["headings"][-2:]]
print(json.dumps(out, ensure_ascii=False))
)";

// A text without its blanks and line breaks, the ideographic space too.
std::string bare(const std::string& text)
{
    std::string out = unspaced(text);
    for (std::size_t at; (at = out.find("\u3000")) != std::string::npos;)
        out.erase(at, 3);
    std::erase_if(out, [](char c) { return c == '\t' || c == '\f' || c == '\r'; });
    return out;
}

// Takes the pieces of `line` out of `text` (each made "|"), the longest
// first piece from the end, each next piece starting within 160 bytes of
// the one before; whether all of the line was taken.
bool take_in_order(std::string& text, const std::string& line)
{
    const auto boundary = [&line](std::size_t i) {
        return i >= line.size() || (line[i] & 0xC0) != 0x80;
    };
    for (std::size_t start = text.size(); start > 0;) {
        std::string copy = text;
        std::size_t from = 0, at = std::string::npos;
        bool whole = true;
        while (whole && from < line.size()) {
            std::size_t n = line.size() - from, where = std::string::npos;
            for (; n > 0; --n) {
                if (!boundary(from + n))
                    continue;
                const std::string piece = line.substr(from, n);
                where =
                    at == std::string::npos ? copy.rfind(piece, start - 1) : copy.find(piece, at);
                if (where != std::string::npos && (at == std::string::npos || where - at < 160))
                    break;
            }
            if (n == 0) {
                whole = false;
                break;
            }
            if (at == std::string::npos)
                start = where;
            copy.replace(where, n, "|");
            at = where + 1;
            from += n;
        }
        if (whole) {
            text = copy;
            return true;
        }
        if (at == std::string::npos)
            return false;
    }
    return false;
}

} // namespace

// The lift's Word form against its PDF, both from the same lift: python-docx
// finds the headings, the summary table and the signatures; LibreOffice
// reads it as text and as pages. Compared with the PDF's text, blanks
// removed and its running header and footer lines left out: every line of
// the Word file's text (its equations left out by that export) is in the
// PDF's text, in the same order up to 签署 and anywhere after it (the Word
// signature table reads its labels, then the names); what the PDF has
// besides is its equations, so no Chinese is left over but what they hold;
// and every figure of the PDF is on the Word file's pages.
TEST(LiftCli, WordReportReadsAsThePdf)
{
    if (!output_of("pdftotext -v 2>&1") || !output_of("soffice --version 2>&1") ||
        !output_of("/usr/bin/python3 -c 'import docx' 2>&1"))
        GTEST_SKIP() << "poppler-utils, libreoffice-writer-nogui or python3-docx is missing";
    const std::string dir = temp_path("lift-word");
    ASSERT_EQ(std::system(("rm -rf " + dir + " && mkdir -p " + dir).c_str()), 0);
    const std::string path = lift_file(worked_lift(), R"({"project": "扩建", "lift": "DZ-7"})");
    for (const char* out : {"/lift.pdf", "/lift.docx"}) {
        const auto run = run_cli(
            {"lift", path, "--report", dir + out, "--checker", "李四", "--project", "某厂扩建"});
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(run.err, "");
    }

    write_file(dir + "/read.py", kReadWord);
    const std::optional<std::string> read =
        output_of("/usr/bin/python3 " + dir + "/read.py " + dir + "/lift.docx");
    ASSERT_TRUE(read);
    const auto word = nlohmann::json::parse(*read);
    std::vector<std::string> sections;
    for (const auto& h : word["headings"])
        if (h[0] == "Heading 1")
            sections.push_back(h[1]);
    // The sections' numbers are the heading list's, not typed: LibreOffice's
    // pages show them below.
    std::vector<std::string> headings = {"校核结果汇总"};
    for (std::size_t k = 0; k < examples().size(); ++k)
        headings.push_back(item_name(k) + " — " +
                           std::string(check_of(examples()[k]).report_title));
    headings.push_back("备用螺栓 — 螺栓强度校核计算书");
    headings.push_back("签署");
    EXPECT_EQ(sections, headings);
    for (const char* part : {"荷载简图与挠度曲线", "输入参数", "计算过程", "结论"})
        EXPECT_NE(word["headings"].dump().find("[\"Heading 2\",\"" + std::string(part) + "\"]"),
                  std::string::npos)
            << part;
    // The summary: the header and a row per item, as the command line's
    // table writes them but for σ_e's subscript, a run of its own.
    ASSERT_EQ(word["summary"].size(), examples().size() + 2) << word.dump();
    std::string table = kHead;
    for (const std::string& row : rows())
        table += row;
    std::erase(table, '_');
    std::string cells;
    for (const auto& row : word["summary"]) {
        for (std::size_t c = 0; c < row.size(); ++c)
            cells += row[c].get<std::string>() + (c + 1 < row.size() ? "\t" : "\n");
    }
    EXPECT_EQ(cells, table);
    // The input error's row in red throughout; the verdicts in theirs.
    const auto& last = word["colours"][examples().size() + 1];
    for (const auto& colours : last)
        EXPECT_EQ(colours, nlohmann::json::array({"FF0000"})) << last.dump();
    for (std::size_t k = 0; k < examples().size(); ++k)
        EXPECT_EQ(word["colours"][k + 1][5],
                  nlohmann::json::array({examples()[k].colour == cases::Colour::Red    ? "FF0000"
                                         : examples()[k].colour == cases::Colour::Blue ? "0000FF"
                                                                                       : ""}))
            << examples()[k].name;
    // The signatures come last, after the last item's conclusion, dated
    // the day of the export.
    EXPECT_EQ(word["before_last"], nlohmann::json::array({"结论", "签署"}));
    const std::string today = output_of("date +%F").value_or("").substr(0, 10);
    EXPECT_EQ(word["last"],
              nlohmann::json::array({"计算", "校核", "审核", "日期", "", "李四", "", today}));

    // LibreOffice reads it as text and as pages, with a profile of its own.
    const std::string office =
        "soffice --headless -env:UserInstallation=file://" + dir + "/profile --convert-to ";
    for (const char* format : {"txt:Text", "pdf"})
        ASSERT_TRUE(
            output_of(office + format + " --outdir " + dir + "/office " + dir + "/lift.docx 2>&1"))
            << format;
    std::string text = cli_test::read_file(dir + "/office/lift.txt");
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    const std::optional<std::string> pdf = output_of("pdftotext -enc UTF-8 " + dir + "/lift.pdf -");
    const std::optional<std::string> pages =
        output_of("pdftotext -enc UTF-8 " + dir + "/office/lift.pdf -");
    ASSERT_TRUE(pdf && pages && !text.empty());
    // The signatures share the last page with the last item's conclusion.
    const auto count = [](const std::string& file) {
        const std::string info = output_of("pdfinfo " + file + " | grep Pages").value_or("0");
        return std::stoi(info.substr(info.find_first_of("0123456789")));
    };
    const int last_page = count(dir + "/office/lift.pdf");
    // As many pages as the PDF.
    EXPECT_EQ(last_page, count(dir + "/lift.pdf"));
    const std::string on_last =
        bare(output_of("pdftotext -enc UTF-8 -f " + std::to_string(last_page) + " -l " +
                       std::to_string(last_page) + " " + dir + "/office/lift.pdf -")
                 .value_or(""));
    EXPECT_NE(on_last.find(error_item() + ".3结论"), std::string::npos) << on_last;
    EXPECT_NE(on_last.find("签署"), std::string::npos) << on_last;
    for (const std::string* t : {&std::as_const(text), &*pdf, &*pages})
        EXPECT_EQ(t->find('_'), std::string::npos) << *t;

    // The PDF's text without its running header and footer.
    std::string rest = std::regex_replace(
        bare(*pdf), std::regex("吊装计算书·某厂扩建·DZ-7|Varnock[^·]*·第[0-9]+页共[0-9]+页"), "|");
    std::vector<std::string> lines;
    {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (bare(line).size() > 2)
                lines.push_back(bare(line));
    }
    // The longest first, each from the end: a short line is then not taken
    // out of a longer one, nor the signatures' labels out of the drawing.
    std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        return a.size() > b.size();
    });
    for (const std::string& line : lines) {
        const std::size_t found = rest.rfind(line);
        if (found != std::string::npos) {
            rest.replace(found, line.size(), "|");
            continue;
        }
        // A conclusion's line whose comparisons, equations, the export left
        // out: its words stand in one line of the PDF, in order, with the
        // comparisons between them.
        EXPECT_TRUE(take_in_order(rest, line)) << line;
    }
    // What is left in Chinese: the unit 度 of the beam's slope, in its
    // equation and in its conclusion's comparison, and the beam's drawing, a
    // picture in the Word file. (A Chinese character, U+4E00 to
    // U+9FFF, is three bytes that lead with E4 to E9.)
    std::vector<std::string> chinese;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const bool han = (rest[i] & 0xFF) >= 0xE4 && (rest[i] & 0xFF) <= 0xE9;
        if (han && (i == 0 || chinese.empty() ||
                    !((rest[i - 3] & 0xFF) >= 0xE4 && (rest[i - 3] & 0xFF) <= 0xE9)))
            chinese.emplace_back();
        if (han)
            chinese.back() += rest.substr(i, 3), i += 2;
    }
    EXPECT_EQ(chinese, (std::vector<std::string>{"度", "度", "计算点", "最大挠度", "挠度曲线",
                                                 "挠度放大绘制", "向上为正"}))
        << rest;

    const std::string all = bare(*pages);
    // The sections numbered as in the PDF.
    for (const std::string& numbered :
         {"1" + item_name(0) + "—", error_item() + "备用螺栓—",
          item_of("beam") + ".4荷载简图与挠度曲线", error_item() + ".1输入参数",
          error_item() + ".2计算过程", error_item() + ".3结论"})
        EXPECT_NE(all.find(bare(numbered)), std::string::npos) << numbered;
    for (const std::string& figure : cli_test::figures_of(*pdf))
        EXPECT_NE(all.find(figure), std::string::npos) << figure;
    std::system(("rm -rf " + dir).c_str());
    std::remove(path.c_str());
}

TEST(LiftCli, LiftFileFromSavedInputFiles)
{
    const std::string dir = temp_path("from");
    std::remove(dir.c_str());
    const std::string lug = dir + "-主吊耳.csv", two = dir + "-bolts.csv", weld = dir + "-w.csv";
    write_file(lug, "\xEF\xBB\xBFradius,thickness,hole-diameter,load\r\n60,20,40,5.9\r\n");
    write_file(two, "count,load\n4,30\n5,abc\n");
    // Columns of the weld alone: its check is found without CHECK=.
    write_file(weld, "position,form,load,length,leg,offset\nupright,fillet,5,200,8,100\n");
    // The lug's file twice: the second item's name is told apart, or the
    // file made would not open again.
    const auto made = run_cli({"lift", "--from", "lug=" + lug, "bolt=" + two, weld, "lug=" + lug});
    ASSERT_EQ(made.status, 0) << made.err;
    const auto j = nlohmann::json::parse(made.out);
    ASSERT_EQ(j["items"].size(), 5u);
    const std::string stem = dir.substr(dir.rfind('/') + 1);
    EXPECT_EQ(j["items"][0]["name"], stem + "-主吊耳");
    EXPECT_EQ(j["items"][1]["name"], stem + "-bolts 第 2 行");
    EXPECT_EQ(j["items"][2]["name"], stem + "-bolts 第 3 行");
    EXPECT_EQ(j["items"][3]["check"], "weld");
    EXPECT_EQ(j["items"][2]["inputs"]["load"], "abc");
    EXPECT_EQ(j["items"][4]["name"], stem + "-主吊耳（2）");

    // The file made runs as a lift: lug fails, a bolt fails, one has no load.
    const std::string lift = temp_path("made");
    write_file(lift, made.out);
    const auto run = run_cli({"lift", lift});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("1.0038\t吊耳强度不合格"), std::string::npos) << run.out;

    // "load" alone fits every check with a load (the lug, the weld, the
    // spreader and the bolt), named in the list's order.
    std::string fit;
    int fitting = 0;
    for (const varnock::Check* check : varnock::all_checks())
        if (check->field("load")) {
            fit += (fit.empty() ? "" : ", ") + std::string(check->name);
            ++fitting;
        }
    ASSERT_GE(fitting, 2);
    const std::string bare = dir + "-bare.csv";
    write_file(bare, "load\n5\n");
    const auto ambiguous = run_cli({"lift", "--from", bare});
    EXPECT_EQ(ambiguous.status, 65);
    EXPECT_NE(ambiguous.err.find("fit several checks (" + fit + ")"), std::string::npos)
        << ambiguous.err;
    EXPECT_EQ(ambiguous.out, "");
    for (const std::string& p : {lug, two, weld, lift, bare})
        std::remove(p.c_str());
}

TEST(LiftCli, FilesThatCannotBeReadOrWritten)
{
    const std::string bad = temp_path("bad");
    write_file(bad, R"({"format": "varnock-lift", "version": 1, "items": [
        {"name": "A", "check": "hoist"}]})");
    const auto malformed = run_cli({"lift", bad});
    EXPECT_EQ(malformed.status, 65);
    EXPECT_EQ(malformed.out, "");
    EXPECT_NE(malformed.err.find("第 1 项“A”的校核项目“hoist”无法识别"), std::string::npos)
        << malformed.err;

    EXPECT_EQ(run_cli({"lift", "/nonexistent/lift.json"}).status, 66);
    EXPECT_EQ(run_cli({"lift", "--from", "lug=/nonexistent/lug.csv"}).status, 66);

    const std::string path = lift_file(worked_lift());
    for (const char* report : {"/nonexistent/dir/lift.pdf", "/nonexistent/dir/lift.docx"}) {
        const auto run = run_cli({"lift", path, "--report", report});
        EXPECT_EQ(run.status, 74) << report;
        EXPECT_NE(run.err.find(report), std::string::npos) << run.err;
    }
    EXPECT_EQ(run_cli({"lift", path}, {}, cli_test::Output::Full).status, 74);
    EXPECT_EQ(run_cli({"lift"}).status, 64);
    EXPECT_EQ(run_cli({"lift", path, "--report", temp_path("lift") + ".doc"}).status, 64);

    const std::string kept = temp_path("kept") + ".PDF";
    write_file(kept, "old");
    ASSERT_EQ(chmod(kept.c_str(), 0444), 0);
    EXPECT_EQ(run_cli({"lift", path, "--report", kept}).status, 74);
    EXPECT_EQ(cli_test::read_file(kept), "old");
    EXPECT_EQ(chmod(kept.c_str(), 0644), 0);
    std::remove(kept.c_str());
    std::remove(bad.c_str());
    std::remove(path.c_str());
}

TEST(LiftCli, WarningsGetAColumnOfTheirOwn)
{
    // p1 in the span (L4 > L1): the formulas do not describe the beam.
    const cases::Options point =
        cases::with(cases::worked_example("beam").options, {{"case", "point"},
                                                            {"L4", "1500"},
                                                            {"L5", "2500"},
                                                            {"L6", "2500"},
                                                            {"p1", "1"},
                                                            {"p2", "2"},
                                                            {"p3", "1"}});
    const std::string path = lift_file(
        {{"吊梁", "spreader", cases::worked_example("spreader").options}, {"梁", "beam", point}});
    const auto run = run_cli({"lift", path});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "序号\t名称\t校核项目\t判据\t利用率\t结论\t注意");
    const std::vector<std::string> lines = [&run] {
        std::vector<std::string> all;
        std::istringstream in(run.out);
        for (std::string line; std::getline(in, line);)
            all.push_back(line);
        return all;
    }();
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_TRUE(lines[1].ends_with("吊梁实际安全系数K=2.3\t")) << lines[1];
    EXPECT_NE(lines[2].find("\t警告：集中载荷位置不满足 L4 < L1"), std::string::npos) << lines[2];
    std::remove(path.c_str());
}
