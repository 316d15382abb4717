#include "best_six_reference.hpp"
#include "ten_fund_reference.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace marivelt::testing {
namespace {

// One row's figures as the ten-fund reference computes them, in the
// columns of a year's return and its square, but with the deviation of a
// variance within rounding noise taken as 0.
LiteralFigures literalFigures(const std::vector<std::vector<double>>& returns, int years, const std::array<float, 6>& w,
                              const SixPositions& p, std::vector<double>& yearReturn, std::vector<double>& yearSquare) {
    for (int y = 0; y < years; ++y) {
        const double r = w[0] * returns[p[0]][y] + w[1] * returns[p[1]][y] + w[2] * returns[p[2]][y] +
                         w[3] * returns[p[3]][y] + w[4] * returns[p[4]][y] + w[5] * returns[p[5]][y];
        yearReturn[y] = r;
        yearSquare[y] = std::pow(r, 2);
    }
    LiteralFigures figures = literalFiguresOfYears(yearReturn, yearSquare, years);
    // A variance Q/n - (S/n)^2 of at most 64 x 2^-52 x Q/n is rounding noise: deviation 0.
    double sum = 0;
    double sumOfSquares = 0;
    for (int y = 0; y < years; ++y) {
        sum = sum + yearReturn[y];
        sumOfSquares = sumOfSquares + yearSquare[y];
    }
    const double variance = sumOfSquares / years - std::pow(sum / years, 2);
    if (variance <= 64 * std::pow(2.0, -52) * (sumOfSquares / years)) {
        figures.deviation = 0;
    }
    return figures;
}

bool withinWeightLimit(const std::array<float, 6>& w, const BestSixLimits& limits) {
    for (const float weight : w) {
        // The weight in percent to one decimal: 0.05f is 5.
        if (limits.maxWeight && std::round(weight * 1000.0) / 10 > *limits.maxWeight) {
            return false;
        }
    }
    return true;
}

// Every class's share: the sum of the weights, in percent to one decimal,
// of the subset's funds of that class, within its bounds.
bool withinClassLimits(const std::array<float, 6>& w, const SixPositions& p, const BestSixQuery& query) {
    for (int c = 0; c < kFundClasses; ++c) {
        double share = 0;
        for (int k = 0; k < 6; ++k) {
            const FundClass fundClass = query.fundClasses.empty() ? FundClass::Unknown : query.fundClasses[p[k]];
            if (static_cast<int>(fundClass) == c) {
                share = share + std::round(w[k] * 1000.0);
            }
        }
        share = share / 10;
        const auto& limit = query.limits.classShares[c];
        if ((limit.atLeast && share < *limit.atLeast) || (limit.atMost && share > *limit.atMost)) {
            return false;
        }
    }
    return true;
}

// The subset holds every kept fund and no left-out one.
bool holdsTheRightFunds(const SixPositions& p, const BestSixLimits& limits) {
    const auto holds = [&](int fund) { return std::find(p.begin(), p.end(), fund) != p.end(); };
    return std::all_of(limits.keptFunds.begin(), limits.keptFunds.end(), holds) &&
           std::none_of(limits.leftOutFunds.begin(), limits.leftOutFunds.end(), holds);
}

bool withinLimits(const LiteralFigures& f, const BestSixQuery& query) {
    const auto& limits = query.limits;
    return (!limits.maxDeviation || f.deviation <= *limits.maxDeviation) &&
           (!limits.minReturn || f.averageReturn >= *limits.minReturn) &&
           (query.objective != BestSixObjective::Ratio || f.deviation > 0);
}

// Larger is better.
double key(const BestSixRow& row, BestSixObjective objective) {
    switch (objective) {
    case BestSixObjective::Return: return row.averageReturn;
    case BestSixObjective::Deviation: return -static_cast<double>(row.deviation);
    case BestSixObjective::Ratio: return static_cast<double>(row.averageReturn) / row.deviation;
    }
    return 0;
}

}  // namespace

std::vector<BestSixRow> literalBestSix(const std::vector<std::vector<double>>& returns, int years,
                                       const std::vector<std::array<float, 6>>& allocations,
                                       const BestSixQuery& query) {
    const int n = static_cast<int>(returns.size());
    std::vector<double> yearReturn(years);
    std::vector<double> yearSquare(years);
    std::vector<BestSixRow> table;
    // Room for every row of every subset of the share, so that the table
    // is never copied as it grows.
    table.reserve((subsetsOfSix(n) / query.parts + 1) * allocations.size());
    std::uint64_t s = 0;
    SixPositions p{};
    for (p[0] = 0; p[0] < n; ++p[0]) {
        for (p[1] = p[0] + 1; p[1] < n; ++p[1]) {
            for (p[2] = p[1] + 1; p[2] < n; ++p[2]) {
                for (p[3] = p[2] + 1; p[3] < n; ++p[3]) {
                    for (p[4] = p[3] + 1; p[4] < n; ++p[4]) {
                        for (p[5] = p[4] + 1; p[5] < n; ++p[5], ++s) {
                            if (static_cast<int>(s % query.parts) != query.part - 1 ||
                                !holdsTheRightFunds(p, query.limits)) {
                                continue;
                            }
                            for (std::size_t i = 0; i < allocations.size(); ++i) {
                                const LiteralFigures f =
                                    literalFigures(returns, years, allocations[i], p, yearReturn, yearSquare);
                                if (withinWeightLimit(allocations[i], query.limits) &&
                                    withinClassLimits(allocations[i], p, query) && withinLimits(f, query)) {
                                    table.push_back({s, p, static_cast<int>(i), f.averageReturn, f.deviation});
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    // No two rows rank alike (they differ in subset or row), so sorting only
    // the first `top` places gives them as sorting the whole table would.
    const std::size_t top = std::min(table.size(), static_cast<std::size_t>(query.top));
    std::partial_sort(table.begin(), table.begin() + top, table.end(), [&](const BestSixRow& a, const BestSixRow& b) {
        return std::make_tuple(-key(a, query.objective), a.deviation, -a.averageReturn, a.subset, a.allocationRow) <
               std::make_tuple(-key(b, query.objective), b.deviation, -b.averageReturn, b.subset, b.allocationRow);
    });
    table.resize(top);
    return table;
}

std::vector<FundClass> classesInTurn(int funds) {
    std::vector<FundClass> classes;
    for (int f = 0; f < funds; ++f) {
        classes.push_back(static_cast<FundClass>(f % kFundClasses));
    }
    return classes;
}

}  // namespace marivelt::testing
