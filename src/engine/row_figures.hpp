#pragma once

namespace marivelt {

// The average return and deviation (percent) of one allocation of six
// funds, in double precision before the searches keep them as singles.
struct RowFigures {
    double averageReturn = 0;
    double deviation = 0;
};

// The figures of a row from its yearly returns r (percent), every step in
// the order and precision of the searches:
//   average = 100 (((1 + r1/100) (1 + r2/100) ... (1 + rn/100))^(1/n) - 1)
//   deviation = sqrt(sum(r^2)/n - (sum(r)/n)^2)
// with the product and sums taken year by year in double precision. A
// variance that rounding makes negative counts as 0; a year whose factor
// 1 + r/100 is 0 or below gives -100% over two years or more.
RowFigures figuresOfYearlyReturns(const double* yearly, int years);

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
