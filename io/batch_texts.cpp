/*
 * Builds the Chinese texts that batch and input-file readers attach to a row or header they
 * refuse, quoting names and values in curly quotes.
 */
#include "io/batch_texts.h"

namespace varnock::io {

namespace {

// Adds no escaping, so a quote inside the text stays as it is.
std::string quoted(std::string_view text) { return "“" + std::string(text) + "”"; }

} // namespace

std::string line_text(long line) { return "第 " + std::to_string(line) + " 行"; }

std::string field_count_text(std::size_t fields, std::size_t columns)
{
    return "有 " + std::to_string(fields) + " 个字段，表头有 " + std::to_string(columns) + " 个";
}

std::string_view not_utf8_text() { return "含有不是 UTF-8 编码的字节"; }

std::string refused_value_text(const Option& option, std::string_view value)
{
    std::string choices;
    // Reads option.choice without a check, so the option must have one; items keep their order,
    // and "、" separates them, so one item gives just its value.
    for (const ChoiceItem& item : option.choice->items)
        choices += (choices.empty() ? "" : "、") + std::string(item.value);
    return quoted(option.name) + "不能是" + quoted(value) + "，只能是 " + choices;
}

std::string unknown_column_text(std::string_view name, const Check& check)
{
    return "列" + quoted(name) + "不是" + quoted(check.title) + "的输入参数";
}

std::string repeated_column_text(std::string_view name)
{
    return "列" + quoted(name) + "出现了两次";
}

std::string_view read_error_text() { return "读取文件时出错"; }

} // namespace varnock::io
