#pragma once
// Sines and cosines of the whole degrees 0 to 360, for circles drawn as
// polylines of 361 points and for turning the map. Filled once, on first use.
#include <array>

namespace nav {

using DegreeTable = std::array<double, 361>;

const DegreeTable& SinTable();  // entry 360 is exactly 0
const DegreeTable& CosTable();  // entry 360 is exactly 1

}  // namespace nav
