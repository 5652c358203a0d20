#include "io/csv_reader.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace varnock::csv {

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 16;
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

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

} // namespace

Reader::Span Reader::span(std::size_t begin, std::size_t end, bool escaped)
{
    return {static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end), escaped};
}

std::string fault_text(Fault fault, std::size_t limit)
{
    switch (fault) {
    case Fault::AfterQuote:
        return "a character after a closing quote";
    case Fault::OpenQuote:
        return "a quote still open at the end of the input";
    case Fault::TooLong:
        if (limit % (std::size_t{1} << 20) == 0)
            return "a record over " + std::to_string(limit >> 20) + " MiB";
        return "a record over " + std::to_string(limit) + " bytes";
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
        const char* b = buf_.data();
        while (pos_ < end_ && b[pos_] != '\n' && b[pos_] != '\r')
            ++pos_;
        if (pos_ == end_)
            continue;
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

bool Reader::next(Record& record) { return read(record, nullptr); }

bool Reader::next_unsplit(Record& record, std::string_view& line)
{
    line = {};
    return read(record, &line);
}

bool Reader::read(Record& record, std::string_view* unsplit)
{
    record.fields.clear();
    record.fault = Fault::None;
    record.end = LineEnd::None;
    record.quoted = false;
    record.ascii = false;
    if (failed_)
        return false;
    if (!started_) {
        started_ = true;
        while (end_ - pos_ < 3 && fill()) {
        }
        if (end_ - pos_ >= 3 && std::memcmp(buf_.data() + pos_, "\xEF\xBB\xBF", 3) == 0) {
            bom_ = true;
            pos_ += 3;
        }
    }

    // Blank lines hold no record.
    for (;;) {
        if (pos_ == end_ && !fill())
            return false;
        const char c = buf_[pos_];
        if (c != '\n' && c != '\r')
            break;
        LineEnd kind;
        std::size_t length;
        if (!at_line_end(0, kind, length)) {
            fill();
            continue;
        }
        pos_ += length;
        ++line_;
    }

    if (plain_line(record, unsplit))
        return true;
    record.fields.clear();

    const long first_line = line_;
    long line = line_;
    std::size_t second_line = kNone; // where the line after the first begins
    spans_.clear();
    State state = State::FieldStart;
    std::size_t k = 0; // from the record's start, pos_
    std::size_t field = 0;
    bool escaped = false;
    bool more = false; // a CR is the last byte read

    const auto fail = [&](Fault kind) {
        record.fault = kind;
        record.line = first_line;
        line_ = first_line + 1;
        if (second_line != kNone) {
            pos_ += second_line;
        } else {
            pos_ += k;
            skip_line();
        }
        return true;
    };
    const auto end_record = [&](LineEnd kind, std::size_t length) {
        if (k > limit_)
            return fail(Fault::TooLong);
        record.line = first_line;
        record.end = kind;
        finish(record);
        pos_ += k + length;
        line_ = line + (kind == LineEnd::None ? 0 : 1);
        return true;
    };

    for (;;) {
        // Once past the limit the record is too long, whatever follows, so
        // that where the input was cut into pieces never matters.
        if (k > limit_)
            return fail(Fault::TooLong);
        if (pos_ + k == end_ || more) {
            more = false;
            if (!fill()) {
                if (failed_)
                    return false;
                if (pos_ + k < end_) // the CR was the last byte of the input
                    continue;
                switch (state) {
                case State::Quoted:
                    return fail(Fault::OpenQuote);
                case State::QuoteSeen:
                    spans_.push_back(span(field, k - 1, escaped));
                    break;
                case State::FieldStart:
                    spans_.push_back(span(k, k, false));
                    break;
                case State::Unquoted:
                    spans_.push_back(span(field, k, false));
                    break;
                }
                return end_record(LineEnd::None, 0);
            }
            continue;
        }
        const char* b = buf_.data() + pos_;
        const std::size_t n = std::min(end_ - pos_, limit_ + 1);
        switch (state) {
        case State::FieldStart:
            if (b[k] == '"') {
                record.quoted = true;
                state = State::Quoted;
                field = ++k;
                escaped = false;
                continue;
            }
            state = State::Unquoted;
            field = k;
            [[fallthrough]];
        case State::Unquoted: {
            while (k < n && b[k] != ',' && b[k] != '\n' && b[k] != '\r')
                ++k;
            if (k == n)
                continue;
            if (b[k] == ',') {
                spans_.push_back(span(field, k, false));
                ++k;
                state = State::FieldStart;
                continue;
            }
            LineEnd kind;
            std::size_t length;
            if (!at_line_end(k, kind, length)) {
                more = true;
                continue;
            }
            spans_.push_back(span(field, k, false));
            return end_record(kind, length);
        }
        case State::Quoted:
            while (k < n) {
                const char c = b[k];
                if (c == '"') {
                    state = State::QuoteSeen;
                    ++k;
                    break;
                }
                if (c != '\n' && c != '\r') {
                    ++k;
                    continue;
                }
                LineEnd kind;
                std::size_t length;
                if (!at_line_end(k, kind, length)) {
                    more = true;
                    break;
                }
                k += length;
                ++line;
                if (second_line == kNone)
                    second_line = k;
            }
            continue;
        case State::QuoteSeen: {
            const char c = b[k];
            if (c == '"') {
                escaped = true;
                state = State::Quoted;
                ++k;
                continue;
            }
            if (c == ',') {
                spans_.push_back(span(field, k - 1, escaped));
                ++k;
                state = State::FieldStart;
                continue;
            }
            if (c != '\n' && c != '\r')
                return fail(Fault::AfterQuote);
            LineEnd kind;
            std::size_t length;
            if (!at_line_end(k, kind, length)) {
                more = true;
                continue;
            }
            spans_.push_back(span(field, k - 1, escaped));
            return end_record(kind, length);
        }
        }
    }
}

namespace {

// The bytes of the word (eight bytes of text) that equal the byte: the high
// bit of each such byte set, no other bit.
std::uint64_t bytes_equal(std::uint64_t word, unsigned char byte)
{
    constexpr std::uint64_t kLow = 0x7f7f7f7f7f7f7f7full;
    const std::uint64_t x = word ^ (0x0101010101010101ull * byte);
    return ~(((x & kLow) + kLow) | x) & ~kLow;
}

// The bytes of the word below the bound (at most 0x80): the high bit of each
// such byte set, no other bit. No byte borrows from the next, as each has its
// high bit set before the subtraction.
std::uint64_t bytes_below(std::uint64_t word, unsigned char bound)
{
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    return ~((word | kHigh) - 0x0101010101010101ull * bound) & ~word & kHigh;
}

std::uint64_t load_word(const char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

// What a line holds: a quote or a CR, and only ASCII bytes or not. Eight
// bytes at a time, the last eight overlapping those before.
struct LineScan {
    bool quote_or_cr;
    bool ascii;
};

LineScan scan_line(std::string_view text)
{
    std::uint64_t special = 0;
    std::uint64_t all = 0;
    const auto look = [&](std::uint64_t word) {
        special |= bytes_equal(word, '"') | bytes_equal(word, '\r');
        all |= word;
    };
    if (text.size() >= 8) {
        std::size_t k = 0;
        for (; k + 8 <= text.size(); k += 8)
            look(load_word(text.data() + k));
        if (k < text.size())
            look(load_word(text.data() + text.size() - 8));
    } else {
        for (const char c : text) {
            special |= c == '"' || c == '\r' ? 1 : 0;
            all |= static_cast<unsigned char>(c);
        }
    }
    return {special != 0, (all & 0x8080808080808080ull) == 0};
}

} // namespace

namespace {

// Calls field(start, size) for each field of a line without quotes, in order.
template <class Field> void each_field(std::string_view line, Field field)
{
    const char* const b = line.data();
    std::size_t start = 0;
    std::size_t k = 0;
#if defined(__SSE2__)
    // The commas of sixteen bytes at a time, a bit per byte.
    const __m128i comma = _mm_set1_epi8(',');
    for (; k + 16 <= line.size(); k += 16)
        for (auto commas = static_cast<unsigned>(_mm_movemask_epi8(
                 _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + k)), comma)));
             commas != 0; commas &= commas - 1) {
            const std::size_t at = k + static_cast<std::size_t>(std::countr_zero(commas));
            field(start, at - start);
            start = at + 1;
        }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        // The commas of eight bytes at a time, lowest byte first.
        for (; k + 8 <= line.size(); k += 8)
            for (std::uint64_t commas = bytes_equal(load_word(b + k), ','); commas != 0;
                 commas &= commas - 1) {
                const std::size_t at = k + static_cast<std::size_t>(std::countr_zero(commas) / 8);
                field(start, at - start);
                start = at + 1;
            }
    }
    for (; k < line.size(); ++k)
        if (b[k] == ',') {
            field(start, k - start);
            start = k + 1;
        }
    field(start, line.size() - start);
}

} // namespace

std::size_t Reader::next_lines(std::string_view& text, std::vector<Line>& lines, long& first,
                               bool& ascii, std::size_t most)
{
    lines.clear();
    if (!started_ || failed_ || most == 0)
        return 0;
    const char* const b = buf_.data() + pos_;
    const std::size_t n = end_ - pos_;
    std::size_t line = 0; // where the line at work begins
    unsigned high = 0;    // not zero once a byte beyond ASCII is seen
    bool more = true;
    // A line feed at `at` ends the line at work: taken unless it is blank or
    // too long (next_unsplit tells of those); false once no more are taken.
    const auto take = [&](std::size_t at) {
        if (at == line || at - line > limit_)
            return false;
        lines.push_back({static_cast<std::uint32_t>(line), static_cast<std::uint32_t>(at - line)});
        line = at + 1;
        return lines.size() < most;
    };
    std::size_t k = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: a bit per byte for line feeds, for quotes and
    // CRs, and for bytes beyond ASCII.
    const __m128i feed = _mm_set1_epi8('\n'), quote = _mm_set1_epi8('"'), cr = _mm_set1_epi8('\r');
    for (; more && k + 16 <= n; k += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + k));
        auto feeds = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, feed)));
        const auto special = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, cr))));
        high |= static_cast<unsigned>(_mm_movemask_epi8(v));
        if (special != 0) {
            // Only the lines ended before the first quote or CR are taken.
            feeds &= (special & (~special + 1)) - 1;
            more = false;
        }
        for (; feeds != 0; feeds &= feeds - 1)
            if (!take(k + static_cast<std::size_t>(std::countr_zero(feeds)))) {
                more = false;
                break;
            }
    }
#endif
    // The rest byte by byte (all of it without SSE2).
    for (; more && k < n; ++k) {
        const char c = b[k];
        if (c == '"' || c == '\r')
            break;
        high |= static_cast<unsigned char>(c) & 0x80u;
        if (c == '\n' && !take(k))
            break;
    }
    text = std::string_view(b, line);
    first = line_;
    // Bytes looked at beyond the last line taken count too: a run that is
    // ASCII is known to be, one that may not be is looked at again.
    ascii = high == 0;
    pos_ += line;
    line_ += static_cast<long>(lines.size());
    return lines.size();
}

void split_fields(std::string_view line, std::vector<std::string_view>& fields)
{
    fields.clear();
    each_field(line, [&](std::size_t at, std::size_t size) {
        fields.emplace_back(line.data() + at, size);
    });
}

std::size_t split_fields(std::string_view line, std::string_view* fields, std::size_t most)
{
    std::size_t count = 0;
    each_field(line, [&](std::size_t at, std::size_t size) {
        if (count < most)
            fields[count] = std::string_view(line.data() + at, size);
        ++count;
    });
    return count;
}

// Most records are one line without quotes, ended by an LF or CRLF: taken
// at once, split on commas or left whole (`unsplit`). False, having read
// nothing, for any other.
bool Reader::plain_line(Record& record, std::string_view* unsplit)
{
    const char* const b = buf_.data() + pos_;
    const std::size_t n = std::min(end_ - pos_, limit_ + 2);
    const auto* lf = static_cast<const char*>(std::memchr(b, '\n', n));
    if (!lf)
        return false;
    const auto length = static_cast<std::size_t>(lf - b);
    const bool crlf = length > 0 && b[length - 1] == '\r';
    const std::string_view content(b, crlf ? length - 1 : length);
    if (content.size() > limit_)
        return false;
    // A CR inside makes a line of its own.
    const LineScan scan = scan_line(content);
    if (scan.quote_or_cr)
        return false;
    record.ascii = scan.ascii;
    if (unsplit)
        *unsplit = content;
    else
        split_fields(content, record.fields);
    record.line = line_;
    record.end = crlf ? LineEnd::CRLF : LineEnd::LF;
    pos_ += length + 1;
    ++line_;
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

bool needs_quotes(std::string_view field)
{
    const auto special = [](std::uint64_t word) {
        // The four lie below every digit and letter: most words are passed at
        // the first test.
        return bytes_below(word, ',' + 1) != 0 &&
               (bytes_equal(word, ',') | bytes_equal(word, '"') | bytes_equal(word, '\n') |
                bytes_equal(word, '\r')) != 0;
    };
#if defined(__SSE2__)
    // Sixteen bytes at a time, the last sixteen overlapping those before: a
    // result box's verdict runs to some sixty.
    if (field.size() >= 16) {
        const auto special16 = [](const char* p) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(',')),
                                                           _mm_cmpeq_epi8(v, _mm_set1_epi8('"'))),
                                              _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')),
                                                           _mm_cmpeq_epi8(v, _mm_set1_epi8('\r'))));
            return _mm_movemask_epi8(hits) != 0;
        };
        std::size_t k = 0;
        for (; k + 16 <= field.size(); k += 16)
            if (special16(field.data() + k))
                return true;
        return k < field.size() && special16(field.data() + field.size() - 16);
    }
#endif
    if (field.size() < 8) {
        for (const char c : field)
            if (c == ',' || c == '"' || c == '\n' || c == '\r')
                return true;
        return false;
    }
    // Eight bytes at a time, the last eight overlapping those before.
    std::size_t k = 0;
    for (; k + 8 <= field.size(); k += 8)
        if (special(load_word(field.data() + k)))
            return true;
    return k < field.size() && special(load_word(field.data() + field.size() - 8));
}

void append_field(std::string& line, std::string_view field)
{
    if (!needs_quotes(field)) {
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
