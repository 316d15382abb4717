#include "fund_alone.hpp"

#include "engine/return_series.hpp"

namespace marivelt {

FundAloneFigures fundAloneFigures(const std::vector<YearReturn>& oldestFirst) {
    const auto returns = returnsOf(oldestFirst);
    FundAloneFigures figures;
    figures.averageReturn = compoundedAverage(returns);
    figures.deviation = populationDeviation(returns);
    figures.worstYear = worstYear(oldestFirst);
    figures.bestYear = bestYear(oldestFirst);
    figures.maxDrawdown = maxDrawdown(growthOfTenThousand(oldestFirst));
    return figures;
}

CorrelationMatrix correlationMatrix(const std::vector<std::vector<double>>& fundReturns) {
    const std::size_t funds = fundReturns.size();
    CorrelationMatrix matrix(funds, std::vector<std::optional<double>>(funds));
    for (std::size_t i = 0; i < funds; ++i) {
        for (std::size_t j = 0; j < funds; ++j) {
            const auto r = correlation(fundReturns[i], fundReturns[j]);
            matrix[i][j] = i == j && r ? std::optional(1.0) : r;
        }
    }
    return matrix;
}

}  // namespace marivelt
