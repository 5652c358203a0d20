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
    // The bytes its fields lie in, from its first byte to the end of its
    // last field: as read when no byte of it is a quote.
    std::string_view text;
    LineEnd end = LineEnd::None; // how the record's last line ends
    Fault fault = Fault::None;
    bool quotes = false; // some byte of it is a quote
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

    // Did the input start with a UTF-8 byte-order mark? Known once next()
    // has been called.
    bool bom() const { return bom_; }
    // Did reading fail (the source returned -1)?
    bool failed() const { return failed_; }

private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteSeen };
    // A field, from the record's start.
    struct Span {
        Span(std::size_t b, std::size_t e, bool doubled) : begin(b), end(e), escaped(doubled) {}
        std::size_t begin, end;
        bool escaped; // holds doubled quotes
    };
    // How far the record at pos_ has been read.
    struct Scan {
        long first_line;             // the line it begins on
        long line;                   // the line being read
        std::size_t at = 0;          // bytes read, from pos_
        std::size_t field = 0;       // where the field being read begins
        std::size_t second_line = 0; // where its second line begins; 0 until that is read
        State state = State::FieldStart;
        bool escaped = false;    // the field being read holds doubled quotes
        bool quotes = false;     // a quote has been read
        bool need_input = false; // a CR is the last byte read: does an LF follow?
    };

    bool fill(); // reads more after end_; false at the end of the input
    void compact();
    void skip_byte_order_mark();
    bool skip_blank_lines();
    bool at_line_end(std::size_t at, LineEnd& kind, std::size_t& length);
    void skip_line();

    bool read_record(Record& record);
    bool scan(Scan& s, Record& record);
    void start_field(Scan& s, std::string_view text);
    bool scan_unquoted(Scan& s, std::string_view text, Record& record);
    void scan_quoted(Scan& s, std::string_view text);
    bool scan_after_quote(Scan& s, std::string_view text, Record& record);
    void end_field(const Scan& s, std::size_t end);
    bool end_at_line(Scan& s, std::size_t field_end, Record& record);
    bool end_of_input(Scan& s, Record& record);
    bool end_record(Scan& s, LineEnd kind, std::size_t length, Record& record);
    bool fail(Scan& s, Fault kind, Record& record);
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
