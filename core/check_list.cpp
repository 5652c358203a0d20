// The one list of checks: a new check is a line here.
#include "core/check.h"

namespace varnock {

const Check& lug_check();
const Check& weld_check();
const Check& spreader_check();
const Check& bolt_check();
const Check& beam_check();
const Check& crane_check();
const Check& sling_check();
const Check& pinplate_check();

std::span<const Check* const> all_checks()
{
    static const Check* const all[] = {
        &lug_check(),      // 吊耳强度计算
        &weld_check(),     // 吊耳焊缝强度计算
        &spreader_check(), // 吊梁强度校核
        &bolt_check(),     // 螺栓强度校核
        &beam_check(),     // 典型简支梁挠度
        &crane_check(),    // 吊装载荷与起重机负载率
        &sling_check(),    // 钢丝绳吊索
        &pinplate_check(), // 耳板销轴连接
    };
    return all;
}

} // namespace varnock
