/*
 * Finds the neighbouring single-precision values of a double by rounding it to float, then
 * stepping one ulp with nextafter when the rounding went the wrong way.
 */
#include "nearest_singles.hpp"

#include <cmath>
#include <limits>

namespace marivelt {

float floatAtOrAbove(double x) {
    float f = static_cast<float>(x);
    if (static_cast<double>(f) < x) {
        f = std::nextafter(f, std::numeric_limits<float>::infinity());
    }
    return f;
}

float floatAtOrBelow(double x) {
    float f = static_cast<float>(x);
    if (static_cast<double>(f) > x) {
        f = std::nextafter(f, -std::numeric_limits<float>::infinity());
    }
    return f;
}

// When x is exactly a single, steps past it, so the result is strictly below x.
double floatBelow(double x) {
    const float f = floatAtOrBelow(x);
    return static_cast<double>(f) == x ? std::nextafter(f, -std::numeric_limits<float>::infinity()) : f;
}

double floatAbove(double x) {
    const float f = floatAtOrAbove(x);
    return static_cast<double>(f) == x ? std::nextafter(f, std::numeric_limits<float>::infinity()) : f;
}

}  // namespace marivelt
