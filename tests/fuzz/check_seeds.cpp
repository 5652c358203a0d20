// Writes a seed of each shared case (tests/cases.h) for its check's fuzz
// harness: CORPUS/<check>_fuzzer/<case name>, in the harness's input layout
// (fuzz_support.h): one byte choosing the option buttons, then the text of
// every field a calculation reads, in the order of the check's description,
// NUL-separated. Run by make_seeds.sh; not a test.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/check.h"
#include "tests/cases.h"

namespace {

std::string seed(const varnock::Check& check, const varnock::CheckInput& in)
{
    // The first group takes the byte modulo its number of buttons, the next
    // group what is left, and so on.
    unsigned options = 0, scale = 1;
    for (std::size_t k = 0; k < check.choices.size(); ++k) {
        options += unsigned(in.choices[k]) * scale;
        scale *= unsigned(check.choices[k].items.size());
    }
    std::string bytes(1, char(options));
    bool first = true;
    for (std::size_t i = 0; i < check.fields.size(); ++i) {
        if (check.fields[i].option.empty())
            continue;
        if (!first)
            bytes += '\0';
        first = false;
        bytes += in.texts[i];
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS-DIR\n", argv[0]);
        return 64;
    }
    for (const cases::Case& c : cases::all_cases()) {
        const varnock::Check& check = *varnock::find_check(c.check);
        varnock::CheckInput in = check.defaults();
        for (const auto& [option, value] : c.options)
            if (!check.set(in, option, value)) {
                std::fprintf(stderr, "%s: no option %s = %s\n", c.name.c_str(), option.c_str(),
                             value.c_str());
                return 1;
            }
        const std::filesystem::path dir =
            std::filesystem::path(argv[1]) / (std::string(check.name) + "_fuzzer");
        std::filesystem::create_directories(dir);
        std::ofstream out(dir / c.name, std::ios::binary);
        out << seed(check, in);
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", (dir / c.name).c_str());
            return 1;
        }
    }
    return 0;
}
