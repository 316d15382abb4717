#include "precision.hpp"

#include <cmath>
#include <initializer_list>

namespace marivelt {

float roundToTenth(float value) {
    // A single has 24 significant bits, so ten times it is exact in a double.
    const double tenths = std::nearbyint(static_cast<double>(value) * 10.0);
    // k / 10 is rarely exact; pick the single whose exact tenfold lies nearest
    // to k, so that no double rounding can creep in.
    const float guess = static_cast<float>(tenths / 10.0);
    float best = guess;
    double bestError = std::fabs(static_cast<double>(guess) * 10.0 - tenths);
    for (const float candidate : {std::nextafter(guess, -INFINITY), std::nextafter(guess, INFINITY)}) {
        const double error = std::fabs(static_cast<double>(candidate) * 10.0 - tenths);
        if (error < bestError) {
            best = candidate;
            bestError = error;
        }
    }
    return best;
}

double floorToWhole(double value) { return std::floor(value); }

}  // namespace marivelt
