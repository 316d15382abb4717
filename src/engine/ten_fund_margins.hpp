#pragma once

#include <cmath>

// The margins by which the ten-fund search's fast paths stay exact. Each
// appears in more than one step (the cut of the pruning, the candidates'
// threshold, the bands of the tie replay); the steps are exact only while
// they take the same values, so every one is named here once.

namespace marivelt {

// One step of the key Int(return x 10000), return in percent: two returns
// whose keys are equal lie less than this apart.
inline constexpr double kKeyStep = 1e-4;

// The key is taken of the return rounded to single, which moves it by at
// most half a unit in the last place, 2^-24 |r| (some 6 x 10^-8 |r|). The
// allowance, kSingleRoundingShare (1 + |r|), is 16 times that, and its
// "1 +" keeps it above the few units in 10^-14 that the double steps
// before the rounding (the power, the -1) add near r = 0.
inline constexpr double kSingleRoundingShare = 1e-6;

// Where approximate growths are trusted to tell keys apart: every year's
// growth factor at least 0.01, so that it has the sign of the exact one,
// and growths far inside the range of doubles.
inline constexpr double kLowestTrustedFactor = 0.01;
inline constexpr double kSmallestTrustedGrowth = 1e-250;
inline constexpr double kLargestTrustedGrowth = 1e250;

// The relative error of an approximate growth (approximateGrowth) against
// the exact product of the same yearly returns, where every year's factor
// f is at least kLowestTrustedFactor. The factor 1 + y 0.01 differs from
// 1 + y / 100 by at most three roundings of 2^-53 in y / 100 (0.01 is
// inexact, the product and the quotient round) and one in each sum; with
// |y / 100| = |f - 1| at most 99 f, that is under 80 x 2^-52 f. The
// products, in four lanes and in year order, each round once a year and a
// few times more. Over 21 years (the most a fund file holds):
// 21 x 80 x 2^-52 + 50 x 2^-53 < 4 x 10^-13, some 2500 times inside this.
inline constexpr double kGrowthApproximationShare = 1e-9;

// The same approximation seen in returns r = 100 (G^(1/N) - 1): a relative
// change e of the growth G moves r by (100 + r) e / N, at most
// 100 (1 + |r|) e, that is 10^-7 (1 + |r|) for the share above. The
// allowance, kReturnApproximationShare (1 + |r|), is 100 times that.
inline constexpr double kReturnApproximationShare = 1e-5;

inline double singleRoundingAllowance(double averageReturn) {
    return kSingleRoundingShare * (1 + std::fabs(averageReturn));
}

inline double returnApproximationAllowance(double averageReturn) {
    return kReturnApproximationShare * (1 + std::fabs(averageReturn));
}

// The average return (percent) of a growth over the years.
inline double returnOfGrowth(double growth, int years) { return 100 * (std::pow(growth, 1.0 / years) - 1); }

// The least return a row may have and still share the key of a row of
// return `best`: one key step below it, less the rounding to single.
inline double lowestReturnOfSameKey(double best) { return best - kKeyStep - singleRoundingAllowance(best); }

}  // namespace marivelt
