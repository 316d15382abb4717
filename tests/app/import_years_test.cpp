/*
 * Tests the functions that pick which years of imported returns go into a fund data file, which
 * holds at most 21 years. A span is chosen in one of three ways: by default as the newest 21, from
 * one or both typed ends, or by moving one end of the current window. keptYearsFault then refuses
 * a span that the series or the file cannot hold. keptReturns splits the series into the years
 * kept and the years left out, each with a reason, and yearsKeptText sums that split up. All tests
 * but the last use series built by yearsSeries, so each return can be told from its year.
 */
#include "app/funds_import.hpp"
#include "app/import_years.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace marivelt::testing {
namespace {

// A series of returns from `oldest` to `newest`, newest first, each
// year's return its year less 1900 (1990 returns 90%).
ImportedReturns yearsSeries(int oldest, int newest) {
    ImportedReturns series;
    // Years run from newest down to oldest, the order the series keeps.
    for (int year = newest; year >= oldest; --year) {
        series.years.push_back({year, static_cast<double>(year - 1900)});
    }
    return series;
}

// 1980 to 2012: 33 years, 12 more than a fund data file holds.
const ImportedReturns kLongSeries = yearsSeries(1980, 2012);

TEST(ImportYears, TheDefaultIsTheNewestTwentyOne) {
    struct Case {
        int oldest;
        int newest;
        YearSpan kept;
    };
    // A series of at most 21 years is kept whole; a longer one keeps its newest year and the 20
    // before it.
    const Case cases[] = {
        {1980, 2012, {1992, 2012}},  // 2012 - 20 = 1992
        {1990, 2010, {1990, 2010}},  // 21 years: all
        {2000, 2010, {2000, 2010}},  // fewer: all
        {2005, 2005, {2005, 2005}},
    };
    for (const auto& c : cases) {
        const auto series = yearsSeries(c.oldest, c.newest);
        EXPECT_EQ(seriesYears(series), (YearSpan{c.oldest, c.newest})) << c.oldest;
        EXPECT_EQ(defaultKeptYears(series), c.kept) << c.oldest << " to " << c.newest;
    }
}

// --from and --to of the batch tool, on 1980 to 2012.
TEST(ImportYears, EitherEndAloneKeepsAtMostTwentyOneYears) {
    struct Case {
        const char* what;
        std::optional<int> from;
        std::optional<int> to;
        YearSpan kept;
    };
    const Case cases[] = {
        {"both", 1990, 2000, {1990, 2000}},
        {"from, 21 years", 1985, std::nullopt, {1985, 2005}},  // 1985 + 20
        {"from, to the newest", 2000, std::nullopt, {2000, 2012}},
        {"to, 21 years", std::nullopt, 2005, {1985, 2005}},  // 2005 - 20
        {"to, from the oldest", std::nullopt, 1990, {1980, 1990}},
        {"neither", std::nullopt, std::nullopt, {1992, 2012}},
        // Not checked here: keptYearsFault refuses them.
        {"from after the newest", 2015, std::nullopt, {2015, 2012}},
        {"to before the oldest", std::nullopt, 1975, {1980, 1975}},
    };
    for (const auto& c : cases) {
        // Both ends are taken as given. One end alone reaches 20 years the other way but stops at
        // the series' end, so a from of 2000 gives 2020, cut to 2012. Ends outside the series are
        // not clamped here, which is how the last two cases come out inverted.
        EXPECT_EQ(keptYearsOfEnds(kLongSeries, c.from, c.to), c.kept) << c.what;
    }
}

TEST(ImportYears, RefusesSpansTheFileCannotKeep) {
    struct Case {
        YearSpan span;
        const char* fault;  // nullptr: none
    };
    // The cases show the order of the checks: years outside the series are named before an
    // inverted span, as 2015 to 2012 shows, and both ends are named at once when both are outside.
    // A span inside the series is then checked for order and for length.
    const Case cases[] = {
        {{1990, 2010}, nullptr},
        {{2012, 2012}, nullptr},
        {{1980, 2000}, nullptr},
        // 2012 - 1980 + 1 = 33 years.
        {{1980, 2012}, "1980 to 2012 are 33 years; at most 21 fit in a fund data file."},
        {{1980, 2001}, "1980 to 2001 are 22 years; at most 21 fit in a fund data file."},
        {{1975, 1990}, "The returns read run from 1980 to 2012; 1975 is not among them."},
        {{2000, 2015}, "The returns read run from 1980 to 2012; 2015 is not among them."},
        {{1975, 2015}, "The returns read run from 1980 to 2012; 1975 and 2015 are not among them."},
        {{2015, 2012}, "The returns read run from 1980 to 2012; 2015 is not among them."},
        {{2015, 2015}, "The returns read run from 1980 to 2012; 2015 is not among them."},
        {{2000, 1990}, "The first year, 2000, comes after the last, 1990."},
    };
    for (const auto& c : cases) {
        // value_or turns "no fault" into text, so one EXPECT_EQ covers both kinds of case.
        EXPECT_EQ(keptYearsFault(kLongSeries, c.span).value_or("(none)"), c.fault ? c.fault : "(none)")
            << c.span.oldest << " to " << c.span.newest;
    }
    // An empty series gets its own message whatever the span.
    EXPECT_EQ(keptYearsFault({}, {1990, 2000}), "No returns have been read.");
}

// The window's choosers, from the default 1992 to 2012 of 1980 to 2012.
TEST(ImportYears, TheOtherEndFollowsAChooser) {
    struct Case {
        const char* what;
        KeptYearsEnd end;
        int year;
        YearSpan kept;
    };
    // In these cases the chosen year is first brought inside the series (1970 to 1980, 2020 to
    // 2012). The other end moves only when the span would pass 21 years or turn inverted: 1985
    // with the newest 2012 would be 28 years, so the newest becomes 2005.
    const Case cases[] = {
        {"older first year", KeptYearsEnd::Oldest, 1985, {1985, 2005}},  // 1985 + 20
        {"newer first year", KeptYearsEnd::Oldest, 2000, {2000, 2012}},
        {"first year past the last", KeptYearsEnd::Oldest, 2012, {2012, 2012}},
        {"first year before the series", KeptYearsEnd::Oldest, 1970, {1980, 2000}},  // 1980 + 20
        {"older last year", KeptYearsEnd::Newest, 2000, {1992, 2000}},
        {"last year before the first", KeptYearsEnd::Newest, 1990, {1990, 1990}},
        {"last year after the series", KeptYearsEnd::Newest, 2020, {1992, 2012}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withKeptYearsEnd(kLongSeries, {1992, 2012}, c.end, c.year), c.kept) << c.what;
    }
    // From 2000 to 2005, a last year of 2020 is taken as 2012, the newest, and the first stays.
    EXPECT_EQ(withKeptYearsEnd(kLongSeries, {2000, 2005}, KeptYearsEnd::Newest, 2020), (YearSpan{2000, 2012}));
}

// The notice of the years left out names both ends of the span chosen.
TEST(ImportYears, TellsTheYearsLeftOutAtBothEnds) {
    ImportedReturns series = kLongSeries;
    // A year the import itself already left out, with its own reason, which keptReturns must carry
    // along beside the years the span drops.
    series.leftOut = {{2013, "the last price of 2013 is dated 2013-06-28, not in December"}};
    const std::string tooOld = "only the newest 21 years fit in a fund data file";
    const std::string before = "before the years chosen, 1990 to 2000";
    const std::string after = "after the years chosen, 1990 to 2000";
    struct Case {
        YearSpan span;
        std::size_t kept;
        int newestKept;
        double newestReturn;  // the year less 1900
        // The years left out: the file's own 2013, then the span's.
        std::vector<LeftOutYear> someLeftOut;
        std::size_t leftOut;
        const char* status;
    };
    const Case cases[] = {
        // 2012 to 1992 kept; 1991 to 1980 left out, 12 years, as too old.
        {{1992, 2012},
         21,
         2012,
         112,
         {{2013, series.leftOut[0].why}, {1991, tooOld}, {1980, tooOld}},
         13,
         "21 years kept, 12 older years left out, 1 newer year left out"},
        // 2000 to 1990 kept; 2012 to 2001 (12) left out after, 1989 to 1980 (10) before.
        {{1990, 2000},
         11,
         2000,
         100,
         {{2013, series.leftOut[0].why}, {2012, after}, {2001, after}, {1989, before}, {1980, before}},
         23,
         "11 years kept, 10 older years left out, 13 newer years left out"},
        // Only the newer years left out: 2012 to 2001 and the file's 2013.
        {{1980, 2000},
         21,
         2000,
         100,
         {{2013, series.leftOut[0].why}, {2001, "after the years chosen, 1980 to 2000"}},
         13,
         "21 years kept, 13 newer years left out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.span.oldest) + " to " + std::to_string(c.span.newest));
        const ImportedReturns kept = keptReturns(series, c.span);
        ASSERT_EQ(kept.years.size(), c.kept);
        EXPECT_EQ(kept.years.front().year, c.newestKept);
        EXPECT_EQ(kept.years.front().returnPercent, c.newestReturn);
        EXPECT_EQ(kept.years.back().year, c.span.oldest);
        // The count includes the file's own 2013: in the second case, 12 years after, 10 before
        // and 2013 make 23.
        ASSERT_EQ(kept.leftOut.size(), c.leftOut);
        // Left-out years from both sources come merged into one list, newest first.
        for (std::size_t k = 1; k < kept.leftOut.size(); ++k) {
            EXPECT_GT(kept.leftOut[k - 1].year, kept.leftOut[k].year) << "newest first";
        }
        // Only the years listed are looked up; the rest are checked by count alone.
        for (const auto& want : c.someLeftOut) {
            const auto found = std::find_if(kept.leftOut.begin(), kept.leftOut.end(),
                                            [&want](const LeftOutYear& year) { return year.year == want.year; });
            ASSERT_NE(found, kept.leftOut.end()) << want.year;
            EXPECT_EQ(found->why, want.why) << want.year;
        }
        // The status counts 2013 among the newer years, so 2001 to 2012 plus 2013 make 13. It also
        // drops any part whose count is zero, as the third case has no older years.
        EXPECT_EQ(yearsKeptText(kept), c.status);
    }
}

}  // namespace
}  // namespace marivelt::testing
