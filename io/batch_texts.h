#pragma once
// What a batch of cases and a saved input file say about a row or a header
// they cannot take: one set of texts for varnock-cli's CSV output, the
// browser page's and the windows' input files.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/check.h"
#include "io/options.h"

namespace varnock::io {

// "第 7 行"
std::string line_text(long line);
// "有 3 个字段，表头有 5 个"
std::string field_count_text(std::size_t fields, std::size_t columns);
// A row whose bytes are not all UTF-8.
std::string_view not_utf8_text();
// "“case”不能是“x”，只能是 uniform、point"
std::string refused_value_text(const Option& option, std::string_view value);
// "列“case”不是“螺栓强度校核”的输入参数"
std::string unknown_column_text(std::string_view name, const Check& check);
// "列“load”出现了两次"
std::string repeated_column_text(std::string_view name);
// The input could not be read to its end.
std::string_view read_error_text();

} // namespace varnock::io
