/*
 * Computes a row's yearly returns from six weighted funds and reduces them to an average return
 * and a deviation, each narrowed to a single. The array overload allocates room for the years and
 * delegates to the pointer overload, which writes into a caller's buffer of at least `years`
 * doubles.
 */
#include "best_six_row_figures.hpp"

#include "engine/row_figures.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace marivelt {

BestSixFigures bestSixRowFigures(const double* const* funds, const std::array<float, 6>& weights, int years,
                                 double* yearly) {
    for (int y = 0; y < years; ++y) {
        yearly[y] = yearlyReturnOfSix(weights.data(), funds, y);
    }
    const RowFigures figures = figuresOfYearlyReturns(yearly, years, kNoiseVarianceShare);
    return {static_cast<float>(figures.averageReturn), static_cast<float>(figures.deviation)};
}

BestSixFigures bestSixRowFigures(const std::array<const double*, 6>& funds, const std::array<float, 6>& weights,
                                 int years) {
    // max with 0 keeps a negative years from becoming a huge size_t; the loop then runs no year.
    std::vector<double> yearly(static_cast<std::size_t>(std::max(years, 0)));
    return bestSixRowFigures(funds.data(), weights, years, yearly.data());
}

}  // namespace marivelt
