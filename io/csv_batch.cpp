#include "io/csv_batch.h"

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "io/batch_texts.h"
#include "io/csv_reader.h"
#include "io/exit_status.h"
#include "io/options.h"
#include "io/outcome_json.h"
#include "io/output_stream.h"

namespace varnock::io {

namespace {

// Records are run in blocks: one thread reads and writes, the others run the
// checks of whole blocks, and the blocks are written in the order read.
constexpr std::size_t kBlockRows = 2048;
constexpr std::size_t kBlockBytes = std::size_t{1} << 17;

// Records copied out of the reader, and the output lines they give.
struct Block {
    struct Piece {
        std::size_t at, size; // into text
    };
    struct Row {
        long line;
        csv::Fault fault;
        bool quotes;       // some byte of the record is a quote
        Piece record;      // the bytes its fields lie in
        std::size_t count; // the fields the record has
        std::size_t first; // its first kept field, into fields
    };
    std::string text; // the records' bytes, back to back
    std::vector<Piece> fields;
    std::vector<Row> rows;
    std::string out;

    void clear()
    {
        text.clear();
        fields.clear();
        rows.clear();
        out.clear();
    }
    bool full() const { return rows.size() >= kBlockRows || text.size() >= kBlockBytes; }
    // Keeps the fields a row can show: no more than the header has columns.
    void add(const csv::Record& r, std::size_t columns)
    {
        const std::size_t at = text.size();
        rows.push_back(
            {r.line, r.fault, r.quotes, {at, r.text.size()}, r.fields.size(), fields.size()});
        text += r.text;
        const std::size_t first = fields.size();
        fields.resize(first + std::min(r.fields.size(), columns));
        for (std::size_t i = first; i < fields.size(); ++i) {
            const std::string_view field = r.fields[i - first];
            fields[i] = {at + static_cast<std::size_t>(field.data() - r.text.data()), field.size()};
        }
    }
    std::string_view view(Piece piece) const
    {
        return std::string_view(text).substr(piece.at, piece.size);
    }
    // The fields of a row that were kept.
    std::span<const Piece> fields_of(const Row& row, std::size_t columns) const
    {
        return std::span(fields).subspan(row.first, std::min(row.count, columns));
    }
};

// A fixed set of threads running tasks; with none, a task runs when given.
class Pool {
public:
    explicit Pool(unsigned threads)
    {
        for (unsigned i = 0; i < threads; ++i)
            threads_.emplace_back([this] { work(); });
    }
    ~Pool()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        ready_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    std::future<void> submit(std::function<void()> task)
    {
        std::packaged_task<void()> job(std::move(task));
        std::future<void> done = job.get_future();
        if (threads_.empty()) {
            job();
            return done;
        }
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        ready_.notify_one();
        return done;
    }

private:
    void work()
    {
        for (;;) {
            std::packaged_task<void()> job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                ready_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                if (jobs_.empty())
                    return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::packaged_task<void()>> jobs_;
    bool stop_ = false;
};

std::string_view outcome_of(const CheckResult& r)
{
    if (r.error)
        return "input-error";
    if (r.verdict == Verdict::Passed)
        return "passed";
    return r.verdict == Verdict::Failed ? "failed" : "done";
}

// The text written to a result box, empty when it was not written. The
// boxes are written in the order the description lists them, so the write
// at `next` is most often this box's: it is looked at first.
std::string_view box_text(const CheckResult& r, std::string_view box, std::size_t& next)
{
    // A box is written by its description's own name: the same address.
    if (next < r.writes.size() && r.writes[next].field.data() == box.data() &&
        r.writes[next].field.size() == box.size())
        return r.writes[next++].text;
    // Names of boxes share their length and start ("Text13", "Text14"): the
    // last byte tells most apart before the texts are compared.
    for (const FieldWrite& w : r.writes)
        if (w.field.size() == box.size() && (box.empty() || w.field.back() == box.back()) &&
            w.field == box)
            return w.text;
    return {};
}

// The option name of the field a note or warning is about. Both name it by
// the description's own text, whose address finds it without comparing
// texts; any other name is compared.
std::string_view option_of(const Check& check, std::string_view object)
{
    for (const FieldSpec& field : check.fields)
        if (field.object.data() == object.data() && field.object.size() == object.size())
            return field.option;
    return check.fields[*check.field_named(object)].option;
}

// Appends the notes cell of a row: "load: 按 5 计算", then the warnings
// ("count: 螺栓数应为整数"), several joined by "; ".
void append_notes(std::string& out, const Check& check, const CheckResult& result)
{
    // Written straight into the row, unquoted (a batch may name a field on
    // every row): option names, figures and the descriptions' texts hold no
    // comma, quote or line end.
    const std::size_t at = out.size();
    const auto item = [&out, at, &check](std::string_view field) {
        if (out.size() != at)
            out += "; ";
        out += option_of(check, field);
        out += ": ";
    };
    for (const Note& note : result.notes) {
        item(note.field);
        out += note_text(note);
    }
    for (const Warning& warning : result.warnings) {
        item(warning.field);
        out += warning.text;
    }
}

// Writes the output lines of a block's rows, on whichever thread runs the
// block: each row's fields as read, then its outcome, a column per result
// box, the message and the notes.
class RowWriter {
public:
    RowWriter(const Check& check, const CheckInput& base, std::span<const Option> columns,
              std::string_view eol)
        : check_(check), columns_(columns), eol_(eol), texts_(base.texts.begin(), base.texts.end()),
          choices_(base.choices)
    {
        // Which columns set a field's text and which a group's item, looked
        // up once rather than on every row.
        for (std::size_t i = 0; i < columns.size(); ++i)
            (columns[i].choice ? choice_columns_ : text_columns_).push_back({i, columns[i].index});
    }

    void write(Block& block)
    {
        block_ = &block;
        for (const Block::Row& row : block.rows) {
            fields_ = block.fields_of(row, columns_.size());
            write_row(row, block.view(row.record), block.out);
        }
    }

private:
    void write_row(const Block::Row& row, std::string_view record, std::string& out)
    {
        bool utf8 = true;
        // A record without quotes, with a field per column, is its own echo:
        // none of its fields needs quotes.
        if (!row.quotes && row.count == columns_.size() && csv::valid_utf8(record))
            out += record;
        else
            utf8 = append_fields(out);
        std::string complaint;
        if (row.fault != csv::Fault::None)
            complaint = csv::fault_text(row.fault);
        else if (row.count != columns_.size())
            complaint = field_count_text(row.count, columns_.size());
        else if (!utf8)
            complaint = not_utf8_text();
        else if (std::optional<std::string> unknown = choose_items())
            complaint = *unknown;
        if (!complaint.empty())
            append_bad_row(out, line_text(row.line) + "：" + complaint);
        else
            append_result(out, run_case());
        out += eol_;
    }

    // A column per header column: the row's field, each byte that is not
    // UTF-8 replaced, or nothing where the row has too few. False when a
    // byte was replaced.
    bool append_fields(std::string& out) const
    {
        bool utf8 = true;
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            if (i > 0)
                out += ',';
            if (i >= fields_.size())
                continue;
            const std::string_view field = this->field(i);
            if (csv::valid_utf8(field)) {
                csv::append_field(out, field);
            } else {
                utf8 = false;
                csv::append_field(out, csv::repair_utf8(field));
            }
        }
        return utf8;
    }

    // The item chosen in each column of option buttons, into the case's
    // choices; the complaint about a value no option button has, or nothing.
    std::optional<std::string> choose_items()
    {
        for (const Column& c : choice_columns_) {
            const std::optional<int> item = check_.choice_item(c.index, field(c.column));
            if (!item)
                return refused_value_text(columns_[c.column], field(c.column));
            choices_[c.index] = *item;
        }
        return std::nullopt;
    }

    // Runs the row's case: the base input with the row's field texts and the
    // items choose_items() set. This is where a batch hands its cases to the
    // calculation.
    const CheckResult& run_case()
    {
        for (const Column& c : text_columns_)
            texts_[c.index] = field(c.column);
        check_.run(texts_, choices_, Depth::Result, outcome_);
        return outcome_.result;
    }

    void append_bad_row(std::string& out, const std::string& message) const
    {
        out += ",bad-row";
        for (std::size_t b = 0; b < check_.boxes.size(); ++b)
            out += ',';
        out += ',';
        csv::append_field(out, message);
        out += ',';
    }

    void append_result(std::string& out, const CheckResult& r)
    {
        out += ',';
        out += outcome_of(r);
        std::size_t next = 0;
        for (const BoxSpec& box : check_.boxes) {
            out += ',';
            csv::append_field(out, box_text(r, box.object, next));
        }
        out += ',';
        if (r.error) {
            // Most rows that fail give the same message.
            if (message_ != r.error) {
                message_ = r.error;
                message_field_.clear();
                csv::append_field(message_field_, r.error->prompt());
            }
            out += message_field_;
        }
        out += ',';
        if (!r.notes.empty() || !r.warnings.empty())
            append_notes(out, check_, r);
    }

    const Check& check_;
    const std::span<const Option> columns_; // the option of each column
    const std::string_view eol_;
    // A column and the field or group it sets.
    struct Column {
        std::size_t column, index;
    };
    std::vector<Column> text_columns_, choice_columns_;
    // The case at work: a text per field and an item per group (the base's
    // where no column sets them), and the outcome, whose room serves the
    // next case.
    std::vector<std::string_view> texts_;
    std::vector<int> choices_;
    Outcome outcome_;
    // Of the row at work: its fields (no more than the columns).
    const Block* block_ = nullptr;
    std::span<const Block::Piece> fields_;
    std::string_view field(std::size_t i) const { return block_->view(fields_[i]); }
    std::optional<InputError> message_; // the last message, and its CSV field
    std::string message_field_;
};

// A stream in memory has no descriptor to ask (the browser's C library
// aborts on the question).
bool is_terminal(std::FILE* stream)
{
    const int fd = fileno(stream);
    return fd >= 0 && isatty(fd) != 0;
}

class Batch {
public:
    Batch(const Check& check, const CheckInput& base, std::FILE* out, std::FILE* err,
          const std::string& source, std::string_view program)
        : check_(check), options_(options(check)), base_(base), out_(out), err_(err),
          source_(source), program_(program), progress_(is_terminal(err))
    {
    }

    int run(std::FILE* in)
    {
        csv::Reader reader(in);
        csv::Record record;
        if (!reader.next(record)) {
            if (reader.failed())
                return read_error();
            write_header(reader.bom(), {}); // an empty file: no cases
            return write({}) ? 0 : kExitIoError;
        }
        if (const int status = read_header(record))
            return status;
        write_header(reader.bom(), record);
        eol_ = record.end == csv::LineEnd::CRLF || record.end == csv::LineEnd::CR ? "\r\n" : "\n";
        if (!run_records(reader))
            return kExitIoError;
        if (reader.failed())
            return read_error();
        if (shown_progress_)
            std::fprintf(err_, "\r%zu 行\n", rows_);
        return 0;
    }

private:
    using Running = std::deque<std::pair<std::unique_ptr<Block>, std::future<void>>>;

    // "varnock-cli: FILE: what", without the program's name where none is given.
    void complain(std::string_view what) const
    {
        std::string line;
        if (!program_.empty())
            line.append(program_).append(": ");
        line.append(source_).append(": ").append(what).append("\n");
        std::fputs(line.c_str(), err_);
    }

    int read_error()
    {
        complain(read_error_text());
        return kExitIoError;
    }

    int read_header(const csv::Record& record)
    {
        if (record.fault != csv::Fault::None) {
            complain("表头（" + line_text(record.line) + "）：" + csv::fault_text(record.fault));
            return kExitUsage;
        }
        for (const std::string_view name : record.fields) {
            const Option* option = find_option(options_, name);
            if (!option || !csv::valid_utf8(name)) {
                std::string known;
                for (const Option& o : options_)
                    known += (known.empty() ? "" : ", ") + std::string(o.name);
                complain(unknown_column_text(csv::repair_utf8(name), check_) + "（可用的列：" +
                         known + "）");
                return kExitUsage;
            }
            for (const Option& seen : columns_)
                if (seen.name == option->name) {
                    complain(repeated_column_text(name));
                    return kExitUsage;
                }
            columns_.push_back(*option);
        }
        return 0;
    }

    void write_header(bool bom, const csv::Record& header)
    {
        if (bom)
            header_ += "\xEF\xBB\xBF";
        for (const std::string_view name : header.fields) {
            csv::append_field(header_, name);
            header_ += ',';
        }
        header_ += "outcome";
        for (const BoxSpec& box : check_.boxes) {
            header_ += ',';
            csv::append_field(header_, box.object);
        }
        header_ += ",message,notes";
        header_ +=
            header.end == csv::LineEnd::CRLF || header.end == csv::LineEnd::CR ? "\r\n" : "\n";
    }

    // Reads the records after the header a block at a time, has the blocks
    // run and writes them in order; false when writing failed.
    bool run_records(csv::Reader& reader)
    {
        // More threads only once a batch is long enough to fill blocks.
        std::unique_ptr<Pool> pool;
        Running running;
        const unsigned cores = std::thread::hardware_concurrency();
        const std::size_t most_running = cores > 1 ? 2 * cores : 1;
        std::unique_ptr<Block> block = take_block();
        csv::Record record;
        bool ok = true;
        while (ok && reader.next(record)) {
            block->add(record, columns_.size());
            if (!block->full())
                continue;
            if (!pool)
                pool = std::make_unique<Pool>(cores > 1 ? std::min(cores, 2u) : 0);
            Block* b = block.get();
            running.emplace_back(std::move(block), pool->submit([this, b] { run_block(*b); }));
            block = take_block();
            while (ok && running.size() >= most_running)
                ok = write_first(running);
        }
        while (ok && !running.empty())
            ok = write_first(running);
        pool.reset(); // the blocks still running (after a failed write) are done
        if (!ok)
            return false;
        run_block(*block);
        rows_ += block->rows.size();
        return write(block->out);
    }

    void run_block(Block& block) const { RowWriter(check_, base_, columns_, eol_).write(block); }

    std::unique_ptr<Block> take_block()
    {
        if (spare_.empty())
            return std::make_unique<Block>();
        std::unique_ptr<Block> b = std::move(spare_.back());
        spare_.pop_back();
        b->clear();
        return b;
    }

    bool write_first(Running& running)
    {
        running.front().second.get();
        std::unique_ptr<Block> b = std::move(running.front().first);
        running.pop_front();
        const std::size_t before = rows_;
        rows_ += b->rows.size();
        const bool written = write(b->out);
        spare_.push_back(std::move(b));
        if (!written)
            return false;
        if (progress_ && rows_ / 10000 != before / 10000) {
            std::fprintf(err_, "\r%zu 行", rows_ / 10000 * 10000);
            std::fflush(err_);
            shown_progress_ = true;
        }
        return true;
    }

    // Writes the header, while it waits, then the text.
    bool write(std::string_view text)
    {
        if (!header_.empty() && !write_all(out_, header_)) {
            report_write_error(err_);
            return false;
        }
        header_.clear();
        if (!write_all(out_, text)) {
            report_write_error(err_);
            return false;
        }
        return true;
    }

    const Check& check_;
    const std::vector<Option> options_;
    const CheckInput& base_;
    std::FILE* out_;
    std::FILE* err_;
    const std::string& source_;
    const std::string_view program_;
    const bool progress_;

    std::vector<Option> columns_; // the option of each column, in the header's order
    std::string_view eol_ = "\n";
    std::string header_;
    std::vector<std::unique_ptr<Block>> spare_;
    std::size_t rows_ = 0;
    bool shown_progress_ = false;
};

} // namespace

int run_csv_batch(const Check& check, const CheckInput& base, std::FILE* in, std::FILE* out,
                  std::FILE* err, const std::string& source, std::string_view program)
{
    Batch batch(check, base, out, err, source, program);
    return batch.run(in);
}

} // namespace varnock::io
