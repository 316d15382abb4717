#pragma once

#include <limits>

namespace marivelt {

// The average return and deviation (percent) of one allocation of six
// funds, in double precision before the searches keep them as singles.
struct RowFigures {
    double averageReturn = 0;
    double deviation = 0;
};

// The share of Q/n = sum(r^2)/n at or below which the best-six search
// takes a variance as rounding noise: 64 x 2^-52. Rows of funds that move
// alike have a variance of a few units in the last place of Q/n, not 0,
// whose square root (some 10^-7) would rank them first by ratio.
inline constexpr double kNoiseVarianceShare = 64 * std::numeric_limits<double>::epsilon();

// The figures of a row from its yearly returns r (percent), every step in
// the order and precision of the searches:
//   average = 100 (((1 + r1/100) (1 + r2/100) ... (1 + rn/100))^(1/n) - 1)
//   deviation = sqrt(Q/n - (S/n)^2), Q = sum(r^2), S = sum(r)
// with the product and sums taken year by year in double precision. A
// variance Q/n - (S/n)^2 at or below noiseShare x Q/n counts as 0 (with
// the default 0: a variance that rounding makes negative); a year whose
// factor 1 + r/100 is 0 or below gives -100% over two years or more.
RowFigures figuresOfYearlyReturns(const double* yearly, int years, double noiseShare = 0);

// A year's return of six funds: ((((w1 R1 + w2 R2) + w3 R3) + w4 R4) + w5 R5) + w6 R6,
// each single-precision weight widened to double.
inline double yearlyReturnOfSix(const float* weights, const double* const* funds, int year) {
    double sum = weights[0] * funds[0][year];
    for (int k = 1; k < 6; ++k) {
        sum = sum + weights[k] * funds[k][year];
    }
    return sum;
}

}  // namespace marivelt
