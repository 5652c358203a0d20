#pragma once
// CSV read back with libcsv, strictly and with blanks kept: a reading of the
// program's output that owes nothing to the program's own reader.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <csv.h>

namespace libcsv {

using Rows = std::vector<std::vector<std::string>>;

// The records of the text, or nullopt when it is not strict CSV.
inline std::optional<Rows> read_strict(const std::string& text)
{
    struct State {
        Rows rows;
        std::vector<std::string> row;
    } state;
    csv_parser p;
    csv_init(&p, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_space_func(&p, [](unsigned char) { return 0; });
    auto field = [](void* s, size_t n, void* d) {
        static_cast<State*>(d)->row.emplace_back(s ? static_cast<char*>(s) : "", n);
    };
    auto record = [](int, void* d) {
        auto* st = static_cast<State*>(d);
        st->rows.push_back(std::move(st->row));
        st->row.clear();
    };
    const bool parsed =
        csv_parse(&p, text.data(), text.size(), field, record, &state) == text.size() &&
        csv_fini(&p, field, record, &state) == 0;
    csv_free(&p);
    if (!parsed)
        return std::nullopt;
    return std::move(state.rows);
}

} // namespace libcsv
