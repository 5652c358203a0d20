// Bolt check on arbitrary field texts and load case.
// Options byte: friction when odd.
#include "core/bolt.h"
#include "fuzz_support.h"

using namespace varnock;

// Runs the bolt check once on fuzz bytes, then holds its result to the bolt's own messages, size
// table and result text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Check& check = bolt_check();
    const CheckInput in = fuzz::check_input(check, fuzz::split_input(data, size));
    // The first option group decides whether the friction-surface message may appear at all.
    const bool friction = in.choices[0] == static_cast<int>(BoltCase::Friction);
    const std::string& size_text = fuzz::text(check, in, "size");
    const CheckResult r = check.run(in).result;
    fuzz::check_common(r, "bolt");
    fuzz::check_fields(check, in, r);

    // A run that ends with a message must give one of these four prompts and must write no box.
    if (r.error) {
        const InputError grade{"螺栓等级等级必须为8.8S或", " 10.9S,请重新输入！"};
        const InputError surfaces{"请重新输入摩擦面数！", std::nullopt};
        const InputError size_message{"螺栓规格不符合国标", "要求 ,请重新输入！"};
        fuzz::require(
            fuzz::is_message(*r.error, {invalid_input_error(), grade, surfaces, size_message}),
            "unknown bolt message", r.error->prompt());
        // The friction-surface message is allowed only when the friction case is chosen.
        fuzz::require(friction || !(*r.error == surfaces),
                      "friction-surface message in the tension case");
        fuzz::require(r.writes.empty(), "bolt message after a write");
        return 0;
    }

    // A verdict needs a size of the table.
    const std::optional<double> d = field_number(size_text);
    fuzz::require(d && coarse_thread_pitch(*d), "bolt verdict for a size outside the table",
                  size_text);

    fuzz::require(r.writes.size() == 1 && r.writes[0].field == "Text5",
                  "bolt result not exactly Text5");
    const FieldWrite& w = r.writes[0];
    const std::optional<double> sigma = r.detail("sigma");
    const std::optional<double> allowable = r.detail("allowable");
    fuzz::require(sigma && allowable, "bolt result without its stresses");
    // The verdict passes exactly when sigma does not exceed allowable; for example, sigma 300 and
    // allowable 320 gives a pass.
    fuzz::require((*sigma - *allowable <= 0) == (r.verdict == Verdict::Passed),
                  "bolt verdict against the stresses");
    if (r.verdict == Verdict::Passed) {
        fuzz::require(w.colour == Colour::Blue, "bolt pass not blue", w.text);
        // The safety factor follows the pass prefix and must be a figure rounded to two places.
        fuzz::check_figure(fuzz::after(w.text, "螺栓强度合格，安全系数为：K=", "bolt"), 2,
                           "bolt safety factor");
    } else {
        fuzz::require(r.verdict == Verdict::Failed && w.colour == Colour::Red,
                      "bolt failure not red", w.text);
        std::string_view rest = fuzz::after(w.text, "螺栓强度不合格，安全系数为：K=", "bolt");
        // On a failure the text holds the safety factor, then the bolt count after the second
        // prefix.
        const auto [factor, tail] = fuzz::split_at(rest, "需要螺栓数量为：", "bolt");
        fuzz::check_figure(factor, 2, "bolt safety factor");
        // The unit takes the last three bytes of the tail, as in UTF-8, so a longer tail leaves a
        // count in front of it.
        fuzz::require(tail.size() > 3 && tail.substr(tail.size() - 3) == "个",
                      "bolt count without its unit", w.text);
        // The count is a whole number (zero places) and must be at least 1.
        const double count = fuzz::check_figure(tail.substr(0, tail.size() - 3), 0, "bolt count");
        fuzz::require(count >= 1, "bolt count below 1", w.text);
    }
    return 0;
}
