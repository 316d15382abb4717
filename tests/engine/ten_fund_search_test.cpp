#include "allocation_grid.hpp"
#include "ten_fund_reference.hpp"
#include "engine/ten_fund_search.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <thread>

namespace marivelt {
namespace {

std::vector<FundSubset> allSubsets() {
    std::vector<FundSubset> subsets;
    FundSubset subset{};
    std::function<void(int, int)> choose = [&](int k, int next) {
        if (k == 6) {
            subsets.push_back(subset);
            return;
        }
        for (int p = next; p <= 10; ++p) {
            subset[k] = p;
            choose(k + 1, p + 1);
        }
    };
    choose(0, 1);
    return subsets;
}

TenFundReturns randomFunds(unsigned seed, int years) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> hundredths(-3500, 6000);
    TenFundReturns returns;
    for (auto& fund : returns) {
        for (int y = 0; y < years; ++y) {
            fund.push_back(hundredths(random) / 100.0);
        }
    }
    return returns;
}

const auto kAllocations = testing::gridAllocations(1);  // the 11,628 rows of the 5%-75% table
const auto kSubsets = allSubsets();

// On one thread and shared by two: each thread's evaluator must give the same.
void expectSameAsLiteral(const TenFundReturns& returns, int years, const std::vector<FundSubset>& subsets) {
    const auto literal = testing::literalBestAllocationPerSubset(returns, years, kAllocations, subsets);
    for (const int threads : {1, 2}) {
        const auto fast = bestAllocationPerSubset(
            returns, years, kAllocations, subsets, [](int) {}, threads);
        ASSERT_EQ(fast.size(), literal.size());
        for (std::size_t s = 0; s < fast.size(); ++s) {
            EXPECT_EQ(fast[s], literal[s]) << "threads " << threads << ", subset " << s << ": row "
                                           << fast[s].allocationRow << " against " << literal[s].allocationRow;
        }
    }
}

TEST(TenFundSearch, TablesHaveTheirKnownSizes) {
    EXPECT_EQ(kAllocations.size(), 11628u);
    EXPECT_EQ(kSubsets.size(), 210u);
}

TEST(TenFundSearch, MatchesTheLiteralSearchOnRandomFunds) { expectSameAsLiteral(randomFunds(7, 20), 20, kSubsets); }

TEST(TenFundSearch, MatchesTheLiteralSearchWhereKeysTie) {
    // Funds that repeat each other give allocations of equal keys, which only
    // QuickSort's order tells apart.
    auto returns = randomFunds(11, 12);
    returns[1] = returns[0];
    returns[4] = returns[3];
    returns[9] = returns[3];
    const std::vector<FundSubset> tied(kSubsets.begin(), kSubsets.begin() + 40);
    expectSameAsLiteral(returns, 12, tied);

    // The same with a year in which the repeated funds lose 99.5%: growth
    // factors near 0, where approximate growths cannot tell keys apart.
    auto nearRuin = returns;
    nearRuin[0][3] = -99.5;
    nearRuin[1][3] = -99.5;
    expectSameAsLiteral(nearRuin, 12, tied);

    TenFundReturns flat;
    for (auto& fund : flat) {
        fund.assign(5, 4.0);
    }
    expectSameAsLiteral(flat, 5, {kSubsets.front(), kSubsets.back()});
}

TEST(TenFundSearch, MatchesTheLiteralSearchWhereKeysNearlyTie) {
    // Funds that return about 4% a year, a few thousandths either way: many
    // rows of a subset fall within one key step (0.0001) of its best, some
    // with the best's key and others just below it.
    std::mt19937 random(17);
    std::uniform_int_distribution<int> thousandths(3995, 4005);
    TenFundReturns steady;
    for (auto& fund : steady) {
        for (int y = 0; y < 8; ++y) {
            fund.push_back(thousandths(random) / 1000.0);
        }
    }
    expectSameAsLiteral(steady, 8, std::vector<FundSubset>(kSubsets.begin(), kSubsets.begin() + 60));
}

TEST(TenFundSearch, MatchesTheLiteralSearchOnUnusualWindows) {
    const std::vector<FundSubset> some = {kSubsets[0], kSubsets[77], kSubsets[209]};
    expectSameAsLiteral(randomFunds(3, 21), 21, some);  // 21 years, the most a fund data file holds
    expectSameAsLiteral(randomFunds(5, 1), 1, some);    // variances that rounding makes negative
    auto crash = randomFunds(9, 6);
    crash[0][2] = -180.0;  // a year that loses more than everything
    crash[1][4] = -150.0;
    expectSameAsLiteral(crash, 6, some);
}

TEST(TenFundSearch, MatchesTheLiteralSearchWithRowsInAnyOrder) {
    // A table whose rows are shuffled: the layout's walk no longer follows
    // the order the rows came in, and row 0 is another allocation.
    auto shuffled = kAllocations;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(23));
    const auto returns = randomFunds(29, 12);
    const std::vector<FundSubset> some(kSubsets.begin() + 100, kSubsets.begin() + 130);
    const auto literal = testing::literalBestAllocationPerSubset(returns, 12, shuffled, some);
    for (const int threads : {1, 2}) {
        EXPECT_EQ(bestAllocationPerSubset(
                      returns, 12, shuffled, some, [](int) {}, threads),
                  literal)
            << "threads " << threads;
    }
}

TEST(TenFundSearch, RowsWithTwoYearsBelowMinusHundredLoseEverything) {
    // Fund 1 loses 300% in each of the two newest years: rows that give it
    // 40% or more lose over 100% twice, two negative growth factors whose
    // product is positive. Those rows average -100%, so no subset with fund 1
    // may have one of them as its best.
    auto returns = randomFunds(13, 5);
    returns[0][0] = -300.0;
    returns[0][1] = -300.0;
    const std::vector<FundSubset> withFundOne(kSubsets.begin(), kSubsets.begin() + 5);
    expectSameAsLiteral(returns, 5, withFundOne);
    const auto best = bestAllocationPerSubset(returns, 5, kAllocations, withFundOne, [](int) {});
    for (const auto& subset : best) {
        EXPECT_GT(subset.averageReturn, -100.0f);
        EXPECT_LT(kAllocations[subset.allocationRow][0], 0.4f);
    }
}

TEST(TenFundSearch, ReportsProgressInOrder) {
    const auto caller = std::this_thread::get_id();
    for (const int threads : {1, 2}) {
        std::vector<int> seen;
        bool elsewhere = false;
        bestAllocationPerSubset(
            randomFunds(1, 3), 3, kAllocations, kSubsets,
            [&](int done) {
                seen.push_back(done);
                elsewhere = elsewhere || std::this_thread::get_id() != caller;
            },
            threads);
        EXPECT_FALSE(elsewhere) << "threads " << threads;
        ASSERT_EQ(seen.size(), 210u);
        for (int i = 0; i < 210; ++i) {
            EXPECT_EQ(seen[i], i + 1);
        }
    }
}

TEST(TenFundSearch, RanksSubsetsByDescendingKeyWithTiesReversed) {
    // Keys 123456, 120000, 123456, 99999 (the product in single precision).
    const std::vector<SubsetBest> best = {{12.3456f, 1, 0}, {12.0f, 1, 0}, {12.34567f, 2, 0}, {9.9999f, 3, 0}};
    int yields = 0;
    const auto order = rankSubsets(best, [&] { ++yields; });
    EXPECT_EQ(order, (std::vector<int>{0, 2, 1, 3}));
    EXPECT_GT(yields, 0);
}

}  // namespace
}  // namespace marivelt
