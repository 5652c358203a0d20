// The file of a calculation's inputs: what a window saves, and what opening
// a file gives, or the message that says why it cannot be opened.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/check.h"
#include "io/input_file.h"

using varnock::CheckInput;
using varnock::find_check;
using varnock::io::read_input_file;

namespace {

const char* const kBom = "\xEF\xBB\xBF";

CheckInput inputOf(const varnock::Check& check,
                   const std::vector<std::pair<std::string, std::string>>& options)
{
    CheckInput in = check.defaults();
    for (const auto& [option, value] : options)
        EXPECT_TRUE(check.set(in, option, value)) << option;
    return in;
}

bool operator==(const CheckInput& a, const CheckInput& b)
{
    return a.texts == b.texts && a.choices == b.choices;
}

} // namespace

TEST(InputFile, SavesTheHeaderAsTheHelpListsItAndEveryTextAsItStands)
{
    const varnock::Check& weld = *find_check("weld");
    const CheckInput in = inputOf(weld, {{"position", "lapped"},
                                         {"form", "fillet"},
                                         {"load", " 5,5 "},
                                         {"length", "2\"00"},
                                         {"leg", "8\n9"},
                                         {"offset", ""}});
    EXPECT_EQ(varnock::io::input_file_text(weld, in),
              std::string(kBom) +
                  "position,form,load,tensile-strength,length,offset,plate-thickness,leg\r\n"
                  "lapped,fillet,\" 5,5 \",375,\"2\"\"00\",,,\"8\n9\"\r\n");

    // The spreader's material box is read by no calculation and not saved.
    const varnock::Check& spreader = *find_check("spreader");
    const std::string saved = varnock::io::input_file_text(spreader, spreader.defaults());
    EXPECT_EQ(saved.substr(0, saved.find("\r\n")),
              std::string(kBom) +
                  "safety-factor,lower-spacing,rope-length,upper-spacing,h1,h2,diameter,wall,load");
}

TEST(InputFile, WhatIsSavedOpensAsTheSameInput)
{
    const std::vector<std::pair<std::string, std::string>> odd = {
        {"load", "5，5"}, {"length", " 20mm "}, {"x", "1\r\n2"}, {"grade", "\"Q235\""}};
    for (const varnock::Check* check : varnock::all_checks()) {
        CheckInput in = check->defaults();
        for (const auto& [option, value] : odd)
            check->set(in, option, value);
        if (!check->choices.empty())
            in.choices.back() = int(check->choices.back().items.size()) - 1;
        const auto read = read_input_file(*check, varnock::io::input_file_text(*check, in));
        ASSERT_EQ(read.error, "") << check->name;
        ASSERT_EQ(read.rows.size(), 1u) << check->name;
        EXPECT_EQ(read.rows[0].line, 2);
        EXPECT_TRUE(read.rows[0].input == in) << check->name;
    }
}

TEST(InputFile, ASpreadsheetsRowsOpenByTheirLines)
{
    const varnock::Check& lug = *find_check("lug");
    // No byte-order mark needed, CRLF, a quoted field over two lines, a blank
    // line, and columns left out (they take their default texts).
    const auto read = read_input_file(lug, "load,radius\r\n"
                                           "5.9,60\r\n"
                                           "\r\n"
                                           "\"6\r\n\",80\r\n"
                                           "7,\"一二三四五六七八九十一二三四五六七八\"\r\n");
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.rows.size(), 3u);
    EXPECT_EQ(read.rows[0].line, 2);
    EXPECT_EQ(read.rows[1].line, 4);
    EXPECT_EQ(read.rows[2].line, 6);
    EXPECT_EQ(read.rows[0].head, "5.9, 60");
    EXPECT_EQ(read.rows[1].head, "6  , 80");
    EXPECT_EQ(read.rows[2].head, "7, 一二三四五六七八九十一二三四五六…");
    EXPECT_TRUE(read.rows[1].input == inputOf(lug, {{"load", "6\r\n"}, {"radius", "80"}}));
}

TEST(InputFile, AFileThatIsNotThisChecksInputsSaysWhy)
{
    const std::string weldFile =
        varnock::io::input_file_text(*find_check("weld"), find_check("weld")->defaults());
    const struct {
        const char* check;
        std::string bytes;
        std::string error;
    } cases[] = {
        // Every column is the weld's and no other check's.
        {"lug", weldFile,
         "文件中的列“position”不是“吊耳强度计算”的输入参数。\n"
         "这是“吊耳焊缝强度计算”的输入文件，请在该窗口中打开。"},
        {"lug", "E,I,x\n206,1e8,0\n",
         "文件中的列“E”不是“吊耳强度计算”的输入参数。\n"
         "这是“典型简支梁挠度”的输入文件，请在该窗口中打开。"},
        // grade and load are both the lug's and the bolts': no one check.
        {"beam", "grade,load\nQ235,5\n", "文件中的列“grade”不是“典型简支梁挠度”的输入参数。"},
        {"lug", "radius,colour\n60,red\n", "文件中的列“colour”不是“吊耳强度计算”的输入参数。"},
        {"lug", "load,radius,load\n1,2,3\n", "文件中的列“load”出现了两次。"},
        // A spreadsheet's own encoding: 半径 in GBK.
        {"lug", "radius\n\xB0\xEB\xBE\xB6\n",
         "文件不是 UTF-8 编码的文本。\n用电子表格编辑过的文件，请另存为“CSV UTF-8”格式后再打开。"},
        {"lug", "radius,load\n60,5\n60,\"5\n",
         "文件第 3 行不是正确的 CSV：引号到文件末尾仍未闭合。"},
        {"lug", "radius,load\n60,\"5\"x\n60,5\n",
         "文件第 2 行不是正确的 CSV：右引号后还有别的字符。"},
        {"lug", "radius,load\n60,5\n60\n", "文件第 3 行有 1 个字段，表头有 2 个。"},
        {"weld", "position\nsideways\n",
         "文件第 2 行的“position”不能是“sideways”，只能是 on-plate、lapped、upright。"},
        {"lug", "radius,load\r\n", "文件中只有表头，没有输入数据。"},
        {"lug", "", "文件是空的。"},
        {"lug", std::string(kBom), "文件是空的。"},
        {"lug", "radius\n" + std::string((1 << 20), '6') + "\n",
         "文件大于 1 MiB，不是保存的输入文件。"},
    };
    for (const auto& c : cases) {
        const auto read = read_input_file(*find_check(c.check), c.bytes);
        EXPECT_EQ(read.error, c.error) << c.bytes.substr(0, 40);
        EXPECT_TRUE(read.rows.empty());
    }
}

// A file opened where no check is chosen (the lift's 从输入文件添加…) is read
// as the one check that takes every column; else the message says why.
TEST(InputFile, AFileOfNoChosenCheckIsReadAsTheOneItsColumnsFit)
{
    const struct {
        std::string bytes;
        const char* check; // nullptr: not read
        std::string error;
    } cases[] = {
        {varnock::io::input_file_text(*find_check("weld"), find_check("weld")->defaults()), "weld",
         ""},
        {"E,I,x\n206,1e8,0\n206,1e8,1\n", "beam", ""},
        {"grade,load\nQ235,5\n", nullptr,
         "文件中的列可以是多个校核项目（吊耳强度计算、螺栓强度校核、耳板销轴连接）的输入参数。"},
        {"radius,colour\n60,red\n", nullptr, "文件中的列不是任何一个校核项目的输入参数。"},
        // The header is the weld's: the fault in its rows is told.
        {"position\nsideways\n", nullptr,
         "文件第 2 行的“position”不能是“sideways”，只能是 on-plate、lapped、upright。"},
        {"radius,load\r\n", nullptr, "文件中只有表头，没有输入数据。"},
        {"", nullptr, "文件是空的。"},
        {"radius\n\xB0\xEB\xBE\xB6\n", nullptr,
         "文件不是 UTF-8 编码的文本。\n用电子表格编辑过的文件，请另存为“CSV UTF-8”格式后再打开。"},
    };
    for (const auto& c : cases) {
        const auto read = varnock::io::read_any_input_file(c.bytes);
        EXPECT_EQ(read.check, c.check ? find_check(c.check) : nullptr) << c.bytes;
        EXPECT_EQ(read.file.error, c.error) << c.bytes;
        EXPECT_EQ(read.file.rows.empty(), c.check == nullptr) << c.bytes;
    }
    EXPECT_EQ(varnock::io::read_any_input_file("E,I,x\n206,1e8,0\n206,1e8,1\n").file.rows.size(),
              2u);
}
