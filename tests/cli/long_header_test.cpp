// Header texts as long as a real project's: a 200-character 工程名称 and
// 吊装编号 and 20-character names wrap within their fields; the running
// header of later pages shortens with "…" and keeps 吊装编号; no two words of
// a page overlap and none passes the margins (pdftotext -bbox), in each
// worked example's report and in a lift's.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cases.h"
#include "tests/cli/case_command.h"
#include "tests/cli/run_cli.h"

using cli_test::output_of;
using cli_test::run_cli;
using cli_test::unspaced;

namespace {

// The first `n` characters of a text repeated as often as needed.
std::string characters(const std::string& text, std::size_t n)
{
    std::string out;
    for (std::size_t count = 0, i = 0; count < n; ++count) {
        std::size_t len = 1;
        while (i + len < text.size() && (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80)
            ++len;
        out += text.substr(i, len);
        i = (i + len) % text.size();
    }
    return out;
}

// Chinese with Latin words and one long unbroken word among them.
const std::string kProject =
    characters("某石化公司二期扩建工程乙烯装置裂解炉模块吊装 Ethylene-Cracker-Module-2026 ", 200);
const std::string kLift = characters("DZ-2026-0123456789ABCDEFGHIJ", 200);
const std::string kDesigner = characters("欧阳", 20);
const std::string kChecker = "Alexander Montgomery"; // 20 characters, two words
const std::string kApprover = characters("司马某", 20);

struct Word {
    int page;
    double x0, y0, x1, y1;
    std::string text;
};

// The words of a PDF as pdftotext -bbox places them, on pages counted from 1.
std::vector<Word> words_of(const std::string& pdf, double& width, double& height)
{
    const std::string boxes = output_of("pdftotext -bbox " + pdf + " -").value_or("");
    std::vector<Word> words;
    const std::regex item(
        "<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|<word xMin=\"([0-9.-]+)"
        "\" yMin=\"([0-9.-]+)\" xMax=\"([0-9.-]+)\" yMax=\"([0-9.-]+)\">([^<]*)<");
    int page = 0;
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), item);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (m[1].matched) {
            ++page;
            width = std::stod(m[1]);
            height = std::stod(m[2]);
        } else {
            words.push_back(
                {page, std::stod(m[3]), std::stod(m[4]), std::stod(m[5]), std::stod(m[6]), m[7]});
        }
    }
    return words;
}

// A sign, bracket or one- or two-character name of an equation as
// LibreOffice sets it, whose box may reach into its neighbour's (a root
// sign over its radicand, a subscript under its name).
bool math_glyph(const std::string& word)
{
    std::size_t characters = 0;
    for (unsigned char c : word)
        characters += (c & 0xC0) != 0x80;
    // Chinese (lead bytes E4 to E9) is never an equation's.
    return word == "\u200B" || (characters <= 2 && static_cast<unsigned char>(word[0]) < 0xE4);
}

// Every word within the margins (in points from the page's left and right
// edges) and the page's height; no two words of a page overprinting (where
// `equations` are LibreOffice's, its signs and short names aside, and its
// single-spaced lines' boxes may touch).
void expect_clear_pages(const std::string& pdf, double left, double right, bool equations = false)
{
    double width = 0, height = 0;
    const std::vector<Word> words = words_of(pdf, width, height);
    ASSERT_GT(words.size(), 50u) << pdf;
    for (const Word& w : words) {
        EXPECT_GE(w.x0, left - 0.5) << "page " << w.page << ": " << w.text;
        EXPECT_LE(w.x1, width - right + 0.5) << "page " << w.page << ": " << w.text;
        EXPECT_GE(w.y0, 0) << "page " << w.page << ": " << w.text;
        EXPECT_LE(w.y1, height) << "page " << w.page << ": " << w.text;
    }
    for (std::size_t i = 0; i < words.size(); ++i)
        for (std::size_t j = i + 1; j < words.size() && words[j].page == words[i].page; ++j) {
            const Word &a = words[i], &b = words[j];
            if (equations && (math_glyph(a.text) || math_glyph(b.text)))
                continue;
            const double across = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
            const double down = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
            // LibreOffice's boxes of Chinese glyphs are 1.3 em tall, taller
            // than a single-spaced line: lines next to each other share a
            // sliver of their boxes, words set over each other most of them.
            const double sliver =
                equations ? std::max(1.0, 0.2 * std::min(a.y1 - a.y0, b.y1 - b.y0)) : 1.0;
            EXPECT_FALSE(across > 0.5 && down > sliver)
                << "page " << a.page << ": \"" << a.text << "\" over \"" << b.text << "\"";
        }
}

// A page's text in the order it was drawn.
std::string page_text(const std::string& pdf, int page)
{
    const std::string n = std::to_string(page);
    return output_of("pdftotext -raw -enc UTF-8 -f " + n + " -l " + n + " " + pdf + " -")
        .value_or("");
}

constexpr double kPdfMargin = 20 / 25.4 * 72; // points
constexpr double kPdfTextWidth = 595.276 - 2 * kPdfMargin;

// The text of a column of a page, from its left to its right as parts of
// the text width, in the order it was drawn: a field's lines one after
// another, a word broken at a hyphen kept whole.
std::string column_text(const std::string& pdf, int page, double from, double to)
{
    const auto pt = [](double v) { return std::to_string(static_cast<int>(v)); };
    const std::string n = std::to_string(page);
    return output_of("pdftotext -raw -r 72 -enc UTF-8 -f " + n + " -l " + n + " -x " +
                     pt(kPdfMargin + from * kPdfTextWidth) + " -y 0 -W " +
                     pt((to - from) * kPdfTextWidth - 2) + " -H 842 " + pdf + " -")
        .value_or("");
}

int pages_of(const std::string& pdf)
{
    const std::string info = output_of("pdfinfo " + pdf).value_or("");
    std::smatch m;
    return std::regex_search(info, m, std::regex("Pages: +([0-9]+)")) ? std::stoi(m[1]) : 0;
}

std::string pdf_name(const char* tag)
{
    const std::string base = cli_test::temp_path(tag);
    std::remove(base.c_str());
    return base + ".pdf";
}

} // namespace

TEST(LongHeader, SingleReportsWrapTheirFieldsAndShortenTheRunningHeader)
{
    if (!output_of("pdftotext -v 2>&1"))
        GTEST_SKIP() << "poppler-utils are not installed";
    for (const cases::Case& example : cases::worked_examples()) {
        SCOPED_TRACE(example.name);
        const std::string pdf = pdf_name("long-header");
        std::vector<std::string> args = cli_test::command(example);
        args.insert(args.end(),
                    {"--report", pdf, "--project", kProject, "--lift", kLift, "--designer",
                     kDesigner, "--checker", kChecker, "--approver", kApprover});
        ASSERT_EQ(run_cli(args).status, example.status);
        expect_clear_pages(pdf, kPdfMargin, kPdfMargin);
        // The first page holds every text whole in its field, line after line.
        const std::pair<const std::string*, std::pair<double, double>> fields[] = {
            {&kProject, {0, 0.62}},
            {&kLift, {0.64, 1}},
            {&kDesigner, {0, 0.25}},
            {&kChecker, {0.25, 0.5}},
            {&kApprover, {0.5, 0.75}}};
        for (const auto& [whole, column] : fields) {
            const std::string text = unspaced(column_text(pdf, 1, column.first, column.second));
            EXPECT_NE(text.find(unspaced(*whole)), std::string::npos) << *whole << "\n" << text;
        }
        // Later pages: the title, then both lines shortened, 吊装编号 kept.
        for (int page = 2; page <= pages_of(pdf); ++page) {
            std::istringstream text(page_text(pdf, page));
            std::string head;
            std::getline(text, head);
            EXPECT_NE(head.find("吊装编号：DZ-2026"), std::string::npos) << head;
            EXPECT_NE(head.find("工程名称：某石化"), std::string::npos) << head;
            EXPECT_NE(head.find("…"), std::string::npos) << head;
        }
        std::remove(pdf.c_str());
    }
}

TEST(LongHeader, ALiftKeepsItsCoverWholeAndShortensItsRunningHeader)
{
    if (!output_of("pdftotext -v 2>&1"))
        GTEST_SKIP() << "poppler-utils are not installed";
    nlohmann::ordered_json lift;
    lift["format"] = "varnock-lift";
    lift["version"] = 1;
    lift["header"] = {{"project", kProject},
                      {"lift", kLift},
                      {"designer", kDesigner},
                      {"checker", kChecker},
                      {"approver", kApprover}};
    lift["items"] = nlohmann::ordered_json::array();
    for (const cases::Case& example : cases::worked_examples()) {
        nlohmann::ordered_json inputs = nlohmann::ordered_json::object();
        for (const auto& [option, text] : example.options)
            inputs[option] = text;
        lift["items"].push_back(
            {{"name", example.name}, {"check", example.check}, {"inputs", inputs}});
    }
    const std::string file = cli_test::temp_path("long-lift");
    cli_test::write_file(file, lift.dump());
    const std::string pdf = pdf_name("long-lift");
    const cli_test::Run run = run_cli({"lift", file, "--report", pdf});
    ASSERT_TRUE(run.status == 0 || run.status == 1) << run.err;
    expect_clear_pages(pdf, kPdfMargin, kPdfMargin);
    const std::string cover = unspaced(page_text(pdf, 1));
    for (const std::string& whole : {kProject, kLift})
        EXPECT_NE(cover.find(unspaced(whole)), std::string::npos) << whole << "\n" << cover;
    const int count = pages_of(pdf);
    EXPECT_GT(count, 3);
    for (const auto& [whole, column] :
         {std::pair{&kDesigner, 0.0}, std::pair{&kChecker, 0.25}, std::pair{&kApprover, 0.5}})
        EXPECT_NE(unspaced(column_text(pdf, count, column, column + 0.25)).find(unspaced(*whole)),
                  std::string::npos)
            << *whole;
    // Every page's header: the title, both lines shortened, 吊装编号 kept.
    for (int page = 1; page <= count; ++page) {
        std::istringstream text(page_text(pdf, page));
        std::string head;
        while (std::getline(text, head) && head.rfind("吊装计算书 · ", 0) != 0) {
        }
        EXPECT_NE(head.find(" · 某石化"), std::string::npos) << "page " << page << ": " << head;
        EXPECT_NE(head.find(" · DZ-2026"), std::string::npos) << head;
        EXPECT_NE(head.find("…"), std::string::npos) << head;
    }
    std::remove(file.c_str());
    std::remove(pdf.c_str());
}

// The same texts in the Word files, as LibreOffice lays them out: no word
// overlapping another or past the margins (30 mm left, 20 mm right); a
// 2,000-character 工程名称 wraps in its cell, a page or two more, not one
// line of it on every page.
TEST(LongHeader, WordFilesLayOutWithoutOverlapInLibreOffice)
{
    if (!output_of("pdftotext -v 2>&1") || !output_of("soffice --version 2>&1"))
        GTEST_SKIP() << "poppler-utils or libreoffice-writer-nogui is missing";
    const std::string dir = cli_test::temp_path("long-word");
    ASSERT_EQ(std::system(("rm -rf " + dir + " && mkdir -p " + dir + "/pdf").c_str()), 0);
    std::vector<std::string> names;
    for (const cases::Case& example : cases::worked_examples()) {
        std::vector<std::string> args = cli_test::command(example);
        names.push_back(example.name);
        args.insert(args.end(), {"--report", dir + "/" + example.name + ".docx", "--project",
                                 kProject, "--lift", kLift, "--designer", kDesigner, "--checker",
                                 kChecker, "--approver", kApprover});
        ASSERT_EQ(run_cli(args).status, example.status);
    }
    std::vector<std::string> lug = cli_test::command(cases::worked_example("lug"));
    std::vector<std::string> args = lug;
    args.insert(args.end(), {"--report", dir + "/huge.docx", "--project",
                             characters(kProject, 2000), "--lift", kLift});
    ASSERT_EQ(run_cli(args).status, cases::worked_example("lug").status);
    args = lug;
    args.insert(args.end(), {"--report", dir + "/short.docx", "--project", "二号炉吊装"});
    ASSERT_EQ(run_cli(args).status, cases::worked_example("lug").status);

    std::string convert = "soffice --headless -env:UserInstallation=file://" + dir +
                          "/profile --convert-to pdf --outdir " + dir + "/pdf";
    for (const std::string& name : names)
        convert += " " + dir + "/" + name + ".docx";
    ASSERT_TRUE(output_of(convert + " " + dir + "/huge.docx " + dir + "/short.docx 2>&1"));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        expect_clear_pages(dir + "/pdf/" + name + ".pdf", 30 / 25.4 * 72, kPdfMargin, true);
    }
    expect_clear_pages(dir + "/pdf/huge.pdf", 30 / 25.4 * 72, kPdfMargin, true);
    EXPECT_LE(pages_of(dir + "/pdf/huge.pdf"), pages_of(dir + "/pdf/short.pdf") + 2);
    std::system(("rm -rf " + dir).c_str());
}
