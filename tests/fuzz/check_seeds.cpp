// Writes a seed of each shared case (tests/cases.h) for the checks' fuzz
// harness: CORPUS/check_fuzzer/<check>/<case name>, in its input layout: one
// byte choosing the check (its place in all_checks()), one choosing the
// option buttons (fuzz_support.h), then the text of every field a
// calculation reads, in the order of the check's description, NUL-separated.
// And the lift file harness's seeds, CORPUS/lift_file_fuzzer/: a lift of
// every worked example, and one of each case. Run by make_seeds.sh and
// scripts/fuzz.sh; not a test.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/check.h"
#include "io/lift_file.h"
#include "tests/cases.h"

namespace {

std::string seed(std::size_t index, const varnock::Check& check, const varnock::CheckInput& in)
{
    // The first group takes the byte modulo its number of buttons, the next
    // group what is left, and so on.
    unsigned options = 0, scale = 1;
    for (std::size_t k = 0; k < check.choices.size(); ++k) {
        options += unsigned(in.choices[k]) * scale;
        scale *= unsigned(check.choices[k].items.size());
    }
    std::string bytes = {char(index), char(options)};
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

bool write(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out)
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS-DIR\n", argv[0]);
        return 64;
    }
    const auto checks = varnock::all_checks();
    varnock::io::Lift worked;
    worked.header = {"扩建", "DZ-7", "", "", ""};
    for (const cases::Case& c : cases::all_cases()) {
        const varnock::Check* found = varnock::find_check(c.check);
        if (!found) {
            std::fprintf(stderr, "%s: no check %s\n", c.name.c_str(), c.check.c_str());
            return 1;
        }
        const varnock::Check& check = *found;
        const auto index =
            std::size_t(std::find(checks.begin(), checks.end(), found) - checks.begin());
        varnock::CheckInput in = check.defaults();
        for (const auto& [option, value] : c.options)
            if (!check.set(in, option, value)) {
                std::fprintf(stderr, "%s: no option %s = %s\n", c.name.c_str(), option.c_str(),
                             value.c_str());
                return 1;
            }
        const std::filesystem::path corpus(argv[1]);
        if (!write(corpus / "check_fuzzer" / std::string(check.name) / c.name,
                   seed(index, check, in)))
            return 1;
        // Its lift; the worked examples' together.
        varnock::io::Lift one;
        one.header = {"某厂 \"扩建\" 工程", "DZ-07\\2", "张三", "", "李四"};
        one.items.push_back({"项目 " + c.name, &check, in});
        if (!write(corpus / "lift_file_fuzzer" / c.name, varnock::io::lift_file_text(one)))
            return 1;
        if (&c - cases::all_cases().data() < std::ptrdiff_t(cases::worked_examples().size()))
            worked.items.push_back(one.items.front());
    }
    return write(std::filesystem::path(argv[1]) / "lift_file_fuzzer" / "worked_examples",
                 varnock::io::lift_file_text(worked))
               ? 0
               : 1;
}
