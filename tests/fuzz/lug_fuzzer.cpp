// Lifting lug check on arbitrary field texts.
#include "core/lug.h"
#include "fuzz_support.h"

using namespace varnock;

// Runs the lifting lug check on field texts taken from the fuzz input and checks the shared
// properties, the messages that may appear, the two boxes a finished calculation writes, and a
// verdict that agrees with the allowable load P against the load field. A message may follow only
// a single uncoloured write of Text9.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Check& check = lug_check();
    const CheckInput in = fuzz::check_input(check, fuzz::split_input(data, size));
    const CheckResult r = check.run(in).result;
    fuzz::check_common(r, "lug");
    fuzz::check_fields(check, in, r);

    if (r.error) {
        // Besides the shared invalid-input message, the only other message allowed is this
        // material-grade one.
        const InputError grade{"材质必须为Q235或Q345,", " 请重新输入！"};
        fuzz::require(fuzz::is_message(*r.error, {invalid_input_error(), grade}),
                      "unknown lug message", r.error->prompt());
        // Only a failed actual load comes after the allowable load is written.
        if (!r.writes.empty()) {
            fuzz::require(*r.error == invalid_input_error() && r.writes.size() == 1 &&
                              r.writes[0].field == "Text9" && !r.writes[0].colour,
                          "lug message after a write other than Text9");
            fuzz::check_figure(r.writes[0].text, 0, "lug Text9");
        }
        return 0;
    }

    // A finished calculation writes Text9 first, as a figure with no decimals, then the coloured
    // verdict in Text10.
    fuzz::require(r.writes.size() == 2, "lug result without its two boxes");
    fuzz::require(r.writes[0].field == "Text9" && !r.writes[0].colour, "lug Text9 not first");
    fuzz::check_figure(r.writes[0].text, 0, "lug Text9");
    const FieldWrite& verdict = r.writes[1];
    fuzz::require(verdict.field == "Text10", "lug verdict not in Text10");
    if (r.verdict == Verdict::Passed)
        fuzz::require(verdict.text == "吊耳强度合格" && verdict.colour == Colour::Blue,
                      "lug pass text or colour", verdict.text);
    else
        fuzz::require(r.verdict == Verdict::Failed && verdict.text == "吊耳强度不合格" &&
                          verdict.colour == Colour::Red,
                      "lug failure text or colour", verdict.text);

    // The unrounded allowable load against the actual load decides.
    const std::optional<double> P = r.detail("P");
    const std::optional<double> Q = field_number(fuzz::text(check, in, "load"));
    fuzz::require(P && Q, "lug result without P or Q");
    // The unrounded P decides, so equality passes, and with P 9.6 and load 10 the check fails even
    // though Text9 shows 10.
    fuzz::require((*P - *Q >= 0) == (r.verdict == Verdict::Passed), "lug verdict against P - Q");
    return 0;
}
