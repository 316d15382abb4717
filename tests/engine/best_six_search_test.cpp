#include "allocation_grid.hpp"
#include "best_six_reference.hpp"
#include "market_returns.hpp"
#include "pattern_funds.hpp"
#include "engine/best_six_search.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>
#include <random>

namespace marivelt {
namespace {

using Returns = std::vector<std::vector<double>>;

const auto kWide = testing::gridAllocations(1);    // 11628 rows, 5% to 75%
const auto kNarrow = testing::gridAllocations(2);  // 1287 rows, 10% to 50%

std::vector<std::array<float, 6>> shuffled(std::vector<std::array<float, 6>> rows) {
    std::shuffle(rows.begin(), rows.end(), std::mt19937(23));
    return rows;
}

const auto kShuffled = shuffled(kNarrow);  // rows in no order

Returns randomFunds(unsigned seed, int funds, int years) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> hundredths(-3500, 6000);
    Returns returns(funds);
    for (auto& fund : returns) {
        for (int y = 0; y < years; ++y) {
            fund.push_back(hundredths(random) / 100.0);
        }
    }
    return returns;
}

// Funds that repeat others: subsets and rows of equal figures, which only
// the later ranking keys tell apart.
Returns withRepeats(Returns returns) {
    returns[1] = returns[0];
    returns[5] = returns[3];
    returns.back() = returns[3];
    return returns;
}

// One fund listed `funds` times, with a second one in the middle: every
// subset of the repeated fund has the same rows, so their order is that of
// the subset numbers alone.
Returns oneFundRepeated(unsigned seed, int funds, int years) {
    const Returns two = randomFunds(seed, 2, years);
    Returns returns(funds, two[0]);
    returns[funds / 2] = two[1];
    return returns;
}

// Funds that all return about 4% a year, a few hundredths either way:
// every row's average return lies within hundredths of every other's and
// within millionths of the mean of its yearly returns, and its deviation
// is near 0, so bounds without their margins would cut the best rows.
Returns steadyFunds(unsigned seed, int funds, int years) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> hundredths(398, 402);
    Returns returns(funds);
    for (auto& fund : returns) {
        for (int y = 0; y < years; ++y) {
            fund.push_back(hundredths(random) / 100.0);
        }
    }
    return returns;
}

// Two-year funds in mirrored pairs, (a + 1.3, b - 1.3) and (b - 1.3,
// a + 1.3)... : a row of equal weights on each pair has equal returns in
// both years, deviation 0, but its sums round apart by a unit in the last
// place, which leaves a variance of rounding noise (about 3e-14, a
// deviation of 1.7e-7) unless it counts as 0.
Returns mirroredFunds() {
    return {{3.7 + 1.3, 5.1 - 1.3},
            {5.1 - 1.3, 3.7 + 1.3},
            {6.3 + 1.3, 2.9 - 1.3},
            {2.9 - 1.3, 6.3 + 1.3},
            {4.4 + 1.3, 7.7 - 1.3},
            {7.7 - 1.3, 4.4 + 1.3},
            {4.0, 6.0}};
}

// Funds that are a few funds' years turned: fund k is fund k mod `kinds`
// of `years` years turned by k / kinds years. Turned funds have the same
// mean and growth, so many subsets come near the best, and once the turn
// comes round a fund repeats an earlier one.
Returns turnedFunds(unsigned seed, int kinds, int funds, int years) {
    const Returns bases = randomFunds(seed, kinds, years);
    Returns returns;
    for (int k = 0; k < funds; ++k) {
        auto fund = bases[k % kinds];
        std::rotate(fund.begin(), fund.begin() + (k / kinds) % years, fund.end());
        returns.push_back(fund);
    }
    return returns;
}

// Seven funds apart from each other and seven that each offset one of
// them in part (patternFunds): only rows that pair them come near a
// deviation of 0, so the bounds on a prefix's completions cut most
// prefixes close to the cut.
Returns offsettingFunds() {
    std::vector<testing::PatternFund> funds;
    for (int pattern = 1; pattern <= 7; ++pattern) {
        funds.push_back({pattern, 4.0 + pattern});
    }
    for (int pattern = 1; pattern <= 7; ++pattern) {
        funds.push_back({pattern, -3.5 - pattern});
    }
    return testing::patternFunds(funds);
}

// Years that lose more than everything.
Returns withCrashes(Returns returns) {
    returns[0][2] = -180.0;
    returns[1][4] = -150.0;
    returns[2][0] = -300.0;
    returns[2][1] = -300.0;
    return returns;
}

void expectSameAsLiteral(const Returns& returns, int years, const std::vector<std::array<float, 6>>& allocations,
                         const BestSixQuery& query, const std::string& what) {
    const auto literal = testing::literalBestSix(returns, years, allocations, query);
    for (const int threads : {1, 2}) {
        const auto fast = searchBestSix(returns, years, allocations, query, {{}, nullptr, threads});
        ASSERT_TRUE(fast.has_value());
        ASSERT_EQ(fast->rows.size(), literal.size()) << what << ", threads " << threads;
        for (std::size_t i = 0; i < literal.size(); ++i) {
            const auto& f = fast->rows[i];
            const auto& l = literal[i];
            EXPECT_EQ(f, l) << what << ", threads " << threads << ", rank " << i + 1 << ": subset " << f.subset
                            << " row " << f.allocationRow << " (" << f.averageReturn << ", " << f.deviation
                            << ") against subset " << l.subset << " row " << l.allocationRow << " ("
                            << l.averageReturn << ", " << l.deviation << ")";
        }
    }
}

struct LiteralCase {
    const char* what;
    Returns returns;
    int years;
    const std::vector<std::array<float, 6>>& allocations;
    BestSixObjective objective;
    BestSixLimits limits;
    int top;
};

// Names a case for the test list: its words in letters, digits and '_'.
void PrintTo(const LiteralCase& c, std::ostream* out) { *out << c.what; }

template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char* c = info.param.what; *c; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
}

// Each case a test of its own, so that the slow ones run side by side.
std::vector<LiteralCase> literalCases() {
    using O = BestSixObjective;
    return {
        {"seven funds, return", randomFunds(1, 7, 20), 20, kWide, O::Return, {}, 20},
        {"seven funds, deviation", randomFunds(2, 7, 20), 20, kWide, O::Deviation, {}, 20},
        {"seven funds, ratio", randomFunds(3, 7, 20), 20, kWide, O::Ratio, {}, 20},
        {"six funds, one subset", randomFunds(4, 6, 20), 20, kWide, O::Return, {}, 20},
        {"return within a deviation", randomFunds(5, 8, 12), 12, kWide, O::Return, {15.0, {}, {}}, 10},
        {"deviation above a return", randomFunds(6, 9, 20), 20, kNarrow, O::Deviation, {{}, 10.0, {}}, 20},
        {"ratio with every limit", randomFunds(7, 10, 8), 8, kNarrow, O::Ratio, {25.0, 5.0, 30.0}, 20},
        {"twelve funds, weight limit", randomFunds(8, 12, 20), 20, kNarrow, O::Return, {{}, {}, 40.0}, 50},
        {"twelve funds, three years", randomFunds(9, 12, 3), 3, kNarrow, O::Deviation, {}, 20},
        {"one year, return", randomFunds(10, 11, 1), 1, kNarrow, O::Return, {}, 20},
        {"one year, return within a deviation", randomFunds(11, 8, 1), 1, kNarrow, O::Return, {0.0, {}, {}}, 20},
        {"two years, ratio", randomFunds(12, 9, 2), 2, kNarrow, O::Ratio, {}, 20},
        {"repeats, return", withRepeats(randomFunds(13, 10, 12)), 12, kNarrow, O::Return, {}, 40},
        {"repeats, deviation", withRepeats(randomFunds(14, 10, 12)), 12, kNarrow, O::Deviation, {}, 40},
        {"repeats, ratio", withRepeats(randomFunds(15, 10, 12)), 12, kNarrow, O::Ratio, {}, 40},
        {"repeats, wide", withRepeats(randomFunds(16, 7, 6)), 6, kWide, O::Return, {}, 30},
        {"one fund repeated, return", oneFundRepeated(31, 12, 10), 10, kNarrow, O::Return, {}, 60},
        {"one fund repeated, deviation", oneFundRepeated(32, 12, 10), 10, kNarrow, O::Deviation, {}, 60},
        {"one fund repeated, ratio", oneFundRepeated(33, 12, 10), 10, kNarrow, O::Ratio, {}, 1000},
        {"one fund repeated, limits", oneFundRepeated(34, 11, 6), 6, kNarrow, O::Return, {20.0, 1.0, 40.0}, 20},
        {"crashes, return", withCrashes(randomFunds(17, 8, 6)), 6, kNarrow, O::Return, {}, 20},
        {"crashes, deviation", withCrashes(randomFunds(18, 8, 6)), 6, kWide, O::Deviation, {}, 20},
        {"crashes, ratio", withCrashes(randomFunds(19, 8, 6)), 6, kNarrow, O::Ratio, {}, 20},
        {"mirrored, ratio", mirroredFunds(), 2, kNarrow, O::Ratio, {}, 20},
        {"mirrored, deviation", mirroredFunds(), 2, kNarrow, O::Deviation, {}, 20},
        {"mirrored, within a deviation", mirroredFunds(), 2, kWide, O::Return, {0.0, {}, {}}, 20},
        {"steady funds, return", steadyFunds(23, 8, 10), 10, kNarrow, O::Return, {}, 20},
        {"steady funds, deviation", steadyFunds(24, 8, 10), 10, kNarrow, O::Deviation, {}, 20},
        {"steady funds, ratio", steadyFunds(25, 8, 10), 10, kNarrow, O::Ratio, {}, 20},
        {"steady funds, limits", steadyFunds(26, 8, 10), 10, kNarrow, O::Return, {0.004, 5.0, {}}, 20},
        {"turned funds, deviation", turnedFunds(35, 3, 12, 12), 12, kWide, O::Deviation, {}, 500},
        {"offsetting funds, deviation", offsettingFunds(), 8, kNarrow, O::Deviation, {}, 50},
        {"turned funds, ratio", turnedFunds(36, 3, 12, 12), 12, kNarrow, O::Ratio, {}, 20},
        {"turned funds, return within a deviation",
         turnedFunds(37, 3, 12, 12),
         12,
         kNarrow,
         O::Return,
         {6.0, {}, {}},
         20},
        {"market funds, return", testing::marketReturns(5, 12, 12), 12, kNarrow, O::Return, {}, 20},
        {"market funds, deviation", testing::marketReturns(6, 12, 12), 12, kNarrow, O::Deviation, {}, 20},
        {"market funds, ratio", testing::marketReturns(5, 12, 12), 12, kNarrow, O::Ratio, {}, 20},
        {"market funds, ratio again", testing::marketReturns(6, 12, 12), 12, kNarrow, O::Ratio, {}, 20},
        {"rows in no order, return", randomFunds(27, 9, 10), 10, kShuffled, O::Return, {}, 20},
        {"rows in no order, ratio", testing::marketReturns(28, 9, 10), 10, kShuffled, O::Ratio, {}, 20},
        {"more rows wanted than there are", randomFunds(20, 6, 5), 5, kNarrow, O::Ratio, {}, 2000},
        {"a limit no row meets", randomFunds(21, 7, 10), 10, kNarrow, O::Return, {0.001, {}, {}}, 20},
        {"weights all above the limit", randomFunds(22, 7, 10), 10, kNarrow, O::Deviation, {{}, {}, 7.5}, 20},
    };
}

class BestSixLiteralTest : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(BestSixLiteralTest, MatchesTheLiteralSearch) {
    const LiteralCase& c = GetParam();
    BestSixQuery query;
    query.objective = c.objective;
    query.limits = c.limits;
    query.top = c.top;
    expectSameAsLiteral(c.returns, c.years, c.allocations, query, c.what);
}

INSTANTIATE_TEST_SUITE_P(BestSixSearch, BestSixLiteralTest, ::testing::ValuesIn(literalCases()), caseName<LiteralCase>);

BestSixLimits classLimits(FundClass fundClass, std::optional<double> atLeast, std::optional<double> atMost) {
    BestSixLimits limits;
    limits.classShares[static_cast<int>(fundClass)] = {atLeast, atMost};
    return limits;
}

BestSixLimits fundLimits(std::vector<int> kept, std::vector<int> leftOut) {
    BestSixLimits limits;
    limits.keptFunds = std::move(kept);
    limits.leftOutFunds = std::move(leftOut);
    return limits;
}

// Both classes and funds bounded, and a weight limit.
BestSixLimits mixedLimits() {
    BestSixLimits limits = classLimits(FundClass::Domestic, 30.0, 60.0);
    limits.classShares[static_cast<int>(FundClass::Money)].atMost = 10.0;
    limits.keptFunds = {2};
    limits.leftOutFunds = {0, 7};
    limits.maxWeight = 45.0;
    return limits;
}

// Repeated funds (1 as 0, 5 and the last as 3) of other classes or kept
// differently: alike in figures, not alike for the limits.
std::vector<FundClass> classesSplittingRepeats(int funds) {
    std::vector<FundClass> classes(funds, FundClass::Domestic);
    classes[1] = FundClass::Bond;
    classes[5] = FundClass::Bond;
    return classes;
}

struct LimitCase {
    const char* what;
    Returns returns;
    int years;
    BestSixObjective objective;
    BestSixLimits limits;
    std::vector<FundClass> classes;
    int part = 1;
    int parts = 1;
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.what; }

std::vector<LimitCase> limitCases() {
    using O = BestSixObjective;
    using C = FundClass;
    return {
        {"bond at least 30, return", randomFunds(41, 10, 12), 12, O::Return, classLimits(C::Bond, 30.0, {}),
         testing::classesInTurn(10)},
        {"international at most 20, deviation", randomFunds(42, 12, 12), 12, O::Deviation,
         classLimits(C::International, {}, 20.0), testing::classesInTurn(12)},
        {"domestic 40 to 60, ratio, 14 funds", testing::marketReturns(43, 14, 12), 12, O::Ratio,
         classLimits(C::Domestic, 40.0, 60.0), testing::classesInTurn(14)},
        {"a bound between the shares, 32.5", randomFunds(44, 9, 10), 10, O::Return, classLimits(C::Bond, 32.5, 47.5),
         testing::classesInTurn(9)},
        {"money at least 90, no subset reaches it", randomFunds(45, 9, 10), 10, O::Return,
         classLimits(C::Money, 90.0, {}), testing::classesInTurn(9)},
        {"unknown funds at most 0, without classes",
         randomFunds(46, 8, 10),
         10,
         O::Deviation,
         classLimits(C::Unknown, {}, 0.0),
         {}},
        {"one kept fund, return, 14 funds", randomFunds(47, 14, 10), 10, O::Return, fundLimits({3}, {}), {}},
        {"two kept, two left out, deviation",
         randomFunds(48, 12, 10),
         10,
         O::Deviation,
         fundLimits({1, 9}, {0, 4}),
         {}},
        {"left out, ratio, 14 funds", testing::marketReturns(49, 14, 10), 10, O::Ratio, fundLimits({}, {0, 5, 13}), {}},
        {"six kept", randomFunds(50, 10, 10), 10, O::Ratio, fundLimits({0, 2, 4, 6, 8, 9}, {}), {}},
        {"so many left out that one subset is left", randomFunds(51, 8, 10), 10, O::Return, fundLimits({}, {2, 6}), {}},
        {"every kind of limit, return", randomFunds(52, 12, 12), 12, O::Return, mixedLimits(),
         testing::classesInTurn(12)},
        {"every kind of limit, deviation, part 2 of 3", randomFunds(53, 12, 12), 12, O::Deviation, mixedLimits(),
         testing::classesInTurn(12), 2, 3},
        {"every kind of limit, ratio", testing::marketReturns(54, 12, 12), 12, O::Ratio, mixedLimits(),
         testing::classesInTurn(12)},
        {"repeats of other classes, return", withRepeats(randomFunds(55, 10, 12)), 12, O::Return,
         classLimits(C::Bond, {}, 20.0), classesSplittingRepeats(10)},
        {"repeats of other classes, ratio", withRepeats(randomFunds(56, 10, 12)), 12, O::Ratio,
         classLimits(C::Domestic, 85.0, {}), classesSplittingRepeats(10)},
        {"a repeat kept, deviation", withRepeats(randomFunds(57, 10, 12)), 12, O::Deviation, fundLimits({5}, {}), {}},
        {"a repeat left out, return", oneFundRepeated(58, 12, 10), 10, O::Return, fundLimits({}, {3}), {}},
    };
}

class BestSixLimitsTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(BestSixLimitsTest, ClassAndFundLimitsMatchTheLiteralSearch) {
    const LimitCase& c = GetParam();
    BestSixQuery query;
    query.objective = c.objective;
    query.limits = c.limits;
    query.fundClasses = c.classes;
    query.top = 25;
    query.part = c.part;
    query.parts = c.parts;
    expectSameAsLiteral(c.returns, c.years, kNarrow, query, c.what);
}

INSTANTIATE_TEST_SUITE_P(BestSixSearch, BestSixLimitsTest, ::testing::ValuesIn(limitCases()), caseName<LimitCase>);
// Whole branches of subsets are skipped by their first funds, for the
// limits and for the bounds: the answers stay those of the literal search,
// with fourteen funds (3003 subsets) and a small table of 21 rows, 15% to
// 25%, or the 10%-50% table with fewer funds.
TEST(BestSixSearch, SkippedBranchesMatchTheLiteralSearch) {
    using O = BestSixObjective;
    using C = FundClass;
    static const auto kSmall = testing::gridAllocations(3);
    struct Case {
        const char* what;
        Returns returns;
        int years;
        const std::vector<std::array<float, 6>>& allocations;
        O objective;
        BestSixLimits limits;
        std::vector<FundClass> classes;
        int top;
        bool anyRow = true;
        int part = 1;
        int parts = 1;
    };
    BestSixLimits withinDeviation;
    withinDeviation.maxDeviation = 14.0;
    BestSixLimits aboveReturn;
    aboveReturn.minReturn = 4.0;
    const Case cases[] = {
        {"turned funds, return", turnedFunds(61, 2, 14, 5), 5, kSmall, O::Return, {}, {}, 3},
        {"turned funds, deviation", turnedFunds(62, 2, 14, 5), 5, kSmall, O::Deviation, {}, {}, 3},
        {"turned funds, ratio", turnedFunds(63, 2, 14, 5), 5, kSmall, O::Ratio, {}, {}, 3},
        {"market funds, return, top 1", testing::marketReturns(64, 14, 12), 12, kSmall, O::Return, {}, {}, 1},
        {"market funds, deviation, top 1", testing::marketReturns(65, 14, 12), 12, kSmall, O::Deviation, {}, {}, 1},
        {"market funds, ratio, top 1", testing::marketReturns(66, 14, 12), 12, kSmall, O::Ratio, {}, {}, 1},
        {"market funds, ratio, part 2 of 5",
         testing::marketReturns(67, 14, 12),
         12,
         kSmall,
         O::Ratio,
         {},
         {},
         4,
         true,
         2,
         5},
        {"return within a deviation",
         testing::marketReturns(68, 14, 12),
         12,
         kSmall,
         O::Return,
         withinDeviation,
         {},
         5},
        {"deviation above a return", testing::marketReturns(69, 14, 12), 12, kSmall, O::Deviation, aboveReturn, {}, 5},
        {"the first and the last kept, ratio",
         randomFunds(70, 14, 10),
         10,
         kSmall,
         O::Ratio,
         fundLimits({0, 13}, {}),
         {},
         5},
        {"the best funds left out, return",
         testing::marketReturns(71, 14, 10),
         10,
         kSmall,
         O::Return,
         fundLimits({}, {1, 4, 6, 9, 12}),
         {},
         5},
        {"kept funds at the end, deviation",
         randomFunds(72, 14, 10),
         10,
         kSmall,
         O::Deviation,
         fundLimits({11, 12, 13}, {}),
         {},
         5},
        {"bonds at least 40, ratio", testing::marketReturns(73, 14, 10), 10, kSmall, O::Ratio,
         classLimits(C::Bond, 40.0, {}), testing::classesInTurn(14), 5},
        {"international at most 15, return", randomFunds(74, 14, 10), 10, kSmall, O::Return,
         classLimits(C::International, {}, 15.0), testing::classesInTurn(14), 5},
        // Two domestic funds left (positions 5 and 10 of the first eleven):
        // together at most 60 of the 10%-50% table, so only rows with the
        // other four at 10% reach a domestic share of 60.
        {"domestic at least 60 from the last two", randomFunds(75, 11, 10), 10, kNarrow, O::Deviation,
         [] {
             BestSixLimits limits = classLimits(C::Domestic, 60.0, {});
             limits.leftOutFunds = {0};
             return limits;
         }(),
         testing::classesInTurn(11), 5},
        // Contradictions: no row can meet them.
        {"a kept bond, bonds at most 10", randomFunds(76, 14, 10), 10, kSmall, O::Return,
         [] {
             BestSixLimits limits = classLimits(C::Bond, {}, 10.0);
             limits.keptFunds = {7};
             return limits;
         }(),
         testing::classesInTurn(14), 5, false},
        {"money at least 60 from the two money funds", randomFunds(77, 14, 10), 10, kSmall, O::Ratio,
         classLimits(C::Money, 60.0, {}), testing::classesInTurn(14), 5, false},
        {"every money fund left out, money at least 15", randomFunds(78, 14, 10), 10, kSmall, O::Deviation,
         [] {
             BestSixLimits limits = classLimits(C::Money, 15.0, {});
             limits.leftOutFunds = {3, 8, 13};
             return limits;
         }(),
         testing::classesInTurn(14), 5, false},
    };
    for (const auto& c : cases) {
        BestSixQuery query;
        query.objective = c.objective;
        query.limits = c.limits;
        query.fundClasses = c.classes;
        query.top = c.top;
        query.part = c.part;
        query.parts = c.parts;
        EXPECT_EQ(!testing::literalBestSix(c.returns, c.years, c.allocations, query).empty(), c.anyRow) << c.what;
        expectSameAsLiteral(c.returns, c.years, c.allocations, query, c.what);
    }
}

// The cases above whose answer is known without the literal search.
TEST(BestSixSearch, ClassAndFundLimitsShapeTheRows) {
    BestSixQuery query;
    query.fundClasses = testing::classesInTurn(9);
    query.limits = classLimits(FundClass::Money, 90.0, {});
    // The one money fund (position 3) has at most 50% in the 10-50 table.
    const auto none = searchBestSix(randomFunds(45, 9, 10), 10, kNarrow, query);
    EXPECT_TRUE(none->rows.empty());
    EXPECT_EQ(none->shortfall, BestSixShortfall{});

    // Positions 2 and 6 of eight left out: only the subset {0, 1, 3, 4, 5, 7}.
    query.fundClasses.clear();
    query.limits = fundLimits({}, {2, 6});
    query.top = 2000;
    const auto one = searchBestSix(randomFunds(51, 8, 10), 10, kNarrow, query);
    ASSERT_EQ(one->rows.size(), 1287u);
    for (const auto& row : one->rows) {
        EXPECT_EQ(row.funds, (SixPositions{0, 1, 3, 4, 5, 7}));
    }
}

TEST(BestSixSearch, RefusesFundLimitsOutsideTheList) {
    struct Case {
        const char* what;
        BestSixLimits limits;
        std::vector<FundClass> classes;
    };
    const Case cases[] = {
        {"kept and left out", fundLimits({2}, {2}), {}},
        {"kept beyond the list", fundLimits({7}, {}), {}},
        {"kept twice", fundLimits({1, 1}, {}), {}},
        {"left out not ascending", fundLimits({}, {4, 2}), {}},
        {"classes of too few funds", {}, testing::classesInTurn(6)},
        {"contradicting class limits", classLimits(FundClass::Bond, 50.0, 40.0), {}},
    };
    for (const auto& c : cases) {
        BestSixQuery query;
        query.limits = c.limits;
        query.fundClasses = c.classes;
        EXPECT_THROW(searchBestSix(randomFunds(1, 7, 4), 4, kNarrow, query), std::invalid_argument) << c.what;
    }
}

TEST(BestSixRanking, ClassSharesAreWeightsInPercentToOneDecimal) {
    using C = FundClass;
    const std::array<C, 6> classes = {C::Bond, C::Bond, C::Domestic, C::Domestic, C::Money, C::Unknown};
    struct Case {
        const char* what;
        std::array<float, 6> weights;
        BestSixLimits limits;
        bool within;
    };
    const Case cases[] = {
        // 0.05f is 0.0500000007...: 5 to one decimal, so exactly at the bound.
        {"5% at most 5", {0.05f, 0.0f, 0.45f, 0.4f, 0.05f, 0.05f}, classLimits(C::Bond, {}, 5.0), true},
        {"5% at least 5", {0.05f, 0.0f, 0.45f, 0.4f, 0.05f, 0.05f}, classLimits(C::Bond, 5.0, {}), true},
        {"5% at most 4.9", {0.05f, 0.0f, 0.45f, 0.4f, 0.05f, 0.05f}, classLimits(C::Bond, {}, 4.9), false},
        // 0.1f + 0.2f is not 0.3f in singles; 10 + 20 tenths... is 30.
        {"10% + 20% at least 30", {0.1f, 0.2f, 0.3f, 0.2f, 0.1f, 0.1f}, classLimits(C::Bond, 30.0, 30.0), true},
        {"10% + 20% at least 30.1", {0.1f, 0.2f, 0.3f, 0.2f, 0.1f, 0.1f}, classLimits(C::Bond, 30.1, {}), false},
        {"no fund of the class, at least 0",
         {0.1f, 0.2f, 0.3f, 0.2f, 0.1f, 0.1f},
         classLimits(C::International, 0.0, {}),
         true},
        {"no fund of the class, at least 0.1",
         {0.1f, 0.2f, 0.3f, 0.2f, 0.1f, 0.1f},
         classLimits(C::International, 0.1, {}),
         false},
        {"domestic 50% at most 49.9", {0.1f, 0.2f, 0.3f, 0.2f, 0.1f, 0.1f}, classLimits(C::Domestic, {}, 49.9), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(classSharesWithinLimits(c.weights, classes, c.limits), c.within) << c.what;
    }
}

TEST(BestSixRanking, ClassLimitsThatContradictEachOtherSayWhich) {
    auto limitsOf = [](std::array<ClassShareLimit, kFundClasses> shares) {
        BestSixLimits limits;
        limits.classShares = shares;
        return limits;
    };
    struct Case {
        const char* what;
        BestSixLimits limits;
        std::optional<std::string> fault;
    };
    const Case cases[] = {
        {"none", {}, std::nullopt},
        {"least equal to largest", classLimits(FundClass::Bond, 40.0, 40.0), std::nullopt},
        {"least above largest", classLimits(FundClass::Bond, 40.5, 40.0),
         "the least share of bond, 40.5%, is above its largest share, 40%"},
        // 33.3 + 33.3 + 33.4 is 100 only up to the rounding of the sum.
        {"least shares adding up to 100", limitsOf({{{33.3, {}}, {33.3, {}}, {33.4, {}}, {}, {}}}), std::nullopt},
        {"least shares above 100", limitsOf({{{60.0, {}}, {}, {40.1, {}}, {}, {}}}),
         "the least shares of the classes add up to 100.1%, more than 100%"},
        {"largest shares of all classes below 100",
         limitsOf({{{{}, 30.0}, {{}, 20.0}, {{}, 20.0}, {{}, 10.0}, {{}, 19.9}}}),
         "the largest shares of the classes add up to 99.9%, less than 100%"},
        {"largest shares of four classes only", limitsOf({{{{}, 30.0}, {{}, 20.0}, {{}, 20.0}, {{}, 10.0}, {}}}),
         std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(classLimitsFault(c.limits), c.fault) << c.what;
    }
}

// Eight funds: bonds at 0, 2 and 6, domestic at 1, 3 and 5, international
// at 4, money at 7. The 5%-75% table's smallest weights are 5% each (its
// row 75 5 5 5 5 5), the 10%-50% table's 10% each (50 10 10 10 10 10), so
// k kept funds of a class take at least 5k% or 10k% of every row.
TEST(BestSixRanking, KeptAndLeftOutFundsThatContradictTheClassLimitsSayWhich) {
    using C = FundClass;
    using K = FundLimitsConflict::Kind;
    const std::vector<FundClass> classes = {C::Bond,          C::Domestic, C::Bond, C::Domestic,
                                            C::International, C::Domestic, C::Bond, C::Money};
    const auto limits = [](FundClass fundClass, std::optional<double> atLeast, std::optional<double> atMost,
                           std::vector<int> kept, std::vector<int> leftOut) {
        BestSixLimits made = classLimits(fundClass, atLeast, atMost);
        made.keptFunds = std::move(kept);
        made.leftOutFunds = std::move(leftOut);
        return made;
    };
    struct Case {
        const char* what;
        BestSixLimits limits;
        const std::vector<std::array<float, 6>>& table;
        std::optional<FundLimitsConflict> conflict;
    };
    const Case cases[] = {
        {"no limits", {}, kWide, std::nullopt},
        {"a kept bond fund, bonds at most 0", limits(C::Bond, {}, 0.0, {0}, {}), kWide,
         FundLimitsConflict{K::KeptAboveLargest, C::Bond, {0}, 5}},
        {"a kept bond fund, bonds at most 5", limits(C::Bond, {}, 5.0, {0}, {}), kWide, std::nullopt},
        {"a kept bond fund, bonds at most 5, 10%-50%", limits(C::Bond, {}, 5.0, {0}, {}), kNarrow,
         FundLimitsConflict{K::KeptAboveLargest, C::Bond, {0}, 10}},
        {"two kept bond funds, bonds at most 5", limits(C::Bond, {}, 5.0, {0, 1, 6}, {}), kWide,
         FundLimitsConflict{K::KeptAboveLargest, C::Bond, {0, 6}, 10}},
        {"three kept bond funds, bonds at most 15", limits(C::Bond, {}, 15.0, {0, 2, 6}, {}), kWide, std::nullopt},
        {"a kept domestic fund, bonds at most 0", limits(C::Bond, {}, 0.0, {1}, {}), kWide, std::nullopt},
        {"bonds at least 10, every bond fund left out", limits(C::Bond, 10.0, {}, {}, {0, 2, 4, 6}), kWide,
         FundLimitsConflict{K::NoneLeftForLeast, C::Bond, {0, 2, 6}, 0}},
        {"bonds at least 10, one bond fund left", limits(C::Bond, 10.0, {}, {}, {0, 6}), kWide, std::nullopt},
        {"international at least 0, its fund left out", limits(C::International, 0.0, {}, {}, {4}), kWide,
         std::nullopt},
        {"unknown at least 5, none in the list", limits(C::Unknown, 5.0, {}, {}, {}), kWide,
         FundLimitsConflict{K::NoneLeftForLeast, C::Unknown, {}, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fundLimitsConflict(c.limits, classes, c.table), c.conflict) << c.what;
    }
}

TEST(BestSixRanking, ClassesHaveTheirNames) {
    for (const auto* name : {"domestic", "international", "bond", "money", "unknown"}) {
        ASSERT_TRUE(fundClassNamed(name).has_value()) << name;
        EXPECT_STREQ(fundClassText(*fundClassNamed(name)), name);
    }
    EXPECT_FALSE(fundClassNamed("bonds").has_value());
    EXPECT_FALSE(fundClassNamed("Bond").has_value());
}

// Funds of two years returning c + s and c - s: a row's yearly returns are
// C + S and C - S with C = sum(w c) and S = sum(w s), so its deviation is
// |S| and, where S is 0, its average return is C.
Returns twoYearFunds(const std::vector<std::pair<double, double>>& centreAndSpread) {
    Returns returns;
    for (const auto& [c, s] : centreAndSpread) {
        returns.push_back({c + s, c - s});
    }
    return returns;
}

TEST(BestSixSearch, EmptyResultsAreEmpty) {
    // Two steady years have no deviation, so the ratio ranks no row; a limit
    // of 7.5% leaves no row of a table whose weights are 10% or more.
    BestSixQuery ratio;
    ratio.objective = BestSixObjective::Ratio;
    EXPECT_TRUE(searchBestSix(twoYearFunds({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}}), 2, kNarrow, ratio)
                    ->rows.empty());
    BestSixQuery narrowLimit;
    narrowLimit.limits.maxWeight = 7.5;
    EXPECT_TRUE(searchBestSix(randomFunds(1, 7, 5), 5, kNarrow, narrowLimit)->rows.empty());
}

// When no row meets the limits, the search finds how near the rows came:
// the best figure of every row, not only of those its bounds let through.
// The 10%-50% table puts at most 50% in one fund and at least 10% in each.
TEST(BestSixSearch, AnEmptyResultSaysHowNearTheRowsCame) {
    // Spreads 2 to 8 around 5%: the lowest deviation puts 50% in the fund
    // of spread 2 and 10% in those of 3 to 7: 1 + 0.1 x 25 = 3.5.
    const Returns spread = twoYearFunds({{5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}, {5, 8}});
    // Steady returns of 1% to 7%: the highest return puts 50% in the 7% fund
    // and 10% in the 2% to 6% funds: 3.5 + 0.1 x 20 = 5.5.
    const Returns steady = twoYearFunds({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}});
    // Steady funds of 0.5% to 5% and two of spreads 4 and 8: only the
    // subset without the two has rows of a deviation below 0.4 (0.1 x 4),
    // and its highest return is 0.5 x 5 + 0.1 x (0.5 + 1 + 2 + 3 + 4) = 3.55;
    // rows with the two reach above 4%.
    const Returns mixed = twoYearFunds({{0.5, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 4}, {7, 8}});
    struct Case {
        const char* what;
        Returns returns;
        BestSixObjective objective;
        BestSixLimits limits;
        BestSixShortfall expected;
    };
    using O = BestSixObjective;
    const Case cases[] = {
        {"deviation", spread, O::Return, {2.0, {}, {}}, {{}, 3.5f, {}, {}}},
        {"deviation, ranked by ratio", spread, O::Ratio, {2.0, {}, {}}, {{}, 3.5f, {}, {}}},
        {"return", steady, O::Deviation, {{}, 6.0, {}}, {{}, {}, 5.5f, {}}},
        // At most 40% in a fund: 0.4 x 7 + 0.2 x 6 + 0.1 x (5 + 4 + 3 + 2) = 5.4.
        {"return within a weight limit of 40%", steady, O::Return, {{}, 6.0, 40.0}, {{}, {}, 5.4f, {}}},
        {"both, each met by some row", mixed, O::Return, {0.1, 4.0, {}}, {{}, 0.0f, {}, 3.55f}},
        // Six weights of at least 10% that make 100 give some fund 20% or more: 20, 20, 15, 15, 15, 15.
        {"weight", steady, O::Return, {{}, {}, 15.0}, {20.0, {}, {}, {}}},
    };
    for (const auto& c : cases) {
        BestSixQuery query;
        query.objective = c.objective;
        query.limits = c.limits;
        for (const int threads : {1, 2}) {
            const auto result = searchBestSix(c.returns, 2, kNarrow, query, {{}, nullptr, threads});
            ASSERT_TRUE(result.has_value());
            EXPECT_TRUE(result->rows.empty()) << c.what;
            const auto& found = result->shortfall;
            auto near = [](const std::optional<float>& got, const std::optional<float>& want) {
                return got.has_value() == want.has_value() && (!got || std::abs(*got - *want) < 1e-5f);
            };
            EXPECT_EQ(found.lowestLargestWeight, c.expected.lowestLargestWeight) << c.what;
            EXPECT_TRUE(near(found.lowestDeviation, c.expected.lowestDeviation)) << c.what;
            EXPECT_TRUE(near(found.highestReturnWithinDeviation, c.expected.highestReturnWithinDeviation)) << c.what;
            if (c.expected.highestReturn || !c.limits.minReturn) {
                EXPECT_TRUE(near(found.highestReturn, c.expected.highestReturn)) << c.what;
            } else {
                // With the spread funds in: above the limit, below C = 5.5 of the best C.
                EXPECT_GT(*found.highestReturn, 4.0f) << c.what;
                EXPECT_LT(*found.highestReturn, 5.5f) << c.what;
            }
        }
    }
}

// The nearest figures are the best of every row of the literal search.
TEST(BestSixSearch, TheNearestFiguresAreThoseOfTheLiteralSearch) {
    const auto returns = testing::marketReturns(41, 9, 12);
    BestSixQuery all;
    all.top = 1;
    all.objective = BestSixObjective::Deviation;
    const float lowest = testing::literalBestSix(returns, 12, kNarrow, all).front().deviation;
    all.objective = BestSixObjective::Return;
    const float highest = testing::literalBestSix(returns, 12, kNarrow, all).front().averageReturn;

    BestSixQuery limited;
    limited.objective = BestSixObjective::Ratio;
    limited.limits = {
        std::nextafter(static_cast<double>(lowest), 0.0), std::nextafter(static_cast<double>(highest), 1e9), {}};
    const auto result = searchBestSix(returns, 12, kNarrow, limited);
    ASSERT_TRUE(result->rows.empty());
    EXPECT_EQ(result->shortfall.lowestDeviation, lowest);
    EXPECT_EQ(result->shortfall.highestReturn, highest);
    EXPECT_FALSE(result->shortfall.highestReturnWithinDeviation);
}

TEST(BestSixSearch, PartsSplitTheSubsetsAndTogetherGiveTheWhole) {
    // Repeated funds: a family of equal subsets spans the parts.
    for (const auto& returns : {withRepeats(randomFunds(31, 10, 10)), oneFundRepeated(35, 10, 10)}) {
        for (const auto objective : {BestSixObjective::Return, BestSixObjective::Deviation, BestSixObjective::Ratio}) {
            BestSixQuery whole;
            whole.objective = objective;
            whole.top = 15;
            const auto single = searchBestSix(returns, 10, kNarrow, whole);
            std::vector<BestSixRow> joined;
            std::uint64_t subsets = 0;
            for (int part = 1; part <= 4; ++part) {
                BestSixQuery query = whole;
                query.part = part;
                query.parts = 4;
                const auto partial = searchBestSix(returns, 10, kNarrow, query);
                EXPECT_EQ(partial->rows, testing::literalBestSix(returns, 10, kNarrow, query)) << part;
                for (const auto& row : partial->rows) {
                    EXPECT_EQ(row.subset % 4, static_cast<std::uint64_t>(part - 1));
                }
                // 210 subsets: numbers 0, 4, ..., 208 make 53 in part 1 and 2; 52 in parts 3 and 4.
                EXPECT_EQ(partial->subsets, part <= 2 ? 53u : 52u);
                subsets += partial->subsets;
                joined.insert(joined.end(), partial->rows.begin(), partial->rows.end());
            }
            std::sort(joined.begin(), joined.end(),
                      [&](const BestSixRow& a, const BestSixRow& b) { return ranksBefore(a, b, objective); });
            joined.resize(15);
            EXPECT_EQ(joined, single->rows);
            EXPECT_EQ(subsets, 210u);
            EXPECT_EQ(single->rowsSearched, 210u * 1287u);
        }
    }
}

TEST(BestSixSearch, ReportsProgressUpToEverySubset) {
    std::vector<BestSixProgress> seen;
    BestSixControl control;
    control.progress = [&](const BestSixProgress& progress) { seen.push_back(progress); };
    BestSixQuery query;
    query.part = 2;
    query.parts = 3;
    searchBestSix(randomFunds(2, 12, 20), 20, kNarrow, query, control);
    ASSERT_FALSE(seen.empty());
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_LE(seen[i - 1].subsetsDone, seen[i].subsetsDone);
    }
    // 924 subsets; numbers 1, 4, ..., 922 are part 2: 308 of them.
    EXPECT_EQ(seen.back().subsetsDone, 308u);
    EXPECT_EQ(seen.back().subsets, 308u);
}

TEST(BestSixSearch, CancelStopsWithoutAResult) {
    std::atomic<bool> cancel{true};
    BestSixControl control;
    control.cancel = &cancel;
    EXPECT_FALSE(searchBestSix(randomFunds(3, 8, 10), 10, kNarrow, {}, control).has_value());

    // Cancelled at the first report of a search of many seconds.
    cancel = false;
    std::uint64_t lastDone = 0;
    control.progress = [&](const BestSixProgress& progress) {
        lastDone = progress.subsetsDone;
        cancel = true;
    };
    BestSixQuery query;
    query.objective = BestSixObjective::Deviation;
    EXPECT_FALSE(searchBestSix(randomFunds(4, 40, 20), 20, kWide, query, control).has_value());
    EXPECT_LT(lastDone, subsetsOfSix(40));
}

TEST(BestSixSearch, RejectsWhatItCannotSearch) {
    BestSixQuery query;
    EXPECT_THROW(searchBestSix(randomFunds(1, 5, 4), 4, kNarrow, query), std::invalid_argument);
    EXPECT_THROW(searchBestSix(randomFunds(1, 501, 4), 4, kNarrow, query), std::invalid_argument);
    EXPECT_THROW(searchBestSix(randomFunds(1, 7, 4), 5, kNarrow, query), std::invalid_argument);
    query.part = 3;
    query.parts = 2;
    EXPECT_THROW(searchBestSix(randomFunds(1, 7, 4), 4, kNarrow, query), std::invalid_argument);
}

// Over one year every row's deviation is 0: a search by deviation or ratio
// has nothing to rank and is refused at once, saying why.
TEST(BestSixSearch, RefusesDeviationAndRatioOverOneYear) {
    for (const auto objective : {BestSixObjective::Deviation, BestSixObjective::Ratio}) {
        BestSixQuery query;
        query.objective = objective;
        EXPECT_THROW(searchBestSix(randomFunds(1, 7, 1), 1, kNarrow, query), std::invalid_argument);
        ASSERT_TRUE(bestSixWindowFault(objective, 1).has_value());
        EXPECT_NE(bestSixWindowFault(objective, 1)->find("needs two years or more"), std::string::npos);
        EXPECT_FALSE(bestSixWindowFault(objective, 2).has_value());
    }
    EXPECT_FALSE(bestSixWindowFault(BestSixObjective::Return, 1).has_value());
}

// Rows whose variance is rounding noise have a deviation of 0: none is
// ranked by ratio (they would be first, at some 10^8), and by deviation
// they come first with 0.
TEST(BestSixSearch, AVarianceOfRoundingNoiseCountsAsZero) {
    BestSixQuery query;
    query.objective = BestSixObjective::Ratio;
    const auto byRatio = searchBestSix(mirroredFunds(), 2, kNarrow, query);
    ASSERT_FALSE(byRatio->rows.empty());
    // A fund's two years differ by 1.2, 6.0, 0.7 or 2.0 either way, all
    // multiples of 0.1, and the weights are multiples of 0.05, so a true
    // deviation |sum(w d)| / 2 that is not 0 is at least 0.05 x 0.1 / 2 =
    // 0.0025; with returns below 8% every true ratio is below 3,200.
    EXPECT_LT(byRatio->rows.front().averageReturn / byRatio->rows.front().deviation, 3200.0f);
    query.objective = BestSixObjective::Deviation;
    const auto byDeviation = searchBestSix(mirroredFunds(), 2, kNarrow, query);
    ASSERT_FALSE(byDeviation->rows.empty());
    EXPECT_EQ(byDeviation->rows.front().deviation, 0.0f);
}

TEST(BestSixRanking, OrdersByObjectiveThenDeviationReturnSubsetAndRow) {
    using O = BestSixObjective;
    struct Case {
        const char* what;
        O objective;
        BestSixRow first;
        BestSixRow second;
    };
    // {subset, positions, row, return, deviation}
    const Case cases[] = {
        {"higher return", O::Return, {9, {}, 9, 10.5f, 30}, {1, {}, 1, 10.25f, 1}},
        {"return tie: lower deviation", O::Return, {9, {}, 9, 10, 4}, {1, {}, 1, 10, 5}},
        {"lower deviation", O::Deviation, {9, {}, 9, -5, 4}, {1, {}, 1, 20, 4.5f}},
        {"deviation tie: higher return", O::Deviation, {9, {}, 9, 11, 4}, {1, {}, 1, 10, 4}},
        {"higher ratio", O::Ratio, {9, {}, 9, 9, 4}, {1, {}, 1, 10, 5}},  // 2.25 before 2
        {"ratio tie: lower deviation", O::Ratio, {9, {}, 9, 8, 4}, {1, {}, 1, 10, 5}},  // both 2
        {"all figures tie: lower subset", O::Ratio, {1, {}, 9, 10, 5}, {2, {}, 1, 10, 5}},
        {"same subset: lower row", O::Return, {1, {}, 1, 10, 5}, {1, {}, 2, 10, 5}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(ranksBefore(c.first, c.second, c.objective)) << c.what;
        EXPECT_FALSE(ranksBefore(c.second, c.first, c.objective)) << c.what;
    }
}

TEST(BestSixRanking, LimitsIncludeTheirBounds) {
    using O = BestSixObjective;
    const BestSixLimits limits{12.5, 7.0, 40.0};
    EXPECT_TRUE(rowQualifies(7.0f, 12.5f, limits, O::Return));
    EXPECT_FALSE(rowQualifies(6.9999995f, 12.5f, limits, O::Return));
    EXPECT_FALSE(rowQualifies(7.0f, 12.500001f, limits, O::Return));
    EXPECT_TRUE(rowQualifies(3.0f, 0.0f, {}, O::Deviation));
    EXPECT_FALSE(rowQualifies(3.0f, 0.0f, {}, O::Ratio));  // no deviation: no ratio
    EXPECT_TRUE(weightsWithinLimit({0.4f, 0.4f, 0.05f, 0.05f, 0.05f, 0.05f}, limits));
    EXPECT_FALSE(weightsWithinLimit({0.45f, 0.35f, 0.05f, 0.05f, 0.05f, 0.05f}, limits));
}

}  // namespace
}  // namespace marivelt
