#include "core/program.h"

namespace varnock::program {

std::span<const Shelf> shelves()
{
    static constexpr Shelf all[] = {{"吊耳强度"}, {"吊梁强度"}, {"螺栓强度"}};
    return all;
}

std::span<const StartButton> start_buttons()
{
    static constexpr StartButton all[] = {
        {"lug", 0, "吊耳强度计算"},    {"weld", 0, "吊耳焊缝计算"}, {"spreader", 1, "吊梁压弯强度"},
        {"beam", 1, "典型简支梁挠度"}, {"bolt", 2, "螺栓强度计算"},
    };
    return all;
}

} // namespace varnock::program
