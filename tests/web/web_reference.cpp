// The native side of the browser module's differential test: for each case
// on standard input (a JSON object a line: check, texts, choices), a line
// with what varnock-cli prints for it with --json, and the text of its
// calculation report (null after an input error), computed natively by the
// command line's own code.
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/output.h"
#include "core/report.h"

int main()
{
    using Json = nlohmann::json;
    const varnock::ReportHeader header{"工程", "L-1", "甲", "乙", "2026-12-13"};
    std::string line;
    while (std::getline(std::cin, line)) {
        const Json c = Json::parse(line);
        const varnock::Check* check = varnock::find_check(c.at("check").get<std::string>());
        if (!check) {
            std::cerr << "web_reference: no check " << c.at("check") << '\n';
            return 2;
        }
        varnock::CheckInput input;
        input.texts = c.at("texts").get<std::vector<std::string>>();
        input.choices = c.at("choices").get<std::vector<int>>();
        const varnock::Outcome outcome = check->run(input, varnock::Depth::Sheet);
        Json out;
        out["json"] = varnock::cli::json_object(*check, input, outcome);
        out["report"] =
            outcome.result.error
                ? Json(nullptr)
                : Json(varnock::report_text(varnock::make_report(*check, input, outcome, header)));
        std::cout << out.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    }
    return 0;
}
