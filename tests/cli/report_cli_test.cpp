// varnock-cli --report: the PDF of each worked example holds its title,
// inputs, intermediate figures, verdict, date and program name as text, with
// every font embedded; its Word file opens in python-docx and converts in
// LibreOffice to pages with the same texts and figures; a report that cannot
// be written, an input error and a CSV batch give their exit statuses.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "tests/cases.h"
#include "tests/cli/case_command.h"
#include "tests/cli/run_cli.h"

using cli_test::figures_of;
using cli_test::output_of;
using cli_test::run_cli;
using cli_test::unspaced;

namespace {

// A fresh name for a PDF the program is to write.
std::string pdf_path(const char* tag)
{
    const std::string base = cli_test::temp_path(tag);
    std::remove(base.c_str());
    return base + ".pdf";
}

// The worked examples and the asymmetric cases: every report the cases reach.
std::vector<cases::Case> reported_cases()
{
    std::vector<cases::Case> all = cases::worked_examples();
    all.insert(all.end(), cases::asymmetric_cases().begin(), cases::asymmetric_cases().end());
    return all;
}

// Each formula zone pandoc writes in LaTeX, \[…\] or \(…\), with its line.
std::vector<std::pair<std::string, std::string>> formulas_of(const std::string& latex)
{
    std::vector<std::pair<std::string, std::string>> out;
    std::istringstream lines(latex);
    const std::regex zone(R"(\\\[(.*?)\\\]|\\\((.*?)\\\))");
    for (std::string line; std::getline(lines, line);)
        for (auto it = std::sregex_iterator(line.begin(), line.end(), zone);
             it != std::sregex_iterator(); ++it)
            out.emplace_back((*it)[1].matched ? (*it)[1].str() : (*it)[2].str(), line);
    return out;
}

} // namespace

TEST(ReportCli, EachWorkedExampleGivesASearchablePdfWithEmbeddedFonts)
{
    if (!output_of("pdftotext -v 2>&1") || !output_of("pdffonts -v 2>&1"))
        GTEST_SKIP() << "poppler-utils are not installed";
    for (const cases::Case& example : cases::worked_examples()) {
        SCOPED_TRACE(example.name);
        const std::string pdf = pdf_path("report");
        std::vector<std::string> args = cli_test::command(example);
        args.insert(args.end(), {"--report", pdf, "--project", "二号炉吊装", "--checker", "李四",
                                 "--approver", "王五"});
        const cli_test::Run run = run_cli(args);
        EXPECT_EQ(run.status, example.status) << run.err;
        EXPECT_EQ(run.err, "");

        const std::string bytes = cli_test::read_file(pdf);
        EXPECT_GT(bytes.size(), 0u);
        EXPECT_LE(bytes.size(), 300u * 1024);
        const std::optional<std::string> text = output_of("pdftotext -enc UTF-8 " + pdf + " -");
        ASSERT_TRUE(text);
        for (const std::string& expected : example.sheet.texts)
            EXPECT_NE(text->find(expected), std::string::npos) << expected << "\n" << *text;
        for (const cases::Box& box : example.shown)
            EXPECT_NE(unspaced(*text).find(unspaced(box.text)), std::string::npos)
                << box.object << " " << box.text << "\n"
                << *text;
        for (const char* expected : {"二号炉吊装", "李四", "Varnock", "一、输入参数", "三、结论"})
            EXPECT_NE(text->find(expected), std::string::npos) << expected;
        // Subscripts are set as subscripts, never written with "_".
        EXPECT_EQ(text->find('_'), std::string::npos) << *text;
        EXPECT_TRUE(std::regex_search(*text, std::regex("20[0-9]{2}-[01][0-9]-[0-3][0-9]")));

        // pdffonts: two heading lines, then a line per font whose "emb" is yes.
        const std::optional<std::string> fonts = output_of("pdffonts " + pdf);
        ASSERT_TRUE(fonts);
        std::istringstream lines(*fonts);
        std::string line;
        int count = 0;
        for (int n = 0; std::getline(lines, line); ++n) {
            if (n < 2 || line.empty())
                continue;
            ++count;
            EXPECT_TRUE(std::regex_search(line, std::regex(" yes +(yes|no) +(yes|no) +[0-9]+ +0$")))
                << "not embedded: " << line;
        }
        EXPECT_GT(count, 0);
        // Latin and Greek in the serif face.
        EXPECT_NE(fonts->find("LiberationSerif"), std::string::npos) << *fonts;

        // The signature block ends the report: 校核 and 审核 with their
        // names in the header, and again after the conclusion.
        std::string flat = unspaced(*text);
        for (std::size_t at; (at = flat.find("　")) != std::string::npos;)
            flat.erase(at, std::string("　").size());
        const std::size_t conclusion = flat.find("三、结论");
        for (const char* line : {"校核：李四", "审核：王五"}) {
            EXPECT_LT(flat.find(line), conclusion) << line << "\n" << *text;
            const std::size_t last = flat.rfind(line);
            EXPECT_TRUE(last != std::string::npos && last > conclusion) << line << "\n" << *text;
        }

        // Every page after the first starts with the short header.
        const std::optional<std::string> info = output_of("pdfinfo " + pdf);
        ASSERT_TRUE(info);
        std::smatch pages;
        ASSERT_TRUE(std::regex_search(*info, pages, std::regex("Pages: +([0-9]+)")));
        for (int page = 2; page <= std::stoi(pages[1]); ++page) {
            const std::string n = std::to_string(page);
            const std::optional<std::string> on_page =
                output_of("pdftotext -enc UTF-8 -f " + n + " -l " + n + " " + pdf + " -");
            ASSERT_TRUE(on_page);
            EXPECT_EQ(on_page->rfind(example.sheet.texts.front(), 0), 0u) << "page " << n << "\n"
                                                                          << *on_page;
            EXPECT_NE(on_page->find("工程名称：二号炉吊装"), std::string::npos) << *on_page;
            EXPECT_NE(on_page->find("吊装编号："), std::string::npos) << *on_page;
            EXPECT_NE(on_page->find("第 " + n + " 页 共 " + std::string(pages[1]) + " 页"),
                      std::string::npos)
                << *on_page;
        }
        std::remove(pdf.c_str());
    }
}

TEST(ReportCli, EachWorkedExampleGivesAWordFileThatOpensAndConvertsToTheSameFigures)
{
    if (!output_of("pdftotext -v 2>&1") || !output_of("soffice --version 2>&1") ||
        !output_of("/usr/bin/python3 -c 'import docx' 2>&1"))
        GTEST_SKIP() << "poppler-utils, libreoffice-writer-nogui or python3-docx is missing";
    const std::string dir = cli_test::temp_path("word");
    ASSERT_EQ(std::system(("rm -rf " + dir + " && mkdir -p " + dir + "/pdf").c_str()), 0);
    std::vector<std::string> words;
    for (const cases::Case& example : cases::worked_examples()) {
        for (const char* extension : {".pdf", ".DocX"}) {
            std::vector<std::string> args = cli_test::command(example);
            args.insert(args.end(), {"--report", dir + "/" + example.check + extension, "--project",
                                     "二号炉吊装", "--checker", "李四"});
            const cli_test::Run run = run_cli(args);
            EXPECT_EQ(run.status, example.status) << run.err;
            EXPECT_EQ(run.err, "");
        }
        words.push_back(dir + "/" + example.check + ".DocX");
    }
    // python-docx opens each: the header block, the inputs and the signatures are tables.
    for (const std::string& word : words) {
        const std::optional<std::string> tables =
            output_of("/usr/bin/python3 -c 'import docx, sys; d = docx.Document(sys.argv[1]); "
                      "print(len(d.tables), len(d.tables[1].columns))' " +
                      word);
        EXPECT_EQ(tables, "3 6\n") << word;
    }
    // LibreOffice converts them all in one run, with a profile of its own.
    std::string convert = "soffice --headless -env:UserInstallation=file://" + dir +
                          "/profile --convert-to pdf --outdir " + dir + "/pdf";
    for (const std::string& word : words)
        convert += " " + word;
    ASSERT_TRUE(output_of(convert + " 2>&1"));

    for (const cases::Case& example : cases::worked_examples()) {
        SCOPED_TRACE(example.name);
        const std::optional<std::string> pdf =
            output_of("pdftotext -enc UTF-8 " + dir + "/" + example.check + ".pdf -");
        // In reading order by lines: the verdict's two phrases, far apart on
        // their line, are not read into the signature table below them.
        const std::optional<std::string> converted =
            output_of("pdftotext -layout -enc UTF-8 " + dir + "/pdf/" + example.check + ".pdf -");
        ASSERT_TRUE(pdf && converted);
        const std::string text = unspaced(*converted);
        // A name written with an underscore is typeset with a subscript.
        for (std::string expected : example.sheet.texts) {
            std::erase(expected, '_');
            EXPECT_NE(text.find(unspaced(expected)), std::string::npos) << expected << "\n" << text;
        }
        for (const cases::Box& box : example.shown)
            EXPECT_NE(text.find(unspaced(box.text)), std::string::npos) << box.text;
        for (const char* expected : {"二号炉吊装", "李四", "Varnock", "一、输入参数", "三、结论"})
            EXPECT_NE(text.find(expected), std::string::npos) << expected;
        // Every figure of the PDF report, inputs and results alike, is in
        // the Word file's pages too.
        const std::vector<std::string> figures = figures_of(*pdf);
        EXPECT_GT(figures.size(), 20u);
        for (const std::string& figure : figures)
            EXPECT_NE(text.find(figure), std::string::npos) << figure << "\n" << text;
    }
    std::system(("rm -rf " + dir).c_str());
}

namespace {

int pages_of(const std::string& pdf)
{
    const std::string info = output_of("pdfinfo " + pdf).value_or("");
    std::smatch pages;
    return std::regex_search(info, pages, std::regex("Pages: +([0-9]+)")) ? std::stoi(pages[1]) : 0;
}

// The fonts a PDF embeds, without the subset tag ("BAAAAA+").
std::set<std::string> fonts_of(const std::string& pdf)
{
    std::set<std::string> out;
    std::istringstream lines(output_of("pdffonts " + pdf).value_or(""));
    std::string line;
    std::getline(lines, line); // the columns' names
    std::getline(lines, line); // the rule below them
    while (std::getline(lines, line)) {
        const std::string name = line.substr(0, line.find(' '));
        out.insert(name.substr(name.find('+') + 1));
    }
    return out;
}

} // namespace

// Each report's Word file, converted by LibreOffice: its last page holds
// the conclusion (or the drawing kept with the signatures), never the
// signature block alone; no glyph passes the right margin (20 mm of the
// A4 page's 595.3 pt): a long equation goes on on the next line; its text
// is set in the PDF's faces (its Chinese, headings too, in the PDF's Song
// face), formulas apart; and it has the PDF's page count.
// LibreOffice sets imported formulas at its formula editor's base size,
// 12 pt, whatever size the file gives them, where Word and the PDF use the
// text's 10.5 pt, and the beam's equations then take more lines. So each
// file is converted a second time with that base size at 10 pt (it takes
// whole points only): there every file has the PDF's page count, and at
// 12 pt one page more is let pass.
TEST(ReportCli, WordFilesEndWithTheConclusionAndKeepWithinTheMargin)
{
    if (!output_of("pdftotext -v 2>&1") || !output_of("soffice --version 2>&1"))
        GTEST_SKIP() << "poppler-utils or libreoffice-writer-nogui is missing";
    const std::string dir = cli_test::temp_path("pages");
    ASSERT_EQ(std::system(("rm -rf " + dir + " && mkdir -p " + dir + "/office " + dir + "/small " +
                           dir + "/small-profile/user")
                              .c_str()),
              0);
    std::ofstream(dir + "/small-profile/user/registrymodifications.xcu")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
           "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
           "<item oor:path=\"/org.openoffice.Office.Math/StandardFormat\"><prop "
           "oor:name=\"BaseSize\" oor:op=\"fuse\"><value>10</value></prop></item>\n"
           "</oor:items>\n";
    const std::vector<cases::Case> all = reported_cases();
    std::string files;
    for (const cases::Case& c : all) {
        std::vector<std::string> args = cli_test::command(c);
        args.insert(args.end(), {"--project", "二号炉吊装", "--checker", "李四", "--report"});
        for (const char* ext : {".docx", ".pdf"}) {
            args.push_back(dir + "/" + c.name + ext);
            EXPECT_EQ(run_cli(args).status, c.status) << c.name;
            args.pop_back();
        }
        files += " " + dir + "/" + c.name + ".docx";
    }
    for (const auto& [profile, to] :
         {std::pair{"profile", "office"}, std::pair{"small-profile", "small"}})
        ASSERT_TRUE(output_of("soffice --headless -env:UserInstallation=file://" + dir + "/" +
                              profile + " --convert-to pdf --outdir " + dir + "/" + to + files +
                              " 2>&1"));

    const double right = 595.3 - 20 / 25.4 * 72;
    const std::regex word("xMax=\"([0-9.]+)\"[^>]*>([^<]*)<");
    for (const cases::Case& c : all) {
        SCOPED_TRACE(c.name);
        const std::string office = dir + "/office/" + c.name + ".pdf";
        const int pages = pages_of(office);
        const std::string pdf = dir + "/" + c.name + ".pdf";
        const int pdf_pages = pages_of(pdf);
        const std::string small = dir + "/small/" + c.name + ".pdf";
        EXPECT_EQ(pages_of(small), pdf_pages);
        EXPECT_GE(pages, pdf_pages);
        EXPECT_LE(pages, pdf_pages + 1);
        // The formula editor's own symbol font draws brackets and signs.
        std::set<std::string> faces = fonts_of(pdf);
        faces.insert("OpenSymbol");
        for (const std::string& face : fonts_of(office))
            EXPECT_TRUE(faces.count(face)) << face;
        const std::string n = std::to_string(pages);
        const std::string last =
            unspaced(output_of("pdftotext -enc UTF-8 -f " + n + " -l " + n + " " + office + " -")
                         .value_or(""));
        EXPECT_TRUE(last.find("三、结论") != std::string::npos ||
                    last.find("四、") != std::string::npos)
            << last;
        EXPECT_NE(last.find("校核"), std::string::npos) << last;
        const std::optional<std::string> boxes = output_of("pdftotext -bbox " + office + " -");
        ASSERT_TRUE(boxes);
        for (auto it = std::sregex_iterator(boxes->begin(), boxes->end(), word);
             it != std::sregex_iterator(); ++it)
            EXPECT_LE(std::stod((*it)[1]), right + 0.5) << (*it)[2];
    }
    std::system(("rm -rf " + dir).c_str());
}

// pandoc reads each Word file's equations as Office Math: a line's
// symbols, values and result one formula with its "=" signs math, a
// function by its name as a function, a unit a space apart from its figure.
TEST(ReportCli, PandocReadsEachEquationAsOneFormulaALine)
{
    ASSERT_TRUE(output_of("pandoc --version 2>&1")) << "pandoc (of the test set) is missing";
    const std::string dir = cli_test::temp_path("pandoc");
    ASSERT_EQ(std::system(("rm -rf " + dir + " && mkdir -p " + dir).c_str()), 0);
    // A function's name as letters or as text before its argument (a word
    // subscript, "f_{\text{max}}", is no function).
    const std::regex function(R"((^|[^\\A-Za-z{])(arccos|arcsin|arctan|sin|cos|tan|max|min)\b)");
    const std::regex function_text(R"(\\text\{ ?(arccos|arcsin|arctan|sin|cos|tan|max|min)\}[^}])");
    const std::regex zone(R"(\\\[.*?\\\]|\\\(.*?\\\))");
    const std::regex unspaced_unit("[0-9]\\\\text\\{([A-Za-z]|度)");
    for (const cases::Case& c : reported_cases()) {
        SCOPED_TRACE(c.name);
        const std::string word = dir + "/" + c.name + ".docx";
        std::vector<std::string> args = cli_test::command(c);
        args.insert(args.end(), {"--report", word});
        ASSERT_EQ(run_cli(args).status, c.status);
        const std::optional<std::string> latex = output_of("pandoc -f docx -t latex " + word);
        ASSERT_TRUE(latex);
        const auto formulas = formulas_of(*latex);
        EXPECT_GT(formulas.size(), 3u) << *latex;
        std::size_t functions = 0;
        for (const auto& [formula, line] : formulas) {
            // One formula on its line, or formulas among the conclusion's
            // words; never formulas joined by an "=" or a sign as text.
            std::istringstream between(std::regex_replace(line, zone, "\n"));
            std::string part;
            std::getline(between, part);
            while (std::getline(between, part))
                if (between.peek() != EOF) {
                    EXPECT_TRUE(std::any_of(part.begin(), part.end(), [](char ch) {
                        return (ch & 0x80) != 0;
                    })) << line;
                }
            EXPECT_EQ(formula.find("\\text{="), std::string::npos) << formula;
            EXPECT_FALSE(std::regex_search(formula, function)) << formula;
            EXPECT_FALSE(std::regex_search(formula, function_text)) << formula;
            EXPECT_FALSE(std::regex_search(formula, unspaced_unit)) << formula;
            for (const char* name : {"\\arccos", "\\tan", "\\max"})
                functions += formula.find(name) != std::string::npos;
        }
        // The spreader's rope angle, its axial force and its governing stress.
        if (c.check == "spreader") {
            EXPECT_GE(functions, 3u) << *latex;
        }
    }
    std::system(("rm -rf " + dir).c_str());
}

// The weld's upright fillet typeset: a division over a bar, not written
// "a / (b)" on one line; powers of figures as ² so that the PDF's text reads
// "64.975²", not "64.9752"; the figures with one minus sign.
TEST(ReportCli, FormulasAreTypesetAndTheirTextReadsTrue)
{
    if (!output_of("pdftotext -v 2>&1"))
        GTEST_SKIP() << "poppler-utils are not installed";
    const std::string pdf = pdf_path("typeset");
    std::vector<std::string> args = cli_test::command(cases::worked_example("weld"));
    args.insert(args.end(), {"--report", pdf});
    ASSERT_EQ(run_cli(args).status, 0);
    const std::optional<std::string> text = output_of("pdftotext -enc UTF-8 " + pdf + " -");
    ASSERT_TRUE(text);
    const std::string flat = unspaced(*text);
    // σ_e = √(64.975² + 3×32.488²) = 85.954 MPa; σ_e − [σ] = 85.954 − 225 = −139.05.
    for (const char* expected : {"64.975²+3×32.488²=85.954MPa", "=−139.05<0"})
        EXPECT_NE(flat.find(expected), std::string::npos) << expected << "\n" << *text;
    for (const char* linear : {"/(1.414·K·L²)", "/(1.414×8×200²)", "√(", "σ_M=6"})
        EXPECT_EQ(flat.find(linear), std::string::npos) << linear << "\n" << *text;
    EXPECT_EQ(flat.find("-139.05"), std::string::npos);
    std::remove(pdf.c_str());
}

TEST(ReportCli, NoReportAfterAnInputErrorAndNoneBesideACsvBatch)
{
    const std::string pdf = pdf_path("noreport");
    const cli_test::Run error = run_cli({"lug", "--radius", "60", "--report", pdf});
    EXPECT_EQ(error.status, 2);
    EXPECT_EQ(error.err, "输入参数存在字符或空格等\n 非数字数值,请重新输入!\n");
    EXPECT_TRUE(cli_test::read_file(pdf).empty());

    const cli_test::Run batch = run_cli({"lug", "--csv", "-", "--report", pdf}, "radius\n60\n");
    EXPECT_EQ(batch.status, 64);
    EXPECT_NE(batch.err.find("--report"), std::string::npos);
    EXPECT_EQ(batch.out, "");
}

TEST(ReportCli, AReportThatCannotBeWrittenIsAnIoError)
{
    for (const char* path : {"/nonexistent-dir/r.pdf", "/nonexistent-dir/r.docx"}) {
        const cli_test::Run run =
            run_cli({"lug", "--radius", "60", "--thickness", "20", "--hole-diameter", "40",
                     "--load", "5", "--report", path});
        EXPECT_EQ(run.status, 74);
        EXPECT_NE(run.err.find("cannot write " + std::string(path)), std::string::npos) << run.err;
        EXPECT_NE(run.out.find("吊耳强度合格"), std::string::npos); // the results are still printed
    }
}

// Only .pdf and .docx, in any case, name a report; any other name is wrong
// usage and writes nothing.
TEST(ReportCli, AReportIsNamedPdfOrDocx)
{
    const std::vector<std::string> lug = {
        "lug", "--radius", "60", "--thickness", "20", "--hole-diameter", "40", "--load", "5"};
    const std::string base = cli_test::temp_path("named");
    const std::pair<const char*, int> names[] = {{".PDF", 0},      {".Docx", 0}, {".doc", 64},
                                                 {".pdf.txt", 64}, {"", 64},     {".odt", 64}};
    for (const auto& [extension, status] : names) {
        const std::string path = base + extension;
        std::remove(path.c_str());
        std::vector<std::string> args = lug;
        args.insert(args.end(), {"--report", path});
        const cli_test::Run run = run_cli(args);
        EXPECT_EQ(run.status, status) << path << " " << run.err;
        EXPECT_EQ(cli_test::read_file(path).empty(), status != 0) << path;
        if (status == 64) {
            EXPECT_NE(run.err.find(".pdf or .docx"), std::string::npos) << run.err;
        }
        std::remove(path.c_str());
    }
}

// An existing report whose mode bits forbid writing is kept as it is, even
// for root, who could replace it.
TEST(ReportCli, AReadOnlyReportIsKept)
{
    for (const char* extension : {".pdf", ".docx"}) {
        const std::string path = cli_test::temp_path("readonly") + extension;
        std::remove(path.c_str());
        {
            std::FILE* f = std::fopen(path.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            std::fputs("old", f);
            std::fclose(f);
        }
        ASSERT_EQ(chmod(path.c_str(), 0444), 0);
        const cli_test::Run run =
            run_cli({"lug", "--radius", "60", "--thickness", "20", "--hole-diameter", "40",
                     "--load", "5", "--report", path});
        EXPECT_EQ(run.status, 74) << path;
        EXPECT_NE(run.err.find("cannot write " + path), std::string::npos) << run.err;
        EXPECT_EQ(cli_test::read_file(path), "old");
        ASSERT_EQ(chmod(path.c_str(), 0644), 0);
        std::remove(path.c_str());
    }
}
