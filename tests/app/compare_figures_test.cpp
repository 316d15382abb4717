#include "app/compare_figures.hpp"

#include "compared_funds_fixture.hpp"
#include "number_formats.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace marivelt::testing {
namespace {

using Cells = std::vector<std::string>;

// The kept part of a column: its six shares and funds and the years kept.
Cells keptCells(const Cells& cells) { return Cells(cells.begin(), cells.begin() + kFirstFigureRow); }
// Its figures: average, deviation, ratio, worst year, drawdown, years used.
Cells figureCells(const Cells& cells) { return Cells(cells.begin() + kFirstFigureRow, cells.end()); }

TEST_F(ComparedFundsTest, EachAllocationsFiguresOverTheYearsAllOfThemShare) {
    // A's own funds hold 2000-2004, B's 2001-2004 (Down starts in 2001,
    // Cash ends in 2004), Still's 1995-2004: together 2001-2004.
    const Comparison comparison = compareKeptAllocations(
        {halfIn("A", up, {2000, 2004}), halfIn("B", down, {2001, 2004}), halfIn("Still", cash, {1995, 2004})},
        workspace.path());
    ASSERT_EQ(comparison.sharedYears, (YearSpan{2001, 2004}));
    const CompareTable table = compareTable(comparison, kEnglishNumbers);
    EXPECT_EQ(table.note, "Every figure is over 2001–2004, 4 years: the years all the allocations with figures hold.");
    ASSERT_EQ(table.columns.size(), 3u);
    const CompareColumn& a = table.columns[0];
    EXPECT_EQ(a.name, "A");
    EXPECT_TRUE(a.canApply);
    EXPECT_EQ(a.problem, "");
    ASSERT_EQ(a.cells.size(), std::size(kCompareRows));
    EXPECT_EQ(keptCells(a.cells),
              (Cells{"50% Up", "50% Cash", "0% Cash", "0% Cash", "0% Cash", "0% Cash", "2000–2004, 5 years"}));
    // A's returns, half of Up's: 2001 10, 2002 20, 2003 -10, 2004 10.
    //   average   (1.1 x 1.2 x 0.9 x 1.1)^(1/4) - 1 = 1.3068^0.25 - 1 = 6.918%
    //   deviation mean 7.5; sqrt((100 + 400 + 100 + 100) / 4 - 7.5^2) = sqrt(118.75) = 10.897
    //   ratio     6.918 / 10.897 = 0.635
    //   growth    11,000, 13,200, 11,880, 13,068: the fall from 13,200 to 11,880 is 10%
    EXPECT_EQ(figureCells(a.cells), (Cells{"6.9%", "10.9", "0.63", "-10.0% (2003)", "10.0%", "2001–2004, 4 years"}));
    // B's returns, half of Down's: 2001 -20, 2002 0, 2003 10, 2004 -10.
    //   average   (0.8 x 1.0 x 1.1 x 0.9)^(1/4) - 1 = 0.792^0.25 - 1 = -5.663%
    //   deviation mean -5; sqrt((400 + 0 + 100 + 100) / 4 - 25) = sqrt(125) = 11.180
    //   ratio     -5.663 / 11.180 = -0.507
    //   growth    8,000, 8,000, 8,800, 7,920: from the start's 10,000 down to 7,920 is 20.8%
    EXPECT_EQ(figureCells(table.columns[1].cells),
              (Cells{"-5.7%", "11.2", "-0.51", "-20.0% (2001)", "20.8%", "2001–2004, 4 years"}));
    // Still's returns are 0 every year: no deviation, so no ratio; the
    // worst of four equal years is the newest.
    EXPECT_EQ(figureCells(table.columns[2].cells),
              (Cells{"0.0%", "0.0", "none", "0.0% (2004)", "0.0%", "2001–2004, 4 years"}));
}

TEST_F(ComparedFundsTest, FiguresInTheUsersNumberFormat) {
    // A alone over its own years, 2000-2004, Up's 100 of 2000 halved to 50:
    //   average   (1.5 x 1.1 x 1.2 x 0.9 x 1.1)^(1/5) - 1 = 1.9602^0.2 - 1 = 14.409%
    //   deviation mean 16; sqrt((2500 + 100 + 400 + 100 + 100) / 5 - 16^2) = sqrt(384) = 19.596
    //   ratio     14.409 / 19.596 = 0.735
    //   growth    15,000, 16,500, 19,800, 17,820, 19,602: a fall of 10% from 19,800
    const Comparison comparison = compareKeptAllocations({halfIn("A", up, {2000, 2004})}, workspace.path());
    const CompareTable table = compareTable(comparison, kGermanNumbers);
    EXPECT_EQ(figureCells(table.columns[0].cells),
              (Cells{"14,4%", "19,6", "0,74", "-10,0% (2003)", "10,0%", "2000–2004, 5 years"}));
}

TEST_F(ComparedFundsTest, TheSharedYearsAreThoseOfEveryFundWithinEveryKeptSpan) {
    struct Case {
        const char* what;
        YearSpan keptA;
        YearSpan keptB;
        std::optional<YearSpan> shared;
        const char* averageOfA;  // over the shared years; A's returns are halves of Up's
    };
    const Case cases[] = {
        // 1.3068^(1/4) - 1 = 6.918%, as above.
        {"the funds limit them", {1990, 2010}, {1990, 2010}, YearSpan{2001, 2004}, "6.9%"},
        // 2003 -10, 2004 10: sqrt(0.9 x 1.1) - 1 = sqrt(0.99) - 1 = -0.501%.
        {"B's span limits them", {2000, 2004}, {2003, 2004}, YearSpan{2003, 2004}, "-0.5%"},
        // 2002 alone: 20.
        {"A's span limits them", {2002, 2002}, {2001, 2004}, YearSpan{2002, 2002}, "20.0%"},
        {"spans apart share none", {2000, 2001}, {2003, 2004}, std::nullopt, ""},
        {"a span outside the funds' years shares none", {1990, 1999}, {2001, 2004}, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const Comparison comparison =
            compareKeptAllocations({halfIn("A", up, c.keptA), halfIn("B", down, c.keptB)}, workspace.path());
        EXPECT_EQ(comparison.sharedYears, c.shared) << c.what;
        for (const ComparedAllocation& compared : comparison.allocations) {
            EXPECT_EQ(compared.figures.has_value(), c.shared.has_value()) << c.what;
        }
        const CompareTable table = compareTable(comparison, kEnglishNumbers);
        EXPECT_EQ(table.columns[0].cells[kFirstFigureRow], c.averageOfA) << c.what;
    }
}

TEST_F(ComparedFundsTest, WithoutASharedYearTheColumnsHoldNoFigures) {
    const CompareTable table = compareTable(
        compareKeptAllocations({halfIn("A", up, {2000, 2001}), halfIn("B", down, {2003, 2004})}, workspace.path()),
        kEnglishNumbers);
    EXPECT_EQ(table.note, "The kept allocations share no year, so there are no figures to set side by side.");
    for (const CompareColumn& column : table.columns) {
        EXPECT_EQ(figureCells(column.cells), Cells(6));
        EXPECT_TRUE(column.canApply);
    }
    EXPECT_EQ(table.columns[1].cells[kFirstFigureRow - 1], "2003–2004, 2 years");
}

TEST_F(ComparedFundsTest, AChangedOrMissingFileIsSaidInWordsAndLimitsNoYears) {
    // Gold holds only 2003-2004, Silver 2004: kept, they would narrow the
    // shared years; once their files change or go they do not.
    const std::string gold = workspace.fund("Gold", "it", {"5", "5"});
    const std::string silver = workspace.fund("Silver", "it", {"7"});
    const KeptAllocation withGold = halfIn("Gold", gold, {2003, 2004});
    KeptAllocation withBoth = halfIn("Both", gold, {2004, 2004});
    withBoth.funds[1] = keptFund(silver);
    workspace.fund("Gold", "it", {"5", "6"});
    std::filesystem::remove(workspace.path() / silver);

    const Comparison comparison = compareKeptAllocations(
        {withGold, halfIn("A", up, {2000, 2004}), withBoth, halfIn("B", down, {2001, 2004})}, workspace.path());
    EXPECT_EQ(comparison.sharedYears, (YearSpan{2001, 2004}));
    const CompareTable table = compareTable(comparison, kEnglishNumbers);
    const CompareColumn& changed = table.columns[0];
    EXPECT_EQ(changed.problem, "Gold 02 it GOLDX.mfd changed since this was kept.");
    EXPECT_FALSE(changed.canApply);
    EXPECT_EQ(changed.cells[0], "50% Gold");
    EXPECT_EQ(figureCells(changed.cells), Cells(6));
    const CompareColumn& both = table.columns[2];
    EXPECT_EQ(both.problem, "Gold 02 it GOLDX.mfd changed since this was kept.\nSilver 01 it SILVE.mfd is gone.");
    EXPECT_FALSE(both.canApply);
    EXPECT_EQ(figureCells(table.columns[1].cells)[0], "6.9%");
    EXPECT_EQ(figureCells(table.columns[3].cells)[0], "-5.7%");
}

TEST_F(ComparedFundsTest, TheNoteSaysWhyThereAreNoFigures) {
    EXPECT_EQ(compareTable(compareKeptAllocations({}, workspace.path()), kEnglishNumbers).note,
              "No allocation is kept.  Keep the main window's allocation with Optimize > Keep for Comparison.");
    const KeptAllocation a = halfIn("A", up, {2000, 2004});
    std::filesystem::remove(workspace.path() / up);
    EXPECT_EQ(compareTable(compareKeptAllocations({a}, workspace.path()), kEnglishNumbers).note,
              "The fund files of every kept allocation changed since it was kept, so there are no figures.");
}

TEST(YearSpanText, NamesTheSpanAndItsCount) {
    EXPECT_EQ(yearSpanText({1991, 2000}, kEnglishNumbers), "1991–2000, 10 years");
    EXPECT_EQ(yearSpanText({2000, 2000}, kEnglishNumbers), "2000, 1 year");
}

}  // namespace
}  // namespace marivelt::testing
