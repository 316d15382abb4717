#include "engine/six_fund_search.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace marivelt {
namespace {

// Seven rows A-G whose return, deviation and spread exercise all three
// rankings: ties of rounded return, of deviation, and a return (11.95)
// stored just below its decimal.
// Each row's first weight tells it apart: A is 0.01, B 0.02, ...
std::vector<EvaluatedAllocation> workedExample() {
    const struct {
        float averageReturn, deviation, spread;
    } figures[] = {
        {12.34f, 10.12f, 5.0f},  // A
        {12.31f, 9.98f, 6.1f},   // B
        {12.26f, 10.04f, 4.2f},  // C
        {11.95f, 8.0f, 3.0f},    // D
        {12.30f, 10.0f, 3.5f},   // E
        {12.25f, 9.4f, 2.0f},    // F
        {11.96f, 7.9f, 4.0f},    // G
    };
    std::vector<EvaluatedAllocation> rows;
    for (int i = 0; i < 7; ++i) {
        rows.push_back({{static_cast<float>(i + 1) / 100}, figures[i].averageReturn, figures[i].deviation,
                        figures[i].spread});
    }
    return rows;
}

std::string letters(const std::vector<RankedAllocation>& ranked) {
    std::string order;
    for (const auto& row : ranked) {
        order += static_cast<char>('A' + std::lround(row.weights[0] * 100) - 1);
    }
    return order;
}

const SortYield kNoYield = [] {};

TEST(SixFundRanking, WorkedExampleAfterEachPass) {
    auto ranked = rankByReturn(workedExample(), kNoYield);
    EXPECT_EQ(letters(ranked), "ABECFGD");
    EXPECT_EQ(ranked[4].roundedReturn, 12.2f);  // F: 12.25 exactly, to the even digit
    EXPECT_EQ(ranked[6].roundedReturn, 11.9f);  // D: stored as 11.9499998
    rankByDeviation(ranked, kNoYield);
    EXPECT_EQ(letters(ranked), "BECAFGD");
    rankBySpread(ranked, kNoYield);
    EXPECT_EQ(letters(ranked), "ECBAFGD");
}

RankedAllocation rankedRow(float id, float ret, float dev, float spread) { return {{id}, ret, dev, spread}; }

TEST(SixFundRanking, SpreadOrdersTiesOfReturnAndDeviation) {
    // Two rows: exchanged when the first spread is larger, kept when equal.
    std::vector<RankedAllocation> two = {rankedRow(0.01f, 12.3f, 10.0f, 4.0f), rankedRow(0.02f, 12.3f, 10.0f, 3.5f)};
    rankBySpread(two, kNoYield);
    EXPECT_EQ(letters(two), "BA");
    std::vector<RankedAllocation> equal = {rankedRow(0.01f, 12.3f, 10.0f, 4.0f), rankedRow(0.02f, 12.3f, 10.0f, 4.0f)};
    rankBySpread(equal, kNoYield);
    EXPECT_EQ(letters(equal), "AB");
    // Three rows of equal spread key: the first of the group moves to the end.
    std::vector<RankedAllocation> three = {rankedRow(0.01f, 5.0f, 2.0f, 16.3f), rankedRow(0.02f, 5.0f, 2.0f, 16.3f),
                                           rankedRow(0.03f, 5.0f, 2.0f, 16.3f)};
    rankBySpread(three, kNoYield);
    EXPECT_EQ(letters(three), "BCA");
    // A row of a higher deviation starts a new group; a lower return a new run.
    std::vector<RankedAllocation> runs = {rankedRow(0.01f, 5.0f, 2.0f, 9.0f), rankedRow(0.02f, 5.0f, 2.1f, 1.0f),
                                          rankedRow(0.03f, 4.9f, 2.1f, 0.5f), rankedRow(0.04f, 4.9f, 2.1f, 0.4f)};
    rankBySpread(runs, kNoYield);
    EXPECT_EQ(letters(runs), "ABDC");
}

FundTable sixFunds(const std::vector<std::array<double, 6>>& years) {
    FundTable table(6, static_cast<int>(years.size()));
    for (std::size_t y = 0; y < years.size(); ++y) {
        for (int s = 0; s < 6; ++s) {
            table.at(s, static_cast<int>(y)) = {"", years[y][s]};
        }
    }
    return table;
}

TEST(SixFundEvaluation, OneYearAveragesToItsReturnWithNextToNoDeviation) {
    const auto table = sixFunds({{12.34, -3.3, 7.77, 1.01, 0.5, 25.25}});
    std::vector<AllocationRow> allocations;
    for (int i = 1; i <= 15; ++i) {
        const float w = static_cast<float>(i) * 0.05f;
        allocations.push_back({{w, 0.05f, 0.05f, 0.05f, 0.05f, 1 - w - 0.2f}, 1.0f});
    }
    for (const auto& row : evaluateAllocations(table, 1, allocations)) {
        double y = 0;
        for (int k = 0; k < 6; ++k) {
            y += static_cast<double>(row.weights[k]) * table.at(k, 0).returnOrZero();
        }
        EXPECT_EQ(row.averageReturn, static_cast<float>(y));
        // The square kept in single precision differs from the mean's square
        // by a rounding either way: a trace above zero, never a missing figure.
        EXPECT_GE(row.deviation, 0.0f);
        EXPECT_LT(row.deviation, 0.01f);
    }
}

TEST(SixFundEvaluation, YearsBelowMinusHundredLeaveMinusHundredOverTwoYearsOrMore) {
    // All six funds lose 300% in the years marked, so every allocation (its
    // weights add up to 1) loses 300% in those years: growth factor -2.
    struct Case {
        std::vector<std::array<double, 6>> years;
        float average;
    };
    const std::array<double, 6> crash = {-300, -300, -300, -300, -300, -300};
    const std::array<double, 6> calm = {10, 10, 10, 10, 10, 10};
    const Case cases[] = {
        {{crash}, -300.0f},                // one year: its own return
        {{crash, crash}, -100.0f},         // (-2) x (-2) = +4 must not read as +100%
        {{crash, crash, crash}, -100.0f},  // (-2)^3 = -8
        {{calm, crash, calm}, -100.0f},
    };
    const std::vector<AllocationRow> allocations = {{{0.5f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, 16.3f},
                                                    {{0.25f, 0.25f, 0.25f, 0.05f, 0.1f, 0.1f}, 9.4f}};
    for (const auto& c : cases) {
        const int years = static_cast<int>(c.years.size());
        for (const auto& row : evaluateAllocations(sixFunds(c.years), years, allocations)) {
            EXPECT_FLOAT_EQ(row.averageReturn, c.average) << years << " years";
        }
    }
}

TEST(SixFundEvaluation, RanksEveryAllocationOnce) {
    const auto table = sixFunds({{10, 5, -2, 3, 8, 1}, {-4, 6, 12, 0, 2, 9}, {7, 7, 7, 7, 7, 7}});
    std::vector<AllocationRow> allocations;
    for (int a = 1; a <= 15; ++a) {
        for (int b = 1; a + b <= 16; ++b) {
            allocations.push_back({{a * 0.05f, b * 0.05f, 0.05f, 0.05f, 0.05f, (16 - a - b) * 0.05f},
                                   static_cast<float>(a + b)});
        }
    }
    const auto ranked = rankAllocations(table, 3, allocations, kNoYield);
    ASSERT_EQ(ranked.size(), allocations.size());
    std::set<std::pair<float, float>> seen;
    for (std::size_t v = 0; v < ranked.size(); ++v) {
        seen.insert({ranked[v].weights[0], ranked[v].weights[1]});
        if (v > 0) {
            EXPECT_GE(ranked[v - 1].roundedReturn, ranked[v].roundedReturn);
        }
    }
    EXPECT_EQ(seen.size(), allocations.size());
}

}  // namespace
}  // namespace marivelt
