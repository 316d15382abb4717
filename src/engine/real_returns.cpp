/*
 * Pairs the years the portfolio and inflation share, turns each into a real return, then builds
 * the real series' growth and, when any year is shared, its compounded average.
 */
#include "real_returns.hpp"

#include "engine/paired_years.hpp"
#include "engine/return_series.hpp"

namespace marivelt {

RealReturns realReturns(const std::vector<YearReturn>& portfolioOldestFirst,
                        const std::vector<YearReturn>& inflationOldestFirst) {
    const PairedYears paired = pairedYears(portfolioOldestFirst, inflationOldestFirst);
    RealReturns real;
    for (std::size_t t = 0; t < paired.first.size(); ++t) {
        const double r = paired.first[t].returnPercent;
        const double i = paired.second[t].returnPercent;
        // For example, r = 10 and i = 5 give (1.10 / 1.05 - 1) x 100, about 4.76 percent.
        real.returns.push_back({paired.first[t].year, ((1 + r / 100) / (1 + i / 100) - 1) * 100});
    }
    real.growth = growthOfTenThousand(real.returns);
    if (!real.returns.empty()) {
        real.averageReturn = compoundedAverage(returnsOf(real.returns));
    }
    return real;
}

}  // namespace marivelt
