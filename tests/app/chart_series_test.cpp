#include "analyzer_fixture.hpp"
#include "number_formats.hpp"
#include "sample_funds.hpp"

#include "app/chart_plots.hpp"
#include "app/chart_series.hpp"

#include <cmath>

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

    // The funds go by the names their files carry ("Alpha 03 s1 ALPHA.mfd").
    ASSERT_EQ(series->funds.size(), 6u);
    const char* names[] = {"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta"};
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(series->funds[slot].name, names[slot]);
    }
    EXPECT_TRUE(series->allocated);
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

// Nothing allocated: the portfolio would be 10,000 throughout; the charts
// leave it out and say why.
TEST_F(ChartSeriesTest, NoPortfolioLineWithNothingAllocated) {
    startWith(threeYearFunds(workspace));
    const auto series = chartSeries(state(), 0);
    ASSERT_TRUE(series);
    EXPECT_FALSE(series->allocated);
    for (const bool logarithmic : {false, true}) {
        const GrowthPlot plot = growthPlot(*series, logarithmic, kEnglishNumbers);
        EXPECT_EQ(plot.note, "Pick an allocation to see the portfolio");
        ASSERT_EQ(plot.lines.size(), 6u);
        for (const PlotLine& line : plot.lines) {
            EXPECT_GE(line.slot, 0) << line.name;
        }
    }
    const auto yearly = yearlyReturnLines(*series);
    ASSERT_EQ(yearly.size(), 6u);
    EXPECT_EQ(yearly.front().name, "Alpha");

    allocate({5, 0, 0, 0, 0, 0});
    const auto allocated = chartSeries(state(), 0);
    EXPECT_TRUE(growthPlot(*allocated, false, kEnglishNumbers).note.empty());
    // The portfolio follows the funds, and the portfolio never rebalanced follows it.
    const auto lines = growthPlot(*allocated, false, kEnglishNumbers).lines;
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[6].name, "Portfolio");
    EXPECT_EQ(lines[7].name, "Buy and hold");
    EXPECT_EQ(yearlyReturnLines(*allocated).front().name, "Portfolio");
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

ChartLine grownLine(const std::string& name, const std::vector<double>& values) {
    ChartLine line{name, {}, {}};
    for (std::size_t k = 0; k < values.size(); ++k) {
        line.risk.growth.push_back({std::to_string(2001 + k), values[k]});
    }
    return line;
}

// Three years, 2001-2003: a fund that grows past 90,000, one that loses
// everything, four steady ones, and a portfolio ending at 33,117.
ChartSeries overflowingSeries() {
    ChartSeries series;
    series.years = {"2001", "2002", "2003"};
    series.yearPositions = {2001, 2002, 2003};
    series.wholeYears = true;
    series.allocated = true;
    series.portfolio = grownLine("Portfolio", {12'000, 20'000, 33'117});
    series.funds.push_back(grownLine("Rocket", {30'000, 60'000, 93'504}));
    series.funds.push_back(grownLine("Gone", {5'000, 0, 0}));
    for (const char* name : {"Steady C", "Steady D", "Steady E", "Steady F"}) {
        series.funds.push_back(grownLine(name, {10'500, 11'000, 11'500}));
    }
    return series;
}

void expectAxisHoldsEveryPoint(const GrowthPlot& plot) {
    for (const PlotLine& line : plot.lines) {
        for (const auto& [year, value] : line.points) {
            EXPECT_GT(year, plot.years.minimum) << line.name;
            EXPECT_LT(year, plot.years.maximum) << line.name;
            EXPECT_GE(value, plot.values.minimum) << line.name;
            EXPECT_LT(value, plot.values.maximum) << line.name;
        }
    }
}

TEST(GrowthPlot, TheLinearAxisHoldsTheHighestAndLowestValues) {
    const GrowthPlot plot = growthPlot(overflowingSeries(), false, kEnglishNumbers);
    // 0 to 93,504: pad 4,675.2 each side (0 is a value, so below 0 too),
    // padded -4,675.2 to 98,179.2, a sixth 17,142 rounds up to a step of
    // 20,000: -20,000 to 100,000.
    EXPECT_EQ(plot.values.minimum, -20'000);
    EXPECT_EQ(plot.values.maximum, 100'000);
    EXPECT_EQ(plot.values.ticks.back().label, "100,000");
    expectAxisHoldsEveryPoint(plot);
    ASSERT_EQ(plot.lines.size(), 7u);
    EXPECT_EQ(plot.lines.front().points,
              (std::vector<std::pair<double, double>>{{2000, 10'000}, {2001, 30'000}, {2002, 60'000}, {2003, 93'504}}));
    EXPECT_EQ(plot.lines.back().slot, -1);
    // The start, a year before the first, carries the year before.
    const std::vector<AxisTick> years{{2000, "2000"}, {2001, "2001"}, {2002, "2002"}, {2003, "2003"}};
    EXPECT_EQ(plot.years.ticks, years);
    EXPECT_EQ(plot.years.minimum, 1999.5);
    EXPECT_EQ(plot.years.maximum, 2003.5);
}

TEST(GrowthPlot, TheLogarithmicAxisClampsNothingLeftToALabelledFloor) {
    const GrowthPlot plot = growthPlot(overflowingSeries(), true, kEnglishNumbers);
    // The lowest value above 0 is 5,000: the floor is 100 (10^(3 - 1)),
    // the axis' first tick. The top: 93,504 x (93,504 / 5,000)^0.05 =
    // 93,504 x 1.1577 = 108,250, up to the tick 200,000.
    EXPECT_EQ(plot.values.ticks.front().label, "\xE2\x89\xA4 100");
    EXPECT_NEAR(plot.values.minimum, 2, 1e-12);
    EXPECT_NEAR(plot.values.maximum, std::log10(200'000), 1e-12);
    EXPECT_EQ(plot.values.ticks.back().label, "200,000");
    expectAxisHoldsEveryPoint(plot);
    // Gone keeps all four points: 10,000, 5,000, then the floor twice.
    const PlotLine& gone = plot.lines[1];
    ASSERT_EQ(gone.points.size(), 4u);
    EXPECT_DOUBLE_EQ(gone.points[0].second, 4);
    EXPECT_NEAR(gone.points[1].second, std::log10(5'000), 1e-12);
    EXPECT_DOUBLE_EQ(gone.points[2].second, 2);
    EXPECT_DOUBLE_EQ(gone.points[3].second, 2);
}

// At most 11 year labels, every k-th counted back from the last year.
TEST(GrowthPlot, YearLabelsAreTheYearColumns) {
    ChartSeries series = overflowingSeries();
    series.years.clear();
    series.yearPositions.clear();
    for (int year = 1990; year <= 2010; ++year) {
        series.years.push_back(std::to_string(year));
        series.yearPositions.push_back(year);
    }
    // 1989 and 21 years: 22 ticks, every second: 2010, 2008, ..., 1990.
    const ChartAxis wide = growthPlot(series, false, kEnglishNumbers).years;
    ASSERT_EQ(wide.ticks.size(), 11u);
    EXPECT_EQ(wide.ticks.front(), (AxisTick{1990, "1990"}));
    EXPECT_EQ(wide.ticks.back(), (AxisTick{2010, "2010"}));

    series.years = {"Q1", "Q2", "Q3"};
    series.yearPositions = {1, 2, 3};
    series.wholeYears = false;
    const std::vector<AxisTick> counted{{0, "Start"}, {1, "Q1"}, {2, "Q2"}, {3, "Q3"}};
    EXPECT_EQ(growthPlot(series, false, kEnglishNumbers).years.ticks, counted);
}

TEST(YearlyReturns, TheAxisHoldsEveryReturnAndZero) {
    ChartSeries series = overflowingSeries();
    series.portfolio.returns = {20, -5, 5};
    series.funds[0].returns = {200, 100, 55.84};
    for (std::size_t slot = 1; slot < 6; ++slot) {
        series.funds[slot].returns = {1, 2, 3};
    }
    // -5 to 200: pad 10.25, padded -15.25 to 210.25, a sixth 37.58, step
    // 50: -50 to 250.
    const ChartAxis axis = yearlyReturnAxis(series, kEnglishNumbers);
    EXPECT_EQ(axis.minimum, -50);
    EXPECT_EQ(axis.maximum, 250);
}

}  // namespace
}  // namespace marivelt::testing
