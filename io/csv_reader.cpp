#include "io/csv_reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace varnock::csv {

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 16;

// Length of the valid UTF-8 sequence at s[i], or 0 when none starts there.
std::size_t sequence_length(std::string_view s, std::size_t i)
{
    const auto byte = [&s](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80)
        return 1;
    std::size_t n;
    unsigned char lo = 0x80, hi = 0xBF; // bounds of the second byte
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0)
            lo = 0xA0; // no overlong forms
        if (c == 0xED)
            hi = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0)
            lo = 0x90;
        if (c == 0xF4)
            hi = 0x8F; // nothing beyond U+10FFFF
    } else
        return 0;
    if (i + n > s.size())
        return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi)
        return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    return n;
}

// Where the first of the bytes lies in the text, looking from `from` on;
// npos when none of them is there. The bytes looked for are ASCII
// punctuation and line ends: most bytes lie above them all.
template <char... Bytes> std::size_t find_any(std::string_view text, std::size_t from = 0)
{
    constexpr unsigned char kHighest = std::max({static_cast<unsigned char>(Bytes)...});
    for (std::size_t i = from; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) <= kHighest && ((text[i] == Bytes) || ...))
            return i;
    return std::string_view::npos;
}

// Does the field hold a byte that needs quotes? Eight bytes at a time: the
// four lie at or below ',', and most bytes of a field (digits, points,
// UTF-8) above it; a word holding a lower byte (a blank, '%') is looked at
// byte by byte. (Inlined: a batch asks it of every field it writes.)
[[gnu::always_inline]] inline bool any_to_quote(std::string_view field)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    std::size_t i = 0;
    for (; i + 8 <= field.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, field.data() + i, 8);
        if (((word - kOnes * (',' + 1)) & ~word & kOnes * 0x80) != 0 &&
            find_any<',', '"', '\r', '\n'>(field.substr(i, 8)) != std::string_view::npos)
            return true;
    }
    return find_any<',', '"', '\r', '\n'>(field, i) != std::string_view::npos;
}

} // namespace

std::string fault_text(Fault fault, std::size_t limit)
{
    switch (fault) {
    case Fault::AfterQuote:
        return "右引号后还有别的字符";
    case Fault::OpenQuote:
        return "引号到文件末尾仍未闭合";
    case Fault::TooLong:
        if (limit % (std::size_t{1} << 20) == 0)
            return "一条记录超过 " + std::to_string(limit >> 20) + " MiB";
        return "一条记录超过 " + std::to_string(limit) + " 字节";
    case Fault::None:
        break;
    }
    return {};
}

Reader::Reader(Source source, std::size_t limit)
    : source_(std::move(source)), limit_(std::min(limit, std::size_t{1} << 30))
{
}

Reader::Reader(std::FILE* file, std::size_t limit)
    : Reader(
          [file](char* buffer, std::size_t size) -> long {
              const std::size_t n = std::fread(buffer, 1, size, file);
              if (n == 0 && std::ferror(file))
                  return -1;
              return static_cast<long>(n);
          },
          limit)
{
}

void Reader::compact()
{
    if (pos_ == 0)
        return;
    std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
}

bool Reader::fill()
{
    if (eof_ || failed_)
        return false;
    compact();
    if (buf_.size() - end_ < kChunk)
        buf_.resize(end_ + kChunk);
    const long n = source_(buf_.data() + end_, buf_.size() - end_);
    if (n < 0) {
        failed_ = true;
        return false;
    }
    if (n == 0) {
        eof_ = true;
        return false;
    }
    end_ += static_cast<std::size_t>(n);
    return true;
}

bool Reader::next(Record& record)
{
    record.fields.clear();
    record.text = {};
    record.fault = Fault::None;
    record.end = LineEnd::None;
    record.quotes = false;
    if (failed_)
        return false;
    if (!started_)
        skip_byte_order_mark();
    return skip_blank_lines() && read_record(record);
}

void Reader::skip_byte_order_mark()
{
    started_ = true;
    while (end_ - pos_ < 3 && fill()) {
    }
    if (end_ - pos_ >= 3 && std::memcmp(buf_.data() + pos_, "\xEF\xBB\xBF", 3) == 0) {
        bom_ = true;
        pos_ += 3;
    }
}

// Blank lines hold no record: skips them, counted. False at the end of the
// input.
bool Reader::skip_blank_lines()
{
    for (;;) {
        if (pos_ == end_ && !fill())
            return false;
        const char c = buf_[pos_];
        if (c != '\n' && c != '\r')
            return true;
        LineEnd kind;
        std::size_t length;
        if (!at_line_end(0, kind, length)) {
            fill();
            continue;
        }
        pos_ += length;
        ++line_;
    }
}

// The kind and length of the line end at buf_[pos_ + k] (a CR or LF); false
// when a CR is the last byte read and more input may follow.
bool Reader::at_line_end(std::size_t k, LineEnd& kind, std::size_t& length)
{
    const char* b = buf_.data() + pos_;
    if (b[k] == '\n') {
        kind = LineEnd::LF;
        length = 1;
        return true;
    }
    if (pos_ + k + 1 == end_ && !eof_ && !failed_)
        return false;
    const bool lf = pos_ + k + 1 < end_ && b[k + 1] == '\n';
    kind = lf ? LineEnd::CRLF : LineEnd::CR;
    length = lf ? 2 : 1;
    return true;
}

// Skips what is left of the line at pos_, its line end included.
void Reader::skip_line()
{
    for (;;) {
        if (pos_ == end_ && !fill())
            return;
        const std::string_view text(buf_.data() + pos_, end_ - pos_);
        const std::size_t stop = find_any<'\r', '\n'>(text);
        if (stop == std::string_view::npos) {
            pos_ = end_;
            continue;
        }
        pos_ += stop;
        LineEnd kind;
        std::size_t length;
        if (at_line_end(0, kind, length)) {
            pos_ += length;
            return;
        }
        if (!fill() && failed_) // a CR last: does an LF follow?
            return;
    }
}

// Reads the record at pos_, refilling the buffer as it goes; the record
// stays where it began, so its fields are kept as spans from there.
bool Reader::read_record(Record& record)
{
    Scan s{line_, line_};
    spans_.clear();
    for (;;) {
        // Once past the limit the record is too long, whatever follows, so
        // that where the input was cut into pieces never matters.
        if (s.at > limit_)
            return fail(s, Fault::TooLong, record);
        if (s.need_input || pos_ + s.at == end_) {
            s.need_input = false;
            if (!fill()) {
                if (failed_)
                    return false;
                if (pos_ + s.at == end_)
                    return end_of_input(s, record);
            }
            continue;
        }
        if (scan(s, record))
            return true;
    }
}

// Reads on from where the scan stands, in what has been read and no further
// than one byte past the limit; true once the record is read or found
// malformed.
bool Reader::scan(Scan& s, Record& record)
{
    const std::string_view text(buf_.data() + pos_, std::min(end_ - pos_, limit_ + 1));
    while (s.at < text.size() && !s.need_input) {
        switch (s.state) {
        case State::FieldStart:
            start_field(s, text);
            break;
        case State::Unquoted:
            if (scan_unquoted(s, text, record))
                return true;
            break;
        case State::Quoted:
            scan_quoted(s, text);
            break;
        case State::QuoteSeen:
            if (scan_after_quote(s, text, record))
                return true;
            break;
        }
    }
    return false;
}

void Reader::start_field(Scan& s, std::string_view text)
{
    s.escaped = false;
    if (text[s.at] == '"') {
        s.quotes = true;
        s.state = State::Quoted;
        s.field = ++s.at;
    } else {
        s.state = State::Unquoted;
        s.field = s.at;
    }
}

// An unquoted field runs to a comma or a line end; a quote inside it is
// text. Reads on over the fields that follow while they are unquoted.
bool Reader::scan_unquoted(Scan& s, std::string_view text, Record& record)
{
    std::size_t field = s.field;
    for (std::size_t i = s.at; i < text.size(); ++i) {
        // The bytes that end or mark a field lie below every digit and
        // letter: eight bytes at a time are passed over while none is.
        while (i + 8 <= text.size()) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            // The high bit of each byte below 0x80 whose value is at most
            // ','; the first in memory is the lowest (little-endian).
            static_assert(std::endian::native == std::endian::little);
            const std::uint64_t low =
                ~(((word & 0x7F7F7F7F7F7F7F7Full) + 0x5353535353535353ull) | word) &
                0x8080808080808080ull;
            if (low != 0) {
                i += static_cast<std::size_t>(std::countr_zero(low)) / 8;
                break;
            }
            i += 8;
        }
        if (i >= text.size())
            break;
        const char c = text[i];
        if (static_cast<unsigned char>(c) > ',')
            continue;
        if (c == '"') {
            s.quotes = true;
        } else if (c == ',') {
            spans_.emplace_back(field, i, false);
            field = i + 1;
            if (field == text.size() || text[field] == '"') {
                s.at = field;
                s.state = State::FieldStart;
                return false;
            }
        } else if (c == '\r' || c == '\n') {
            s.field = field;
            s.at = i;
            return end_at_line(s, i, record);
        }
    }
    s.field = field;
    s.at = text.size();
    return false;
}

// A quoted field runs to its closing quote, over line ends.
void Reader::scan_quoted(Scan& s, std::string_view text)
{
    while (s.at < text.size()) {
        const std::size_t stop = find_any<'"', '\r', '\n'>(text, s.at);
        if (stop == std::string_view::npos) {
            s.at = text.size();
            return;
        }
        s.at = stop;
        if (text[stop] == '"') {
            ++s.at;
            s.state = State::QuoteSeen;
            return;
        }
        LineEnd kind;
        std::size_t length;
        if (!at_line_end(stop, kind, length)) {
            s.need_input = true;
            return;
        }
        s.at += length;
        ++s.line;
        if (s.second_line == 0)
            s.second_line = s.at;
    }
}

// After a quote inside a quoted field: a second quote (a doubled one), or
// the field's end.
bool Reader::scan_after_quote(Scan& s, std::string_view text, Record& record)
{
    const char c = text[s.at];
    if (c == '"') {
        s.escaped = true;
        s.state = State::Quoted;
        ++s.at;
        return false;
    }
    if (c == ',') {
        end_field(s, s.at - 1);
        ++s.at;
        s.state = State::FieldStart;
        return false;
    }
    if (c != '\n' && c != '\r')
        return fail(s, Fault::AfterQuote, record);
    return end_at_line(s, s.at - 1, record);
}

void Reader::end_field(const Scan& s, std::size_t end)
{
    spans_.emplace_back(s.field, end, s.escaped);
}

// The record's last field ends at `field_end`, its line at s.at.
bool Reader::end_at_line(Scan& s, std::size_t field_end, Record& record)
{
    LineEnd kind;
    std::size_t length;
    if (!at_line_end(s.at, kind, length)) {
        s.need_input = true;
        return false;
    }
    end_field(s, field_end);
    return end_record(s, kind, length, record);
}

bool Reader::end_of_input(Scan& s, Record& record)
{
    switch (s.state) {
    case State::Quoted:
        return fail(s, Fault::OpenQuote, record);
    case State::QuoteSeen:
        end_field(s, s.at - 1);
        break;
    case State::FieldStart: // after a comma: an empty field
        s.field = s.at;
        s.escaped = false;
        [[fallthrough]];
    case State::Unquoted:
        end_field(s, s.at);
        break;
    }
    return end_record(s, LineEnd::None, 0, record);
}

bool Reader::end_record(Scan& s, LineEnd kind, std::size_t length, Record& record)
{
    if (s.at > limit_)
        return fail(s, Fault::TooLong, record);
    record.line = s.first_line;
    record.end = kind;
    record.quotes = s.quotes;
    finish(record);
    pos_ += s.at + length;
    line_ = s.line + (kind == LineEnd::None ? 0 : 1);
    return true;
}

// A malformed record: reading starts again at the line after its first.
bool Reader::fail(Scan& s, Fault kind, Record& record)
{
    record.fault = kind;
    record.line = s.first_line;
    line_ = s.first_line + 1;
    if (s.second_line != 0) {
        pos_ += s.second_line;
    } else {
        pos_ += s.at;
        skip_line();
    }
    return true;
}

// The fields of a well-formed record, doubled quotes made single in place.
void Reader::finish(Record& record)
{
    char* b = buf_.data() + pos_;
    record.fields.reserve(spans_.size());
    for (const Span& s : spans_) {
        std::size_t length = s.end - s.begin;
        if (s.escaped) {
            char* out = b + s.begin;
            for (std::size_t i = s.begin; i < s.end; ++i) {
                *out++ = b[i];
                if (b[i] == '"')
                    ++i; // the second of a pair
            }
            length = static_cast<std::size_t>(out - (b + s.begin));
        }
        record.fields.emplace_back(b + s.begin, length);
    }
    record.text = std::string_view(b, spans_.back().end);
}

bool valid_utf8(std::string_view text)
{
    std::size_t i = 0;
    for (;;) {
        // Eight ASCII bytes at a time.
        while (i + 8 <= text.size()) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            if (word & 0x8080808080808080ull)
                break;
            i += 8;
        }
        while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80)
            ++i;
        if (i == text.size())
            return true;
        const std::size_t n = sequence_length(text, i);
        if (n == 0)
            return false;
        i += n;
    }
}

std::string repair_utf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequence_length(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    return out;
}

bool needs_quotes(std::string_view field) { return any_to_quote(field); }

void append_field(std::string& line, std::string_view field)
{
    if (!any_to_quote(field)) {
        line += field;
        return;
    }
    line += '"';
    for (const char c : field) {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}

} // namespace varnock::csv
