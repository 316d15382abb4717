#include "analyzer_fixture.hpp"
#include "app/year_notices.hpp"

namespace marivelt::testing {
namespace {

TEST_F(AnalyzerTest, NoticeNamesWhichFundsEndWhen) {
    const auto recent = workspace.fund("Recent", "s1", {"1.00", "2.00", "3.00"}, 2004);
    const auto older = workspace.fund("Older", "b4", {"1.00", "2.00"}, 2003);
    const auto oldest = workspace.fund("Oldest", "mm", {"1.00", "2.00"}, 2001);
    startWith({recent, older, recent, oldest, recent, older});
    ASSERT_TRUE(state().allSixLoaded);
    const auto notices = differentYearsNotices(state());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0],
              "The funds end in different years: funds 1, 3 and 5 in 2004; funds 2 and 6 in 2003; fund 4 in 2001. "
              "Their returns are paired line by line, newest first, so a line combines different years; the Year "
              "column shows the years of fund 1.");
}

TEST_F(AnalyzerTest, NoNoticeWhenTheFundsEndTogetherOrSixAreNotLoaded) {
    const auto longer = workspace.fund("Longer", "s1", {"1.00", "2.00", "3.00"}, 2004);
    const auto shorter = workspace.fund("Shorter", "b4", {"1.00"}, 2004);
    const auto older = workspace.fund("Older", "b4", {"1.00"}, 2003);
    startWith({longer, older, longer, longer, longer, longer, shorter});  // seven funds: none loaded
    ASSERT_FALSE(state().allSixLoaded);
    EXPECT_TRUE(differentYearsNotices(state()).empty());

    startWith({longer, shorter, longer, longer, longer, longer});
    ASSERT_TRUE(state().allSixLoaded);
    EXPECT_TRUE(differentYearsNotices(state()).empty());
}

}  // namespace
}  // namespace marivelt::testing
