#pragma once
// The file of one lift: UTF-8 JSON with its format and version, the header
// lines, and the items in order, each a name, a check and its inputs by the
// command line's option names, every text exactly as typed (a group of
// option buttons by its value), as a saved input file holds them. The
// windows and varnock-cli read and write it here only.
#include <string>
#include <string_view>
#include <vector>

#include "core/lift_report.h"
#include "io/input_file.h"

namespace varnock::io {

struct Lift {
    LiftHeader header;
    std::vector<LiftItem> items;
};

inline constexpr std::string_view kLiftFormat = "varnock-lift";
inline constexpr int kLiftVersion = 1;
// The largest file opened: a lift of a hundred items is some 100 KiB.
inline constexpr std::size_t kLiftFileLimit = std::size_t{1} << 20;

// The file's text: every option of every item, in the order --help lists
// them; a field no calculation reads is left out.
std::string lift_file_text(const Lift& lift);

// The lift in a file, or, when it cannot be read as one, why, in Chinese
// (and an empty lift).
struct LiftFile {
    Lift lift;
    std::string error;
};
LiftFile read_lift_file(std::string_view bytes);

// The index of the item of that name, or -1.
int item_index(const Lift& lift, const std::string& name);
// `base` when no item has that name, else "base（2）", "base（3）", ...: a
// lift's names are its items' keys, and a file with one twice is refused.
std::string free_item_name(const Lift& lift, const std::string& base);

// Adds the items of a saved input file, one per row, named after the file:
// its name without the extension (`stem`), with " 第 N 行" when it holds
// several rows, and told apart from names the lift has already. The windows
// and `varnock-cli lift --from` add them alike.
void add_input_file_items(Lift& lift, const Check& check, const InputFile& file,
                          const std::string& stem);

} // namespace varnock::io
