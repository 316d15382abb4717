/*
 * Picks chart axis ranges and ticks on round numbers. A linear axis is padded, a round step is
 * chosen by roundStep, and the ends are rounded out to multiples of it. A logarithmic axis is
 * padded by a factor, and logTicks runs through 1, 2 and 5 x 10^k. When that makes too many ticks,
 * decades keeps only powers of ten. withTicks then sets both ends from the first and last tick,
 * and decimalsOf sets the decimals.
 */
#include "axis_scale.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace marivelt {
namespace {

constexpr double kPadShare = 0.05;
// This is a floor on the step, not an exact count of intervals: 5,824.8 to 97,679.2 gives step
// 20,000 and ticks 0 to 100,000, which is five intervals.
constexpr int kIntervalsWanted = 6;
constexpr std::size_t kMostLogTicks = 12;
// How far a quotient may be off a whole number and still count as one.
constexpr double kWholeTolerance = 1e-9;

double powerOfTen(int exponent) { return std::pow(10.0, exponent); }

// The smallest of 1, 2, 2.5 and 5 x 10^k that is at least `least`.
double roundStep(double least) {
    // e.g. least 15,309: exponent 4, 10,000 is too small, so 20,000. The tolerance keeps a least
    // that is already round, such as 25.000000001, from being pushed to the next step.
    const int exponent = static_cast<int>(std::floor(std::log10(least)));
    for (const double mantissa : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        const double step = mantissa * powerOfTen(exponent);
        if (step >= least * (1 - kWholeTolerance)) {
            return step;
        }
    }
    return 10 * powerOfTen(exponent);
}

bool isWhole(double value) {
    // The tolerance is absolute up to magnitude 1 and relative beyond it, so large ticks are not
    // judged by rounding noise.
    return std::fabs(value - std::round(value)) <= kWholeTolerance * std::max(1.0, std::fabs(value));
}

// e.g. ticks 0, 2.5, 5: 2.5 is not whole at 0 decimals, but 25 is at 1, so the answer is 1.
int decimalsOf(const std::vector<double>& ticks) {
    constexpr int kMostDecimals = 9;
    for (int decimals = 0; decimals < kMostDecimals; ++decimals) {
        const double scale = powerOfTen(decimals);
        if (std::all_of(ticks.begin(), ticks.end(), [scale](double tick) { return isWhole(tick * scale); })) {
            return decimals;
        }
    }
    return kMostDecimals;
}

AxisScale withTicks(std::vector<double> ticks) {
    AxisScale scale;
    scale.minimum = ticks.front();
    scale.maximum = ticks.back();
    scale.decimals = decimalsOf(ticks);
    scale.ticks = std::move(ticks);
    return scale;
}

// 1, 2 and 5 x 10^k from the largest at most `low` to the smallest at least `high`.
std::vector<double> logTicks(double low, double high) {
    std::vector<double> ticks;
    for (int exponent = static_cast<int>(std::floor(std::log10(low)));; ++exponent) {
        for (const double mantissa : {1.0, 2.0, 5.0}) {
            const double tick = mantissa * powerOfTen(exponent);
            // Every tick at or below low restarts the list, so the list starts at the largest such
            // tick; e.g. low 8,942 leaves 5,000 after 1,000 and 2,000.
            if (tick <= low * (1 + kWholeTolerance)) {
                ticks.assign(1, tick);
            } else {
                ticks.push_back(tick);
            }
            if (tick >= high * (1 - kWholeTolerance)) {
                return ticks;
            }
        }
    }
}

std::vector<double> decades(double low, double high) {
    std::vector<double> ticks;
    // The tolerance keeps an exact power of ten at either end from widening a decade through
    // rounding error.
    const int last = static_cast<int>(std::ceil(std::log10(high) - kWholeTolerance));
    for (int exponent = static_cast<int>(std::floor(std::log10(low) + kWholeTolerance)); exponent <= last; ++exponent) {
        ticks.push_back(powerOfTen(exponent));
    }
    return ticks;
}

}  // namespace

AxisScale linearAxisScale(double low, double high) {
    const double span = high - low;
    // With no span, 0 to 0 pads to -0.5 to 0.5 instead of collapsing.
    const double pad = span > 0 ? span * kPadShare : std::max(std::fabs(high) * kPadShare, 0.5);
    double paddedLow = low - pad;
    double paddedHigh = high + pad;
    // e.g. 2 to 100 pads to -2.9, which is clipped to 0, so an axis of positive values does not
    // cross zero.
    if (low > 0) {
        paddedLow = std::max(paddedLow, 0.0);
    }
    if (high < 0) {
        paddedHigh = std::min(paddedHigh, 0.0);
    }
    const double step = roundStep((paddedHigh - paddedLow) / kIntervalsWanted);
    const auto first = static_cast<long long>(std::floor(paddedLow / step));
    const auto last = static_cast<long long>(std::ceil(paddedHigh / step));
    std::vector<double> ticks;
    for (long long k = first; k <= last; ++k) {
        // Each tick is computed as k times step rather than by adding the step repeatedly, so
        // error does not build up across the ticks.
        ticks.push_back(static_cast<double>(k) * step);
    }
    return withTicks(std::move(ticks));
}

AxisScale logAxisScale(double low, double high, std::optional<double> floor) {
    const double pad = std::max(std::pow(high / low, kPadShare), 1 + kPadShare);
    // A given floor replaces only the padded low end; the high end is still padded.
    const double paddedLow = floor ? *floor : low / pad;
    const double paddedHigh = high * pad;
    std::vector<double> ticks = logTicks(paddedLow, paddedHigh);
    if (ticks.size() > kMostLogTicks) {
        ticks = decades(ticks.front(), ticks.back());
    }
    return withTicks(std::move(ticks));
}

double logFloor(double lowestPositive) {
    // e.g. 37: floor(log10 37) is 1, so 10^0 = 1.
    return powerOfTen(static_cast<int>(std::floor(std::log10(lowestPositive))) - 1);
}

}  // namespace marivelt
