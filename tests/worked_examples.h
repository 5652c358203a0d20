#pragma once
// A worked example of each check, by the command line's option names: the
// cases the report is rendered for, from the windows and from varnock-cli.
#include <string>
#include <utility>
#include <vector>

namespace worked {

using Options = std::vector<std::pair<std::string, std::string>>;

struct Example {
    const char* check;
    Options options;
};

inline const std::vector<Example>& examples()
{
    static const std::vector<Example> all = {
        // Shows 6 T and fails: the unrounded 5.8776 T is below the load.
        {"lug", {{"radius", "60"}, {"thickness", "20"}, {"hole-diameter", "40"}, {"load", "5.9"}}},
        {"weld",
         {{"position", "upright"},
          {"form", "fillet"},
          {"load", "5"},
          {"length", "200"},
          {"leg", "8"},
          {"offset", "100"}}},
        {"spreader",
         {{"lower-spacing", "4000"},
          {"rope-length", "3000"},
          {"upper-spacing", "3000"},
          {"h1", "100"},
          {"diameter", "219"},
          {"wall", "8"},
          {"load", "5"}}},
        // Fails, with the bolts needed.
        {"bolt", {{"count", "4"}, {"load", "30"}}},
        {"beam",
         {{"E", "206"},
          {"I", "100000000"},
          {"L1", "1000"},
          {"L2", "4000"},
          {"L3", "1000"},
          {"q", "0.001"},
          {"x", "3000"}}},
    };
    return all;
}

} // namespace worked
