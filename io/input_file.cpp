/*
 * Turns one calculation's inputs into a saved CSV file, and reads such files back as rows of
 * inputs, with any failure given as one Chinese message and no rows. Reading first refuses a file
 * by its size and encoding, then passes the bytes through csv::Reader. The first record must name
 * only options of the check, each at most once. Each later record must have that many fields, and
 * each field is set on a copy of the check's defaults. read_any_input_file runs this reading once
 * per known check and keeps the result only when exactly one check takes the file.
 */
#include "io/input_file.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "io/batch_texts.h"
#include "io/csv_reader.h"
#include "io/options.h"

namespace varnock::io {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string quoted(std::string_view text) { return "“" + std::string(text) + "”"; }

std::string line_of(long line) { return "文件" + line_text(line); }

// A few leading fields, each shortened, to name a row in a list.
std::string head_of(const std::vector<std::string_view>& fields)
{
    // Each field shows at most 16 characters. A 20-character ASCII field shows its first 16 and
    // then "…", and a sixth field becomes a trailing ", …".
    constexpr std::size_t kFields = 5, kChars = 16;
    std::string head;
    for (std::size_t i = 0; i < fields.size() && i < kFields; ++i) {
        std::string_view f = fields[i];
        std::string shown;
        std::size_t chars = 0;
        for (std::size_t k = 0; k < f.size(); ++chars) {
            if (chars == kChars) {
                shown += "…";
                break;
            }
            // A character is its lead byte plus the continuation bytes (10xxxxxx) after it, so a
            // multi-byte UTF-8 character counts once and is never cut.
            std::size_t n = 1;
            while (k + n < f.size() && (static_cast<unsigned char>(f[k + n]) & 0xC0) == 0x80)
                ++n;
            // CR and LF are single-byte pieces, so a CRLF inside a field shows as two blanks.
            const std::string_view piece = f.substr(k, n);
            // Line breaks inside a field would break the list's line.
            shown += piece == "\n" || piece == "\r" ? std::string(" ") : std::string(piece);
            k += n;
        }
        head += (i ? ", " : "") + shown;
    }
    if (fields.size() > kFields)
        head += ", …";
    return head;
}

// The one check other than `check` that takes every column, or nullptr.
const Check* only_other_check(const Check& check, const std::vector<std::string>& columns)
{
    // Gives nullptr both when no other check takes every column and when two or more do; only a
    // single match can name the window to use.
    const Check* found = nullptr;
    for (const Check* other : all_checks()) {
        if (other == &check)
            continue;
        const std::vector<Option> known = options(*other);
        const bool all = std::all_of(columns.begin(), columns.end(), [&](const std::string& c) {
            return find_option(known, c) != nullptr;
        });
        if (all) {
            if (found)
                return nullptr;
            found = other;
        }
    }
    return found;
}

// Why the bytes cannot be a saved input file whatever they hold, or nothing.
std::string encoding_error(std::string_view bytes)
{
    // The size is checked before decoding, so an oversized file is refused without scanning its
    // bytes.
    if (bytes.size() > kInputFileLimit)
        return "文件大于 1 MiB，不是保存的输入文件。";
    // A leading byte-order mark is dropped before the rest is checked as UTF-8.
    const std::string_view text = bytes.substr(0, 3) == kBom ? bytes.substr(3) : bytes;
    if (!csv::valid_utf8(text))
        return "文件不是 UTF-8 编码的文本。\n用电子表格编辑过的文件，请另存为“CSV "
               "UTF-8”格式后再打开。";
    return {};
}

// Puts the option of each header column into `columns`, or says why the
// header is not one of the check's.
std::string read_header(const Check& check, const std::vector<Option>& known,
                        const csv::Record& record, std::vector<const Option*>& columns)
{
    // The names are copied into strings because only_other_check takes them as a vector of
    // std::string.
    std::vector<std::string> names;
    for (std::string_view name : record.fields)
        names.emplace_back(name);
    for (const std::string& name : names) {
        const Option* option = find_option(known, name);
        if (!option) {
            std::string error = "文件中的" + unknown_column_text(name, check) + "。";
            if (const Check* other = only_other_check(check, names))
                error += "\n这是" + quoted(other->title) + "的输入文件，请在该窗口中打开。";
            return error;
        }
        // A repeat is found by the option it maps to, not by its text.
        if (std::find(columns.begin(), columns.end(), option) != columns.end())
            return "文件中的" + repeated_column_text(name) + "。";
        columns.push_back(option);
    }
    return {};
}

// Adds the record to `rows` as a case, or says why it cannot be one.
std::string add_row(const Check& check, const std::vector<const Option*>& columns,
                    const csv::Record& record, std::vector<InputFileRow>& rows)
{
    // Each row must have exactly as many fields as the header, neither more nor fewer.
    if (record.fields.size() != columns.size())
        return line_of(record.line) + field_count_text(record.fields.size(), columns.size()) + "。";
    // Starting from check.defaults() keeps every option the header leaves out at its default text.
    InputFileRow row{record.line, check.defaults(), head_of(record.fields)};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::string value(record.fields[i]);
        // A true result from set_option means the value was refused, and the row is not added.
        if (set_option(check, *columns[i], value, row.input))
            return line_of(record.line) + "的" + refused_value_text(*columns[i], value) + "。";
    }
    rows.push_back(std::move(row));
    return {};
}

} // namespace

std::string input_file_text(const Check& check, const CheckInput& input)
{
    // The header and the row are built side by side, so the nth name and the nth value always line
    // up.
    std::string header, row;
    for (const Option& o : options(check)) {
        if (!header.empty()) {
            header += ',';
            row += ',';
        }
        csv::append_field(header, o.name);
        csv::append_field(row, option_text(o, input));
    }
    return std::string(kBom) + header + "\r\n" + row + "\r\n";
}

namespace {

// `header_fits` tells whether the check takes every column of the header.
InputFile read_rows(const Check& check, std::string_view bytes, bool& header_fits)
{
    header_fits = false;
    InputFile file;
    file.error = encoding_error(bytes);
    if (!file.error.empty())
        return file;

    std::size_t at = 0;
    // The source hands out the bytes in chunks of at most `size` and advances `at`. Once every
    // byte is given it returns 0, which the reader takes as the end of the input.
    csv::Reader reader([&bytes, &at](char* buffer, std::size_t size) -> long {
        const std::size_t n = std::min(size, bytes.size() - at);
        std::memcpy(buffer, bytes.data() + at, n);
        at += n;
        return static_cast<long>(n);
    });
    const std::vector<Option> known = options(check);
    std::vector<const Option*> columns;
    csv::Record record;
    // The first record read, well-formed or not, is the header. header stays true after the loop
    // only when the reader gave no record at all.
    bool header = true;
    while (reader.next(record)) {
        std::string error;
        if (record.fault != csv::Fault::None)
            error =
                line_of(record.line) + "不是正确的 CSV：" + csv::fault_text(record.fault) + "。";
        else if (header)
            header_fits = (error = read_header(check, known, record, columns)).empty();
        else
            error = add_row(check, columns, record, file.rows);
        header = false;
        // A file with a fault anywhere gives no rows at all.
        if (!error.empty()) {
            file.rows.clear();
            file.error = std::move(error);
            return file;
        }
    }
    // The order of these checks matters: a read failure comes first, then a file with no record,
    // then a file with only a header.
    if (reader.failed())
        file.error = "无法读取文件。";
    else if (header)
        file.error = "文件是空的。";
    else if (file.rows.empty())
        file.error = "文件中只有表头，没有输入数据。";
    return file;
}

} // namespace

InputFile read_input_file(const Check& check, std::string_view bytes)
{
    // header_fits matters only when choosing among checks, so it is dropped here.
    bool header_fits = false;
    return read_rows(check, bytes, header_fits);
}

AnyInputFile read_any_input_file(std::string_view bytes)
{
    AnyInputFile found;
    std::vector<const Check*> fit;
    std::vector<std::string> errors;
    std::optional<std::string> rows_error; // of a check that takes the header
    // The same bytes are read in full once for each check.
    for (const Check* check : all_checks()) {
        bool header_fits = false;
        InputFile file = read_rows(*check, bytes, header_fits);
        if (file.error.empty()) {
            fit.push_back(check);
            found = {check, std::move(file)};
            continue;
        }
        // Only the first check whose header fit keeps its row error; the errors of later such
        // checks are not used.
        if (header_fits && !rows_error)
            rows_error = file.error;
        errors.push_back(std::move(file.error));
    }
    // found holds the last check that read the file, so it is returned only when it is the sole
    // one.
    if (fit.size() == 1)
        return found;
    AnyInputFile none;
    // For example, if two checks read the file, their titles are joined with "、" in the order
    // all_checks() gives them.
    if (fit.size() > 1) {
        std::string titles;
        for (const Check* c : fit)
            titles += (titles.empty() ? "" : "、") + std::string(c->title);
        none.file.error = "文件中的列可以是多个校核项目（" + titles + "）的输入参数。";
    } else if (rows_error) {
        none.file.error = *rows_error;
    } else if (std::all_of(errors.begin(), errors.end(),
                           [&errors](const std::string& e) { return e == errors.front(); })) {
        // A fault before the header's names matter: no check reads it.
        none.file.error = errors.front();
    } else {
        // Reached when no check took the header and the checks' errors differ.
        none.file.error = "文件中的列不是任何一个校核项目的输入参数。";
    }
    return none;
}

} // namespace varnock::io
