/*
 * Builds the notices shown above the figures after the analyzer fixture loads funds into its six
 * slots. The notices cover a warning when the shared years are too few, a note when funds end in
 * different years listing the slots for each end year, and a note when years cannot be lined up
 * and returns are paired by line. When six funds are not loaded there is a prompt to pick them
 * instead. All the notices come back joined as one string, and figuresNoticeHeadline gives only
 * the few-years sentence.
 */
#include "analyzer_fixture.hpp"
#include "app/year_notices.hpp"

namespace marivelt::testing {
namespace {

TEST_F(AnalyzerTest, NoticeNamesTheYearsUsedAndWhichFundsEndWhen) {
    // 2004..2000, 2003..2000 and 2001..1999: all hold from min(2004, 2003,
    // 2001) = 2001 down to max(2000, 2000, 1999) = 2000.
    const auto recent = workspace.fund("Recent", "s1", {"1.00", "2.00", "3.00", "4.00", "5.00"}, 2004);
    const auto older = workspace.fund("Older", "b4", {"1.00", "2.00", "3.00", "4.00"}, 2003);
    const auto oldest = workspace.fund("Oldest", "mm", {"1.00", "2.00", "3.00"}, 2001);
    // Slots repeat files, so the notice groups slot numbers by the year their fund ends.
    startWith({recent, older, recent, oldest, recent, older});
    ASSERT_TRUE(state().allSixLoaded);
    const auto notices = figuresNotices(state());
    ASSERT_EQ(notices.size(), 1u);
    // Two years are too few to judge by: that comes first, as the headline.
    EXPECT_EQ(notices[0],
              "These figures rest on only 2 years: too few to judge a fund by. "
              "The funds end in different years: the figures use 2000\u20132001, the years all six hold. "
              "Funds 1, 3 and 5 end in 2004; funds 2 and 6 in 2003; fund 4 in 2001.");
    EXPECT_EQ(figuresNoticeHeadline(state()), "These figures rest on only 2 years: too few to judge a fund by.");
    EXPECT_EQ(state().yearColumn.lines(), (std::vector<std::string>{"2001", "2000"}));
    // Fund 1's 2001 and 2000 are its lines 4 and 5.
    EXPECT_EQ(state().returnColumns[0].lines(), (std::vector<std::string>{"4", "5"}));
}

TEST_F(AnalyzerTest, NoticeWhenYearsCannotBeLinedUpOrSixAreNotPicked) {
    const auto regular = workspace.fund("Regular", "s1", {"1.00", "2.00", "3.00"}, 2004);
    // This fund skips 2002, so loading still succeeds but switches the pairing to by line.
    const auto gap = workspace.write("Gap 03 s1 GAPXX.mfd", "2004 1.00%\r\n2003 2.00%\r\n2001 3.00%\r\n");
    startWith({regular, regular, regular, gap.filename().string(), regular, regular});
    ASSERT_TRUE(state().allSixLoaded);
    EXPECT_EQ(state().commonWindow.pairing, CommonYears::Pairing::ByLine);
    EXPECT_EQ(figuresNotices(state()),
              std::vector<std::string>{"These figures rest on only 3 years: too few to judge a fund by. "
                                       "The years could not be lined up: line 3 of fund 4 reads \"2001\" after "
                                       "\"2003\", not the year before it. The returns are paired line by line, "
                                       "newest first."});

    // Seven entries leave the six slots unpicked.
    startWith({regular, regular, regular, regular, regular, regular, regular});  // seven funds: none picked
    ASSERT_FALSE(state().allSixLoaded);
    EXPECT_EQ(figuresNotices(state()), std::vector<std::string>{"Pick six funds to see their figures"});
}

TEST_F(AnalyzerTest, NoNoticeWhenTheFundsEndTogether) {
    // Five years in common: enough to judge by.
    const auto longer = workspace.fund("Longer", "s1", {"1.00", "2.00", "3.00", "4.00", "5.00", "6.00"}, 2004);
    const auto shorter = workspace.fund("Shorter", "b4", {"1.00", "2.00", "3.00", "4.00", "5.00"}, 2004);
    startWith({longer, shorter, longer, longer, longer, longer});
    ASSERT_TRUE(state().allSixLoaded);
    // Both funds end in 2004 and share five years, enough to judge by, so there is no notice and
    // the headline is empty.
    EXPECT_TRUE(figuresNotices(state()).empty());
    EXPECT_EQ(figuresNoticeHeadline(state()), "");
}

}  // namespace
}  // namespace marivelt::testing
