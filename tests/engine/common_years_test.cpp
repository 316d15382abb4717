/*
 * Tests that fund label lists are read as calendar years only when each label is four digits and
 * one year before the label above it, and that funds are then paired by year over the span all of
 * them hold. commonYears gives each fund's first line, the line holding the window's newest year.
 * If any fund breaks the calendar run, pairing falls back to line by line over the shortest fund.
 * holdsYears and limitedToYears narrow a window to a span, and the sentence builders describe the
 * window in words.
 */
#include "engine/common_years.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace marivelt {
namespace {

using Labels = std::vector<std::vector<std::string>>;

// Labels from `newest` down, `count` of them.
std::vector<std::string> yearsFrom(int newest, int count) {
    std::vector<std::string> labels;
    for (int k = 0; k < count; ++k) {
        // Labels run newest first, as fund labels do: yearsFrom(2000, 3) gives 2000, 1999 and
        // 1998.
        labels.push_back(std::to_string(newest - k));
    }
    return labels;
}

TEST(CommonYearsTest, CalendarYearsFallByOneFromFourDigitLabels) {
    struct Case {
        std::vector<std::string> labels;
        int line;  // -1: calendar years
        IrregularYear::Why why;
    };
    // The expected line is the index of the first label that breaks the run: " 204" and "200" fail
    // at 0 because they are not four digits, while "Yr03" fails at 1, after a good 2004.
    const std::vector<Case> cases = {
        {{"2004", "2003", "2002"}, -1, {}},
        {{"2004"}, -1, {}},
        {{"2004", "2002", "2001"}, 1, IrregularYear::Why::NotOneYearBefore},  // a year missing
        {{"2004", "2004"}, 1, IrregularYear::Why::NotOneYearBefore},          // a year twice
        {{"2003", "2004"}, 1, IrregularYear::Why::NotOneYearBefore},          // oldest first
        {{"2004", "Yr03"}, 1, IrregularYear::Why::NotAYear},
        {{" 204", "2003"}, 0, IrregularYear::Why::NotAYear},
        {{"200", "199"}, 0, IrregularYear::Why::NotAYear},
    };
    for (const auto& c : cases) {
        const auto irregular = firstIrregularYear(c.labels);
        SCOPED_TRACE(c.labels.front());
        // A regular run gives no irregular year, which is what the -1 cases expect.
        ASSERT_EQ(irregular.has_value(), c.line >= 0);
        if (irregular) {
            EXPECT_EQ(irregular->line, c.line);
            EXPECT_EQ(irregular->why, c.why);
        }
    }
}

TEST(CommonYearsTest, FundsArePairedByYearOverTheYearsAllHold) {
    struct Case {
        const char* what;
        Labels labels;
        int years, newest, oldest;
        std::vector<int> firstLine;
    };
    // firstLine is the offset that pairs rows by year: the line in each fund that holds the
    // window's newest year.
    const std::vector<Case> cases = {
        // Same newest year: the newest min(count) lines, as pairing by line gives.
        {"same end", {yearsFrom(2000, 9), yearsFrom(2000, 5)}, 5, 2000, 1996, {0, 0}},
        // 2012 beside 2000: fund 2's 2000 is its line 12 (2012 - 2000); the
        // oldest year both hold is 1992 (fund 1: 2000..1992), so 9 years.
        {"different ends", {yearsFrom(2000, 9), yearsFrom(2012, 21)}, 9, 2000, 1992, {0, 12}},
        // Fund 2 holds 2012..2005, fund 1 2000..1992: no year in common.
        {"no overlap", {yearsFrom(2000, 9), yearsFrom(2012, 8)}, 0, 0, 0, {0, 0}},
        // Overlap of one year: 2005 is fund 1's newest and fund 2's oldest.
        {"one shared year", {yearsFrom(2005, 3), yearsFrom(2012, 8)}, 1, 2005, 2005, {0, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CommonYears window = commonYears(c.labels);
        EXPECT_EQ(window.pairing, CommonYears::Pairing::ByYear);
        EXPECT_EQ(window.years, c.years);
        EXPECT_EQ(window.newestYear, c.newest);
        EXPECT_EQ(window.oldestYear, c.oldest);
        EXPECT_EQ(window.firstLine, c.firstLine);
    }
}

TEST(CommonYearsTest, LabelsThatAreNotYearsArePairedByLineAndSaySo) {
    // Fund 2 skips 1998, so every fund is paired by line, not only fund 2.
    const Labels labels = {yearsFrom(2012, 5), {"2000", "1999", "1997", "1996"}, yearsFrom(2004, 7)};
    const CommonYears window = commonYears(labels);
    EXPECT_EQ(window.pairing, CommonYears::Pairing::ByLine);
    EXPECT_EQ(window.years, 4);  // the shortest fund's lines
    EXPECT_EQ(window.firstLine, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(window.irregularFund, 1);
    EXPECT_EQ(unalignedYearsSentence(window, labels),
              "The years could not be lined up: line 3 of fund 2 reads \"1997\" after \"1999\", not the year "
              "before it.");
    // A window paired by line has no years to name, so both of these sentences are empty.
    EXPECT_EQ(differentYearsSentence(window, labels), "");
    EXPECT_EQ(noSharedYearSentence(window, labels), "");

    const Labels named = {yearsFrom(2012, 5), {"Yr 1", "Yr 2"}};
    EXPECT_EQ(unalignedYearsSentence(commonYears(named), named),
              "The years could not be lined up: line 1 of fund 2 reads \"Yr 1\", which is not a year.");
}

TEST(CommonYearsTest, AWindowLimitedToASpanKeepsItsYearsInsideTheSpan) {
    // Fund 1 holds 2000..1992, fund 2 2012..1992: the window is 2000..1992,
    // with fund 2's 2000 on its line 12.
    const CommonYears window = commonYears({yearsFrom(2000, 9), yearsFrom(2012, 21)});
    // The cases below depend on these offsets: a span whose newest year is 1998 moves each first
    // line on by 2000 - 1998 = 2.
    ASSERT_EQ(window.firstLine, (std::vector<int>{0, 12}));
    struct Case {
        const char* what;
        int oldest, newest;
        bool held;
        int years, newestYear, oldestYear;
        std::vector<int> firstLine;
    };
    // holdsYears is true only when the span lies wholly inside 1992..2000, but limitedToYears
    // keeps the overlap in any case: 1990..1995 is clipped to 1992..1995, and each first line
    // moves on by 2000 - 1995 = 5.
    const std::vector<Case> cases = {
        // 2000 and 1999 dropped: every fund's first line moves on by 2.
        {"inside", 1994, 1998, true, 5, 1998, 1994, {2, 14}},
        {"equal", 1992, 2000, true, 9, 2000, 1992, {0, 12}},
        {"one year", 1996, 1996, true, 1, 1996, 1996, {4, 16}},
        // The part inside is kept: 1995..1992, 5 newer years dropped.
        {"older than the window", 1990, 1995, false, 4, 1995, 1992, {5, 17}},
        {"newer than the window", 1998, 2005, false, 3, 2000, 1998, {0, 12}},
        {"outside", 2001, 2003, false, 0, 0, 0, {0, 0}},
        {"oldest after newest", 1998, 1994, false, 0, 0, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(holdsYears(window, c.oldest, c.newest), c.held);
        const CommonYears limited = limitedToYears(window, c.oldest, c.newest);
        EXPECT_EQ(limited.pairing, CommonYears::Pairing::ByYear);
        EXPECT_EQ(limited.years, c.years);
        EXPECT_EQ(limited.newestYear, c.newestYear);
        EXPECT_EQ(limited.oldestYear, c.oldestYear);
        EXPECT_EQ(limited.firstLine, c.firstLine);
    }
}

TEST(CommonYearsTest, FundsPairedByLineOrSharingNoYearHoldNoSpan) {
    // With a fund of "Yr" labels the window is paired by line: it holds no span, and limiting it
    // leaves it as it was.
    const CommonYears byLine = commonYears({yearsFrom(2000, 9), {"Yr 1", "Yr 2", "Yr 3"}});
    EXPECT_FALSE(holdsYears(byLine, 1999, 2000));
    const CommonYears kept = limitedToYears(byLine, 1999, 2000);
    EXPECT_EQ(kept.pairing, CommonYears::Pairing::ByLine);
    EXPECT_EQ(kept.years, 3);  // the shortest fund's lines, as before
    EXPECT_EQ(kept.firstLine, (std::vector<int>{0, 0}));

    // 2000..1992 beside 2012..2005.
    const CommonYears apart = commonYears({yearsFrom(2000, 9), yearsFrom(2012, 8)});
    // With no shared year the window has 0 years, so limiting it to any span leaves it empty.
    EXPECT_FALSE(holdsYears(apart, 1995, 1996));
    EXPECT_EQ(limitedToYears(apart, 1995, 1996).years, 0);
}

TEST(CommonYearsTest, SentencesNameTheYearsUsedAndWhichFundsEndWhen) {
    // Six funds: 1, 3, 5 end in 2004; 2 and 6 in 2003; 4 in 2001 with 9
    // lines (2001..1993). The others hold 12 lines each, so the oldest
    // years are 1993, 1992, 1993, 1993, 1993, 1992: all six hold 1993..2001.
    const Labels six = {yearsFrom(2004, 12), yearsFrom(2003, 12), yearsFrom(2004, 12),
                        yearsFrom(2001, 9),  yearsFrom(2004, 12), yearsFrom(2003, 12)};
    const CommonYears window = commonYears(six);
    // The 9 years run from 2001, fund 4's newest year, down to 1993, the oldest year that all six
    // funds reach.
    EXPECT_EQ(window.years, 9);
    EXPECT_EQ(differentYearsSentence(window, six),
              "The funds end in different years: the figures use 1993\u20132001, the years all six hold.");
    // Funds that end in the same year are grouped, with the newest end first and the funds in each
    // group in fund order.
    EXPECT_EQ(fundsEndSentence(six), "Funds 1, 3 and 5 end in 2004; funds 2 and 6 in 2003; fund 4 in 2001.");

    const Labels apart = {yearsFrom(2000, 9), yearsFrom(2012, 8), yearsFrom(2012, 8)};
    EXPECT_EQ(noSharedYearSentence(commonYears(apart), apart),
              "The funds share no year: fund 1 holds 1992\u20132000; funds 2 and 3 hold 2005\u20132012.");

    const Labels together = {yearsFrom(2004, 3), yearsFrom(2004, 9)};
    // Both sentences are empty when the funds end in the same year, even though their lengths
    // differ.
    EXPECT_EQ(differentYearsSentence(commonYears(together), together), "");
    EXPECT_EQ(fundsEndSentence(together), "");
}

}  // namespace
}  // namespace marivelt
