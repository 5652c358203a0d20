// The Word form of the report, read back: a sound zip whose every part is
// well-formed XML and is where the package's lists say, whatever the typed
// texts hold; the page, fonts, tables, numbered steps, page fields, the
// verdict's colour and the picture; each formula's tree as Office Math.
#include "report/report_docx.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "tests/cases.h"
#include "tests/docx_parts.h"

using namespace varnock;

namespace {

using Parts = std::map<std::string, std::string>;

Parts parts_of(const Report& r, const ReportPicture* picture = nullptr)
{
    const std::optional<Parts> parts = docx_parts::unzip(report_docx(r, picture));
    EXPECT_TRUE(parts) << "not a sound zip";
    return parts.value_or(Parts{});
}

docx_parts::Xml xml_of(const Parts& parts, const std::string& name)
{
    const auto it = parts.find(name);
    EXPECT_NE(it, parts.end()) << name;
    if (it == parts.end())
        return {};
    const std::optional<docx_parts::Xml> xml = docx_parts::parse(it->second);
    EXPECT_TRUE(xml) << name << " is not well-formed";
    return xml.value_or(docx_parts::Xml{});
}

// The report of a shared worked example.
Report example_report(const std::string& name)
{
    for (const cases::Case& c : cases::worked_examples())
        if (c.name == name) {
            const Check& check = *find_check(c.check);
            CheckInput in = check.defaults();
            for (const auto& [option, text] : c.options)
                EXPECT_TRUE(check.set(in, option, text)) << option;
            return make_report(check, in, check.run(in, Depth::Sheet),
                               {"二号炉吊装", "D-07", "张三", "李四", "2026-12-13", "王五"});
        }
    ADD_FAILURE() << "no worked example " << name;
    return {};
}

// Every name the regex's first group finds in the text.
std::vector<std::string> all_of(const std::string& text, const char* pattern)
{
    std::vector<std::string> out;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it)
        out.push_back((*it)[1]);
    return out;
}

const std::string kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// The lift report of these checks' worked examples, in this order.
LiftReport worked_lift(const std::vector<const char*>& names)
{
    std::vector<LiftItem> items;
    for (const char* name : names) {
        const Check& check = *find_check(name);
        CheckInput in = check.defaults();
        for (const auto& [option, text] : cases::worked_example(name).options)
            EXPECT_TRUE(check.set(in, option, text)) << option;
        items.push_back({name, &check, in});
    }
    return make_lift_report(items, {"扩建", "DZ-7", "", "", ""}, "2026-12-13");
}

} // namespace

TEST(ReportDocx, XmlTextIsEscapedAndWhatXmlCannotHoldReplaced)
{
    const std::string r = kReplacement;
    const std::pair<std::string, std::string> cases[] = {
        {"吊耳 σ_M ≤ [σ] −1.1×10⁻⁵", "吊耳 σ_M ≤ [σ] −1.1×10⁻⁵"},
        {"a&b<c>d\"e'f", "a&amp;b&lt;c&gt;d&quot;e&apos;f"},
        {"tab\tline\nreturn\r\x7F", "tab\tline\nreturn\r\x7F"},  // all allowed in XML 1.0
        {std::string("a\0b\x01\x1F", 5), "a" + r + "b" + r + r}, // control characters
        {"x\xFFy", "x" + r + "y"},                               // not a UTF-8 lead byte
        {"x\xE5\x90", "x" + r + r},                              // cut short at the end
        {"\xC0\xAF", r + r},                                     // overlong '/'
        {"\xED\xA0\x80", r + r + r},                             // a surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},                     // beyond U+10FFFF
        {"\xEF\xBF\xBE!", r + "!"},                              // U+FFFE, not an XML character
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},                // U+1F600 is
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(xml_escape(text), expected) << text;
}

TEST(ReportDocx, TypedTextsOfAnyBytesKeepEveryPartWellFormedAndListed)
{
    const std::string hostile = std::string("<w:t>&amp;\"'\x01\x02\xFF\xC0\xAF]]>", 20);
    const std::string kept = "<w:t>&amp;\"'" + kReplacement + kReplacement + kReplacement +
                             kReplacement + kReplacement + "]]>";
    Report r;
    r.title = "计算书" + hostile;
    r.header = {{"工程名称", hostile}, {"吊装编号", hostile}};
    ReportInput input;
    input.caption = input.symbol = input.text = input.value = input.unit = input.note = hostile;
    r.inputs = {input};
    ReportEquation eq;
    eq.symbol = eq.formula = eq.values = eq.result = eq.shown = hostile;
    r.steps = {{hostile, {hostile}, {eq}}};
    r.conclusion = {{hostile}, hostile, Colour::Red, hostile, {hostile}};
    r.program = hostile;

    const Parts parts = parts_of(r);
    ASSERT_FALSE(parts.empty());
    for (const auto& [name, bytes] : parts) {
        if (docx_parts::is_xml(name)) {
            EXPECT_TRUE(docx_parts::parse(bytes)) << name << " is not well-formed";
        }
    }

    // Each typed text comes back as typed, with what XML cannot hold replaced.
    const docx_parts::Xml doc = xml_of(parts, "word/document.xml");
    std::size_t count = 0;
    for (std::size_t at = 0; (at = doc.text.find(kept, at)) != std::string::npos; at += kept.size())
        ++count;
    // The title, two header values, six cells, the step's name, note and
    // equation (symbol, formula, result and what the window shows; values
    // as the formula are left out), the conclusion's line, verdict, warning
    // and caution.
    EXPECT_EQ(count, 1u + 2 + 6 + 1 + 1 + 4 + 4) << doc.text;
    EXPECT_NE(xml_of(parts, "word/footer1.xml").text.find(kept), std::string::npos);

    // Every part the content types and the relationships name is there.
    std::vector<std::string> named;
    for (const std::string& p : all_of(parts.at("[Content_Types].xml"), "PartName=\"/([^\"]+)\""))
        named.push_back(p);
    for (const std::string& p : all_of(parts.at("_rels/.rels"), "Target=\"([^\"]+)\""))
        named.push_back(p);
    for (const std::string& p :
         all_of(parts.at("word/_rels/document.xml.rels"), "Target=\"([^\"]+)\""))
        named.push_back(p.starts_with("../") ? p.substr(3) : "word/" + p);
    EXPECT_GE(named.size(), 12u);
    for (const std::string& p : named)
        EXPECT_TRUE(parts.contains(p)) << p;
    // And the document names no relationship that is not listed.
    for (const std::string& id :
         all_of(parts.at("word/document.xml"), "r:(?:id|embed)=\"([^\"]+)\""))
        EXPECT_NE(parts.at("word/_rels/document.xml.rels").find("Id=\"" + id + "\""),
                  std::string::npos)
            << id;
}

TEST(ReportDocx, PageFontsTablesStepsAndPageFields)
{
    const Report r = example_report("weld_example");
    const Parts parts = parts_of(r);
    const std::string& doc = parts.at("word/document.xml");
    // A4; margins 25 mm top and bottom, 30 mm left, 20 mm right, in twips.
    EXPECT_NE(doc.find("<w:pgSz w:w=\"11906\" w:h=\"16838\"/>"), std::string::npos);
    EXPECT_NE(doc.find("w:top=\"1417\" w:right=\"1134\" w:bottom=\"1417\" w:left=\"1701\""),
              std::string::npos);
    const std::string& styles = parts.at("word/styles.xml");
    // The Chinese face by its English name, which LibreOffice finds a Song
    // face for too: the body's, the title's and the headings' (bold), as in
    // the PDF, which sets them all in its Song face.
    EXPECT_NE(styles.find("w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\" "
                          "w:eastAsia=\"SimSun\""),
              std::string::npos);
    for (const std::string& face : all_of(styles, "<w:rFonts [^>]*w:eastAsia=\"([^\"]+)\""))
        EXPECT_EQ(face, "SimSun");
    for (const char* id : {"Title", "Heading1", "Heading2"})
        EXPECT_TRUE(std::regex_search(styles, std::regex(std::string("w:styleId=\"") + id +
                                                         "\">(?:(?!</w:style>).)*w:eastAsia="
                                                         "\"SimSun\"(?:(?!</w:style>).)*<w:b/>")))
            << id;
    // The Chinese face by both its names, with a Chinese character set and
    // its family, so that another machine takes a face of its kind; the
    // table is listed where Word looks for it.
    const std::string& fonts = parts.at("word/fontTable.xml");
    EXPECT_NE(fonts.find("<w:font w:name=\"SimSun\"><w:altName w:val=\"宋体\"/>"),
              std::string::npos);
    EXPECT_EQ(all_of(fonts, "<w:font w:name=\"([^\"]+)\""),
              (std::vector<std::string>{"Times New Roman", "SimSun", "Cambria Math"}));
    EXPECT_EQ(all_of(fonts, "<w:charset w:val=\"([0-9A-F]+)\"/>"),
              (std::vector<std::string>{"00", "86", "00"}));
    EXPECT_EQ(all_of(fonts, "<w:family w:val=\"([a-z]+)\"/>"),
              (std::vector<std::string>{"roman", "roman", "roman"}));
    EXPECT_NE(parts.at("word/_rels/document.xml.rels").find("Target=\"fontTable.xml\""),
              std::string::npos);
    EXPECT_NE(parts.at("[Content_Types].xml").find("/word/fontTable.xml"), std::string::npos);
    // Runs with Chinese carry the East-Asian hint; runs of figures do not.
    EXPECT_NE(doc.find("<w:rFonts w:hint=\"eastAsia\"/>"), std::string::npos);
    EXPECT_EQ(doc.find("<w:rFonts w:hint=\"eastAsia\"/></w:rPr><w:t xml:space=\"preserve\">2026"),
              std::string::npos);
    // Word opens it in its current mode, not Compatibility Mode.
    EXPECT_NE(parts.at("word/settings.xml")
                  .find("<w:compatSetting w:name=\"compatibilityMode\" "
                        "w:uri=\"http://schemas.microsoft.com/office/word\" w:val=\"15\"/>"),
              std::string::npos);

    const docx_parts::Xml xml = xml_of(parts, "word/document.xml");
    EXPECT_EQ(xml.elements.at("w:tbl"), 3); // the header block, the inputs, the signatures
    EXPECT_EQ(xml.elements.at("w:tblHeader"), 1);
    // The header block's rows, as the PDF's: project and lift number; 计算,
    // 校核, 审核 and 日期. Then the inputs' header row and a row per input;
    // then the signature block's labels and the row to sign in.
    EXPECT_EQ(xml.elements.at("w:tr"), 2 + 1 + static_cast<int>(r.inputs.size()) + 2);
    // The document ends with the signature block, its names under their labels.
    EXPECT_TRUE(xml.text.ends_with("计算校核审核日期张三李四王五2026-12-13")) << xml.text;
    // Each step a paragraph of the numbered style.
    const std::vector<std::string> styled = all_of(doc, "<w:pStyle w:val=\"([A-Za-z0-9]+)\"/>");
    EXPECT_EQ(std::count(styled.begin(), styled.end(), "Step"),
              static_cast<std::ptrdiff_t>(r.steps.size()));
    EXPECT_NE(parts.at("word/numbering.xml").find("<w:lvlText w:val=\"%1.\"/>"), std::string::npos);
    // The footer numbers the pages with fields; later pages repeat a header.
    const std::string& footer = parts.at("word/footer1.xml");
    EXPECT_NE(footer.find("w:instr=\" PAGE \""), std::string::npos);
    EXPECT_NE(footer.find("w:instr=\" NUMPAGES \""), std::string::npos);
    EXPECT_NE(xml_of(parts, "word/footer1.xml").text.find("第 1 页 共 1 页"), std::string::npos);
    EXPECT_EQ(xml_of(parts, "word/header1.xml").text,
              "吊耳焊缝强度计算书　　工程名称：二号炉吊装　　吊装编号：D-07");
    EXPECT_NE(doc.find("<w:titlePg/>"), std::string::npos);
}

TEST(ReportDocx, TheVerdictInItsColour)
{
    const std::pair<const char*, const char*> cases[] = {{"weld_example", "0000FF"},
                                                         {"lug_example", "FF0000"}};
    for (const auto& [name, rgb] : cases) {
        const Report r = example_report(name);
        const std::string doc = parts_of(r).at("word/document.xml");
        EXPECT_NE(doc.find("<w:color w:val=\"" + std::string(rgb) +
                           "\"/><w:sz w:val=\"24\"/></w:rPr><w:t xml:space=\"preserve\">" +
                           r.conclusion.verdict + "</w:t>"),
                  std::string::npos)
            << name;
    }
}

TEST(ReportDocx, SuspiciousValuesAreListedUnderTheConclusion)
{
    const Check& lug = *find_check("lug");
    CheckInput in = lug.defaults();
    for (const auto& [option, text] : cases::worked_example("lug").options)
        ASSERT_TRUE(lug.set(in, option, text));
    ASSERT_TRUE(lug.set(in, "safety-factor", "5"));
    const Report r = make_report(lug, in, lug.run(in, Depth::Sheet), {});
    const std::string text = xml_of(parts_of(r), "word/document.xml").text;
    EXPECT_NE(text.find("注意：安全系数：超出常用范围 2.5～3（K = 5）"), std::string::npos) << text;
    // None where nothing is suspicious.
    EXPECT_EQ(
        xml_of(parts_of(example_report("lug_example")), "word/document.xml").text.find("注意"),
        std::string::npos);
}

TEST(ReportDocx, TheBeamsPictureIsStoredAndPlacedAtItsSize)
{
    Report r = example_report("beam_example");
    ASSERT_TRUE(r.drawing);
    const ReportPicture picture{"\x89PNG\r\n\x1A\n not really", 160, 78};
    const Parts parts = parts_of(r, &picture);
    EXPECT_EQ(parts.at("word/media/plot.png"), picture.png);
    // 160 mm and 78 mm in EMU, 36000 to the millimetre.
    EXPECT_NE(parts.at("word/document.xml").find("<wp:extent cx=\"5760000\" cy=\"2808000\"/>"),
              std::string::npos);
    EXPECT_NE(parts.at("word/_rels/document.xml.rels").find("Target=\"media/plot.png\""),
              std::string::npos);
    EXPECT_NE(xml_of(parts, "word/document.xml").text.find("四、荷载简图与挠度曲线"),
              std::string::npos);

    // Without a picture, or without a drawing, there is none.
    for (const ReportPicture* given : {static_cast<const ReportPicture*>(nullptr), &picture}) {
        Report without = r;
        if (given)
            without.drawing.reset();
        const Parts p = parts_of(without, given);
        EXPECT_FALSE(p.contains("word/media/plot.png"));
        EXPECT_EQ(p.at("word/document.xml").find("r:embed"), std::string::npos);
        EXPECT_EQ(p.at("word/_rels/document.xml.rels").find("image"), std::string::npos);
    }
}

TEST(ReportDocx, EachKindOfNodeAsOfficeMath)
{
    using K = Math::Kind;
    const Math s = Math::leaf(K::Symbol, "σ"), m = Math::leaf(K::Symbol, "M"),
               two = Math::leaf(K::Number, "2");
    const std::string rs = "<m:r><m:t xml:space=\"preserve\">σ</m:t></m:r>";
    const std::string rm = "<m:r><m:t xml:space=\"preserve\">M</m:t></m:r>";
    const std::string r2 = "<m:r><m:t xml:space=\"preserve\">2</m:t></m:r>";
    const std::pair<Math, std::string> cases[] = {
        {Math::node(K::Row, {s, Math::leaf(K::Operator, "<"), two}),
         rs + "<m:r><m:t xml:space=\"preserve\">&lt;</m:t></m:r>" + r2},
        {Math::leaf(K::Text, " mm²"),
         "<m:r><m:rPr><m:nor/></m:rPr><m:t xml:space=\"preserve\"> mm²</m:t></m:r>"},
        {Math::node(K::Sub, {s, m}),
         "<m:sSub><m:e>" + rs + "</m:e><m:sub>" + rm + "</m:sub></m:sSub>"},
        {Math::node(K::Sup, {m, two}),
         "<m:sSup><m:e>" + rm + "</m:e><m:sup>" + r2 + "</m:sup></m:sSup>"},
        {Math::node(K::Fraction, {s, two}),
         "<m:f><m:num>" + rs + "</m:num><m:den>" + r2 + "</m:den></m:f>"},
        {Math::node(K::Root, {two}),
         "<m:rad><m:radPr><m:degHide m:val=\"1\"/></m:radPr><m:deg/><m:e>" + r2 + "</m:e></m:rad>"},
        {Math::node(K::Abs, {m}),
         "<m:d><m:dPr><m:begChr m:val=\"|\"/><m:endChr m:val=\"|\"/></m:dPr><m:e>" + rm +
             "</m:e></m:d>"},
        {Math::node(K::Paren, {m}), "<m:d><m:e>" + rm + "</m:e></m:d>"},
        // A node short of children still gives well-formed math.
        {Math::node(K::Fraction, {}), "<m:f><m:num></m:num><m:den></m:den></m:f>"},
    };
    for (const auto& [math, expected] : cases)
        EXPECT_EQ(omml(math), expected);
}

// The weld's worked example (upright, no groove) typeset: its subscripts,
// fractions and roots, counted by hand from its steps. σb in [σ] = 0.6·σb;
// σ_M = 6·F·b / (1.414·K·L²) and its values; τ = 3·F / (2.828·K·L) and its
// values; σ_e = √(σ_M² + 3·τ²) and its values; SF = [σ] / σ_e and its
// values.
TEST(ReportDocx, TheWeldExamplesFormulasAsOfficeMath)
{
    const std::string doc = parts_of(example_report("weld_example")).at("word/document.xml");
    const std::string t = "<m:r><m:t xml:space=\"preserve\">";
    std::vector<std::string> subscripts;
    const std::regex sub("<m:sSub><m:e>" + t + "([^<]+)</m:t></m:r></m:e><m:sub>" + t +
                         "([^<]+)</m:t></m:r></m:sub></m:sSub>");
    for (auto it = std::sregex_iterator(doc.begin(), doc.end(), sub); it != std::sregex_iterator();
         ++it)
        subscripts.push_back((*it)[1].str() + " " + (*it)[2].str());
    // The conclusion's σ_e − [σ] twice, in the criterion and with its figures.
    EXPECT_EQ(subscripts,
              (std::vector<std::string>{"σ b", "σ M", "σ e", "σ M", "σ e", "σ e", "σ e"}));
    const docx_parts::Xml xml = *docx_parts::parse(doc);
    EXPECT_EQ(xml.elements.at("m:sSub"), 7);
    EXPECT_EQ(xml.elements.at("m:f"), 6);
    EXPECT_EQ(xml.elements.at("m:rad"), 2);
    // L², 200², σ_M², τ², 64.975², 32.488².
    EXPECT_EQ(xml.elements.at("m:sSup"), 6);
    // F, [σ], σ_M, τ, σ_e and SF: each equation one Office Math on its line,
    // its "=" signs math, none left as plain text; and the conclusion's
    // criterion and its figures.
    EXPECT_EQ(xml.elements.at("m:oMath"), 8);
    EXPECT_EQ(xml.text.find(" / "), std::string::npos) << xml.text;
    EXPECT_EQ(doc.find("<m:nor/></m:rPr><m:t xml:space=\"preserve\">="), std::string::npos);
    // F = 9800·P = 9800×5 = 49000 N: three "=" in the one zone, the unit
    // upright after a thin space.
    EXPECT_NE(doc.find("<m:oMath><m:r><m:t xml:space=\"preserve\">F</m:t></m:r>" + t + "=</m:t>"),
              std::string::npos);
    EXPECT_NE(doc.find("49000</m:t></m:r><m:r><m:rPr><m:nor/></m:rPr><m:t "
                       "xml:space=\"preserve\">\u2009N</m:t></m:r></m:oMath>"),
              std::string::npos);
}

// A function is Office Math's function, its name upright, its argument
// whole: arccos c, tan α, max(σ_M, σ_N).
TEST(ReportDocx, FunctionsAsOfficeMathFunctions)
{
    const std::string doc = parts_of(example_report("spreader_example")).at("word/document.xml");
    const std::vector<std::string> names =
        all_of(doc, "<m:func><m:fName><m:r><m:t xml:space=\"preserve\">([a-z]+)</m:t>");
    const std::set<std::string> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct, (std::set<std::string>{"arccos", "tan", "max"}));
    EXPECT_EQ(doc.find("<m:nor/></m:rPr><m:t xml:space=\"preserve\">arccos"), std::string::npos);
}

// A long equation goes on at a top-level "=" (or sign) as the next line,
// which starts with its "=", never past the line's measure: the beam's
// point loads.
TEST(ReportDocx, LongEquationsContinueOnTheNextLine)
{
    const Report r = example_report("beam_example");
    const std::string doc = parts_of(r).at("word/document.xml");
    const std::string t = "<m:r><m:t xml:space=\"preserve\">";
    const std::string aligned = "<m:r><m:rPr><m:aln/></m:rPr><m:t xml:space=\"preserve\">";
    // A continuing line of an aligned group: a zero-width space, then its
    // "=" marked to align with the first line's.
    EXPECT_NE(doc.find("</m:e><m:e>" + t + "\u200B</m:t></m:r>" + aligned + "=</m:t>"),
              std::string::npos);
    // The group's first line aligns at its first "=": C₁'s symbol before it.
    EXPECT_NE(doc.find("<m:oMath><m:eqArr><m:e><m:sSub><m:e>" + t + "C</m:t></m:r></m:e><m:sub>" +
                       t + "1</m:t></m:r></m:sub></m:sSub>" + aligned + "=</m:t>"),
              std::string::npos)
        << doc;
    // Each equation of the steps one formula: as many as the equations, one
    // of them at least a group of lines.
    std::size_t equations = 0;
    for (const ReportStep& step : r.steps)
        equations += step.equations.size();
    const std::string steps =
        doc.substr(0, doc.find(std::string(kReportConclusionHeading) + "</w:t>"));
    EXPECT_EQ(all_of(steps, "(<m:oMath>)").size(), equations);
    EXPECT_GT(all_of(steps, "<m:oMath>(<m:eqArr>)").size(), 0u);
}

TEST(ReportDocx, AWordFileNameEndsInDocxInAnyCase)
{
    const std::pair<const char*, bool> cases[] = {
        {"r.docx", true}, {"R.DOCX", true},      {"报告.DocX", true}, {".docx", true},
        {"r.pdf", false}, {"r.docx.pdf", false}, {"r.doc", false},    {"docx", false},
        {"rdocx", false}, {"", false},
    };
    for (const auto& [name, word] : cases)
        EXPECT_EQ(is_docx_file_name(name), word) << name;
}

// A lift of two beams and a lug: each beam's picture stored and placed as a
// part of its own, and each item's steps a list of their own, numbered from 1.
// The file holds the parts the browser packs, byte for byte, and nothing
// else; the package's list of types first, as a reader looks for it.
TEST(ReportDocx, TheFileHoldsItsPartsAsTheyAreMade)
{
    const Report r = example_report("beam_example");
    const ReportPicture picture{"\x89PNG\r\n\x1A\n not really", 160, 78};
    const Check& beam = *find_check("beam");
    CheckInput in = beam.defaults();
    for (const auto& [option, text] : cases::worked_example("beam").options)
        EXPECT_TRUE(beam.set(in, option, text)) << option;
    const LiftReport lift = make_lift_report(std::vector<LiftItem>{{"梁", &beam, in}},
                                             {"扩建", "", "", "", ""}, "2026-12-13");
    const std::vector<std::pair<DocxParts, std::string>> made = {
        {report_docx_parts(r, &picture), report_docx(r, &picture)},
        {lift_report_docx_parts(lift, {picture}), lift_report_docx(lift, {picture})}};
    for (const auto& [parts, file] : made) {
        ASSERT_FALSE(parts.empty());
        EXPECT_EQ(parts.front().first, "[Content_Types].xml");
        EXPECT_EQ(parts.back(),
                  (std::pair<std::string, std::string>{"word/media/plot.png", picture.png}));
        EXPECT_EQ(docx_parts::unzip(file), Parts(parts.begin(), parts.end()));
    }
}

TEST(ReportDocx, ALiftsPicturesAndStepListsAreEachItemsOwn)
{
    const LiftReport lift = worked_lift({"beam", "lug", "beam"});
    const std::vector<ReportPicture> pictures = {
        {"first", 160, 78}, {"not drawn: the lug has no drawing", 160, 78}, {"third", 160, 78}};
    const std::optional<Parts> parts = docx_parts::unzip(lift_report_docx(lift, pictures));
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->at("word/media/plot.png"), "first");
    EXPECT_EQ(parts->at("word/media/plot2.png"), "third");
    EXPECT_FALSE(parts->contains("word/media/plot3.png"));
    const std::string& doc = parts->at("word/document.xml");
    EXPECT_EQ(all_of(doc, "r:embed=\"([^\"]+)\""),
              (std::vector<std::string>{"rIdPlot", "rIdPlot2"}));
    EXPECT_EQ(all_of(doc, "<wp:docPr id=\"([0-9]+)\""), (std::vector<std::string>{"1", "2"}));
    const std::string& rels = parts->at("word/_rels/document.xml.rels");
    EXPECT_NE(rels.find("Id=\"rIdPlot2\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                        "2006/relationships/image\" Target=\"media/plot2.png\""),
              std::string::npos)
        << rels;
    // The steps of item k in list k, each list restarting at 1.
    const std::vector<std::string> lists = all_of(
        doc,
        "<w:pStyle w:val=\"Step\"/><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"([0-9]+)\"/>");
    ASSERT_EQ(lists.size(),
              lift.rows[0].report.steps.size() * 2 + lift.rows[1].report.steps.size());
    EXPECT_EQ(std::set<std::string>(lists.begin(), lists.end()),
              (std::set<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(std::is_sorted(lists.begin(), lists.end()));
    const std::string& numbering = parts->at("word/numbering.xml");
    for (const char* n : {"1", "2", "3"})
        EXPECT_NE(numbering.find(std::string("<w:num w:numId=\"") + n +
                                 "\"><w:abstractNumId w:val=\"0\"/><w:lvlOverride "
                                 "w:ilvl=\"0\"><w:startOverride w:val=\"1\"/>"),
                  std::string::npos)
            << n;
    // The running header on every page, the first too.
    EXPECT_EQ(xml_of(*parts, "word/header1.xml").text, "吊装计算书 · 扩建 · DZ-7");
    EXPECT_EQ(xml_of(*parts, "word/header2.xml").text, "吊装计算书 · 扩建 · DZ-7");
    EXPECT_EQ(doc.find("<w:titlePg/>"), std::string::npos);
    // Word breaks the summary's cells to their columns: no forced breaks.
    EXPECT_EQ(doc.find("<w:br/>"), std::string::npos);
}

// The conclusion's lines stay on one page together and with the signature
// block after them, so that neither the verdict nor the signatures stand
// alone; with a drawing between them, the drawing keeps with the signatures.
TEST(ReportDocx, TheConclusionKeepsWithTheSignatures)
{
    for (const char* name : {"weld_example", "lug_example"}) {
        const Report r = example_report(name);
        const std::string doc = parts_of(r).at("word/document.xml");
        const std::size_t paragraphs =
            r.conclusion.lines.size() + (r.conclusion.verdict.empty() ? 0 : 1) +
            (r.conclusion.warning ? 1 : 0) +
            (r.conclusion.cautions.empty() ? 0 : 1 + r.conclusion.cautions.size());
        EXPECT_EQ(all_of(doc, "<w:p><w:pPr>(<w:keepNext/><w:keepLines/>)").size(), paragraphs)
            << name;
        // The last of them is followed by the signature block's spacer.
        const std::size_t last = doc.rfind("<w:keepNext/><w:keepLines/>");
        ASSERT_NE(last, std::string::npos);
        const std::size_t spacer = doc.find(
            "<w:keepNext/><w:spacing w:after=\"0\" w:line=\"340\" w:lineRule=\"exact\"/>", last);
        EXPECT_NE(spacer, std::string::npos) << name;
        EXPECT_EQ(doc.find("<w:p>", last + 1), doc.rfind("<w:p>", spacer)) << name;
    }
    const Report beam = example_report("beam_example");
    ReportPicture picture;
    picture.png = "\x89PNG";
    picture.width_mm = 160;
    picture.height_mm = 90;
    const std::string doc = parts_of(beam, &picture).at("word/document.xml");
    EXPECT_NE(doc.find("<w:p><w:pPr><w:keepNext/></w:pPr><w:r><w:drawing>"), std::string::npos);

    // In a lift, the last item's conclusion, or its drawing, keeps with the
    // signatures' heading (which keeps with their table); an earlier
    // item's does not.
    for (const std::vector<const char*>& order :
         {std::vector<const char*>{"lug", "beam"}, std::vector<const char*>{"beam", "lug"}}) {
        const LiftReport lift = worked_lift(order);
        const std::vector<ReportPicture> pictures(2, picture);
        const std::optional<Parts> parts = docx_parts::unzip(lift_report_docx(lift, pictures));
        ASSERT_TRUE(parts);
        const std::string& lift_doc = parts->at("word/document.xml");
        const std::size_t signatures = lift_doc.find(">签署</w:t>");
        ASSERT_NE(signatures, std::string::npos);
        const std::size_t heading = lift_doc.rfind("<w:p>", signatures);
        const std::size_t before = lift_doc.rfind("<w:p>", heading - 1);
        EXPECT_EQ(lift_doc.compare(before, 25, "<w:p><w:pPr><w:keepNext/>"), 0)
            << order.back() << ": " << lift_doc.substr(before, heading - before);
        // The beam's drawing keeps with what follows only as the last item.
        EXPECT_EQ(all_of(lift_doc, "<w:p><w:pPr>(<w:keepNext/>)</w:pPr><w:r><w:drawing>").size(),
                  order.back() == std::string("beam") ? 1u : 0u)
            << order.back();
    }
}

// A numerator too wide for a line is stacked in lines broken before its
// top-level signs: the point-loaded beam's deflection.
TEST(ReportDocx, AWideNumeratorIsStackedInLines)
{
    using K = Math::Kind;
    std::vector<Math> terms;
    for (int i = 0; i < 12; ++i) {
        if (i > 0)
            terms.push_back(Math::leaf(K::Operator, i % 2 ? "+" : "\u2212"));
        terms.push_back(Math::leaf(K::Number, "123456.78"));
    }
    const std::string wide =
        omml(Math::node(K::Fraction, {Math::node(K::Row, terms), Math::leaf(K::Number, "2")}));
    EXPECT_NE(wide.find("<m:f><m:num><m:eqArr><m:e>"), std::string::npos) << wide;
    // Each line after the first starts with a zero-width space, then its sign.
    EXPECT_NE(wide.find("</m:e><m:e><m:r><m:t xml:space=\"preserve\">\u200B</m:t></m:r>"),
              std::string::npos);
    terms.resize(3);
    const std::string narrow =
        omml(Math::node(K::Fraction, {Math::node(K::Row, terms), Math::leaf(K::Number, "2")}));
    EXPECT_EQ(narrow.find("m:eqArr"), std::string::npos) << narrow;
}

namespace {

// The text of each Office Math zone of a document, in order; a pair of
// delimiters as the characters it is drawn with.
std::vector<std::string> math_zones(const std::string& doc)
{
    std::vector<std::string> out;
    for (const std::string& zone : all_of(doc, "<m:oMath>(.*?)</m:oMath>")) {
        const std::string bars = std::regex_replace(
            zone,
            std::regex("<m:d><m:dPr><m:begChr m:val=\"([^\"]*)\"/><m:endChr m:val=\"([^\"]*)\"/>"
                       "</m:dPr><m:e>(.*?)</m:e></m:d>"),
            "<m:t xml:space=\"preserve\">$1</m:t>$3<m:t xml:space=\"preserve\">$2</m:t>");
        const std::optional<docx_parts::Xml> xml =
            docx_parts::parse("<z xmlns:m=\"m\">" + bars + "</z>");
        EXPECT_TRUE(xml) << zone;
        out.push_back(xml ? xml->text : std::string());
    }
    return out;
}

// A content control bound to the header part: its tag, XPath, store and
// the text it shows.
struct Bound {
    std::string tag, xpath, store, text;
};

std::vector<Bound> bound_in(const std::string& xml)
{
    std::vector<Bound> out;
    const std::regex sdt("<w:sdt><w:sdtPr>.*?<w:tag w:val=\"([^\"]*)\"/>.*?<w:dataBinding "
                         "w:prefixMappings=\"xmlns:h='urn:varnock:report-header'\" "
                         "w:xpath=\"([^\"]*)\" w:storeItemID=\"([^\"]*)\"/>.*?<w:sdtContent>(.*?)"
                         "</w:sdtContent></w:sdt>");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), sdt); it != std::sregex_iterator();
         ++it) {
        const std::string content = (*it)[4];
        out.push_back(
            {(*it)[1], (*it)[2], (*it)[3], std::regex_replace(content, std::regex("<[^>]*>"), "")});
    }
    return out;
}

// Each copy of each header line, in the document and its page headers, by
// its tag: bound to one element of the part that holds the line's value.
std::map<std::string, int> expect_bound_copies(const Parts& parts,
                                               const std::vector<ReportLine>& header)
{
    const std::string& store = parts.at("customXml/item1.xml");
    const docx_parts::Xml values = xml_of(parts, "customXml/item1.xml");
    const std::string id =
        all_of(parts.at("customXml/itemProps1.xml"), "ds:itemID=\"([^\"]+)\"").at(0);
    EXPECT_NE(parts.at("word/_rels/document.xml.rels")
                  .find("relationships/customXml\" Target=\"../customXml/item1.xml\""),
              std::string::npos);
    EXPECT_NE(parts.at("customXml/_rels/item1.xml.rels").find("Target=\"itemProps1.xml\""),
              std::string::npos);
    EXPECT_NE(parts.at("[Content_Types].xml").find("/customXml/itemProps1.xml"), std::string::npos);
    const std::map<std::string, std::string> labels = {
        {"project", "工程名称"}, {"lift", "吊装编号"}, {"designer", "计算"},
        {"checker", "校核"},     {"approver", "审核"}, {"date", "日期"}};
    std::map<std::string, int> copies;
    std::set<std::string> ids;
    for (const char* part : {"word/document.xml", "word/header1.xml", "word/header2.xml"}) {
        for (const Bound& b : bound_in(parts.at(part))) {
            ++copies[b.tag];
            EXPECT_EQ(b.xpath, "/h:header[1]/h:" + b.tag + "[1]") << part;
            EXPECT_EQ(b.store, id);
            // The part holds the value the copy shows.
            const auto label = labels.find(b.tag);
            EXPECT_NE(label, labels.end()) << b.tag;
            if (label == labels.end())
                continue;
            std::string value;
            for (const ReportLine& line : header)
                if (line.label == label->second)
                    value = line.value;
            EXPECT_NE(store.find("<" + b.tag + ">" + value + "</" + b.tag + ">"), std::string::npos)
                << store;
            if (std::string(part) == "word/document.xml") {
                EXPECT_EQ(b.text, value) << b.tag;
            }
        }
        for (const std::string& n : all_of(parts.at(part), "<w:id w:val=\"([0-9]+)\"/>"))
            EXPECT_TRUE(ids.insert(n).second) << "w:id " << n << " twice";
    }
    EXPECT_NE(values.text.find(header.front().value), std::string::npos);
    return copies;
}

} // namespace

// The conclusion's criterion and comparisons are equations among its words,
// their figures as written and their units after a thin space; what the
// window shows stays as it shows it. Figures of the worked examples in
// tests/cases.h.
TEST(ReportDocx, TheConclusionsComparisonsAsEquations)
{
    const std::string thin = "\u2009";
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"lug_example",
         {"P−Q≥0", "P−Q=5.8776−5.9=−0.022449<0", "Q=5.9" + thin + "T", "P=5.8776" + thin + "T",
          "Q/P=1.0038>1"}},
        {"beam_example",
         {"x=3000" + thin + "mm", "θ=−4.244×10−17" + thin + "度", "f=−1.11" + thin + "mm",
          "fmax=−1.11" + thin + "mm", "x=3000" + thin + "mm", "L2/|fmax|=4000/1.11=3603.5"}},
    };
    for (const auto& [name, expected] : cases) {
        const Report r = example_report(name);
        const std::string doc = parts_of(r).at("word/document.xml");
        const std::size_t conclusion = doc.find(std::string(kReportConclusionHeading));
        ASSERT_NE(conclusion, std::string::npos);
        EXPECT_EQ(math_zones(doc.substr(conclusion)), expected) << name;
        // Every word and figure of the lines is there, in order.
        std::string lines;
        for (const std::string& line : r.conclusion.lines)
            lines += line;
        std::erase(lines, ' ');
        std::erase(lines, '_');
        std::erase(lines, '|');
        std::string text = xml_of(parts_of(r), "word/document.xml").text;
        text = text.substr(text.find(std::string(kReportConclusionHeading)));
        for (std::size_t at; (at = text.find(thin)) != std::string::npos;)
            text.erase(at, thin.size());
        std::erase(text, ' ');
        // The power of ten's exponent is a superscript of figures.
        for (std::size_t at; (at = lines.find("⁻¹⁷")) != std::string::npos;)
            lines.replace(at, std::string("⁻¹⁷").size(), "−17");
        EXPECT_NE(text.find(lines), std::string::npos) << lines << "\n" << text;
    }
    // The beam's L2 and f_max with their subscripts; the window's "-1.1 mm"
    // as text.
    const std::string beam = parts_of(example_report("beam_example")).at("word/document.xml");
    const std::string t = "<m:r><m:t xml:space=\"preserve\">";
    EXPECT_NE(beam.find("<m:sSub><m:e>" + t + "L</m:t></m:r></m:e><m:sub>" + t +
                        "2</m:t></m:r></m:sub></m:sSub>" + t + "/</m:t>"),
              std::string::npos);
    EXPECT_NE(beam.find("（窗口显示 -1.1 mm）"), std::string::npos);
    // A line that is all one comparison stands as a display equation.
    const std::string lug = parts_of(example_report("lug_example")).at("word/document.xml");
    EXPECT_NE(
        lug.find("<m:oMathPara><m:oMathParaPr><m:jc m:val=\"left\"/></m:oMathParaPr><m:oMath>" + t +
                 "P</m:t></m:r>" + t + "−</m:t></m:r>" + t + "Q</m:t></m:r>" + t + "=</m:t>"),
        std::string::npos);
}

// A symbol a step's text writes plainly is set with its subscript, as the
// inputs table sets it: the lug's t1 (t₁) when it has no cheeks; a word that
// is no symbol of the report (Q235) stays whole.
TEST(ReportDocx, SymbolsInStepTextWithTheirSubscripts)
{
    const std::string doc = parts_of(example_report("lug_example")).at("word/document.xml");
    const std::string sub = "<w:vertAlign w:val=\"subscript\"/>";
    EXPECT_NE(doc.find("<w:t xml:space=\"preserve\">t</w:t></w:r><w:r><w:rPr>" + sub +
                       "</w:rPr><w:t xml:space=\"preserve\">1</w:t>"),
              std::string::npos)
        << doc;
    EXPECT_EQ(doc.find("t1 = 0"), std::string::npos);
    EXPECT_NE(doc.find("Q235"), std::string::npos);
}

// The header lines are stored once, in a custom XML part; the header block,
// the page header and the signature block show them through content
// controls bound to it, so that Word updates every copy when one is edited.
TEST(ReportDocx, EveryCopyOfTheHeaderIsBoundToOnePart)
{
    const Report r = example_report("weld_example");
    const Parts parts = parts_of(r);
    EXPECT_EQ(expect_bound_copies(parts, r.header), (std::map<std::string, int>{{"project", 2},
                                                                                {"lift", 2},
                                                                                {"designer", 2},
                                                                                {"checker", 2},
                                                                                {"approver", 2},
                                                                                {"date", 2}}));
    EXPECT_EQ(parts.at("customXml/item1.xml").substr(parts.at("customXml/item1.xml").find('\n')),
              "\n<header xmlns=\"urn:varnock:report-header\"><project>二号炉吊装</project>"
              "<lift>D-07</lift><designer>张三</designer><checker>李四</checker>"
              "<approver>王五</approver><date>2026-12-13</date></header>");

    std::vector<LiftItem> items;
    const Check& lug = *find_check("lug");
    items.push_back({"主吊耳", &lug, lug.defaults()});
    const LiftReport lift =
        make_lift_report(items, {"扩建", "DZ-7", "张三", "李四", "王五"}, "2026-12-13");
    const std::optional<Parts> lift_parts = docx_parts::unzip(lift_report_docx(lift));
    ASSERT_TRUE(lift_parts);
    // The cover and both page headers; the names and the date in the
    // signature block.
    EXPECT_EQ(expect_bound_copies(*lift_parts, lift.header),
              (std::map<std::string, int>{{"project", 3},
                                          {"lift", 3},
                                          {"designer", 1},
                                          {"checker", 1},
                                          {"approver", 1},
                                          {"date", 1}}));
}

// A long header text: the part holds it whole; the page header shows it
// shortened with "…" to one line, in a row of one line's height that cuts
// what Word fills in from the part at the edge.
TEST(ReportDocx, TheRunningHeaderShortensALongText)
{
    Report r = example_report("weld_example");
    std::string project;
    for (int i = 0; i < 40; ++i)
        project += "扩建工程";
    r.header[0].value = project;
    const Parts parts = parts_of(r);
    EXPECT_NE(parts.at("customXml/item1.xml").find("<project>" + project + "</project>"),
              std::string::npos);
    const std::vector<Bound> running = bound_in(parts.at("word/header1.xml"));
    ASSERT_EQ(running.size(), 2u);
    EXPECT_TRUE(running[0].text.ends_with("…")) << running[0].text;
    EXPECT_TRUE(project.starts_with(running[0].text.substr(0, running[0].text.size() - 3)));
    EXPECT_LT(running[0].text.size(), project.size() / 3);
    EXPECT_EQ(running[1].text, "D-07");
    EXPECT_NE(parts.at("word/header1.xml").find("<w:trHeight w:val=\"240\" w:hRule=\"exact\"/>"),
              std::string::npos);
}
