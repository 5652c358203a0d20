// The CSV record reader: records and the lines they begin on, malformed
// records and where reading starts again, line ends, limits, fed whole and in
// small pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <random>

#include "io/csv_reader.h"

using varnock::csv::Fault;
using varnock::csv::LineEnd;
using varnock::csv::Reader;
using varnock::csv::Record;

namespace {

// A source handing out the text at most `piece` bytes at a time.
Reader::Source pieces(const std::string& text, std::size_t piece)
{
    // The lambda keeps its own copy of the text and a mutable offset, so successive calls go on
    // where the last stopped. Each call returns min(size, piece, remaining), and 0 once the text
    // is used up. A 5-byte text in pieces of 2 gives 2, 2, 1, then 0.
    return [text, piece, at = std::size_t{0}](char* buffer, std::size_t size) mutable -> long {
        const std::size_t n = std::min({size, piece, text.size() - at});
        std::memcpy(buffer, text.data() + at, n);
        at += n;
        return static_cast<long>(n);
    };
}

// Each record as "line:field|field", or "line:!fault".
std::vector<std::string> records(const std::string& text, std::size_t piece,
                                 std::size_t limit = varnock::csv::kRecordLimit)
{
    // Every record is flattened to a string. A faulted record must have no fields, so its string
    // is the line, "!" and the fault text for this limit.
    Reader reader(pieces(text, piece), limit);
    std::vector<std::string> out;
    Record r;
    while (reader.next(r)) {
        std::string s = std::to_string(r.line) + ":";
        if (r.fault != Fault::None) {
            s += "!" + varnock::csv::fault_text(r.fault, limit);
            EXPECT_TRUE(r.fields.empty());
        }
        for (std::size_t i = 0; i < r.fields.size(); ++i)
            s += (i ? "|" : "") + std::string(r.fields[i]);
        out.push_back(s);
    }
    // This source never returns a negative count, so the reader must not report a read failure.
    EXPECT_FALSE(reader.failed());
    return out;
}

// A named text, the records expected from it, and the record limit it is read with. The limit
// defaults to the reader's own.
struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> records;
    std::size_t limit = varnock::csv::kRecordLimit;
};

// These are fault texts in the form records() writes them. The cases use them for a character
// after a closing quote and for a quote still open at the end.
const std::string kAfter = "!右引号后还有别的字符";
const std::string kOpen = "!引号到文件末尾仍未闭合";

const Case kCases[] = {
    {"lf", "a,b\nc,d\n", {"1:a|b", "2:c|d"}},
    {"crlf", "a,b\r\nc\r\n", {"1:a|b", "2:c"}},
    {"cr_only", "a\rb\rc", {"1:a", "2:b", "3:c"}},
    {"blank_lines_skipped_but_counted", "a\n\n\r\n\rb\n", {"1:a", "5:b"}},
    {"empty_fields", "a,\n,\n\"\"\n", {"1:a|", "2:|", "3:"}},
    {"blanks_kept", " a , b \n", {"1: a | b "}},
    {"no_final_line_end", "a,\"b\"", {"1:a|b"}},
    {"quoted_field_spans_lines",
     "\"x\ny\",z\r\n\"p\r\nq\rr\",s\nw\n",
     {"1:x\ny|z", "3:p\r\nq\rr|s", "6:w"}},
    {"doubled_quotes", "\"a\"\"b\",\"\"\"\"\n", {"1:a\"b|\""}},
    {"quote_inside_unquoted_field_is_text", "12\",x\"y\n", {"1:12\"|x\"y"}},
    {"character_after_closing_quote", "\"5\"x,1\n2,3\n", {"1:" + kAfter, "2:2|3"}},
    {"after_quote_on_a_later_line_rereads_the_lines",
     "a,\"b\nc\"d\ne\n",
     {"1:" + kAfter, "2:c\"d", "3:e"}},
    {"open_quote_rereads_every_following_line",
     "60,\"5.9\n70,5\r\n\r\n80,6\n",
     {"1:" + kOpen, "2:70|5", "4:80|6"}},
    {"open_quote_closed_by_a_later_quote", "1,\"a\n2,\"b\"\n3\n", {"1:" + kAfter, "2:2|b", "3:3"}},
    {"open_quote_on_the_last_line", "1\n\"2", {"1:1", "2:" + kOpen}},
    {"record_over_the_limit",
     "12345678,9\nab\n12345678\n",
     {"1:!一条记录超过 8 字节", "2:ab", "3:12345678"},
     8},
    {"quoted_record_over_the_limit_rereads_its_lines",
     "\"1\n2345678901\"\nx\n",
     {"1:!一条记录超过 8 字节", "2:!一条记录超过 8 字节", "3:x"},
     8},
    {"fault_past_the_limit_is_the_limit",
     "\"123456\"x\n\"1234567\"x\n\"1234567\n",
     {"1:" + kAfter, "2:!一条记录超过 8 字节", "3:!一条记录超过 8 字节"},
     8},
    {"fields_of_every_length", "1,,22,333,4444,55555\nx\n", {"1:1||22|333|4444|55555", "2:x"}},
    {"quotes_and_inner_cr_between_lines_without",
     "a,b\r\n\"c\",d\ne\rf,,\n",
     {"1:a|b", "2:c|d", "3:e", "4:f||"}},
    {"long_lines",
     "h\n0123456789abcdef,0123456789\n吊耳强度合格,K=1.23,0123456789012345\n\n"
     "0123456789abcdef0123456789\"x\",y\nafter,a,quote\n0123456789abcdef\r\nz\n",
     {"1:h", "2:0123456789abcdef|0123456789", "3:吊耳强度合格|K=1.23|0123456789012345",
      "5:0123456789abcdef0123456789\"x\"|y", "6:after|a|quote", "7:0123456789abcdef", "8:z"}},
    {"empty_input", "", {}},
    {"blank_input", "\n\r\n\r", {}},
};

class Reading : public testing::TestWithParam<Case> {};

TEST_P(Reading, RecordsAndTheirLines)
{
    const Case& c = GetParam();
    // Whole, and in pieces that split line ends, quote pairs and the mark.
    for (const std::size_t piece :
         {std::size_t{1} << 20, std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}})
        EXPECT_EQ(records(c.text, piece, c.limit), c.records) << "pieces of " << piece;
}

INSTANTIATE_TEST_SUITE_P(Csv, Reading, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the input is cut into pieces never changes the records, on random
// texts of every kind of line.
TEST(CsvReader, RecordsDoNotDependOnThePieces)
{
    // Line feed appears three times, so random texts break into lines more often. Quotes and
    // doubled quotes make open and faulty records common.
    const char* const parts[] = {
        "a", ",",  "0123456789abcdef", "吊耳", "\n", "\n", "\n", "\r", "\r\n", "\"", "\"\"",
        " ", "5.9"};
    // A fixed seed keeps the 300 texts the same on every run.
    std::mt19937 rng(15);
    for (int n = 0; n < 300; ++n) {
        std::string text;
        const std::size_t count = rng() % 60;
        for (std::size_t i = 0; i < count; ++i)
            text += parts[rng() % std::size(parts)];
        // Every third text is read with a limit of 24, so limit faults are also compared across
        // piece sizes.
        const std::size_t limit = n % 3 == 0 ? 24 : varnock::csv::kRecordLimit;
        const std::vector<std::string> whole = records(text, std::size_t{1} << 20, limit);
        for (const std::size_t piece : {std::size_t{1}, std::size_t{5}, std::size_t{17}})
            EXPECT_EQ(records(text, piece, limit), whole)
                << "text " << n << ", pieces of " << piece;
    }
}

// A line's fields are the texts between its commas, wherever they fall in
// lines of any length.
TEST(CsvReader, EveryCommaEndsAField)
{
    std::mt19937 rng(4180);
    for (int n = 0; n < 2000; ++n) {
        // Each line is 1 to 80 bytes, and about a quarter of them are commas, including at either
        // end and next to each other. With no quotes or line ends, the expected record is the line
        // with every comma turned into '|'.
        std::string line(1 + rng() % 80, 'x');
        for (char& c : line)
            c = rng() % 4 == 0 ? ',' : static_cast<char>('a' + rng() % 26);
        std::string expected = "1:";
        for (const char c : line)
            expected += c == ',' ? '|' : c;
        EXPECT_EQ(records(line + "\n", std::size_t{1} << 20), (std::vector<std::string>{expected}))
            << line;
    }
}

TEST(CsvReader, LineEndsAndByteOrderMark)
{
    for (const std::size_t piece : {std::size_t{64}, std::size_t{1}}) {
        // After a byte-order mark come all three line ends, and a last line with none. Pieces of 1
        // split the mark itself.
        Reader reader(pieces("\xEF\xBB\xBF"
                             "a\r\nb\rc\nd",
                             piece));
        Record r;
        std::vector<LineEnd> ends;
        std::vector<std::string> fields;
        while (reader.next(r)) {
            ends.push_back(r.end);
            fields.emplace_back(r.fields.at(0));
        }
        EXPECT_TRUE(reader.bom());
        EXPECT_EQ(fields, (std::vector<std::string>{"a", "b", "c", "d"}));
        EXPECT_EQ(ends,
                  (std::vector<LineEnd>{LineEnd::CRLF, LineEnd::CR, LineEnd::LF, LineEnd::None}));
    }
    // Only two bytes of the mark are not a mark. They stay the text of the first field.
    Reader plain(pieces("\xEF\xBB", 64));
    Record r;
    ASSERT_TRUE(plain.next(r));
    EXPECT_FALSE(plain.bom());
    EXPECT_EQ(r.fields.at(0), "\xEF\xBB");
}

// A record of many megabytes costs one fault, and the next line is read.
TEST(CsvReader, HugeRecordIsSkippedToItsLineEnd)
{
    const std::string text = "a\n\"" + std::string(5 << 20, '7') + "\nb\n";
    const std::vector<std::string> expected = {"1:a", "2:!一条记录超过 1 MiB", "3:b"};
    EXPECT_EQ(records(text, 1 << 16), expected);
    EXPECT_EQ(records("a\n" + std::string(3 << 20, ',') + "\r\nb", 4096),
              (std::vector<std::string>{"1:a", "2:!一条记录超过 1 MiB", "3:b"}));
}

TEST(CsvReader, ReadFailureEndsReading)
{
    int calls = 0;
    // The first call hands out "a\nb" and every later call fails. Record "a" is complete because
    // its line end was seen. "b" has no line end, so the failure stops reading before it and
    // failed() reports it.
    Reader reader([&calls](char* buffer, std::size_t) -> long {
        if (calls++ > 0)
            return -1;
        std::memcpy(buffer, "a\nb", 3);
        return 3;
    });
    Record r;
    ASSERT_TRUE(reader.next(r));
    EXPECT_EQ(r.fields.at(0), "a");
    EXPECT_FALSE(reader.next(r));
    EXPECT_TRUE(reader.failed());
}

TEST(CsvText, Utf8AndQuoting)
{
    using namespace varnock::csv;
    EXPECT_TRUE(valid_utf8("吊耳 ok, 12345678901234567890"));
    // Each of these byte strings is rejected, including a lone byte after valid text and a
    // sequence cut short at the end.
    for (const char* bad :
         {"\xC3\x28", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "abcdefgh\xFF", "\xC3"})
        EXPECT_FALSE(valid_utf8(bad)) << bad;
    // The invalid pair's first byte becomes the replacement character U+FFFD. The '(' after it and
    // the valid Chinese text are kept.
    EXPECT_EQ(repair_utf8("5\xC3\x28吊"), "5\xEF\xBF\xBD(吊");

    std::string line;
    // Fields holding a comma, quote, LF or CR are quoted, with inner quotes doubled. Plain and
    // empty fields are written bare, so the empty one leaves ";;".
    for (const char* f : {"plain", "a,b", "say \"x\"", "two\nlines", "cr\r", ""})
        append_field(line, f), line += ';';
    EXPECT_EQ(line, "plain;\"a,b\";\"say \"\"x\"\"\";\"two\nlines\";\"cr\r\";;");
    // Specials at either end of longer fields, and none in UTF-8 text.
    line.clear();
    for (const char* f : {"吊耳焊缝强度合格；K=1.23", "0123456,89", "01234567\"", "0123456789ab\r",
                          "01234567\n89", "吊梁强度合格  (K=3.2!)"})
        append_field(line, f), line += ';';
    EXPECT_EQ(line, "吊耳焊缝强度合格；K=1.23;\"0123456,89\";\"01234567\"\"\";\"0123456789ab\r\";"
                    "\"01234567\n89\";吊梁强度合格  (K=3.2!);");
}

// Whatever its length, and wherever in it, one comma, quote, line feed or
// carriage return makes a field quoted; bytes beside those four (blanks, '!',
// '-', UTF-8) do not.
TEST(CsvText, EachSpecialByteAnywhereNeedsQuotes)
{
    using varnock::csv::needs_quotes;
    // The filler cycles through blanks, punctuation, DEL, high bytes and UTF-8. None of these
    // alone needs quotes at any length from 0 to 70.
    const std::string filler = "吊梁 !#+-.09AZaz\x7F\x80\xFF";
    for (std::size_t size = 0; size <= 70; ++size) {
        std::string field;
        while (field.size() < size)
            field += filler[field.size() % filler.size()];
        EXPECT_FALSE(needs_quotes(field)) << size;
        // Each special byte is put in at each position in turn, one at a time, and every such
        // field must need quotes.
        for (std::size_t at = 0; at < size; ++at)
            for (const char special : {',', '"', '\n', '\r'}) {
                std::string marked = field;
                marked[at] = special;
                EXPECT_TRUE(needs_quotes(marked)) << size << " at " << at << " " << int(special);
            }
    }
}

} // namespace
