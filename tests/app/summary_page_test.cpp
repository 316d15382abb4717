/*
 * Builds a printable summary page from the main window's state, an optional chart series, a date
 * and a number format, and checks each part. The parts checked are the fund table, the portfolio
 * and per-fund figures, the correlation heat map, the benchmark figures and the style grids. The
 * helpers stateOfFunds and twoYearSeries give fixed inputs that each test copies and adjusts
 * before calling summaryPage. The printed-summary tests go through the analyzer fixture instead,
 * so the risk-free rate and benchmark come from its settings. The remembered-comparison tests
 * check how the log scale, rate and benchmark file are written to and read back from settings.
 */
#include "app/summary_page.hpp"

#include "analyzer_fixture.hpp"
#include "chart_line_fixture.hpp"
#include "number_formats.hpp"
#include "app/remembered_comparisons.hpp"

#include <gtest/gtest.h>

namespace marivelt::testing {
namespace {

// Six funds in the slots, the sixth slot empty, 20% in the first fund and
// the window's figures as it would show them with a decimal comma.
MainState stateOfFunds() {
    MainState state;
    // The list holds only three files while six slots are loaded: slots 4 and 5 exist only as the
    // selector's lowercased text, and slot 6 is an empty name.
    state.fundList = {"Boeing 10 s1 BOEIX.mfd", "Treasury 12 b3 TREAX.mfd", "Odd 09 zz ODDXX.mfd"};
    state.loadedFundNames = {"boeing 10 s1 boeix", "treasury 12 b3 treax", "odd 09 zz oddxx",
                             "cash 08 mm cashx",   "world 11 i9 worlx",    ""};
    // Only slot 1 carries weight, shown as "20%"; the other five show "0%".
    state.allocation = {0.2, 0, 0, 0, 0, 0};
    // These texts already use a decimal comma, and the expected figures show the page copies them
    // unchanged as its first three portfolio figures rather than recomputing them.
    state.averageReturnText.setText("8,3%");
    state.deviationText.setText("12,1");
    state.allocationSpreadText.setText("7,5");
    return state;
}

// Two years, 2003 and 2004: the portfolio gains 25% then loses 10%.
ChartSeries twoYearSeries() {
    ChartSeries series;
    series.years = {"2003", "2004"};
    series.yearPositions = {2003, 2004};
    series.wholeYears = true;
    series.allocated = true;
    // Returns of 25 and -10 give growth, drawdown, best and worst year, Sharpe and Sortino values
    // that can be checked by hand in the second test.
    series.portfolio = lineOf(kPortfolioName, {{"2003", 25}, {"2004", -10}});
    for (int slot = 0; slot < 6; ++slot) {
        // Every fund returns 5 in both years, so no fund figure depends on its slot.
        series.funds.push_back(lineOf("Fund " + std::to_string(slot + 1), {{"2003", 5}, {"2004", 5}}));
        // The five fields map in order to the fundsAlone columns after number and name: average,
        // deviation, worst year, best year and the last percentage, as the third test's override
        // shows.
        series.comparisons.figures.funds.push_back({5, 0, {"2004", 5}, {"2004", 5}, 0});
    }
    // A 6 by 6 matrix of optionals, all 0.5 here; an entry without a value is shown as "n/a" in
    // the correlation table.
    series.comparisons.figures.correlation.assign(6, std::vector<std::optional<double>>(6, 0.5));
    return series;
}

// Linear search by caption that returns a pointer into the caller's vector, valid only while that
// vector lives, or nullptr when no caption matches.
const SummaryFigure* figureNamed(const std::vector<SummaryFigure>& figures, const std::string& caption) {
    for (const auto& figure : figures) {
        if (figure.caption == caption) {
            return &figure;
        }
    }
    return nullptr;
}

TEST(SummaryPage, EachFundWithItsNameTypeMeaningAndWeight) {
    const SummaryPage page = summaryPage(stateOfFunds(), twoYearSeries(), "2024-05-31", kGermanNumbers);
    // The empty first heading sits over the slot-number column.
    EXPECT_EQ(page.funds.headings, (std::vector<std::string>{"", "Fund", "Type", "Weight"}));
    const std::vector<std::vector<std::string>> expected = {
        {"1", "Boeing", "s1 \u2013 Domestic stock, large value", "20%"},
        {"2", "Treasury", "b3 \u2013 Bonds, treasury and agency, long", "0%"},
        {"3", "Odd", "zz", "0%"},  // a code that names no cell stays alone
        // Not in the list: the name part of the selector's text, as it shows it.
        {"4", "cash", "mm \u2013 Money market", "0%"},
        {"5", "world", "i9 \u2013 International stock, small growth", "0%"},
        {"6", "-", "", "0%"},
    };
    // The type column joins the code to its description with an en dash; the empty slot gives "-"
    // as its name and an empty type.
    EXPECT_EQ(page.funds.rows, expected);
    EXPECT_EQ(page.title, "Mutual Fund Portfolio Analyzer");
    EXPECT_EQ(page.date, "2024-05-31");
}

TEST(SummaryPage, PortfolioFiguresInTheUsersNumberFormat) {
    const SummaryPage page = summaryPage(stateOfFunds(), twoYearSeries(), "2024-05-31", kGermanNumbers);
    EXPECT_EQ(page.subtitle, "Portfolio summary over the 2 years from 2003 to 2004");
    // Two years: the page says they are too few to judge by.
    EXPECT_EQ(page.note, "These figures rest on only 2 years: too few to judge a fund by.");
    // 10,000 x 1.25 = 12,500, x 0.9 = 11,250: a fall of 1,250 / 12,500 = 10%.
    // Excess over 0%: 25 and -10, mean 7.5; sample deviation
    // sqrt((17.5^2 + 17.5^2) / 1) = 24.749, Sharpe 7.5 / 24.749 = 0.303;
    // downside sqrt(10^2 / 2) = 7.071, Sortino 7.5 / 7.071 = 1.061.
    const std::vector<SummaryFigure> expected = {
        {"Average return", "8,3%"},     {"Standard deviation", "12,1"}, {"Allocation deviation", "7,5"},
        {"Growth of 10,000", "11.250"}, {"Maximum drawdown", "10,0%"},  {"Worst year", "-10,0% (2004)"},
        {"Best year", "25,0% (2003)"},  {"Sharpe ratio", "0,30"},       {"Sortino ratio", "1,06"},
        {"Risk-free rate", "0%"},
    };
    // Under kGermanNumbers the period separates thousands in "11.250", and the drawdown is
    // measured from the peak of 12,500 rather than from the starting 10,000. The rate shows "0%"
    // because none was given.
    EXPECT_EQ(page.portfolio, expected);
}

TEST(SummaryPage, EachFundAloneAndTheirCorrelations) {
    ChartSeries series = twoYearSeries();
    // Values that sit on rounding halves, so the table shows which way they round.
    series.comparisons.figures.funds[0] = {6.24, 9.75, {"2000", -9.66}, {"2001", 23.04}, 11.85};
    auto& correlation = series.comparisons.figures.correlation;
    // Row 0 covers itself, a perfect negative, a missing value, and -0.005, which rounds away from
    // zero to "-0.01".
    correlation[0] = {1.0, -1.0, std::nullopt, 0.394, -0.005, 0.5};
    const SummaryPage page = summaryPage(stateOfFunds(), series, "2024-05-31", kEnglishNumbers);

    EXPECT_EQ(page.fundsAlone.headings.size(), 7u);
    ASSERT_EQ(page.fundsAlone.rows.size(), 6u);
    // Each rounded half away from zero: 9.75 to 9.8, 11.85 to 11.9.
    EXPECT_EQ(page.fundsAlone.rows[0],
              (std::vector<std::string>{"1", "Fund 1", "6.2%", "9.8", "-9.7% (2000)", "23.0% (2001)", "11.9%"}));
    EXPECT_EQ(page.fundsAlone.rows[5][1], "Fund 6");

    EXPECT_EQ(page.correlation.headings, (std::vector<std::string>{"", "Fund", "1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(page.correlation.rows[0],
              (std::vector<std::string>{"1", "Fund 1", "1.00", "-1.00", "n/a", "0.39", "-0.01", "0.50"}));
    // The heat map's ends: 1 deep red, -1 deep blue; no colour without a value, nor on the names.
    const auto& shades = page.correlation.shading.at(0);
    ASSERT_EQ(shades.size(), 8u);
    EXPECT_FALSE(shades[1]);
    EXPECT_EQ(shades[2], (Rgb{178, 24, 43}));
    EXPECT_EQ(shades[3], (Rgb{33, 102, 172}));
    EXPECT_FALSE(shades[4]);
}

TEST(SummaryPage, BenchmarkFiguresOnlyBesideAnAllocatedPortfolio) {
    ChartSeries series = twoYearSeries();
    series.comparisons.benchmarkName = "Index";
    BenchmarkFigures benchmark;
    benchmark.benchmark = {{"2003", 20}, {"2004", -5}};
    // Tracking error is given one decimal, so 4.24 shows as "4.2"; the unset correlation and down
    // capture show as "none".
    benchmark.trackingError = 4.24;
    benchmark.beta = 0.875;  // exactly halfway: away from zero
    benchmark.upCapture = 95;
    series.comparisons.figures.benchmark = benchmark;

    const SummaryPage page = summaryPage(stateOfFunds(), series, "2024-05-31", kEnglishNumbers);
    EXPECT_EQ(page.benchmarkTitle, "Against Index");
    const std::vector<SummaryFigure> expected = {
        {"Years", "2 years, 2003 to 2004"},
        {"Tracking error", "4.2"},
        {"Beta", "0.88"},
        {"Correlation", "none"},
        {"Up capture", "95.0%"},
        {"Down capture", "none"},
    };
    EXPECT_EQ(page.benchmark, expected);

    // Same series with allocation cleared: the no-allocation note replaces the benchmark section,
    // while the per-fund table stays.
    series.allocated = false;
    const SummaryPage unallocated = summaryPage(stateOfFunds(), series, "2024-05-31", kEnglishNumbers);
    EXPECT_EQ(unallocated.note, kNoAllocationNote);
    EXPECT_TRUE(unallocated.benchmarkTitle.empty());
    EXPECT_TRUE(unallocated.benchmark.empty());
    // The window's own three figures stay; the portfolio's risk figures go.
    EXPECT_EQ(unallocated.portfolio.size(), 3u);
    EXPECT_FALSE(unallocated.fundsAlone.rows.empty());
}

TEST(SummaryPage, WithoutSixFundsOnlyTheWindowsFigures) {
    // Without a series, only the window's three copied figures remain; the fund table still gets
    // all six rows from the state alone.
    const SummaryPage page = summaryPage(stateOfFunds(), std::nullopt, "2024-05-31", kEnglishNumbers);
    EXPECT_EQ(page.subtitle, "Portfolio summary");
    EXPECT_EQ(page.note, "Load six funds that share a year to see their figures.");
    EXPECT_EQ(page.portfolio.size(), 3u);
    EXPECT_TRUE(page.fundsAlone.rows.empty());
    EXPECT_TRUE(page.correlation.rows.empty());
    EXPECT_FALSE(page.series);
    EXPECT_EQ(page.funds.rows.size(), 6u);

    ChartSeries oneYear = twoYearSeries();
    // Only the year labels change; a single year is worded as "the year 2004" rather than as a
    // span.
    oneYear.years = {"2004"};
    EXPECT_EQ(summaryPage(stateOfFunds(), oneYear, "", kEnglishNumbers).subtitle, "Portfolio summary over the year 2004");
}

TEST(SummaryPage, StyleGridAsTheMainWindowGroupsIt) {
    MainState state = stateOfFunds();
    // Each cell shows its own index, blanks around it as the tally leaves them.
    for (int cell = 0; cell < kStyleCellCount; ++cell) {
        // The expected rows hold bare numbers, so the page strips the leading blank from each
        // cell.
        state.styleGrid[cell] = " " + std::to_string(cell);
    }
    const SummaryPage page = summaryPage(state, twoYearSeries(), "", kEnglishNumbers);
    // Cells 0 to 8 fill the domestic stock grid, 9 to 17 the second grid and 18 to 26 the bond
    // grid, while cells 27 and 28 go to styleOthers, as the expected rows show.
    const auto& stocks = page.styleGrids[0];
    EXPECT_EQ(stocks.title, "Domestic stock %");
    EXPECT_EQ(stocks.headings, (std::vector<std::string>{"", "Value", "Blend", "Growth"}));
    // Row n holds the cells 3n to 3n + 2 of its grid.
    EXPECT_EQ(stocks.rows[1], (std::vector<std::string>{"Medium", "3", "4", "5"}));
    EXPECT_EQ(page.styleGrids[1].rows[0], (std::vector<std::string>{"Large", "9", "10", "11"}));
    const auto& bonds = page.styleGrids[2];
    EXPECT_EQ(bonds.headings, (std::vector<std::string>{"", "Short", "Medium", "Long"}));
    EXPECT_EQ(bonds.rows[2], (std::vector<std::string>{"Below Inv. Grade", "24", "25", "26"}));
    EXPECT_EQ(page.styleOthers, (std::vector<SummaryFigure>{{"Money market %", "27"}, {"Unknown %", "28"}}));
}

class PrintedSummaryTest : public AnalyzerTest {};

TEST_F(PrintedSummaryTest, TakesTheChartsWindowsRememberedRateAndBenchmark) {
    startWithYears({8, 8, 8, 8, 8, 8});
    allocate({20, 20, 20, 20, 10, 10});
    // The funds' newest two years are 2003 and 2004; the index holds those two.
    const auto index = workspace.path() / workspace.fund("Index", "s1", {"10.00", "-5.00"});
    // The rate and the benchmark are passed in only through the settings keys the charts window
    // uses; printedSummary takes no other source for them.
    analyzer.settings().setValue(kRiskFreeKey, "2.5");
    analyzer.settings().setValue(comparisonKey(ComparisonChoices::Kind::Benchmark), index.string());

    const SummaryPage page = printedSummary(analyzer, "2024-05-31");
    EXPECT_EQ(page.benchmarkTitle, "Against Index");
    ASSERT_FALSE(page.benchmark.empty());
    EXPECT_EQ(page.benchmark.front().value, "2 years, 2003 to 2004");
    const SummaryFigure* rate = figureNamed(page.portfolio, "Risk-free rate");
    ASSERT_TRUE(rate);
    EXPECT_EQ(rate->value, "2.5%");

    // A benchmark since removed is left out without a word.
    std::filesystem::remove(index);
    const SummaryPage without = printedSummary(analyzer, "2024-05-31");
    EXPECT_TRUE(without.benchmark.empty());
    EXPECT_TRUE(ui.messages().empty());
}

TEST(RememberedComparisons, TheGrowthChartsScaleIsLogarithmicOnlyOnceChosen) {
    MemorySettings settings;
    // A missing key reads as off, and only the exact text "true" reads as on; "yes" does not.
    EXPECT_FALSE(rememberedLogScale(settings));
    rememberLogScale(settings, true);
    EXPECT_EQ(settings.value(kGrowthLogScaleKey), "true");
    EXPECT_TRUE(rememberedLogScale(settings));
    rememberLogScale(settings, false);
    EXPECT_FALSE(rememberedLogScale(settings));
    settings.setValue(kGrowthLogScaleKey, "yes");
    EXPECT_FALSE(rememberedLogScale(settings));
}

TEST(RememberedComparisons, RiskFreeRateOnlyFromANumber) {
    // Only plain number text counts: a missing key, empty text, a percent sign or letters all give
    // 0.
    const std::pair<std::optional<std::string>, double> cases[] = {
        {std::nullopt, 0}, {"2.5", 2.5}, {"-1", -1}, {"", 0}, {"2.5%", 0}, {"abc", 0},
    };
    for (const auto& [stored, expected] : cases) {
        MemorySettings settings;
        if (stored) {
            settings.setValue(kRiskFreeKey, *stored);
        }
        EXPECT_EQ(rememberedRiskFree(settings), expected) << stored.value_or("(none)");
    }
    EXPECT_STREQ(comparisonKey(ComparisonChoices::Kind::Benchmark), "ChartsWindow/benchmarkFile");
    EXPECT_STREQ(comparisonKey(ComparisonChoices::Kind::Inflation), "ChartsWindow/inflationFile");
}

// The rate is kept in the shortest text that reads back as the same number,
// with a period in every language (these tests run under a decimal comma too).
TEST(RememberedComparisons, RiskFreeRateIsKeptInItsShortestText) {
    const std::pair<double, const char*> cases[] = {
        {5, "5"}, {2.5, "2.5"}, {-0.25, "-0.25"}, {0.01, "0.01"}, {49.99, "49.99"}, {0, "0"},
    };
    for (const auto& [percent, text] : cases) {
        MemorySettings settings;
        // The stored text drops trailing zeros and reads back as exactly the same double.
        rememberRiskFree(settings, percent);
        EXPECT_EQ(settings.value(kRiskFreeKey), text);
        EXPECT_EQ(rememberedRiskFree(settings), percent) << text;
    }
}

// A chosen benchmark's file is kept in UTF-8 and read back; a cleared one
// is forgotten, key and all.
TEST_F(PrintedSummaryTest, ABenchmarkIsKeptUntilCleared) {
    // The accented first letter makes the path non-ASCII, so the check below shows the stored
    // bytes are the path's UTF-8 form.
    const auto index = workspace.path() / workspace.fund("\u00cdndice", "s1", {"10.00", "-5.00"});
    ComparisonChoices choices(ui, workspace.path());
    ASSERT_TRUE(choices.restore(ComparisonChoices::Kind::Benchmark, index));
    MemorySettings settings;
    rememberComparison(settings, choices, ComparisonChoices::Kind::Benchmark);
    // Inflation was never chosen, so remembering it writes no key at all.
    rememberComparison(settings, choices, ComparisonChoices::Kind::Inflation);
    const std::u8string utf8 = index.u8string();
    EXPECT_EQ(settings.value("ChartsWindow/benchmarkFile"), std::string(utf8.begin(), utf8.end()));
    EXPECT_FALSE(settings.value("ChartsWindow/inflationFile"));

    ComparisonChoices restored(ui, workspace.path());
    restoreComparisons(restored, settings);
    ASSERT_TRUE(restored.chosen(ComparisonChoices::Kind::Benchmark));
    EXPECT_EQ(restored.file(ComparisonChoices::Kind::Benchmark), index);

    choices.clear(ComparisonChoices::Kind::Benchmark);
    rememberComparison(settings, choices, ComparisonChoices::Kind::Benchmark);
    // After the clear, the settings hold no keys whatsoever, so the benchmark key was removed and
    // no other key was left in its place.
    EXPECT_TRUE(settings.values().empty());
}

}  // namespace
}  // namespace marivelt::testing
