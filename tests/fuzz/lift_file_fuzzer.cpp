// Opening any bytes as a lift file. A file that cannot be read gives a
// message and no lift; one that can gives items of listed checks under
// names of their own, each input fitting its check, and the lift, written
// and read again, is the same lift, written again the same text.
#include <algorithm>
#include <set>

#include "fuzz_support.h"
#include "io/lift_file.h"

using namespace varnock;

namespace {

bool same(const io::Lift& a, const io::Lift& b)
{
    if (!(a.header == b.header) || a.items.size() != b.items.size())
        return false;
    for (std::size_t k = 0; k < a.items.size(); ++k)
        if (a.items[k].name != b.items[k].name || a.items[k].check != b.items[k].check ||
            a.items[k].input.texts != b.items[k].input.texts ||
            a.items[k].input.choices != b.items[k].input.choices)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const io::LiftFile file = io::read_lift_file(bytes);
    if (!file.error.empty()) {
        fuzz::require(file.lift.items.empty() && file.lift.header == LiftHeader{},
                      "a lift given with a message", file.error);
        return 0;
    }
    std::set<std::string> names;
    for (const LiftItem& item : file.lift.items) {
        fuzz::require(!item.name.empty() && names.insert(item.name).second,
                      "an item without a name of its own", item.name);
        const std::span<const Check* const> checks = all_checks();
        fuzz::require(std::find(checks.begin(), checks.end(), item.check) != checks.end(),
                      "an item of no check of the list", item.name);
        const Check& check = *item.check;
        fuzz::require(item.input.texts.size() == check.fields.size() &&
                          item.input.choices.size() == check.choices.size(),
                      "an input that does not fit its check", item.name);
        for (std::size_t k = 0; k < check.choices.size(); ++k)
            fuzz::require(item.input.choices[k] >= 0 &&
                              std::size_t(item.input.choices[k]) < check.choices[k].items.size(),
                          "a choice out of its group", item.name);
    }
    const std::string written = io::lift_file_text(file.lift);
    const io::LiftFile again = io::read_lift_file(written);
    fuzz::require(again.error.empty(), "a lift written does not open", again.error, written);
    fuzz::require(same(again.lift, file.lift), "a lift written opens as another", written);
    fuzz::require(io::lift_file_text(again.lift) == written, "a lift written twice differs",
                  written);
    return 0;
}
