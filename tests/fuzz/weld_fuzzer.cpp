// Lug weld check on arbitrary field texts and option choices.
// Options byte: position = byte % 3 (Option1..Option3), form = byte / 3 % 2
// (Option4, Option5).
#include "core/weld.h"
#include "fuzz_support.h"

using namespace varnock;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Check& check = weld_check();
    // The input is built from the fuzz bytes split into pieces, so the field texts and the options
    // byte are all arbitrary.
    const CheckInput in = fuzz::check_input(check, fuzz::split_input(data, size));
    const CheckResult r = check.run(in).result;
    fuzz::check_common(r, "weld");
    fuzz::check_fields(check, in, r);

    // A rejected input may only carry the invalid-input error, and it must come before any write.
    // Otherwise the result would show a message next to a half-written field.
    if (r.error) {
        fuzz::require(*r.error == invalid_input_error(), "unknown weld message", r.error->prompt());
        fuzz::require(r.writes.empty(), "weld message after a write");
        return 0;
    }

    // An accepted input writes exactly one field, Text6. Both stresses must be in the details,
    // because the verdict is checked against them.
    fuzz::require(r.writes.size() == 1 && r.writes[0].field == "Text6",
                  "weld result not exactly Text6");
    const FieldWrite& w = r.writes[0];
    const std::optional<double> stress = r.detail("stress");
    const std::optional<double> allowable = r.detail("allowable");
    fuzz::require(stress && allowable, "weld result without its stresses");
    // Equality counts as a pass. For example, a stress of 100 against an allowable of 100 gives 0
    // <= 0, so the verdict must be Passed.
    fuzz::require((*stress - *allowable <= 0) == (r.verdict == Verdict::Passed),
                  "weld verdict against the stresses");
    if (r.verdict == Verdict::Passed) {
        fuzz::require(w.colour == Colour::Blue, "weld pass not blue", w.text);
        // The figure after the fixed passing text is parsed as the safety factor. Parsing fails
        // the run if that prefix is absent.
        const double sf =
            fuzz::check_figure(fuzz::after(w.text, "吊耳焊缝强度合格；安全系数为：K=", "weld"), 2,
                               "weld safety factor");
        // A stress at most the allowable one leaves a factor of at least 1.
        fuzz::require(sf >= 1, "passing weld with a factor below 1", w.text);
    } else {
        // Every verdict other than a pass must be Failed, with the fixed failing text in red.
        fuzz::require(r.verdict == Verdict::Failed && w.text == "吊耳焊缝强度不合格" &&
                          w.colour == Colour::Red,
                      "weld failure text or colour", w.text);
    }
    return 0;
}
