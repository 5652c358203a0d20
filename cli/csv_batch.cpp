#include "cli/csv_batch.h"

#include "cli/output.h"

#include <csv.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace varnock::cli {

namespace {

// Length of the valid UTF-8 sequence at s[i], or 0 when none starts there.
std::size_t sequence_length(const std::string& s, std::size_t i)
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

bool needs_quotes(const std::string& field)
{
    return field.find_first_of(",\"\r\n") != std::string::npos;
}

bool blank_line(const char* p, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] != '\r' && p[i] != '\n')
            return false;
    return true;
}

// Blanks and tabs belong to the field text: the core sees them as typed.
int never_space(unsigned char) { return 0; }

class Batch {
public:
    Batch(const Check& check, const CheckInput& base, std::FILE* out, std::FILE* err,
          const std::string& source)
        : check_(check), options_(options(check)), base_(base), out_(out), err_(err),
          source_(source), progress_(isatty(fileno(err)) != 0)
    {
        csv_init(&parser_, 0);
        csv_set_space_func(&parser_, never_space);
    }
    ~Batch() { csv_free(&parser_); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    int run(std::FILE* in)
    {
        std::vector<char> chunk(1 << 16);
        bool first = true;
        while (!failed_) {
            std::size_t n = std::fread(chunk.data(), 1, chunk.size(), in);
            if (n == 0)
                break;
            const char* p = chunk.data();
            if (first && n >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) {
                bom_ = true;
                p += 3;
                n -= 3;
            }
            first = false;
            feed(p, n);
        }
        if (failed_)
            return failed_;
        if (std::ferror(in)) {
            std::fprintf(err_, "varnock-cli: %s: read error\n", source_.c_str());
            return kExitIoError;
        }
        csv_fini(&parser_, on_field, on_record, this);
        if (failed_)
            return failed_;
        if (!header_done_)
            write_header(); // an empty file: no cases
        flush();
        if (shown_progress_)
            std::fprintf(err_, "\r%zu rows\n", rows_);
        if (csv_error(&parser_) == CSV_ENOMEM) {
            std::fprintf(err_, "varnock-cli: %s: out of memory\n", source_.c_str());
            return kExitIoError;
        }
        return 0;
    }

private:
    static void on_field(void* s, std::size_t len, void* data)
    {
        auto* b = static_cast<Batch*>(data);
        b->fields_.emplace_back(s ? static_cast<const char*>(s) : "", len);
    }

    static void on_record(int terminator, void* data)
    {
        static_cast<Batch*>(data)->end_record(terminator);
    }

    // Feeds the parser one physical line at a time, so that a row can be
    // named by the line it starts on.
    void feed(const char* p, std::size_t n)
    {
        while (n > 0 && !failed_) {
            const void* nl = std::memchr(p, '\n', n);
            const std::size_t len = nl ? static_cast<const char*>(nl) - p + 1 : n;
            if (awaiting_record_ && !blank_line(p, len)) {
                record_line_ = line_;
                awaiting_record_ = false;
            }
            if (csv_parse(&parser_, p, len, on_field, on_record, this) != len) {
                std::fprintf(err_, "varnock-cli: %s: %s\n", source_.c_str(),
                             csv_strerror(csv_error(&parser_)));
                failed_ = kExitIoError;
                return;
            }
            if (nl)
                ++line_;
            p += len;
            n -= len;
        }
    }

    void end_record(int terminator)
    {
        awaiting_record_ = true;
        if (failed_) {
            fields_.clear();
            return;
        }
        if (!header_done_)
            read_header(terminator);
        else
            run_row();
        fields_.clear();
    }

    void read_header(int terminator)
    {
        crlf_ = terminator == '\r';
        for (const std::string& name : fields_) {
            const Option* option = find_option(options_, name);
            if (!option || !valid_utf8(name)) {
                std::string known;
                for (const Option& o : options_)
                    known += (known.empty() ? "" : ", ") + std::string(o.name);
                std::fprintf(err_, "varnock-cli: %s: unknown column '%s' (%s takes %s)\n",
                             source_.c_str(), repair_utf8(name).c_str(),
                             std::string(check_.name).c_str(), known.c_str());
                failed_ = kExitUsage;
                return;
            }
            const int index = static_cast<int>(option - options_.data());
            for (int seen : columns_)
                if (seen == index) {
                    std::fprintf(err_, "varnock-cli: %s: column '%s' appears twice\n",
                                 source_.c_str(), name.c_str());
                    failed_ = kExitUsage;
                    return;
                }
            columns_.push_back(index);
        }
        header_ = fields_;
        write_header();
    }

    void write_header()
    {
        header_done_ = true;
        if (bom_)
            buffer_ += "\xEF\xBB\xBF";
        bool first = true;
        for (const std::string& name : header_)
            put(name, first);
        put("outcome", first);
        for (const BoxSpec& box : check_.boxes)
            put(std::string(box.object), first);
        put("message", first);
        put("notes", first);
        end_line();
    }

    void run_row()
    {
        ++rows_;
        const std::string where = "line " + std::to_string(record_line_) + ": ";
        std::string bad;
        bool bad_bytes = false;
        for (const std::string& f : fields_)
            if (!valid_utf8(f))
                bad_bytes = true;
        CheckInput values = base_;
        if (fields_.size() != columns_.size()) {
            bad = where + std::to_string(fields_.size()) + " fields where the header has " +
                  std::to_string(columns_.size());
        } else if (bad_bytes) {
            bad = where + "not valid UTF-8";
        } else {
            for (std::size_t i = 0; i < columns_.size(); ++i) {
                const Option& option = options_[static_cast<std::size_t>(columns_[i])];
                if (std::optional<std::string> e = set_option(check_, option, fields_[i], values)) {
                    bad = where + *e;
                    break;
                }
            }
        }

        bool first = true;
        for (std::size_t i = 0; i < columns_.size(); ++i)
            put(i < fields_.size() ? (bad_bytes ? repair_utf8(fields_[i]) : fields_[i])
                                   : std::string(),
                first);
        if (!bad.empty()) {
            put("bad-row", first);
            for (std::size_t i = 0; i < check_.boxes.size(); ++i)
                put("", first);
            put(bad, first);
            put("", first);
        } else {
            const Outcome outcome = check_.run(values, false);
            const CheckResult& r = outcome.result;
            put(r.error                        ? "input-error"
                : r.verdict == Verdict::Passed ? "passed"
                : r.verdict == Verdict::Failed ? "failed"
                                               : "done",
                first);
            for (const BoxSpec& box : check_.boxes) {
                const std::optional<std::string> text = r.text_of(box.object);
                put(text ? *text : std::string(), first);
            }
            put(r.error ? r.error->prompt() : std::string(), first);
            put(notes_cell(check_, r), first);
        }
        end_line();

        if (progress_ && rows_ % 10000 == 0) {
            std::fprintf(err_, "\r%zu rows", rows_);
            std::fflush(err_);
            shown_progress_ = true;
        }
    }

    void put(const std::string& field, bool& first)
    {
        if (!first)
            buffer_ += ',';
        first = false;
        if (!needs_quotes(field)) {
            buffer_ += field;
            return;
        }
        const std::size_t at = buffer_.size();
        buffer_.resize(at + 2 * field.size() + 2);
        const std::size_t written =
            csv_write(buffer_.data() + at, buffer_.size() - at, field.data(), field.size());
        buffer_.resize(at + written);
    }

    void end_line()
    {
        buffer_ += crlf_ ? "\r\n" : "\n";
        if (buffer_.size() >= (1 << 20))
            flush();
    }

    void flush()
    {
        std::fwrite(buffer_.data(), 1, buffer_.size(), out_);
        buffer_.clear();
    }

    const Check& check_;
    const std::vector<Option> options_;
    const CheckInput& base_;
    std::FILE* out_;
    std::FILE* err_;
    const std::string& source_;
    const bool progress_;

    csv_parser parser_{};
    std::vector<std::string> fields_;
    long line_ = 1;
    long record_line_ = 1;
    bool awaiting_record_ = true;

    bool header_done_ = false;
    std::vector<std::string> header_;
    std::vector<int> columns_;
    bool bom_ = false;
    bool crlf_ = false;

    std::string buffer_;
    std::size_t rows_ = 0;
    bool shown_progress_ = false;
    int failed_ = 0;
};

} // namespace

bool valid_utf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequence_length(text, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::string repair_utf8(const std::string& text)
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

int run_csv_batch(const Check& check, const CheckInput& base, std::FILE* in, std::FILE* out,
                  std::FILE* err, const std::string& source)
{
    Batch batch(check, base, out, err, source);
    return batch.run(in);
}

} // namespace varnock::cli
