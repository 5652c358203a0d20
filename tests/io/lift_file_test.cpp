// The lift file: what is written, that it reads back as it was, and the
// message that names what is wrong in a file that cannot be read, with
// nothing read from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/check.h"
#include "io/lift_file.h"

using varnock::all_checks;
using varnock::Check;
using varnock::CheckInput;
using varnock::find_check;
using varnock::io::Lift;
using varnock::io::lift_file_text;
using varnock::io::read_lift_file;

namespace {

// A lift with texts as a user may type them: blanks, quotes, a backslash,
// Chinese, a text that is no number, an empty one; and a choice.
Lift sample()
{
    Lift lift;
    lift.header = {"某厂 \"扩建\" 工程", "DZ-07\\2", "张三", "", "李四"};
    CheckInput lug = find_check("lug")->defaults();
    EXPECT_TRUE(find_check("lug")->set(lug, "radius", " 60，5"));
    EXPECT_TRUE(find_check("lug")->set(lug, "load", ""));
    CheckInput weld = find_check("weld")->defaults();
    EXPECT_TRUE(find_check("weld")->set(weld, "position", "lapped"));
    EXPECT_TRUE(find_check("weld")->set(weld, "leg", "8mm"));
    lift.items = {{"主吊耳 A", find_check("lug"), lug}, {"焊缝\n第二行", find_check("weld"), weld}};
    return lift;
}

} // namespace

TEST(LiftFile, ReadsBackWhatItWrote)
{
    const Lift lift = sample();
    const std::string text = lift_file_text(lift);
    // Options by name, texts as typed, in UTF-8 as it stands.
    EXPECT_NE(text.find(R"("format": "varnock-lift")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("version": 1)"), std::string::npos);
    EXPECT_NE(text.find(R"("radius": " 60，5")"), std::string::npos);
    EXPECT_NE(text.find(R"("position": "lapped")"), std::string::npos);
    EXPECT_NE(text.find(R"("project": "某厂 \"扩建\" 工程")"), std::string::npos);

    const auto read = read_lift_file(text);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.lift.header, lift.header);
    ASSERT_EQ(read.lift.items.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(read.lift.items[k].name, lift.items[k].name);
        EXPECT_EQ(read.lift.items[k].check, lift.items[k].check);
        EXPECT_EQ(read.lift.items[k].input.texts, lift.items[k].input.texts);
        EXPECT_EQ(read.lift.items[k].input.choices, lift.items[k].input.choices);
    }
    // Written again, byte for byte the same.
    EXPECT_EQ(lift_file_text(read.lift), text);
}

TEST(LiftFile, OptionsLeftOutTakeTheirDefaults)
{
    const auto read = read_lift_file("\xEF\xBB\xBF"
                                     R"({"format": "varnock-lift", "version": 1, "items": [
        {"name": "b", "check": "bolt", "inputs": {"count": "4"}}, {"name": "e", "check": "beam"}]})");
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.lift.items.size(), 2u);
    CheckInput bolt = find_check("bolt")->defaults();
    bolt.texts[*find_check("bolt")->field("count")] = "4";
    EXPECT_EQ(read.lift.items[0].input.texts, bolt.texts);
    EXPECT_EQ(read.lift.items[1].input.texts, find_check("beam")->defaults().texts);
    EXPECT_EQ(read.lift.header, varnock::LiftHeader{});
}

TEST(LiftFile, SaysWhatIsWrongAndReadsNothing)
{
    const std::string head = R"({"format": "varnock-lift", "version": 1, )";
    const std::string lug = R"({"name": "A", "check": "lug"})";
    // The checks the message offers: every one of the list.
    std::string names;
    for (const Check* check : all_checks())
        names += (names.empty() ? "" : "、") + std::string(check->name);
    const struct {
        std::string bytes, message;
    } cases[] = {
        {std::string(varnock::io::kLiftFileLimit + 1, ' '), "文件大于 1 MiB，不是汇总计算书文件。"},
        {"{\"format\": \"varnock-lift\xFF\"}",
         "文件不是 UTF-8 "
         "编码的文本。\n用其他程序编辑过的汇总计算书文件，请另存为“UTF-8”编码后再打开。"},
        // A picture's first bytes, and a name saved in GBK.
        {"\x89PNG\r\n\x1a\n",
         "文件不是 UTF-8 "
         "编码的文本。\n用其他程序编辑过的汇总计算书文件，请另存为“UTF-8”编码后再打开。"},
        {"{\"name\": \"\xB9\xA4\xB3\xCC\"}",
         "文件不是 UTF-8 "
         "编码的文本。\n用其他程序编辑过的汇总计算书文件，请另存为“UTF-8”编码后再打开。"},
        {"{\n  \"format\": \"varnock-lift\",\n  \"version\" 1}",
         "文件不是正确的 JSON：第 3 行第 13 列附近有误。"},
        {"", "文件是空的，不是汇总计算书文件。"},
        {"\xEF\xBB\xBF \r\n\t", "文件是空的，不是汇总计算书文件。"},
        // A number beyond the double range, found where it stands, not in
        // the string before it.
        {R"({"name": "1e999", "version": 1e999})",
         "文件不是正确的 JSON：第 1 行第 30 列附近有误。"},
        {"{\n  \"format\": -2e400}", "文件不是正确的 JSON：第 2 行第 13 列附近有误。"},
        {"[]", "文件不是汇总计算书：最外层应为 JSON 对象。"},
        {head +
             R"("items": [{"name": "A", "check": "lug", "inputs": {"load": "1", "load": "9"}}]})",
         "文件中的键“load”在同一对象中出现了两次。"},
        {R"({"version": 1, "items": []})", "文件不是汇总计算书：“format”应为“varnock-lift”。"},
        {R"({"format": "varnock-lift", "items": []})", "文件缺少版本号（“version”，整数）。"},
        {R"({"format": "varnock-lift", "version": 2, "items": []})",
         "汇总计算书的版本 2 不受支持，本程序读取版本 1。"},
        {head + R"("items": [], "colour": "red"})", "文件中的键“colour”无法识别。"},
        {head + R"("header": {"date": "x"}, "items": []})", "“header”中的键“date”无法识别。"},
        {head + R"("header": {"lift": 7}, "items": []})", "“header”中的“lift”应为文本。"},
        {head + "\"items\": {}}", "文件缺少计算项目列表（“items”，数组）。"},
        {head + R"("items": [)" + lug + R"(, {"name": "B", "check": "hoist"}]})",
         "第 2 项“B”的校核项目“hoist”无法识别，只能是 " + names + "。"},
        {head + R"("items": [{"check": "lug"}]})", "第 1 项缺少名称（“name”，不能为空的文本）。"},
        {head + R"("items": [)" + lug + "," + lug + "]}", "第 2 项“A”的名称与第 1 项相同。"},
        {head + R"("items": [{"name": "A", "check": "lug", "note": ""}]})",
         "第 1 项“A”的键“note”无法识别。"},
        {head + R"("items": [{"name": "A", "check": "lug", "inputs": {"leg": "8"}}]})",
         "第 1 项“A”的参数“leg”不是“吊耳强度计算”的输入参数。"},
        {head + R"("items": [{"name": "A", "check": "lug", "inputs": {"radius": 60}}]})",
         "第 1 项“A”的参数“radius”应为文本。"},
        {head + R"("items": [{"name": "W", "check": "weld", "inputs": {"form": "butt"}}]})",
         "第 1 项“W”的参数“form”不能是“butt”，只能是 cjp、fillet。"},
    };
    for (const auto& c : cases) {
        const auto read = read_lift_file(c.bytes);
        EXPECT_EQ(read.error, c.message) << c.bytes.substr(0, 200);
        EXPECT_TRUE(read.lift.items.empty()) << c.message;
    }
}
