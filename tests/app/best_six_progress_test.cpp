#include "analyzer_fixture.hpp"
#include "app/best_six_finder.hpp"
#include "app/best_six_progress.hpp"
#include "engine/subsets_of_six.hpp"
#include "number_formats.hpp"
#include "sample_funds.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace marivelt::testing {
namespace {

using std::chrono::seconds;

// Whether a subset holds every kept fund and none left out, read off its positions.
bool choosable(const SixPositions& subset, const ChoosableSubsets& marks) {
    const auto in = [&](int p) { return std::find(subset.begin(), subset.end(), p) != subset.end(); };
    return std::all_of(marks.kept.begin(), marks.kept.end(), in) &&
           std::none_of(marks.leftOut.begin(), marks.leftOut.end(), in);
}

// Every subset of six of 11 funds walked in order, the choosable ones
// counted one by one, against the count of those before each number.
TEST(ChoosableSubsets, CountThoseBeforeEachSubsetAsAWalkInOrderDoes) {
    const ChoosableSubsets cases[] = {
        {11, {}, {}},      {11, {0}, {}},        {11, {10}, {}},
        {11, {3, 7}, {}},  {11, {}, {0}},        {11, {}, {4, 5, 10}},
        {11, {2}, {0, 9}}, {11, {1, 4, 8}, {6}}, {11, {0, 1, 2, 3, 4, 5}, {}},
    };
    for (const ChoosableSubsets& marks : cases) {
        std::uint64_t walked = 0;
        SixPositions subset{0, 1, 2, 3, 4, 5};
        std::uint64_t index = 0;
        do {
            ASSERT_EQ(marks.before(index), walked)
                << "subset " << index << " of " << ::testing::PrintToString(marks.kept);
            walked += choosable(subset, marks) ? 1 : 0;
            ++index;
        } while (nextSubsetOfSix(subset, marks.funds));
        EXPECT_EQ(marks.total(), walked);
        EXPECT_EQ(marks.before(index), walked);
    }
    // 40 funds, 2 kept, 5 left out: the other 33 fill the 4 places left, C(33, 4) = 40,920.
    EXPECT_EQ((ChoosableSubsets{40, {0, 39}, {1, 2, 3, 4, 5}}.total()), 40920u);
}

TEST(TimeLeft, AtThePaceSoFarInRoundWords) {
    const struct {
        seconds elapsed;
        double fraction;
        const char* text;  // empty: nothing is told
    } cases[] = {
        {seconds(0), 0.5, ""},                         // not run a second yet
        {seconds(10), 0, ""},                          // nothing done to measure by
        {seconds(10), 1, ""},                          // done
        {seconds(1), 0.5, "about 5 seconds left"},     // 1 s more, told as the least
        {seconds(30), 0.5, "about 30 seconds left"},   // as long again
        {seconds(12), 0.25, "about 35 seconds left"},  // 12 x 3 = 36, to the nearest 5
        {seconds(60), 0.5, "about 1 minute left"},
        {seconds(60), 0.25, "about 3 minutes left"},   // 60 x 3 = 180
        {seconds(540), 0.1, "about 81 minutes left"},  // 4,860 s
        {seconds(3600), 0.25, "about 3 hours left"},   // 10,800 s
    };
    for (const auto& c : cases) {
        const auto text = timeLeftText(c.elapsed, c.fraction);
        EXPECT_EQ(text.value_or(""), c.text) << c.elapsed.count() << " s, " << c.fraction;
    }
}

TEST(BestSixProgressText, CountsTheSubsetsTheSearchMayChoose) {
    // 40 funds have 40! / (6! 34!) = 3,838,380 subsets of six.
    const BestSixProgress progress{1234, 3838380};
    EXPECT_EQ(bestSixProgressText(progress, {40, {}, {}}, seconds(0), kFrenchNumbers),
              "1\u202f234 of 3\u202f838\u202f380 subsets of six searched");
    // A quarter done in 20 s: 60 s more.
    EXPECT_EQ(bestSixProgressText({959595, 3838380}, {40, {}, {}}, seconds(20), kEnglishNumbers),
              "959,595 of 3,838,380 subsets of six searched, about 1 minute left");
    // Fund 0 kept: the C(39, 5) = 575,757 subsets that start with it come
    // first, so after 1,234 of all of them 1,234 of those are done.
    EXPECT_EQ(bestSixProgressText(progress, {40, {0}, {}}, seconds(0), kEnglishNumbers),
              "1,234 of 575,757 subsets of six with the kept funds searched");
    // Fund 0 left out: C(39, 6) = 3,262,623 subsets, none among the first 575,757.
    EXPECT_EQ(bestSixProgressText(progress, {40, {}, {0}}, seconds(0), kEnglishNumbers),
              "0 of 3,262,623 subsets of six without the funds left out searched");
    // Both: C(38, 5) = 501,942; all searched.
    EXPECT_EQ(bestSixProgressText({3838380, 3838380}, {40, {0}, {1}}, seconds(30), kEnglishNumbers),
              "501,942 of 501,942 subsets of six with the kept funds and without those left out searched");
}

// A search of eight funds, the first kept and the last left out, on a
// clock that moves ten seconds each time it is read: its last count is of
// the C(6, 5) = 6 subsets it may choose, never of all C(8, 6) = 28.
TEST_F(AnalyzerTest, TheFindersProgressCountsTheSubsetsWithTheKeptFundsAndNoneLeftOut) {
    workspace.copyShippedTables();
    const auto names = steadyFunds(workspace, 8);
    startWith(names);
    BestSixFinder finder(analyzer);
    auto now = std::chrono::steady_clock::time_point();
    finder.useClock([&now] { return now += seconds(10); });
    BestSixChoices asked;
    asked.listFile = workspace.list("eight.lst", names);
    asked.range = AllocationRange::Narrow;
    asked.keptFunds = {names.front()};
    asked.leftOutFunds = {names.back()};
    std::vector<std::string> texts;
    ASSERT_TRUE(finder.search(asked, [&](const BestSixProgress& done) { texts.push_back(finder.progressText(done)); }));
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "6 of 6 subsets of six with the kept funds and without those left out searched");
    for (const auto& text : texts) {
        EXPECT_NE(text.find(" of 6 subsets"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace marivelt::testing
