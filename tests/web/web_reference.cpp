// The native side of the browser module's differential test: for each case
// on standard input (a JSON object a line: check, texts, choices), a line
// with what varnock-cli prints for it with --json, the text of its
// calculation report (null after an input error) and the input file a window
// saves for it, computed natively by the command line's and io/'s own code.
// A line naming a file to open instead ({check, open: path}) gets the rows
// a window reads from that file, or its message.
//
// With --worked-examples: the worked examples of tests/cases.h as a JSON
// array, for the page's tests (check, options in order, the result boxes'
// texts, and the verdict's box and colour or null).
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "core/report.h"
#include "io/input_file.h"
#include "io/outcome_json.h"
#include "tests/cases.h"

int main(int argc, char** argv)
{
    using Json = nlohmann::json;
    if (argc == 2 && std::string(argv[1]) == "--worked-examples") {
        Json all = Json::array();
        for (const cases::Case& c : cases::worked_examples()) {
            Json options = Json::array(), shown = Json::array();
            for (const auto& [option, text] : c.options)
                options.push_back({option, text});
            for (const cases::Box& box : c.shown)
                shown.push_back({box.object, box.text});
            Json verdict = nullptr;
            if (c.colour != cases::Colour::None)
                verdict = {c.shown.back().object, c.colour == cases::Colour::Blue ? "blue" : "red"};
            all.push_back(
                {{"check", c.check}, {"options", options}, {"shown", shown}, {"verdict", verdict}});
        }
        std::cout << all.dump() << '\n';
        return 0;
    }
    const varnock::ReportHeader header{"工程", "L-1", "甲", "乙", "2026-12-13", ""};
    std::string line;
    while (std::getline(std::cin, line)) {
        const Json c = Json::parse(line);
        const varnock::Check* check = varnock::find_check(c.at("check").get<std::string>());
        if (!check) {
            std::cerr << "web_reference: no check " << c.at("check") << '\n';
            return 2;
        }
        if (c.contains("open")) {
            std::ifstream file(c.at("open").get<std::string>(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(file), {}};
            const varnock::io::InputFile read = varnock::io::read_input_file(*check, bytes);
            Json rows = Json::array();
            for (const varnock::io::InputFileRow& row : read.rows)
                rows.push_back(
                    {{"line", row.line},
                     {"head", row.head},
                     {"input", {{"texts", row.input.texts}, {"choices", row.input.choices}}}});
            Json out;
            out["open"] = {{"rows", rows},
                           {"error", read.error.empty() ? Json(nullptr) : Json(read.error)}};
            std::cout << out.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
            continue;
        }
        varnock::CheckInput input;
        input.texts = c.at("texts").get<std::vector<std::string>>();
        input.choices = c.at("choices").get<std::vector<int>>();
        const varnock::Outcome outcome = check->run(input, varnock::Depth::Sheet);
        Json out;
        out["json"] = varnock::io::outcome_json_line(*check, input, outcome);
        out["report"] =
            outcome.result.error
                ? Json(nullptr)
                : Json(varnock::report_text(varnock::make_report(*check, input, outcome, header)));
        out["saved"] = varnock::io::input_file_text(*check, input);
        std::cout << out.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    }
    return 0;
}
