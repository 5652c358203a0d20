// Lifting lug check on arbitrary field texts.
// Fields: Combo1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text11.
#include "core/lug.h"
#include "fuzz_support.h"

using namespace varnock;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Input f = fuzz::split_input(data, size);
    const LugInput defaults;
    LugInput in;
    in.grade = f.field(0, defaults.grade);
    in.safety = f.field(1, defaults.safety);
    in.uneven = f.field(2, defaults.uneven);
    in.cheek_d = f.field(3, defaults.cheek_d);
    in.cheek_t = f.field(4, defaults.cheek_t);
    in.radius = f.field(5, defaults.radius);
    in.thickness = f.field(6, defaults.thickness);
    in.hole = f.field(7, defaults.hole);
    in.load = f.field(8, defaults.load);

    const CheckResult r = check_lug_strength(in);
    fuzz::check_common(r, "lug");

    if (r.error) {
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
    const std::optional<double> Q = field_number(in.load);
    fuzz::require(P && Q, "lug result without P or Q");
    fuzz::require((*P - *Q >= 0) == (r.verdict == Verdict::Passed), "lug verdict against P - Q");
    return 0;
}
