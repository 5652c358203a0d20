// Opening any bytes as a check's input file. The first byte chooses the
// check. A file that opens gives rows whose inputs fit the check, and each
// row, saved again, opens as the very same input.
#include "fuzz_support.h"
#include "io/input_file.h"

using namespace varnock;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const Check& check = *all_checks()[data[0] % all_checks().size()];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const io::InputFile file = io::read_input_file(check, bytes);
    if (!file.error.empty()) {
        fuzz::require(file.rows.empty(), "rows given with a message", file.error);
        return 0;
    }
    fuzz::require(!file.rows.empty(), "an input file opened without rows");
    long line = 0;
    for (const io::InputFileRow& row : file.rows) {
        fuzz::require(row.line > line, "rows out of order");
        line = row.line;
        fuzz::require(row.input.texts.size() == check.fields.size() &&
                          row.input.choices.size() == check.choices.size(),
                      "a row whose input does not fit the check");
        for (std::size_t k = 0; k < check.choices.size(); ++k)
            fuzz::require(row.input.choices[k] >= 0 &&
                              std::size_t(row.input.choices[k]) < check.choices[k].items.size(),
                          "a choice out of its group");
        const std::string saved = io::input_file_text(check, row.input);
        const io::InputFile again = io::read_input_file(check, saved);
        fuzz::require(again.error.empty() && again.rows.size() == 1, "a saved row does not open",
                      saved, again.error);
        fuzz::require(again.rows[0].input.texts == row.input.texts &&
                          again.rows[0].input.choices == row.input.choices,
                      "a saved row opens as another input", saved);
    }
    return 0;
}
