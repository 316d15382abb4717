/*
 * Narrows and describes the span of years that a set of funds share. windowOfChosenYears cuts a
 * CommonYears down to its overlap with a chosen span and moves each fund's first line past the
 * newer years it drops. With no overlap, with funds paired by line or with nothing chosen, it
 * leaves the window unchanged. spanOf gives the shared span, or none. withOldestYear and
 * withNewestYear move the other end of a span so it never runs backwards, and the phrase helpers
 * word a span and warn below five years.
 */
#include "app/year_range.hpp"

#include <gtest/gtest.h>

namespace marivelt {
namespace {

// Three funds that share 1995-2004, the first of them holding two newer
// years (its line 2 is 2004).
CommonYears sharedTenYears() {
    CommonYears window;
    window.years = 10;
    window.newestYear = 2004;
    window.oldestYear = 1995;
    // firstLine holds, for each fund, the line on which the shared years begin.
    window.firstLine = {2, 0, 0};
    return window;
}

TEST(YearRange, ChosenYearsKeepThePartTheFundsShare) {
    struct Case {
        const char* what;
        std::optional<YearSpan> chosen;
        int years;
        int newest;
        int firstLineOfFirstFund;
    };
    const Case cases[] = {
        {"nothing chosen", std::nullopt, 10, 2004, 2},
        // 2004 - 2002 = 2 newer years dropped: line 2 + 2 = 4 is 2002.
        {"inside", YearSpan{1998, 2002}, 5, 2002, 4},
        {"partly outside", YearSpan{2000, 2010}, 5, 2004, 2},
        {"wholly outside", YearSpan{1980, 1990}, 10, 2004, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CommonYears window = windowOfChosenYears(sharedTenYears(), c.chosen);
        EXPECT_EQ(window.years, c.years);
        EXPECT_EQ(window.newestYear, c.newest);
        EXPECT_EQ(window.firstLine[0], c.firstLineOfFirstFund);
    }
}

TEST(YearRange, FundsPairedByLineHaveNoYearsToChoose) {
    CommonYears byLine = sharedTenYears();
    byLine.pairing = CommonYears::Pairing::ByLine;
    EXPECT_EQ(spanOf(byLine), std::nullopt);
    // A window paired by line ignores the chosen span and keeps all ten years.
    EXPECT_EQ(windowOfChosenYears(byLine, YearSpan{1998, 2002}).years, 10);
    // A default window has no span.
    EXPECT_EQ(spanOf(CommonYears{}), std::nullopt);
    EXPECT_EQ(spanOf(sharedTenYears()), (YearSpan{1995, 2004}));
}

TEST(YearRange, AChooserMovesTheOtherEndRatherThanRunBackwards) {
    const YearSpan shown{1995, 2000};
    EXPECT_EQ(withOldestYear(shown, 1998), (YearSpan{1998, 2000}));
    // Moving the oldest year past the newest drags the newest along to the same year.
    EXPECT_EQ(withOldestYear(shown, 2003), (YearSpan{2003, 2003}));
    EXPECT_EQ(withNewestYear(shown, 1997), (YearSpan{1995, 1997}));
    EXPECT_EQ(withNewestYear(shown, 1990), (YearSpan{1990, 1990}));
}

TEST(YearRange, PhrasesNameTheYearsAndWarnBelowFive) {
    EXPECT_EQ(yearsPhrase({1985, 1998}), "1985\u20131998, 14 years");
    EXPECT_EQ(yearsPhrase({1998, 1998}), "1998, 1 year");
    // Text is given only for 1 to 4 years; zero and five or more give empty text.
    EXPECT_EQ(fewYearsPhrase(0), "");
    EXPECT_EQ(fewYearsPhrase(1), "only 1 year: too few to judge a fund by");
    EXPECT_EQ(fewYearsPhrase(4), "only 4 years: too few to judge a fund by");
    EXPECT_EQ(fewYearsPhrase(5), "");
}

}  // namespace
}  // namespace marivelt
