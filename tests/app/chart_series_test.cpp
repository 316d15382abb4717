#include "analyzer_fixture.hpp"
#include "sample_funds.hpp"

#include "app/chart_series.hpp"

namespace marivelt::testing {
namespace {

// Six funds over 2002-2004, returns newest first. With 50% in each of the
// first two, the portfolio's year returns are
//   2002: 0.5 x 50 + 0.5 x (-10) = 20
//   2003: 0.5 x (-20) + 0.5 x 10 = -5
//   2004: 0.5 x 10 + 0.5 x 0    =  5
class ChartSeriesTest : public AnalyzerTest {
protected:
    void startThreeYears() {
        startWith(threeYearFunds(workspace));
        allocate({50, 50, 0, 0, 0, 0});
    }
};

TEST_F(ChartSeriesTest, HoldsThePortfolioAndEachFundOldestFirst) {
    startThreeYears();
    const auto series = chartSeries(state(), 0);
    ASSERT_TRUE(series);
    EXPECT_EQ(series->years, (std::vector<std::string>{"2002", "2003", "2004"}));
    EXPECT_EQ(series->yearPositions, (std::vector<double>{2002, 2003, 2004}));

    EXPECT_EQ(series->portfolio.name, "Portfolio");
    EXPECT_EQ(series->portfolio.returns, (std::vector<double>{20, -5, 5}));
    // 10,000 x 1.2 = 12,000; x 0.95 = 11,400; x 1.05 = 11,970.
    ASSERT_EQ(series->portfolio.risk.growth.size(), 3u);
    EXPECT_DOUBLE_EQ(series->portfolio.risk.growth[0].value, 12000);
    EXPECT_DOUBLE_EQ(series->portfolio.risk.growth[1].value, 11400);
    EXPECT_DOUBLE_EQ(series->portfolio.risk.growth[2].value, 11970);
    EXPECT_EQ(series->portfolio.risk.growth[2].year, "2004");
    // From the peak of 12,000 down to 11,400: 600 / 12,000 = 5%.
    EXPECT_DOUBLE_EQ(series->portfolio.risk.maxDrawdown, 5);

    ASSERT_EQ(series->funds.size(), 6u);
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(series->funds[slot].name, state().loadedFundNames[slot]);
        EXPECT_FALSE(series->funds[slot].name.empty());
    }
    const ChartLine& alpha = series->funds[0];
    EXPECT_EQ(alpha.returns, (std::vector<double>{50, -20, 10}));
    // 10,000 x 1.5 = 15,000; x 0.8 = 12,000; x 1.1 = 13,200; the fall from
    // 15,000 to 12,000 is 20%; worst year 2003 (-20), best 2002 (50).
    EXPECT_DOUBLE_EQ(alpha.risk.growth[0].value, 15000);
    EXPECT_DOUBLE_EQ(alpha.risk.growth[2].value, 13200);
    EXPECT_DOUBLE_EQ(alpha.risk.maxDrawdown, 20);
    EXPECT_EQ(alpha.risk.worstYear.year, "2003");
    EXPECT_EQ(alpha.risk.bestYear.year, "2002");
    EXPECT_EQ(series->funds[5].returns, (std::vector<double>{3, 2, 1}));
}

TEST_F(ChartSeriesTest, TheRiskFreeRateReachesEveryLine) {
    startThreeYears();
    const auto series = chartSeries(state(), 2.5);
    ASSERT_TRUE(series);
    EXPECT_EQ(series->portfolio.risk.riskFree, 2.5);
    for (const auto& fund : series->funds) {
        EXPECT_EQ(fund.risk.riskFree, 2.5);
    }
}

TEST_F(ChartSeriesTest, NothingUntilSixFundsAreLoaded) {
    std::vector<std::string> names;
    for (const char* name : {"Alpha", "Beta", "Gamma", "Delta", "Epsilon"}) {
        names.push_back(workspace.fund(name, "s1", {"1.00", "2.00"}));
    }
    startWith(names);
    EXPECT_FALSE(chartSeries(state(), 0));
}

TEST_F(ChartSeriesTest, AOneYearWindowAndAPortfolioThatLosesEverything) {
    std::vector<std::string> names{workspace.fund("Gone", "s1", {"-100.00"})};
    for (const char* name : {"Beta", "Gamma", "Delta", "Epsilon", "Zeta"}) {
        names.push_back(workspace.fund(name, "s1", {"4.00", "8.00"}));
    }
    startWith(names);
    allocate({75, 0, 0, 0, 0, 0});
    const auto series = chartSeries(state(), 0);
    ASSERT_TRUE(series);
    EXPECT_EQ(series->years, (std::vector<std::string>{"2004"}));
    // 0.75 x (-100) = -75: 10,000 x 0.25 = 2,500.
    EXPECT_EQ(series->portfolio.returns, (std::vector<double>{-75}));
    EXPECT_DOUBLE_EQ(series->portfolio.risk.growth.back().value, 2500);
    EXPECT_DOUBLE_EQ(series->funds[0].risk.growth.back().value, 0);
    EXPECT_DOUBLE_EQ(series->funds[0].risk.maxDrawdown, 100);
    // The common window cuts the longer funds to their newest year.
    EXPECT_EQ(series->funds[1].returns, (std::vector<double>{4}));
}

// Labels that are not rising whole years stand at 1, 2, 3, ...
TEST(ChartSeriesYears, PositionsAreTheYearsOrCounted) {
    struct Case {
        const char* yearColumn;  // newest first, as the window shows it
        std::vector<double> positions;
    };
    const Case cases[] = {
        {"2004\r\n2003\r\n2002", {2002, 2003, 2004}},
        {"1999", {1999}},
        {"2004\r\nQ3\r\n2002", {1, 2, 3}},
        {"2004\r\n2004", {1, 2}},
    };
    for (const auto& c : cases) {
        MainState state;
        state.allSixLoaded = true;
        state.yearColumn.setText(c.yearColumn);
        const int years = static_cast<int>(state.yearColumn.lines().size());
        state.commonYears = years;
        state.compositeReturns.assign(static_cast<std::size_t>(years), 1.0);
        state.windowTable = FundTable(6, years);
        const auto series = chartSeries(state, 0);
        ASSERT_TRUE(series) << c.yearColumn;
        EXPECT_EQ(series->yearPositions, c.positions) << c.yearColumn;
    }
}

}  // namespace
}  // namespace marivelt::testing
