#pragma once
// A shared case as varnock-cli runs it: its command line, and the lines it
// prints, each result box's text after the box's caption and before its unit.
#include <string>
#include <vector>

#include "core/check.h"
#include "tests/cases.h"

namespace cli_test {

inline std::vector<std::string> command(const cases::Case& c)
{
    std::vector<std::string> args{c.check};
    for (const auto& [option, value] : c.options)
        args.insert(args.end(), {"--" + option, value});
    return args;
}

inline std::string printed(const cases::Case& c)
{
    const varnock::Check& check = *varnock::find_check(c.check);
    std::string out;
    for (const cases::Box& b : c.shown) {
        const varnock::BoxSpec& box = *check.box(b.object);
        out += std::string(box.caption) + b.text;
        if (!box.unit.empty())
            out += " " + std::string(box.unit);
        out += '\n';
    }
    return out;
}

} // namespace cli_test
