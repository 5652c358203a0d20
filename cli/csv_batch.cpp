#include "cli/csv_batch.h"

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "cli/output.h"
#include "io/csv_reader.h"
#include "io/options.h"

namespace varnock::cli {

using io::find_option;
using io::Option;
using io::options;
using io::set_option;

namespace {

// Copies the text to p: the end of what was written. (memcpy may not be
// given a null pointer, not even to copy nothing.)
char* copy_to(char* p, std::string_view text)
{
    if (!text.empty())
        std::memcpy(p, text.data(), text.size());
    return p + text.size();
}

// Output text grown without being filled first: a row's room is made at
// once, then written through a pointer.
class Buffer {
public:
    // Room for n more bytes at the end; done() says how far it was written.
    char* room(std::size_t n)
    {
        if (capacity_ - size_ < n)
            grow(n);
        return data_.get() + size_;
    }
    void done(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }
    void append(std::string_view text) { done(copy_to(room(text.size()), text)); }
    std::string_view view() const { return {data_.get(), size_}; }
    void clear() { size_ = 0; }

private:
    void grow(std::size_t n)
    {
        const std::size_t capacity = std::max({2 * capacity_, size_ + n, std::size_t{1} << 16});
        std::unique_ptr<char[]> data(new char[capacity]);
        if (size_ > 0)
            std::memcpy(data.get(), data_.get(), size_);
        data_ = std::move(data);
        capacity_ = capacity;
    }

    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0, capacity_ = 0;
};

// Records are run in blocks: one thread reads and writes, the others run the
// checks of whole blocks, and the blocks are written in the order read.
constexpr std::size_t kBlockRows = 2048;
constexpr std::size_t kBlockBytes = std::size_t{1} << 17;

struct Block {
    struct Row {
        long line;
        csv::Fault fault;
        bool whole;          // a line without quotes, kept whole: its fields lie between its commas
        bool ascii;          // a whole line known to be all ASCII (so valid UTF-8)
        std::uint32_t count; // the fields a split record has
        std::uint32_t first; // into text for a whole line, into fields for a split record
        std::uint32_t size;  // a whole line's length
    };
    std::string text; // the lines' and fields' bytes
    std::vector<Row> rows;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> fields; // into text
    Buffer out;

    void clear()
    {
        text.clear();
        rows.clear();
        fields.clear();
        out.clear();
    }
    // A line without quotes, split where it is run.
    void add_line(const csv::Record& r, std::string_view line)
    {
        rows.push_back({r.line, csv::Fault::None, true, r.ascii, 0,
                        static_cast<std::uint32_t>(text.size()),
                        static_cast<std::uint32_t>(line.size())});
        text += line;
    }
    // Lines without quotes read as one run, the first on line `first`.
    void add_lines(std::string_view run, const std::vector<csv::Reader::Line>& lines, long first,
                   bool ascii)
    {
        const auto base = static_cast<std::uint32_t>(text.size());
        text += run;
        for (const csv::Reader::Line& l : lines)
            rows.push_back({first++, csv::Fault::None, true, ascii, 0, base + l.at, l.size});
    }
    // Keeps the fields a row can show: no more than the header has columns.
    void add(const csv::Record& r, std::size_t columns)
    {
        rows.push_back({r.line, r.fault, false, false, static_cast<std::uint32_t>(r.fields.size()),
                        static_cast<std::uint32_t>(fields.size()), 0});
        const std::size_t kept = std::min(r.fields.size(), columns);
        for (std::size_t i = 0; i < kept; ++i) {
            fields.emplace_back(static_cast<std::uint32_t>(text.size()),
                                static_cast<std::uint32_t>(r.fields[i].size()));
            text += r.fields[i];
        }
    }
    std::string_view line(const Row& row) const
    {
        return std::string_view(text).substr(row.first, row.size);
    }
    // The fields of a row, no more than `columns` of them, into room for
    // that many; the number of fields the row has.
    std::size_t fields_of(const Row& row, std::size_t columns, std::string_view* out) const
    {
        if (row.whole)
            return csv::split_fields(line(row), out, columns);
        const std::size_t kept = std::min<std::size_t>(row.count, columns);
        for (std::size_t i = 0; i < kept; ++i) {
            const auto [at, size] = fields[row.first + i];
            out[i] = std::string_view(text).substr(at, size);
        }
        return row.count;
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

// Turns the rows of a block into output lines, on whichever thread runs the
// block.
class Rows {
public:
    Rows(const Check& check, const std::vector<Option>& options, const std::vector<int>& columns,
         const CheckInput& base, std::string_view eol)
        : check_(check), cases_(check.cases(base)), eol_(eol)
    {
        for (const int column : columns) {
            const Option& option = options[static_cast<std::size_t>(column)];
            if (option.choice)
                choice_columns_.push_back(columns_.size());
            else if (FieldText* text = cases_->text(option.index))
                texts_.emplace_back(columns_.size(), text);
            columns_.push_back(option);
        }
        boxes_.resize(check.boxes.size());
        fields_.resize(columns_.size());
    }

    void run(const Block& block, Buffer& out)
    {
        for (const Block::Row& row : block.rows)
            run_row(block, row, out);
    }

private:
    void put(std::string& out, std::string_view field, bool& first)
    {
        if (!first)
            out += ',';
        first = false;
        csv::append_field(out, field);
    }

    // Writes a field at p, quoted when it has to be; room for 2 * size + 2.
    static char* put_field(char* p, std::string_view field)
    {
        if (!csv::needs_quotes(field))
            return copy_to(p, field);
        *p++ = '"';
        for (const char c : field) {
            if (c == '"')
                *p++ = '"';
            *p++ = c;
        }
        *p++ = '"';
        return p;
    }

    void run_row(const Block& block, const Block::Row& row, Buffer& out)
    {
        const std::size_t count = block.fields_of(row, columns_.size(), fields_.data());
        const std::size_t shown = std::min(count, columns_.size());
        // A whole line with a field per column is its own echo.
        const bool plain = row.whole && count == columns_.size() &&
                           (row.ascii || csv::valid_utf8(block.line(row)));
        bool utf8 = plain;
        std::string_view echo;
        if (plain) {
            echo = block.line(row);
        } else {
            utf8 = true;
            for (std::size_t i = 0; i < shown; ++i)
                utf8 = csv::valid_utf8(fields_[i]) && utf8;
            line_.clear();
            bool first = true;
            for (std::size_t i = 0; i < columns_.size(); ++i) {
                if (i >= shown)
                    put(line_, {}, first);
                else if (utf8 || csv::valid_utf8(fields_[i]))
                    put(line_, fields_[i], first);
                else
                    put(line_, csv::repair_utf8(fields_[i]), first);
            }
            echo = line_;
        }

        std::string bad;
        if (row.fault != csv::Fault::None)
            bad = csv::fault_text(row.fault);
        else if (count != columns_.size())
            bad = std::to_string(count) + " fields where the header has " +
                  std::to_string(columns_.size());
        else if (!utf8)
            bad = "not valid UTF-8";
        else
            bad = set_values();
        if (!bad.empty()) {
            std::string line(echo);
            bool first = columns_.empty();
            put(line, "bad-row", first);
            for (std::size_t i = 0; i < check_.boxes.size(); ++i)
                put(line, {}, first);
            put(line, "line " + std::to_string(row.line) + ": " + bad, first);
            put(line, {}, first);
            line += eol_;
            out.append(line);
            return;
        }

        const CheckResult& r = cases_->run();
        using namespace std::string_view_literals;
        const std::string_view outcome = r.error                        ? "input-error"sv
                                         : r.verdict == Verdict::Passed ? "passed"sv
                                         : r.verdict == Verdict::Failed ? "failed"sv
                                                                        : "done"sv;
        std::size_t room = echo.size() + outcome.size() + 3 + eol_.size();
        for (std::size_t b = 0; b < check_.boxes.size(); ++b) {
            const std::string_view object = check_.boxes[b].object;
            boxes_[b] = {};
            for (const FieldWrite& w : r.writes)
                if (w.field.data() == object.data() || w.field == object) {
                    boxes_[b] = w.text;
                    break;
                }
            room += 2 * boxes_[b].size() + 3;
        }
        if (r.error) {
            // Most rows that fail give the same message.
            if (!message_ || !(*message_ == *r.error)) {
                message_ = *r.error;
                message_text_.clear();
                csv::append_field(message_text_, r.error->prompt());
            }
            room += message_text_.size();
        }
        notes_.clear();
        if (!r.notes.empty())
            csv::append_field(notes_, notes_cell(check_, r));
        room += notes_.size();

        char* p = out.room(room);
        p = copy_to(p, echo);
        if (!columns_.empty())
            *p++ = ',';
        p = copy_to(p, outcome);
        for (std::size_t b = 0; b < check_.boxes.size(); ++b) {
            *p++ = ',';
            p = put_field(p, boxes_[b]);
        }
        *p++ = ',';
        if (r.error)
            p = copy_to(p, message_text_);
        *p++ = ',';
        p = copy_to(p, notes_);
        if (eol_.size() == 1)
            *p++ = '\n';
        else
            p = copy_to(p, eol_);
        out.done(p);
    }

    // Puts the row's values into the input; the complaint about a value no
    // option button has, or nothing.
    std::string set_values()
    {
        for (const auto& [column, text] : texts_)
            *text = fields_[column];
        for (const std::size_t i : choice_columns_) {
            const Option& option = columns_[i];
            const std::string_view value = fields_[i];
            const std::optional<int> item = check_.choice_item(option.index, value);
            if (!item) {
                CheckInput scratch = check_.defaults();
                return *set_option(check_, option, std::string(value), scratch);
            }
            cases_->choose(option.index, *item);
        }
        return {};
    }

    const Check& check_;
    std::unique_ptr<Cases> cases_;
    std::vector<Option> columns_; // the option of each column
    // Where the calculation sees the text of each column that holds a field
    // it reads, and the columns that hold a group of option buttons.
    std::vector<std::pair<std::size_t, FieldText*>> texts_;
    std::vector<std::size_t> choice_columns_;
    std::vector<std::string_view> fields_; // of the row at work, no more than the columns
    std::string_view eol_;
    std::optional<InputError> message_; // the last message and its CSV field
    std::string message_text_;
    std::string line_;                    // the echo of a row that is not its own
    std::string notes_;                   // the CSV field of the row's notes
    std::vector<std::string_view> boxes_; // the text of each result box
};

class Batch {
public:
    Batch(const Check& check, const CheckInput& base, std::FILE* out, std::FILE* err,
          const std::string& source)
        : check_(check), options_(options(check)), base_(base), out_(out), err_(err),
          source_(source), progress_(isatty(fileno(err)) != 0)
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

        // More threads only once a batch is long enough to fill blocks.
        std::unique_ptr<Pool> pool;
        std::deque<std::pair<std::unique_ptr<Block>, std::future<void>>> running;
        std::unique_ptr<Block> block = take_block();
        const unsigned cores = std::thread::hardware_concurrency();
        const std::size_t most_running = cores > 1 ? 2 * cores : 1;
        bool ok = true;

        std::string_view line, run;
        std::vector<csv::Reader::Line> lines;
        long first = 0;
        bool ascii = false;
        while (ok) {
            // Most records come a run of lines at a time.
            if (reader.next_lines(run, lines, first, ascii, kBlockRows - block->rows.size()) > 0)
                block->add_lines(run, lines, first, ascii);
            else if (!reader.next_unsplit(record, line))
                break;
            else if (line.empty())
                block->add(record, columns_.size());
            else
                block->add_line(record, line);
            if (block->rows.size() < kBlockRows && block->text.size() < kBlockBytes)
                continue;
            if (!pool)
                pool = std::make_unique<Pool>(cores > 1 ? std::min(cores, 2u) : 0);
            running.emplace_back(std::move(block), std::future<void>());
            Block* b = running.back().first.get();
            running.back().second = pool->submit([this, b] { run_block(*b); });
            block = take_block();
            while (ok && running.size() >= most_running)
                ok = write_first(running);
        }
        while (ok && !running.empty())
            ok = write_first(running);
        pool.reset(); // the blocks still running (after a failed write) are done
        if (!ok)
            return kExitIoError;
        run_block(*block);
        rows_ += block->rows.size();
        if (!write(block->out.view()))
            return kExitIoError;
        if (reader.failed())
            return read_error();
        if (shown_progress_)
            std::fprintf(err_, "\r%zu rows\n", rows_);
        return 0;
    }

private:
    int read_error()
    {
        std::fprintf(err_, "varnock-cli: %s: read error\n", source_.c_str());
        return kExitIoError;
    }

    int read_header(const csv::Record& record)
    {
        if (record.fault != csv::Fault::None) {
            std::fprintf(err_, "varnock-cli: %s: line %ld: %s in the header\n", source_.c_str(),
                         record.line, csv::fault_text(record.fault).c_str());
            return kExitUsage;
        }
        for (const std::string_view name : record.fields) {
            const Option* option = find_option(options_, name);
            if (!option || !csv::valid_utf8(name)) {
                std::string known;
                for (const Option& o : options_)
                    known += (known.empty() ? "" : ", ") + std::string(o.name);
                std::fprintf(err_, "varnock-cli: %s: unknown column '%s' (%s takes %s)\n",
                             source_.c_str(), csv::repair_utf8(name).c_str(),
                             std::string(check_.name).c_str(), known.c_str());
                return kExitUsage;
            }
            const int index = static_cast<int>(option - options_.data());
            for (const int seen : columns_)
                if (seen == index) {
                    std::fprintf(err_, "varnock-cli: %s: column '%s' appears twice\n",
                                 source_.c_str(), std::string(name).c_str());
                    return kExitUsage;
                }
            columns_.push_back(index);
        }
        return 0;
    }

    void write_header(bool bom, const csv::Record& header)
    {
        if (bom)
            header_ += "\xEF\xBB\xBF";
        std::string line;
        for (const std::string_view name : header.fields) {
            csv::append_field(line, name);
            line += ',';
        }
        line += "outcome";
        for (const BoxSpec& box : check_.boxes) {
            line += ',';
            csv::append_field(line, box.object);
        }
        line += ",message,notes";
        header_ += line;
        header_ +=
            header.end == csv::LineEnd::CRLF || header.end == csv::LineEnd::CR ? "\r\n" : "\n";
    }

    // The output lines of a block's rows.
    void run_block(Block& block) const
    {
        Rows(check_, options_, columns_, base_, eol_).run(block, block.out);
    }

    std::unique_ptr<Block> take_block()
    {
        if (spare_.empty())
            return std::make_unique<Block>();
        std::unique_ptr<Block> b = std::move(spare_.back());
        spare_.pop_back();
        b->clear();
        return b;
    }

    bool write_first(std::deque<std::pair<std::unique_ptr<Block>, std::future<void>>>& running)
    {
        running.front().second.get();
        std::unique_ptr<Block> b = std::move(running.front().first);
        running.pop_front();
        const std::size_t before = rows_;
        rows_ += b->rows.size();
        const bool written = write(b->out.view());
        spare_.push_back(std::move(b));
        if (!written)
            return false;
        if (progress_ && rows_ / 10000 != before / 10000) {
            std::fprintf(err_, "\r%zu rows", rows_ / 10000 * 10000);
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
    const bool progress_;

    std::vector<int> columns_; // into options_, in the header's order
    std::string_view eol_ = "\n";
    std::string header_;
    std::vector<std::unique_ptr<Block>> spare_;
    std::size_t rows_ = 0;
    bool shown_progress_ = false;
};

} // namespace

int run_csv_batch(const Check& check, const CheckInput& base, std::FILE* in, std::FILE* out,
                  std::FILE* err, const std::string& source)
{
    Batch batch(check, base, out, err, source);
    return batch.run(in);
}

} // namespace varnock::cli
