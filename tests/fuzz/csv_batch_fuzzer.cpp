// The CSV record reader and the CSV batches on arbitrary bytes.
//
// Input layout: one byte choosing the check (its place in the list, the low
// three bits and above them the high four, modulo the number of checks) and
// whether the bytes bring their own header row (bit 3); one byte choosing the
// columns of the header made here (a bit per option, in the description's
// order, none meaning all); one byte choosing the size of the pieces the
// reader is fed and the record limit for reading them; then the CSV text.
//
// Properties: the reader gives, fed in any pieces, the records of a plain
// reading of the whole text (fields, first lines, faults, and where reading
// starts again after a fault); a batch writes strict CSV that libcsv reads
// back, one row per input record in order, every row as wide as the header,
// with a known outcome, the echo of the record's fields, the line of each
// bad row, and no "inf" or "nan" in a result box.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "fuzz_support.h"
#include "io/csv_batch.h"
#include "io/csv_reader.h"
#include "io/exit_status.h"
#include "io/options.h"
#include "tests/libcsv_strict.h"

using varnock::csv::Fault;

namespace {

struct Plain {
    long line = 0;
    std::vector<std::string> fields;
    Fault fault = Fault::None;
};

// The records of the text read the plain way: whole, a character at a time.
std::vector<Plain> plain_records(std::string_view text, std::size_t limit)
{
    const std::size_t n = text.size();
    const auto line_end = [&text, n](std::size_t i) -> std::size_t {
        return text[i] == '\r' && i + 1 < n && text[i + 1] == '\n' ? 2 : 1;
    };
    const auto is_end = [](char c) { return c == '\r' || c == '\n'; };
    std::vector<Plain> out;
    std::size_t pos = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    long line = 1;
    for (;;) {
        while (pos < n && is_end(text[pos])) {
            pos += line_end(pos);
            ++line;
        }
        if (pos >= n)
            return out;
        Plain r;
        r.line = line;
        long at = line;
        enum { Start, Unquoted, Quoted, QuoteSeen } state = Start;
        std::string field;
        std::size_t k = 0;
        for (;;) {
            if (k > limit) {
                r.fault = Fault::TooLong;
                break;
            }
            const std::size_t i = pos + k;
            if (i >= n) {
                if (state == Quoted)
                    r.fault = Fault::OpenQuote;
                else
                    r.fields.push_back(field);
                break;
            }
            const char c = text[i];
            if (state == Start) {
                state = c == '"' ? Quoted : Unquoted;
                if (c == '"') {
                    ++k;
                    continue;
                }
            }
            if (state == Unquoted) {
                if (c == ',') {
                    r.fields.push_back(field);
                    field.clear();
                    state = Start;
                    ++k;
                } else if (is_end(c)) {
                    r.fields.push_back(field);
                    break;
                } else {
                    field += c;
                    ++k;
                }
            } else if (state == Quoted) {
                if (c == '"') {
                    state = QuoteSeen;
                    ++k;
                } else if (is_end(c)) {
                    const std::size_t length = line_end(i);
                    field.append(text.substr(i, length));
                    k += length;
                    ++at;
                } else {
                    field += c;
                    ++k;
                }
            } else if (c == '"') { // QuoteSeen
                field += '"';
                state = Quoted;
                ++k;
            } else if (c == ',') {
                r.fields.push_back(field);
                field.clear();
                state = Start;
                ++k;
            } else if (is_end(c)) {
                r.fields.push_back(field);
                break;
            } else {
                r.fault = Fault::AfterQuote;
                break;
            }
        }
        if (r.fault != Fault::None) {
            // Again from the line after the record's first.
            r.fields.clear();
            std::size_t j = pos;
            while (j < n && !is_end(text[j]))
                ++j;
            pos = j < n ? j + line_end(j) : n;
            line = r.line + 1;
        } else {
            pos += k;
            line = at;
            if (pos < n) {
                pos += line_end(pos);
                ++line;
            }
        }
        out.push_back(std::move(r));
    }
}

void check_reader(std::string_view text, std::size_t piece, std::size_t limit)
{
    varnock::csv::Reader reader(
        [text, piece, at = std::size_t{0}](char* buffer, std::size_t size) mutable -> long {
            const std::size_t n = std::min({size, piece, text.size() - at});
            std::memcpy(buffer, text.data() + at, n);
            at += n;
            return static_cast<long>(n);
        },
        limit);
    const std::vector<Plain> expected = plain_records(text, limit);
    varnock::csv::Record r;
    std::size_t count = 0;
    while (reader.next(r)) {
        fuzz::require(count < expected.size(), "the reader gives a record too many");
        const Plain& e = expected[count++];
        fuzz::require(r.line == e.line, "record begins on another line");
        fuzz::require(r.fault == e.fault, "record read with another fault");
        fuzz::require(r.fields.size() == e.fields.size(), "record with another number of fields");
        for (std::size_t i = 0; i < e.fields.size(); ++i)
            fuzz::require(r.fields[i] == e.fields[i], "field read otherwise", r.fields[i],
                          e.fields[i]);
    }
    fuzz::require(!reader.failed(), "reading from memory failed");
    fuzz::require(count == expected.size(), "the reader misses records");
}

// The output read back with libcsv, strictly.
libcsv::Rows parse_strict(const std::string& text)
{
    std::optional<libcsv::Rows> rows = libcsv::read_strict(text);
    fuzz::require(rows.has_value(), "output is not strict CSV", text);
    return std::move(*rows);
}

void check_batch(const varnock::Check& check, const std::string& input)
{
    std::FILE* in = fmemopen(const_cast<char*>(input.data()), input.size(), "rb");
    char* written = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&written, &size);
    std::FILE* err = std::fopen("/dev/null", "w");
    fuzz::require(in && out && err, "cannot open the streams");
    const int status =
        varnock::io::run_csv_batch(check, check.defaults(), in, out, err, "fuzz input");
    std::fclose(in);
    std::fclose(err);
    std::fclose(out);
    std::string text(written, size);
    std::free(written);

    const std::vector<Plain> records = plain_records(input, varnock::csv::kRecordLimit);
    if (status == varnock::io::kExitUsage) {
        fuzz::require(text.empty(), "output after a header refused");
        return;
    }
    fuzz::require(status == 0, "batch from memory ended with another status");
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    const auto rows = parse_strict(text);
    fuzz::require(!rows.empty(), "no header row");
    const std::size_t columns = records.empty() ? 0 : records[0].fields.size();
    fuzz::require(rows.size() == std::max<std::size_t>(records.size(), 1), "not one row per record",
                  text);
    const std::size_t width = columns + 3 + check.boxes.size();
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const std::vector<std::string>& row = rows[i];
        const Plain& record = records[i];
        fuzz::require(row.size() == width, "row not as wide as the header", text);
        const std::string& outcome = row[columns];
        fuzz::require(outcome == "passed" || outcome == "failed" || outcome == "done" ||
                          outcome == "input-error" || outcome == "bad-row",
                      "unknown outcome", outcome);
        const std::string& message = row[width - 2];
        if (record.fault != Fault::None || record.fields.size() != columns)
            fuzz::require(outcome == "bad-row" &&
                              message.rfind("第 " + std::to_string(record.line) + " 行：", 0) == 0,
                          "malformed record not a bad row naming its line", message);
        if (record.fault == Fault::None && record.fields.size() == columns)
            for (std::size_t c = 0; c < columns; ++c)
                fuzz::require(row[c] == varnock::csv::repair_utf8(record.fields[c]),
                              "field not echoed", row[c], record.fields[c]);
        for (std::size_t b = columns + 1; b < width - 2; ++b) { // the result boxes
            std::string lower = row[b];
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            fuzz::require(lower.find("inf") == std::string::npos &&
                              lower.find("nan") == std::string::npos,
                          "non-finite value in a result", row[b]);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const std::string_view body(reinterpret_cast<const char*>(data + 3), size - 3);
    check_reader(body, 1 + data[2] % 17, 4 + data[2] / 17 * 4);

    const auto checks = varnock::all_checks();
    const varnock::Check& check = *checks[((data[0] & 7u) | (data[0] >> 4u) << 3u) % checks.size()];
    std::string input;
    if ((data[0] & 8) == 0) {
        const std::vector<varnock::io::Option> options = varnock::io::options(check);
        for (std::size_t i = 0; i < options.size(); ++i)
            if (data[1] == 0 || (i < 8 && (data[1] >> i & 1) != 0))
                input += (input.empty() ? "" : ",") + std::string(options[i].name);
        input += '\n';
    }
    input.append(body);
    if (!input.empty())
        check_batch(check, input);
    return 0;
}
