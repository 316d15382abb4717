#pragma once

#include <limits>

namespace marivelt {

// The start of a running smallest or largest, and a sum's relative rounding.
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();
inline constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

}  // namespace marivelt
