// The calculation report of any calculation that ends without a message, for
// each check on arbitrary field texts: it is made without a crash, shows no
// "inf" or "nan", gives the verdict in the window's words, lists every
// field the calculation shows, and each equation's values work out to its
// result.
#include <algorithm>
#include <cctype>

#include "core/formula.h"
#include "core/report.h"
#include "fuzz_support.h"

using namespace varnock;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<fuzz::Calculation> c = fuzz::calculation(data, size);
    if (!c)
        return 0;
    const Check& check = c->check;
    const CheckInput& in = c->input;
    const Outcome& outcome = c->outcome;

    const Report report = make_report(check, in, outcome, {"p", "l", "d", "c", "2026-01-01", "a"});
    // What the report writes itself: the values taken, the steps and the
    // conclusion (typed texts may hold anything).
    std::string text;
    for (const ReportInput& row : report.inputs)
        text += row.value + "\n";
    for (const ReportStep& step : report.steps) {
        for (const std::string& note : step.notes)
            text += note + "\n";
        for (const ReportEquation& eq : step.equations)
            text += equation_text(eq) + "\n";
    }
    for (const std::string& line : report.conclusion.lines)
        text += line + "\n";
    // A text the report only repeats, such as a crane's model, may say "inf".
    for (std::size_t i = 0; i < check.fields.size(); ++i) {
        const std::string& typed = in.texts[i];
        if (check.fields[i].reading != Reading::Text || typed.empty())
            continue;
        for (std::size_t at = text.find(typed); at != std::string::npos;
             at = text.find(typed, at + 1))
            text.replace(at, typed.size(), "\n");
    }
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    fuzz::require(lower.find("inf") == std::string::npos && lower.find("nan") == std::string::npos,
                  "report shows inf or nan", check.name, text);

    for (const FieldWrite& w : outcome.result.writes)
        if (w.colour)
            fuzz::require(report.conclusion.verdict == w.text, "report verdict", w.text);
    // The groups of option buttons the choices show, and the fields they use.
    std::vector<int> chosen = in.choices;
    chosen.resize(check.choices.size(), 0);
    std::size_t shown = 0;
    for (const ChoiceSpec& group : check.choices)
        shown += check.applies(group.use, chosen) ? 1 : 0;
    for (std::size_t i = 0; i < check.fields.size(); ++i)
        shown += check.applies(i, in) ? 1 : 0;
    fuzz::require(report.inputs.size() == shown, "report inputs", check.name);
    fuzz::require(!report.steps.empty(), "report without steps", check.name);

    // Every formula has its trees, whatever the figures put in; a line of
    // words split for its subscripts loses nothing but the underscores.
    std::vector<std::string> lines = report.conclusion.lines;
    for (const ReportStep& step : report.steps) {
        lines.insert(lines.end(), step.notes.begin(), step.notes.end());
        for (const ReportEquation& eq : step.equations) {
            fuzz::require(eq.formula.empty() ||
                              (!eq.formula_math.empty() && !eq.values_math.empty()),
                          "formula without its trees", equation_text(eq));
            fuzz::require(values_work_out(eq), "values do not work out to the result",
                          equation_text(eq));
        }
    }
    for (const std::string& line : lines) {
        std::string joined;
        for (const PhraseRun& run : phrase_runs(line))
            joined += (run.subscript ? "_" : "") + run.text;
        fuzz::require(joined == line, "line split for subscripts", line);
    }
    return 0;
}
