#pragma once
// Strict CSV records (RFC 4180) with the line each begins on, read in bounded
// memory. A quoted field may span lines; a malformed record (a character
// after a closing quote, a quote still open at the end of the input, a record
// longer than the limit) is handed out as one fault naming its first line,
// and reading starts again at the line after that one, so the lines it
// swallowed are read once more as records of their own. Nothing is dropped
// without a record to say so. Lines end with LF, CRLF or a lone CR; blank
// lines hold no record. A UTF-8 byte-order mark at the start is skipped and
// remembered. No Qt: the command line and the windows read files with it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varnock::csv {

// The longest record read: bytes from its first character to the end of its
// last field.
inline constexpr std::size_t kRecordLimit = std::size_t{1} << 20;

enum class Fault {
    None,
    AfterQuote, // a character other than a comma or a line end after a closing quote
    OpenQuote,  // a quoted field still open at the end of the input
    TooLong,    // longer than the record limit
};

// "a character after a closing quote", "a quote still open at the end of the
// input", "a record over 1 MiB" (the limit in KiB or MiB).
std::string fault_text(Fault fault, std::size_t limit = kRecordLimit);

enum class LineEnd { None, LF, CRLF, CR };

struct Record {
    long line = 0; // the line it begins on, counted from 1
    // Its fields, quotes removed; they stay valid until the reader's next
    // call. Empty for a malformed record.
    std::vector<std::string_view> fields;
    LineEnd end = LineEnd::None; // how the record's last line ends
    Fault fault = Fault::None;
    bool quoted = false; // some field was in quotes (else the fields lie side by side as read)
    bool ascii = false;  // a record on one line without quotes, known to be all ASCII
};

class Reader {
public:
    // Reads up to `size` bytes into `buffer`: how many were read, 0 at the
    // end of the input, -1 when reading failed.
    using Source = std::function<long(char* buffer, std::size_t size)>;

    explicit Reader(Source source, std::size_t limit = kRecordLimit);
    // Reads the file from where it stands; the file is not closed.
    explicit Reader(std::FILE* file, std::size_t limit = kRecordLimit);

    // The next record, malformed or not; false at the end of the input or
    // once reading has failed.
    bool next(Record& record);
    // The same, except that a record on one line without quotes (most are)
    // comes unsplit: `line` holds its text, never empty, and its fields are
    // left to split_fields, record.fields staying empty. For any other
    // record `line` is empty. (A reader handing records to other threads
    // thus leaves the splitting to them.)
    bool next_unsplit(Record& record, std::string_view& line);

    // Where a line lies in a run of lines.
    struct Line {
        std::uint32_t at, size;
    };
    // As many records as follow one another on lines of their own without
    // quotes, in what has been read (at most `most`), each as next_unsplit
    // would give it: `text` holds their lines back to back, line feeds
    // included, `lines` where each lies in it, and the first begins on line
    // `first`; `ascii` tells that every one is all ASCII. Gives 0 where the
    // next record is of another kind, follows a blank line, has a CR or is
    // not yet read whole: next_unsplit then reads it. (A reader handing
    // lines to other threads thus takes them a run at a time.)
    std::size_t next_lines(std::string_view& text, std::vector<Line>& lines, long& first,
                           bool& ascii, std::size_t most);

    // Did the input start with a UTF-8 byte-order mark? Known once next()
    // has been called.
    bool bom() const { return bom_; }
    // Did reading fail (the source returned -1)?
    bool failed() const { return failed_; }

private:
    // A field, from the record's start; a record is far shorter than 2 GiB.
    struct Span {
        std::uint32_t begin;
        std::uint32_t end : 31;
        std::uint32_t escaped : 1; // holds doubled quotes
    };
    enum class State { FieldStart, Unquoted, Quoted, QuoteSeen };

    static Span span(std::size_t begin, std::size_t end, bool escaped);
    bool read(Record& record, std::string_view* unsplit);
    bool fill(); // reads more after end_; false at the end of the input
    bool plain_line(Record& record, std::string_view* unsplit);
    void compact();
    bool at_line_end(std::size_t i, LineEnd& kind, std::size_t& length);
    bool fault(Record& record, Fault kind);
    void skip_line();
    void finish(Record& record);

    Source source_;
    std::size_t limit_;
    std::vector<char> buf_;
    std::size_t pos_ = 0, end_ = 0; // unread bytes
    bool eof_ = false;
    bool failed_ = false;
    bool started_ = false;
    bool bom_ = false;
    long line_ = 1;
    std::vector<Span> spans_;
};

// The fields of a line without quotes: the texts between its commas.
void split_fields(std::string_view line, std::vector<std::string_view>& fields);
// The same into room for `most` fields: the first `most` are kept, and the
// number the line has is returned.
std::size_t split_fields(std::string_view line, std::string_view* fields, std::size_t most);

// Is the text valid UTF-8 (no overlong forms, surrogates or code points
// beyond U+10FFFF)?
bool valid_utf8(std::string_view text);

// The text with every byte that is not part of a valid UTF-8 sequence
// replaced by U+FFFD.
std::string repair_utf8(std::string_view text);

// Does the field need quotes in CSV (a comma, quote, CR or LF)?
bool needs_quotes(std::string_view field);

// Appends the field to a CSV line, quoted (quotes doubled) when it needs it.
void append_field(std::string& line, std::string_view field);

} // namespace varnock::csv
