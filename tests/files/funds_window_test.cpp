#include "files/funds_window.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace marivelt {
namespace {

// A fund whose lines run from `newest` down, one return each.
std::vector<FundYear> fundFrom(int newest, const std::vector<double>& returns) {
    std::vector<FundYear> fund;
    for (std::size_t k = 0; k < returns.size(); ++k) {
        fund.push_back({std::to_string(newest - static_cast<int>(k)), returns[k]});
    }
    return fund;
}

// Fund 1 holds 2004-2000 (returns 1 to 5, newest first), fund 2 2002-1998
// (6 to 10): both hold 2000-2002.
TEST(FundsWindow, ASpanKeepsTheYearsAllFundsHoldAndNamesTheFundsThatLackAny) {
    const std::vector<std::vector<FundYear>> funds = {fundFrom(2004, {1, 2, 3, 4, 5}),
                                                      fundFrom(2002, {6, 7, 8, 9, 10})};
    struct Case {
        const char* what;
        std::optional<YearSpan> years;
        std::vector<std::string> labels;
        std::vector<std::vector<double>> returns;
        std::vector<FundLackingYears> lacking;
    };
    const std::vector<Case> cases = {
        {"every shared year", std::nullopt, {"2002", "2001", "2000"}, {{3, 4, 5}, {6, 7, 8}}, {}},
        // Fund 1's 2002 is its third line, fund 2's its first.
        {"inside", YearSpan{2001, 2002}, {"2002", "2001"}, {{3, 4}, {6, 7}}, {}},
        // Fund 2 ends in 2002: the years both hold are kept.
        {"beyond fund 2",
         YearSpan{2000, 2003},
         {"2002", "2001", "2000"},
         {{3, 4, 5}, {6, 7, 8}},
         {{1, YearSpan{1998, 2002}}}},
        {"no year shared", YearSpan{1990, 1991}, {}, {{}, {}}, {{0, YearSpan{2000, 2004}}, {1, YearSpan{1998, 2002}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FundsWindow window = fundsWindow(funds, c.years);
        EXPECT_EQ(window.yearLabels, c.labels);
        EXPECT_EQ(window.returns, c.returns);
        EXPECT_EQ(window.lackingYears, c.lacking);
        EXPECT_EQ(window.unalignedYears, "");
    }
}

TEST(FundsWindow, AFundWithoutYearsLacksEveryYearAndFundsPairedByLineLackNone) {
    const auto empty = fundsWindow({fundFrom(2004, {1, 2}), {}}, YearSpan{2003, 2004});
    EXPECT_EQ(empty.window.years, 0);
    EXPECT_EQ(empty.lackingYears, (std::vector<FundLackingYears>{{1, std::nullopt}}));

    // "Yr 1" is not a year: the funds are paired line by line, which no span changes.
    const auto byLine = fundsWindow({fundFrom(2004, {1, 2, 3}), {{"Yr 1", 4}, {"Yr 2", 5}}}, YearSpan{2003, 2004});
    EXPECT_EQ(byLine.window.pairing, CommonYears::Pairing::ByLine);
    EXPECT_EQ(byLine.returns, (std::vector<std::vector<double>>{{1, 2}, {4, 5}}));
    EXPECT_TRUE(byLine.lackingYears.empty());
    EXPECT_NE(byLine.unalignedYears, "");
}

}  // namespace
}  // namespace marivelt
