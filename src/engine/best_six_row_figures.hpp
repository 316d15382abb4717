#pragma once

#include <array>

namespace marivelt {

// A row's average return and deviation as the search gives them: each
// year's return ((((w1 R1 + w2 R2) + w3 R3) + w4 R4) + w5 R5) + w6 R6 over
// the window, figuresOfYearlyReturns of those with the rounding noise of
// searchBestSix counted as 0, each figure kept as a single. funds[k] holds
// fund k's returns over the window, newest first.
struct BestSixFigures {
    float averageReturn = 0;
    float deviation = 0;
};
BestSixFigures bestSixRowFigures(const std::array<const double*, 6>& funds, const std::array<float, 6>& weights,
                                 int years);

// The same figures with `yearly` as room for the window's yearly returns,
// so that a search evaluating row after row allocates nothing.
BestSixFigures bestSixRowFigures(const double* const* funds, const std::array<float, 6>& weights, int years,
                                 double* yearly);

}  // namespace marivelt
