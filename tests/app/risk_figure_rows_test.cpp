/*
 * Tests the text rows of the Figures tab. comparisonFigureRows and riskFigureRows turn a
 * ChartSeries into captioned rows of cells in the given number format, windowStatisticRows copies
 * the main window's statistic texts as they stand, and figuresYearsNote words the span of years.
 * The lines come from lineOf, built from yearly percent returns. A figure that cannot be worked
 * out shows as "none".
 */
#include "app/risk_figure_rows.hpp"

#include "chart_line_fixture.hpp"
#include "number_formats.hpp"

#include <gtest/gtest.h>

namespace marivelt::testing {
namespace {

TEST(RiskFigureRows, TheComparisonsInTheSameColumns) {
    ChartSeries series;
    auto& figures = series.comparisons.figures;
    // Each fund's first figure goes to row 0 and its second to row 1, rounded to one decimal:
    // 12.345 becomes 12.3% and 7.86 becomes 7.9. Both rows open with an empty cell.
    figures.funds = {{12.345, 7.86, {}, {}, 0}, {-100, 0, {}, {}, 100}};
    figures.buyAndHold.averageReturn = 3.21;
    const std::vector<FigureRow> plain = comparisonFigureRows(series, kEnglishNumbers);
    ASSERT_EQ(plain.size(), 3u);
    EXPECT_EQ(plain[0].caption, "Average alone");
    EXPECT_EQ(plain[0].cells, (std::vector<std::string>{"", "12.3%", "-100.0%"}));
    EXPECT_EQ(plain[1].cells, (std::vector<std::string>{"", "7.9", "0.0"}));
    EXPECT_EQ(plain[2].caption, "Buy and hold average");
    EXPECT_EQ(plain[2].cells, (std::vector<std::string>{"3.2%"}));

    BenchmarkFigures benchmark;
    benchmark.beta = 2;
    benchmark.correlation = -1;
    benchmark.upCapture = 50;
    figures.benchmark = benchmark;
    figures.real = RealReturns{{}, {}, -2.5};
    // They compare the portfolio: nothing allocated, nothing to compare.
    EXPECT_EQ(comparisonFigureRows(series, kEnglishNumbers).size(), 3u);
    // The rows from index 3 on appear only once the series is allocated. Tracking error and down
    // capture are left unset here, so they show "none". Beta 2 reads 2.00, and an up capture of 50
    // reads 50.0%.
    series.allocated = true;
    const std::vector<FigureRow> rows = comparisonFigureRows(series, kEnglishNumbers);
    std::vector<std::string> captions;
    std::vector<std::string> cells;
    for (std::size_t k = 3; k < rows.size(); ++k) {
        captions.push_back(rows[k].caption);
        cells.push_back(rows[k].cells.at(0));
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Tracking error", "Beta", "Correlation with benchmark", "Up capture",
                                                  "Down capture", "Average after inflation"}));
    EXPECT_EQ(cells, (std::vector<std::string>{"none", "2.00", "-1.00", "50.0%", "none", "-2.5%"}));
}

TEST(RiskFigureRows, EachFigureOfEachLineAsText) {
    ChartSeries series;
    // 10,000 x 1.25 = 12,500; x 0.9 = 11,250: the fall is 1,250 / 12,500 = 10%.
    series.portfolio = lineOf("Portfolio", {{"2003", 25}, {"2004", -10}});
    // 10,000 x 1.05 x 1.05 = 11,025; no fall; no year below 0, so no Sortino;
    // equal years, so no deviation and no Sharpe.
    series.funds.push_back(lineOf("Steady", {{"2003", 5}, {"2004", 5}}));
    // 10,000 x 101 x 101 = 102,010,000.
    series.funds.push_back(lineOf("Rocket", {{"2003", 10000}, {"2004", 10000}}));

    const auto rows = riskFigureRows(series, kEnglishNumbers);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].caption, "Growth of 10,000");
    // Growth is shown as a whole number with thousands separators, with the portfolio first and
    // then each fund in the order it was added.
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"11,250", "11,025", "102,010,000"}));
    EXPECT_EQ(rows[1].caption, "Maximum drawdown");
    EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"10.0%", "0.0%", "0.0%"}));
    EXPECT_EQ(rows[2].caption, "Worst year");
    // The worst and best years give the percent and then, in brackets, the year it came in.
    EXPECT_EQ(rows[2].cells[0], "-10.0% (2004)");
    EXPECT_EQ(rows[3].caption, "Best year");
    EXPECT_EQ(rows[3].cells[0], "25.0% (2003)");
    // Sharpe: mean 7.5, sample deviation sqrt((17.5^2 + 17.5^2) / 1) = 24.749:
    // 7.5 / 24.749 = 0.303.
    EXPECT_EQ(rows[4].caption, "Sharpe ratio");
    // Steady and Rocket each have two equal years, so neither has a deviation. That leaves only
    // the portfolio with a Sharpe ratio.
    EXPECT_EQ(rows[4].cells, (std::vector<std::string>{"0.30", "none", "none"}));
    // Sortino: 7.5 / sqrt(10^2 / 2) = 7.5 / 7.071 = 1.06.
    EXPECT_EQ(rows[5].caption, "Sortino ratio");
    // Neither fund has a year below 0, so only the portfolio has a Sortino ratio.
    EXPECT_EQ(rows[5].cells, (std::vector<std::string>{"1.06", "none", "none"}));
}

// The same figures as above, as a German or a French user reads them.
TEST(RiskFigureRows, FiguresInTheUsersNumberFormat) {
    ChartSeries series;
    series.portfolio = lineOf("Portfolio", {{"2003", 25}, {"2004", -10}});
    series.funds.push_back(lineOf("Rocket", {{"2003", 10000}, {"2004", 10000}}));
    const auto german = riskFigureRows(series, kGermanNumbers);
    // The German format groups thousands with "." and uses "," for the decimal point.
    EXPECT_EQ(german[0].cells, (std::vector<std::string>{"11.250", "102.010.000"}));
    EXPECT_EQ(german[1].cells[0], "10,0%");
    EXPECT_EQ(german[2].cells[0], "-10,0% (2004)");
    EXPECT_EQ(german[4].cells[0], "0,30");
    const auto french = riskFigureRows(series, kFrenchNumbers);
    // The French format groups thousands with a narrow no-break space, U+202F.
    EXPECT_EQ(french[0].cells, (std::vector<std::string>{"11\u202f250", "102\u202f010\u202f000"}));
    EXPECT_EQ(french[5].cells[0], "1,06");
}

TEST(RiskFigureRows, NothingLeftShowsAsZero) {
    ChartSeries series;
    // A single -100% year leaves 10,000 x 0 = 0. It shows as a plain "0", and the fall is the
    // whole 100.0%.
    series.portfolio = lineOf("Portfolio", {{"2004", -100}});
    const auto rows = riskFigureRows(series, kEnglishNumbers);
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"0"}));
    EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"100.0%"}));
}

TEST(RiskFigureRows, TheWindowsStatisticsAsItShowsThem) {
    MainState state;
    state.averageReturnText.setText("8.7%");
    state.deviationText.setText("12.1");
    state.allocationSpreadText.setText("4.5");
    state.allocationTotalText.setText(" 100%");
    // The texts are copied exactly as set, so the leading space of " 100%" survives.
    const auto rows = windowStatisticRows(state);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].caption, "Average return");
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"8.7%"}));
    EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"12.1"}));
    EXPECT_EQ(rows[2].cells, (std::vector<std::string>{"4.5"}));
    EXPECT_EQ(rows[3].caption, "Total allocation");
    EXPECT_EQ(rows[3].cells, (std::vector<std::string>{" 100%"}));
}

// The note over the Figures tab counts the years with the noun agreeing.
TEST(RiskFigureRows, TheYearsNoteAgreesWithItsCount) {
    // The note runs from the first year given to the last.
    struct Case {
        std::vector<std::string> years;
        const char* note;
    };
    const Case cases[] = {
        {{"2004"}, "Over the 1 year from 2004 to 2004."},
        {{"2003", "2004"}, "Over the 2 years from 2003 to 2004."},
        {{"1997", "1998", "1999", "2000", "2001", "2002", "2003", "2004"}, "Over the 8 years from 1997 to 2004."},
    };
    for (const auto& c : cases) {
        ChartSeries series;
        series.years = c.years;
        // One year takes the singular noun, so it reads "1 year" even when the span begins and
        // ends in the same year.
        EXPECT_EQ(figuresYearsNote(series), c.note);
    }
}

}  // namespace
}  // namespace marivelt::testing
