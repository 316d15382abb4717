#pragma once

#include <optional>
#include <vector>

namespace marivelt {

// The range of a chart axis and its ticks, on round numbers.
struct AxisScale {
    double minimum = 0;
    double maximum = 1;
    std::vector<double> ticks;  // rising, the first at minimum and the last at maximum
    int decimals = 0;           // the fewest decimals that write every tick exactly
};

// A linear axis that holds every value from `low` to `high` (low <= high)
// with room on both sides:
//   pad   5% of high - low on each side (5% of |high|, at least 0.5, when
//         the two are equal); the pad stops at 0 when every value is
//         above 0, or every value below
//   step  the smallest of 1, 2, 2.5 and 5 x 10^k that is at least a sixth
//         of the padded span
//   ends  the padded ends rounded outward to a multiple of the step
// e.g. 10,000 to 93,504: pad 4,175.2, padded 5,824.8 to 97,679.2, a sixth
// 15,309, step 20,000, ticks 0, 20,000, ..., 100,000.
AxisScale linearAxisScale(double low, double high);

// A logarithmic axis that holds every value from `low` to `high`
// (0 < low <= high), ticks on 1, 2 and 5 x 10^k:
//   pad   a factor of (high / low)^0.05, at least 1.05, on each side
//   ends  the largest tick at most low / pad, the smallest at least
//         high x pad; with `floor` given (a power of ten at most low) the
//         axis starts there instead
// Over more than twelve ticks only the powers of ten are kept, the ends
// widened to them. e.g. 10,000 to 93,504: pad 1.118, padded 8,942 to
// 104,566, ticks 5,000, 10,000, 20,000, 50,000, 100,000, 200,000.
AxisScale logAxisScale(double low, double high, std::optional<double> floor = std::nullopt);

// Where a logarithmic axis puts values of 0 or below, which a logarithm
// has no place for: the power of ten a decade below the decade of the
// lowest positive value, e.g. 100 for 2,500 and 0.01 for 0.5.
double logFloor(double lowestPositive);

}  // namespace marivelt
