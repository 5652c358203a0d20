/*
 * Holds the start window's three shelves as one static array.
 */
#include "core/program.h"

namespace varnock::program {

std::span<const Shelf> shelves()
{
    static constexpr Shelf all[] = {{kLugsShelf}, {kBeamsShelf}, {kBoltsShelf}};
    return all;
}

} // namespace varnock::program
