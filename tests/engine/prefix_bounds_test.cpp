#include "allocation_grid.hpp"
#include "bound_fixtures.hpp"
#include "engine/best_six_cuts.hpp"
#include "engine/fund_statistics.hpp"
#include "engine/nearest_singles.hpp"
#include "engine/prefix_bounds.hpp"
#include "engine/search_rows.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace marivelt {
namespace {

const auto kPrefixBoundsTable = testing::gridAllocations(2);  // 1287 rows, 10% to 50%

// The largest sum(w c) over every row of every subset that starts with
// positions[0 .. k-1] and goes on with usable funds only, one by one;
// -infinity when no such subset exists.
double largestOverCompletions(const std::vector<double>& c, const std::vector<char>& usable, const SearchRows& rows,
                              const SixPositions& prefix, int k) {
    const int funds = static_cast<int>(c.size());
    double largest = -kInfinity;
    SixPositions positions{0, 1, 2, 3, 4, 5};
    do {
        const bool completes = std::equal(prefix.begin(), prefix.begin() + k, positions.begin()) &&
                               std::all_of(positions.begin() + k, positions.end(), [&](int f) { return usable[f]; });
        if (!completes) {
            continue;
        }
        for (const auto& w : rows.weights()) {
            double sum = 0;
            for (int j = 0; j < 6; ++j) {
                sum += double{w[j]} * c[positions[j]];
            }
            largest = std::max(largest, sum);
        }
    } while (nextSubsetOfSix(positions, funds));
    return largest;
}

struct FormCase {
    const char* what;
    std::vector<double> coefficients;
    std::vector<char> usable;
};

// The bound of a prefix is the largest sum(w c) of any completion: every
// split of the table comes in every order of its columns, so the row that
// puts the largest weights on the largest coefficients, in the completion
// of the 6 - k largest usable coefficients after the prefix, reaches it.
// The weights are singles, each within 2^-25 of its multiple of 5%, so
// the sums of a row's largest weights that the bound is built on are
// within 6 x 2^-25 < 2 x 10^-7 of a row's own; the bound, the sum of
// coefficient differences (together at most twice the largest size of a
// coefficient) times such sums and of the last coefficient times the sum
// of all weights, lies above the largest sum(w c) by less than 10^-6 times
// the largest size of a coefficient, and below it by no more than the
// rounding of its own sums, under 10^-12 of it. A bound below would cut
// the row that reaches it; one above by more is loose. With a weight limit
// of 30% the rows left are still every order of theirs.
// - Rising coefficients: the completion is always the last funds.
// - The largest coefficient, 100, on a fund left out: taking it would put
//   the bound some 10 to 50 too high.
// - Negative and equal coefficients: places tie, and the completions of
//   the funds near the end hold the most negative.
// - Most funds left out: prefixes with too few usable funds after them
//   have no completion, and no bound but -infinity.
TEST(PrefixFormTest, IsTheLargestSumOfAnyCompletion) {
    const std::vector<FormCase> cases = {
        {"rising", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"the largest left out", {9, 8, 7, 6, 5, 4, 3, 2, 100}, {1, 1, 1, 1, 1, 1, 1, 1, 0}},
        {"negative and equal", {-3, 5, 5, -3, 0, 5, -7, 2, -7}, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"most left out", {4, -1, 6, 2, 8, -5, 3, 7, 1}, {1, 1, 0, 1, 0, 1, 1, 0, 1}},
    };
    BestSixLimits weightLimit;
    weightLimit.maxWeight = 30.0;
    const SearchRows everyRow(kPrefixBoundsTable, BestSixLimits{});
    const SearchRows rowsWithinLimit(kPrefixBoundsTable, weightLimit);
    for (const auto* rows : {&everyRow, &rowsWithinLimit}) {
        for (const auto& c : cases) {
            const PrefixForm form(c.coefficients, c.usable);
            const int funds = static_cast<int>(c.coefficients.size());
            double size = 0;
            for (const double coefficient : c.coefficients) {
                size = std::max(size, std::fabs(coefficient));
            }
            SixPositions subset{0, 1, 2, 3, 4, 5};
            do {
                for (int k = 1; k <= 6; ++k) {
                    // Each prefix once: at its first subset, which goes on with the next funds.
                    if (subset[5] - subset[k - 1] != 6 - k) {
                        continue;
                    }
                    const double expected = largestOverCompletions(c.coefficients, c.usable, *rows, subset, k);
                    const double bound = form.largestOver(*rows, subset, k);
                    if (expected == -kInfinity) {
                        EXPECT_EQ(bound, -kInfinity) << c.what << " k " << k;
                    } else {
                        EXPECT_GE(bound, expected - 1e-12 * size) << c.what << " k " << k << " from " << subset[0];
                        EXPECT_LE(bound, expected + 1e-6 * size) << c.what << " k " << k << " from " << subset[0];
                    }
                }
            } while (nextSubsetOfSix(subset, funds));
        }
    }
}

// What a search asks of the bounds, and the limits it sets, each at a
// place among the fixture's own subsets (0.5 the median) so that some
// prefixes meet them and some do not: a deviation limit among the
// subsets' lowest deviations, a return limit among their highest returns.
// Both together leave few rows, so those are set looser. One market's
// funds have no row within both: a low deviation there is a low return.
struct PrefixQueryCase {
    const char* what;
    BestSixObjective objective;
    std::optional<double> deviationPlace;
    std::optional<double> returnPlace;
};

const std::vector<PrefixQueryCase> kPrefixQueries = {
    {"return", BestSixObjective::Return, {}, {}},
    {"deviation", BestSixObjective::Deviation, {}, {}},
    {"ratio", BestSixObjective::Ratio, {}, {}},
    {"return within a deviation", BestSixObjective::Return, 0.5, {}},
    {"deviation above a return", BestSixObjective::Deviation, {}, 0.5},
    {"ratio within both", BestSixObjective::Ratio, 0.75, 0.25},
};

// The objective as one number, larger better, from a row's singles.
double keyOfRow(const BestSixRow& row, BestSixObjective objective) {
    switch (objective) {
        case BestSixObjective::Return:
            return row.averageReturn;
        case BestSixObjective::Deviation:
            return -static_cast<double>(row.deviation);
        case BestSixObjective::Ratio:
            return static_cast<double>(row.averageReturn) / row.deviation;
    }
    return 0;
}

// Whether the search ranks the row at all: within the limits and, for the
// ratio, of a deviation above 0.
bool rankedByQuery(const BestSixRow& row, const BestSixQuery& query) {
    const auto& limits = query.limits;
    return (!limits.maxDeviation || row.deviation <= *limits.maxDeviation) &&
           (!limits.minReturn || row.averageReturn >= *limits.minReturn) &&
           (query.objective != BestSixObjective::Ratio || row.deviation > 0);
}

// The value at `place` (0 the least, 1 the largest) of the values sorted.
double valueAtPlace(std::vector<double> values, double place) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(place * static_cast<double>(values.size() - 1))];
}

BestSixQuery prefixQueryOf(const PrefixQueryCase& c, const std::vector<testing::SubsetRows>& subsets) {
    BestSixQuery query;
    query.objective = c.objective;
    std::vector<double> lowestDeviations;
    std::vector<double> highestReturns;
    for (const auto& subset : subsets) {
        double lowest = kInfinity;
        double highest = -kInfinity;
        for (const auto& row : subset.rows) {
            lowest = std::min(lowest, static_cast<double>(row.deviation));
            highest = std::max(highest, static_cast<double>(row.averageReturn));
        }
        lowestDeviations.push_back(lowest);
        highestReturns.push_back(highest);
    }
    if (c.deviationPlace) {
        query.limits.maxDeviation = valueAtPlace(lowestDeviations, *c.deviationPlace);
    }
    if (c.returnPlace) {
        query.limits.minReturn = valueAtPlace(highestReturns, *c.returnPlace);
    }
    return query;
}

// A prefix and the best key of the rows the query ranks over every one of
// its completions.
struct PrefixBest {
    std::vector<int> prefix;
    double key;
};

// Every prefix of one to six funds that some ranked row completes, the
// lowest best key first: the order in which a search's bar could reach
// them, since the bar only rises.
std::vector<PrefixBest> prefixesByBest(const std::vector<testing::SubsetRows>& subsets, const BestSixQuery& query) {
    std::map<std::vector<int>, double> best;
    for (const auto& subset : subsets) {
        for (const auto& row : subset.rows) {
            if (!rankedByQuery(row, query)) {
                continue;
            }
            for (int k = 1; k <= 6; ++k) {
                const std::vector<int> prefix(subset.positions.begin(), subset.positions.begin() + k);
                const auto place = best.emplace(prefix, keyOfRow(row, query.objective)).first;
                place->second = std::max(place->second, keyOfRow(row, query.objective));
            }
        }
    }
    std::vector<PrefixBest> prefixes;
    for (const auto& [prefix, key] : best) {
        prefixes.push_back({prefix, key});
    }
    std::stable_sort(prefixes.begin(), prefixes.end(),
                     [](const PrefixBest& a, const PrefixBest& b) { return a.key < b.key; });
    return prefixes;
}

// The best ranked rows of the whole list, of up to three subsets, as a
// search hands them to its prefix bounds.
std::vector<TangentRow> bestRowsOf(const std::vector<testing::SubsetRows>& subsets, const BestSixQuery& query) {
    std::vector<std::pair<double, TangentRow>> best;
    for (const auto& subset : subsets) {
        std::optional<std::pair<double, TangentRow>> subsetBest;
        for (const auto& row : subset.rows) {
            if (rankedByQuery(row, query) && (!subsetBest || keyOfRow(row, query.objective) > subsetBest->first)) {
                subsetBest = {keyOfRow(row, query.objective), {row.funds, kPrefixBoundsTable[row.allocationRow]}};
            }
        }
        if (subsetBest) {
            best.push_back(*subsetBest);
        }
    }
    std::stable_sort(best.begin(), best.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<TangentRow> rows;
    for (std::size_t i = 0; i < best.size() && i < 3; ++i) {
        rows.push_back(best[i].second);
    }
    return rows;
}

SixPositions prefixPositions(const std::vector<int>& prefix) {
    SixPositions positions{};
    std::copy(prefix.begin(), prefix.end(), positions.begin());
    return positions;
}

class PrefixBoundsTest : public ::testing::TestWithParam<testing::BoundFixture> {};

// For every prefix, with the cuts a search sets once its bar is the best
// key of the prefix's own completions (bestSixCuts), the bounds must not
// skip the prefix, nor, for a subset, settle it by its five first funds:
// a row of that key is there and may be among the best. The prefixes come
// in the order of their best keys, as a search's rising bar meets them,
// so that what the bounds keep from one prefix to the next (the ratio's
// forms, the planes of the completion hull) is used as in a search.
TEST_P(PrefixBoundsTest, NeverSkipAPrefixThatHoldsARowAtTheBar) {
    const auto& fixture = GetParam();
    const auto subsets = testing::literalRowsOfEverySubset(fixture, kPrefixBoundsTable);
    const FundStatistics statistics(fixture.returns, testing::kBoundYears);
    for (const auto& c : kPrefixQueries) {
        const BestSixQuery query = prefixQueryOf(c, subsets);
        const SearchRows rows(kPrefixBoundsTable, query.limits);
        PrefixBounds bounds(statistics, fixture.returns, testing::kBoundYears, rows, query, bestRowsOf(subsets, query));
        std::vector<char> settled(fixture.returns.size(), 0);
        for (const auto& [prefix, bar] : prefixesByBest(subsets, query)) {
            const SixPositions positions = prefixPositions(prefix);
            const int k = static_cast<int>(prefix.size());
            bounds.setCuts(bestSixCuts(query, bar, bounds.varianceMargin()));
            if (k == 6 && bounds.settleLastFunds(positions, settled)) {
                EXPECT_EQ(settled[positions[5]], 0) << c.what << ": subset settled at its own best " << bar;
            }
            EXPECT_FALSE(bounds.fallsShort(positions, k))
                << c.what << ": prefix of " << k << " from fund " << positions[0] << " skipped at its own best " << bar;
        }
    }
}

// Bounds that never skip pass the test above too. Ordinary market funds
// are far apart: their subsets' best returns run from -2.3% to 1.0%, their
// lowest deviations from 4.8 to 8.7, so at the cuts of the list's best row
// the bounds must skip some prefixes for every query.
TEST(PrefixBoundsOfMarketFunds, SkipPrefixesFarBelowTheBar) {
    const auto fixtures = testing::boundFixtures();
    const auto& market = *std::find_if(fixtures.begin(), fixtures.end(),
                                       [](const auto& fixture) { return fixture.name == "MarketFunds"; });
    const auto subsets = testing::literalRowsOfEverySubset(market, kPrefixBoundsTable);
    const FundStatistics statistics(market.returns, testing::kBoundYears);
    for (const auto& c : kPrefixQueries) {
        const BestSixQuery query = prefixQueryOf(c, subsets);
        const SearchRows rows(kPrefixBoundsTable, query.limits);
        PrefixBounds bounds(statistics, market.returns, testing::kBoundYears, rows, query, bestRowsOf(subsets, query));
        const auto prefixes = prefixesByBest(subsets, query);
        bounds.setCuts(bestSixCuts(query, prefixes.back().key, bounds.varianceMargin()));
        int skipped = 0;
        for (const auto& p : prefixes) {
            skipped += bounds.fallsShort(prefixPositions(p.prefix), static_cast<int>(p.prefix.size())) ? 1 : 0;
        }
        EXPECT_GT(skipped, 0) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PrefixBoundsTest, ::testing::ValuesIn(testing::boundFixtures()),
                         testing::boundFixtureName);

}  // namespace
}  // namespace marivelt
