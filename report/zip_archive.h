#pragma once
// A zip archive made in memory from named parts, as a Word file packs them.
#include <string>
#include <utility>
#include <vector>

namespace varnock::report {

// The parts, in this order, deflated (a PNG stored as it is); empty on failure.
std::string zip_parts(const std::vector<std::pair<std::string, std::string>>& parts);

} // namespace varnock::report
