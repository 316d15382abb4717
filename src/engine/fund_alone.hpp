#pragma once

#include "engine/risk_figures.hpp"

#include <optional>
#include <vector>

namespace marivelt {

// One fund's figures as if it were held alone, over the years of the common
// window, with r_t its return of year t in percent (oldest first, n years):
//
//   averageReturn  (prod_t (1 + r_t / 100))^(1/n) - 1, in percent; -100 when
//                  any factor is 0 or below over two years or more
//   deviation      sqrt(sum r_t^2 / n - mean^2), the population deviation as
//                  the portfolio's; 0 when rounding leaves that below zero
//   worstYear,     the lowest and highest r_t with its year; on a tie the
//   bestYear       newer year
//   maxDrawdown    the largest fall from the peak of its growth of 10,000
//                  (clamped at 0), in percent, as the portfolio's
struct FundAloneFigures {
    double averageReturn = 0;
    double deviation = 0;
    YearReturn worstYear;
    YearReturn bestYear;
    double maxDrawdown = 0;
};

// The figures of one fund over at least one year.
FundAloneFigures fundAloneFigures(const std::vector<YearReturn>& oldestFirst);

// Pearson's correlation of every pair of funds' yearly returns (each list
// over the same years): cell [i][j] is the correlation of fund i and fund j,
// nothing where either fund's returns do not vary or fewer than two years
// are held; the diagonal is exactly 1 where it is defined.
using CorrelationMatrix = std::vector<std::vector<std::optional<double>>>;
CorrelationMatrix correlationMatrix(const std::vector<std::vector<double>>& fundReturns);

}  // namespace marivelt
