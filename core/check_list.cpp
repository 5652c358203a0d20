// The one list of checks: a new check is a line here.
#include "core/check.h"

namespace varnock {

const Check& lug_check();
const Check& weld_check();
const Check& spreader_check();
const Check& bolt_check();
const Check& beam_check();

std::span<const Check* const> all_checks()
{
    static const Check* const all[] = {
        &lug_check(), &weld_check(), &spreader_check(), &bolt_check(), &beam_check(),
    };
    return all;
}

} // namespace varnock
