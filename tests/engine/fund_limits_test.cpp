#include "allocation_grid.hpp"
#include "best_six_reference.hpp"
#include "engine/fund_limits.hpp"

#include <gtest/gtest.h>

#include <string>

namespace marivelt {
namespace {

const auto kNarrowRows = testing::gridAllocations(2);  // 1287 rows, 10% to 50%

BestSixQuery queryWith(std::vector<int> kept, std::vector<int> leftOut, FundClass fundClass,
                       std::optional<double> atLeast, std::optional<double> atMost, int funds) {
    BestSixQuery query;
    query.limits.keptFunds = std::move(kept);
    query.limits.leftOutFunds = std::move(leftOut);
    query.limits.classShares[static_cast<int>(fundClass)] = {atLeast, atMost};
    query.fundClasses = testing::classesInTurn(funds);
    return query;
}

struct PrefixCase {
    const char* what;
    BestSixQuery query;
};

// Twelve funds, classes in turn: bonds at 2 and 7, money at 3 and 8,
// international at 1, 6 and 11.
std::vector<PrefixCase> prefixCases() {
    constexpr int kFunds = 12;
    const auto none = FundClass::Unknown;
    return {
        {"nothing bounded", queryWith({}, {}, none, {}, {}, kFunds)},
        {"a kept fund", queryWith({4}, {}, none, {}, {}, kFunds)},
        {"kept funds at the end", queryWith({9, 10, 11}, {}, none, {}, {}, kFunds)},
        {"left out", queryWith({}, {0, 2, 5, 6, 11}, none, {}, {}, kFunds)},
        {"bonds at least 60", queryWith({}, {}, FundClass::Bond, 60.0, {}, kFunds)},
        {"money at most 10", queryWith({}, {}, FundClass::Money, {}, 10.0, kFunds)},
        {"international 30 to 40, one left out", queryWith({}, {6}, FundClass::International, 30.0, 40.0, kFunds)},
        {"a kept bond, bonds at most 10", queryWith({7}, {}, FundClass::Bond, {}, 10.0, kFunds)},
        {"bonds at least 60, one left out", queryWith({}, {2}, FundClass::Bond, 60.0, {}, kFunds)},
    };
}

// A prefix refused has no subset that the subset test allows: walking the
// prefixes as the search does (a prefix's own prefixes allowed first),
// every refused one is checked against all its completions.
TEST(FundLimits, ARefusedPrefixHasNoAllowedSubset) {
    for (const auto& c : prefixCases()) {
        const SearchRows rows(kNarrowRows, c.query.limits);
        const int funds = static_cast<int>(c.query.fundClasses.size());
        const FundLimits limits(c.query, rows, funds);
        int refused = 0;
        SixPositions subset{0, 1, 2, 3, 4, 5};
        do {
            for (int k = 1; k < 6; ++k) {
                if (!limits.allowsPrefix(subset, k)) {
                    EXPECT_FALSE(limits.allowsSubset(subset)) << c.what << ": a subset of a prefix of " << k;
                    ++refused;
                    break;
                }
            }
        } while (nextSubsetOfSix(subset, funds));
        if (std::string(c.what) != "nothing bounded") {
            EXPECT_GT(refused, 0) << c.what;
        }
    }
}

// Prefixes refused or allowed for a reason that can be read off the list.
TEST(FundLimits, PrefixesAreRefusedAsEarlyAsTheLimitsShow) {
    constexpr int kFunds = 12;
    struct Case {
        const char* what;
        BestSixQuery query;
        SixPositions prefix;
        int k;
        bool allowed;
    };
    const auto none = FundClass::Unknown;
    const Case cases[] = {
        {"passes over the kept 4", queryWith({4}, {}, none, {}, {}, kFunds), {5}, 1, false},
        {"before the kept 4", queryWith({4}, {}, none, {}, {}, kFunds), {3}, 1, true},
        {"holds the kept 4", queryWith({4}, {}, none, {}, {}, kFunds), {0, 4}, 2, true},
        {"three kept after, two places left", queryWith({9, 10, 11}, {}, none, {}, {}, kFunds), {0, 1, 2, 3}, 4, false},
        {"three kept after, three places left", queryWith({9, 10, 11}, {}, none, {}, {}, kFunds), {0, 1, 2}, 3, true},
        {"a left-out fund", queryWith({}, {5}, none, {}, {}, kFunds), {0, 5}, 2, false},
        {"too few usable funds after", queryWith({}, {8, 9, 10, 11}, none, {}, {}, kFunds), {0, 1, 6}, 3, false},
        // Two bond columns hold at most 50 + 10 = 60 of the 10%-50% table: a
        // prefix without bond whose later choices reach only the bond at 7
        // has at most 50.
        {"one bond left to reach 60", queryWith({}, {}, FundClass::Bond, 60.0, {}, kFunds), {0, 1, 3, 4}, 4, false},
        {"two bonds left to reach 60", queryWith({}, {}, FundClass::Bond, 60.0, {}, kFunds), {0, 1}, 2, true},
        {"the bond at 2 left out", queryWith({}, {2}, FundClass::Bond, 60.0, {}, kFunds), {0}, 1, false},
        // The money funds 3 and 8 hold at least 10 + 10 = 20.
        {"one money fund, money at most 10", queryWith({}, {}, FundClass::Money, {}, 10.0, kFunds), {0, 3}, 2, true},
        {"two money funds, money at most 10",
         queryWith({}, {}, FundClass::Money, {}, 10.0, kFunds),
         {0, 3, 8},
         3,
         false},
        // A bond holds at least 10.
        {"a bond, bonds at most 5", queryWith({}, {}, FundClass::Bond, {}, 5.0, kFunds), {2}, 1, false},
        {"no bond yet, bonds at most 5", queryWith({}, {}, FundClass::Bond, {}, 5.0, kFunds), {0, 1}, 2, true},
    };
    for (const auto& c : cases) {
        const SearchRows rows(kNarrowRows, c.query.limits);
        const FundLimits limits(c.query, rows, kFunds);
        EXPECT_EQ(limits.allowsPrefix(c.prefix, c.k), c.allowed) << c.what;
    }
}

}  // namespace
}  // namespace marivelt
