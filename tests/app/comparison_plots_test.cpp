#include "analyzer_fixture.hpp"
#include "number_formats.hpp"
#include "sample_funds.hpp"

#include "app/chart_plots.hpp"
#include "app/comparison_plots.hpp"

namespace marivelt::testing {
namespace {

using Points = std::vector<std::pair<double, double>>;

// Six funds over 2002-2004 (Alpha 50, -20, 10; Beta -10, 10, 0; the other
// four 3, 2, 1, oldest first), half in Alpha and half in Beta: the
// composite earns 20, -5 and 5 (12,000, 11,400, 11,970).
class ComparisonPlotsTest : public AnalyzerTest {
protected:
    void SetUp() override {
        startWith(threeYearFunds(workspace));
        allocate({50, 50, 0, 0, 0, 0});
    }

    const PlotLine& lineOf(const std::vector<PlotLine>& lines, int slot) {
        const auto at = std::find_if(lines.begin(), lines.end(), [&](const PlotLine& l) { return l.slot == slot; });
        EXPECT_NE(at, lines.end()) << slot;
        return *at;
    }

    // A benchmark of 10% in 2003 and -10% in 2004; no 2002.
    const ChosenSeries index{"Index", {{"2003", 10}, {"2004", -10}}};
    // Inflation equal to the composite's return each year: a real 0%.
    const ChosenSeries prices{"Prices", {{"2002", 20}, {"2003", -5}, {"2004", 5}}};
};

TEST_F(ComparisonPlotsTest, GrowthGainsBuyAndHoldTheBenchmarkAndRealLines) {
    const auto series = chartSeries(state(), 0, index, prices);
    ASSERT_TRUE(series);
    const GrowthPlot plot = growthPlot(*series, false, kEnglishNumbers);
    ASSERT_EQ(plot.lines.size(), 10u);
    // Never rebalanced: Alpha's 5,000 -> 7,500 -> 6,000 -> 6,600 and Beta's
    // 5,000 -> 4,500 -> 4,950 -> 4,950 make 12,000, 10,950 and 11,550; the
    // rebalanced portfolio's 11,400 in 2003 is where they part.
    const PlotLine& held = lineOf(plot.lines, kBuyAndHoldSlot);
    EXPECT_EQ(held.name, "Buy and hold");
    EXPECT_EQ(held.points, (Points{{2001, 10000}, {2002, 12000}, {2003, 10950}, {2004, 11550}}));
    // The benchmark starts a year before its first: 11,000 and 9,900.
    const PlotLine& benchmark = lineOf(plot.lines, kBenchmarkSlot);
    EXPECT_EQ(benchmark.name, "Index");
    ASSERT_EQ(benchmark.points.size(), 3u);
    EXPECT_EQ(benchmark.points[0], (std::pair<double, double>{2002, 10000}));
    EXPECT_DOUBLE_EQ(benchmark.points[1].second, 11000);
    EXPECT_DOUBLE_EQ(benchmark.points[2].second, 9900);
    const PlotLine& real = lineOf(plot.lines, kRealSlot);
    EXPECT_EQ(real.name, "Portfolio after inflation");
    for (const auto& [year, value] : real.points) {
        EXPECT_NEAR(value, 10000, 1e-9) << year;
    }

    // Without a benchmark or inflation only the buy-and-hold line is added.
    EXPECT_EQ(growthPlot(*chartSeries(state(), 0), false, kEnglishNumbers).lines.size(), 8u);

    // Nothing allocated: the six funds and the benchmark's own line, but no
    // portfolio, buy and hold or real growth (which would fall with prices).
    allocate({0, 0, 0, 0, 0, 0});
    const GrowthPlot unallocated = growthPlot(*chartSeries(state(), 0, index, prices), false, kEnglishNumbers);
    std::vector<int> slots;
    for (const PlotLine& line : unallocated.lines) {
        slots.push_back(line.slot);
    }
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 3, 4, 5, kBenchmarkSlot}));
}

TEST_F(ComparisonPlotsTest, DrawdownOfThePortfolioAndTheBenchmark) {
    const auto series = chartSeries(state(), 0, index, std::nullopt);
    const DrawdownPlot plot = drawdownPlot(*series, kEnglishNumbers);
    ASSERT_EQ(plot.lines.size(), 2u);
    // 12,000 is the peak; 11,400 is 5% below it, 11,970 is 30 / 12,000 = 0.25%.
    const PlotLine& portfolio = plot.lines[0];
    EXPECT_EQ(portfolio.slot, kPortfolioSlot);
    ASSERT_EQ(portfolio.points.size(), 4u);
    EXPECT_EQ(portfolio.points[0], (std::pair<double, double>{2001, 0}));
    EXPECT_DOUBLE_EQ(portfolio.points[1].second, 0);
    EXPECT_DOUBLE_EQ(portfolio.points[2].second, -5);
    EXPECT_NEAR(portfolio.points[3].second, -0.25, 1e-12);
    // The benchmark: 11,000 is its peak, 9,900 is 10% below it.
    const PlotLine& benchmark = plot.lines[1];
    EXPECT_EQ(benchmark.slot, kBenchmarkSlot);
    ASSERT_EQ(benchmark.points.size(), 3u);
    EXPECT_EQ(benchmark.points[0].first, 2002);
    EXPECT_NEAR(benchmark.points[2].second, -10, 1e-12);
    // The axis holds every fall and 0.
    EXPECT_LE(plot.falls.minimum, -10);
    EXPECT_GE(plot.falls.maximum, 0);

    // Nothing allocated: no portfolio, and the note says why.
    allocate({0, 0, 0, 0, 0, 0});
    const DrawdownPlot empty = drawdownPlot(*chartSeries(state(), 0), kEnglishNumbers);
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_EQ(empty.note, "Pick an allocation to see the portfolio");
}

TEST_F(ComparisonPlotsTest, CorrelationGridNamesTheFundsAndRoundsEachCell) {
    const CorrelationGrid grid = correlationGrid(*chartSeries(state(), 0), kEnglishNumbers);
    EXPECT_EQ(grid.names, (std::vector<std::string>{"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta"}));
    ASSERT_EQ(grid.cells.size(), 6u);
    // Alpha's deviations from 40/3: 110/3, -100/3, -10/3; Zeta's from 2:
    // 1, 0, -1. Products sum to 40, squares to 22,200/9 and 2:
    // 40 / sqrt(4,933.3) = 0.5695. Beta's from 0: -10, 10, 0, so
    // -700 / sqrt(22,200/9 x 200) = -0.9966.
    EXPECT_EQ(grid.cells[0][5].text, "0.57");
    EXPECT_EQ(grid.cells[0][1].text, "-1.00");
    EXPECT_EQ(grid.cells[0][0].text, "1.00");
    EXPECT_EQ(grid.cells[5][4].text, "1.00");
    ASSERT_TRUE(grid.cells[1][0].value);
    EXPECT_NEAR(*grid.cells[1][0].value, -700 / std::sqrt(22200.0 / 9 * 200), 1e-12);
    // Read in German: the same cells with a decimal comma.
    const CorrelationGrid german = correlationGrid(*chartSeries(state(), 0), kGermanNumbers);
    EXPECT_EQ(german.cells[0][5].text, "0,57");
    EXPECT_EQ(german.cells[0][1].text, "-1,00");
}

TEST(DivergingColour, CentredOnZeroAndClampedBeyondOne) {
    struct Case {
        double value;
        Rgb colour;
    };
    // Halfway to red: 247 + (178 - 247) / 2 = 212.5, rounded 213 (away from
    // 0); 247 - 223 / 2 = 135.5 -> 136; 247 - 204 / 2 = 145.
    const Case cases[] = {
        {0, {247, 247, 247}}, {1, {178, 24, 43}},   {-1, {33, 102, 172}},
        {3, {178, 24, 43}},   {-7, {33, 102, 172}}, {0.5, {213, 136, 145}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(divergingColour(c.value), c.colour) << c.value;
    }
}

}  // namespace
}  // namespace marivelt::testing
