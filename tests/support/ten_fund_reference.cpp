/*
 * Recomputes the ten-fund search in the plainest way, as a measure for the fast search. Yearly
 * returns of a row become a geometric average return and a population standard deviation; for each
 * subset every allocation gets those figures, their keys are sorted with QuickSort, and the best
 * row is read off the last position.
 */
#include "ten_fund_reference.hpp"

#include <cmath>

namespace marivelt::testing {

LiteralFigures literalFiguresOfYears(const std::vector<double>& yearReturn, const std::vector<double>& yearSquare,
                                     int years) {
    double product = 1;
    double sum = 0;
    double sumOfSquares = 0;
    bool anyYearLostEverything = false;
    for (int y = 0; y < years; ++y) {
        // A factor 1 + r/100 at or below zero marks a year that lost everything: r = -100 gives 0.
        anyYearLostEverything = anyYearLostEverything || 1 + yearReturn[y] / 100 <= 0;
        product = product * (1 + yearReturn[y] / 100);
        sum = sum + yearReturn[y];
        sumOfSquares = sumOfSquares + yearSquare[y];
    }
    // Only over two or more years does such a year force -100; one year of -150 gives 100 x (-0.5
    // - 1) = -150. Years of 10 and -20: product 0.88, square root 0.93808, about -6.19%.
    const double a = years > 1 && anyYearLostEverything ? -100.0 : 100 * (std::pow(product, 1.0 / years) - 1);
    // Mean of the squares less the squared mean; rounding can leave it a hair below zero, which
    // the return maps to a deviation of 0.
    const double v = sumOfSquares / years - std::pow(sum / years, 2);
    return {static_cast<float>(a), static_cast<float>(v > 0 ? std::pow(v, 0.5) : 0.0)};
}

std::vector<SubsetBest> literalBestAllocationPerSubset(const TenFundReturns& returns, int years,
                                                       const std::vector<std::array<float, 6>>& allocations,
                                                       const std::vector<FundSubset>& subsets) {
    const int rows = static_cast<int>(allocations.size());
    std::vector<float> averageColumn(rows);
    std::vector<float> deviationColumn(rows);
    std::vector<double> yearReturn(years);
    std::vector<double> yearSquare(years);
    SortBuffer buffer(rows);
    std::vector<SubsetBest> results;
    for (const auto& p : subsets) {
        for (int i = 0; i < rows; ++i) {
            const auto& w = allocations[i];
            for (int y = 0; y < years; ++y) {
                // Subset entries number funds from 1, so each is reduced by one to index the
                // returns.
                const double r = w[0] * returns[p[0] - 1][y] + w[1] * returns[p[1] - 1][y] +
                                 w[2] * returns[p[2] - 1][y] + w[3] * returns[p[3] - 1][y] +
                                 w[4] * returns[p[4] - 1][y] + w[5] * returns[p[5] - 1][y];
                yearReturn[y] = r;
                yearSquare[y] = std::pow(r, 2);
            }
            const LiteralFigures figures = literalFiguresOfYears(yearReturn, yearSquare, years);
            averageColumn[i] = figures.averageReturn;
            deviationColumn[i] = figures.deviation;
        }
        for (int i = 0; i < rows; ++i) {
            // The key is the average in ten-thousandths, floored: 5.5 gives 55000; the row number
            // from 1 travels with the key so the row is known after sorting.
            buffer[i] = {static_cast<float>(std::floor(static_cast<double>(averageColumn[i]) * 10000)),
                         static_cast<float>(i + 1)};
        }
        QuickSort(buffer, 1.0f, static_cast<float>(rows));
        // The last position holds the largest key; its number less one is the 0-based row, whose
        // unrounded figures are kept.
        const int best = static_cast<int>(buffer[rows - 1].index) - 1;
        results.push_back({averageColumn[best], deviationColumn[best], best});
    }
    return results;
}

}  // namespace marivelt::testing
