#include "app/best_six_fund_marks.hpp"

#include "fund_workspace.hpp"

#include <gtest/gtest.h>

namespace marivelt::testing {
namespace {

using Names = std::vector<std::string>;

const std::string kAlpha = "Alpha Growth 10 s1 ALPHX.mfd";
const std::string kBeta = "Beta Bond 08 b2 BETAX.mfd";
const std::string kGamma = "Gamma 12 i1 GAMMX.mfd";
const std::string kDelta = "Delta Money 09 mm DELTX.mfd";

std::vector<FundMark> marksOf(const BestSixFundMarks& marks) {
    std::vector<FundMark> shown;
    for (const auto& fund : marks.funds()) {
        shown.push_back(fund.mark);
    }
    return shown;
}

TEST(BestSixFundMarksTest, AListShowsItsFundsByReadableNameMarkedAsBefore) {
    BestSixFundMarks marks;
    marks.setMarked({kGamma}, {kAlpha});
    EXPECT_EQ(marks.showFunds({kAlpha, kBeta, kGamma}), "");
    ASSERT_EQ(marks.funds().size(), 3u);
    EXPECT_EQ(marks.funds()[0].fileName, kAlpha);
    EXPECT_EQ(marks.funds()[0].readableName, "Alpha Growth");
    EXPECT_EQ(marks.funds()[1].readableName, "Beta Bond");
    EXPECT_EQ(marksOf(marks), (std::vector{FundMark::LeftOut, FundMark::MayBeChosen, FundMark::Kept}));

    marks.mark(1, FundMark::Kept);
    marks.mark(2, FundMark::MayBeChosen);
    marks.mark(3, FundMark::Kept);  // past the last row: nothing
    EXPECT_EQ(marks.kept(), Names{kBeta});
    EXPECT_EQ(marks.leftOut(), Names{kAlpha});
}

// The marks follow the funds, in the list's order, whatever order they were marked in.
TEST(BestSixFundMarksTest, MarksComeOutInTheListsOrder) {
    BestSixFundMarks marks;
    marks.showFunds({kAlpha, kBeta, kGamma, kDelta});
    for (const int row : {3, 0, 2}) {
        marks.mark(row, FundMark::Kept);
    }
    EXPECT_EQ(marks.kept(), (Names{kAlpha, kGamma, kDelta}));
    EXPECT_TRUE(marks.leftOut().empty());
}

// A fund marked for another list is dropped when the list shown does not
// hold it, and the note names it; a fund the new list holds keeps its mark.
TEST(BestSixFundMarksTest, MarkedFundsNotInTheListAreDroppedWithANote) {
    BestSixFundMarks marks;
    marks.setMarked({kAlpha, kDelta}, {kBeta});
    EXPECT_EQ(marks.showFunds({kGamma, kAlpha}),
              "Not in this list, so no longer kept or left out: \"" + kDelta + "\", \"" + kBeta + "\".");
    EXPECT_EQ(marksOf(marks), (std::vector{FundMark::MayBeChosen, FundMark::Kept}));
    EXPECT_EQ(marks.kept(), Names{kAlpha});
    EXPECT_TRUE(marks.leftOut().empty());

    // Gone for good: the first list again shows them unmarked, without a note.
    EXPECT_EQ(marks.showFunds({kAlpha, kBeta, kDelta}), "");
    EXPECT_EQ(marksOf(marks), (std::vector{FundMark::Kept, FundMark::MayBeChosen, FundMark::MayBeChosen}));
}

// A path being typed names no list yet: no funds show, and the marks wait
// for the list that can be read.
TEST(BestSixFundMarksTest, AFileThatIsNoListShowsNoFundsAndKeepsTheMarks) {
    FundWorkspace workspace;
    const auto list = workspace.list("four.lst", {kAlpha, kBeta, kGamma, kDelta});
    BestSixFundMarks marks;
    marks.setMarked({kBeta}, {kDelta});
    EXPECT_EQ(marks.showList(list), "");
    ASSERT_EQ(marks.funds().size(), 4u);

    for (const auto& notAList : {workspace.path() / "four.ls", workspace.path()}) {
        EXPECT_EQ(marks.showList(notAList), "") << notAList;
        EXPECT_TRUE(marks.funds().empty()) << notAList;
        EXPECT_EQ(marks.kept(), Names{kBeta}) << notAList;
        EXPECT_EQ(marks.leftOut(), Names{kDelta}) << notAList;
    }
    marks.showList(list);
    EXPECT_EQ(marksOf(marks),
              (std::vector{FundMark::MayBeChosen, FundMark::Kept, FundMark::MayBeChosen, FundMark::LeftOut}));
}

// The table can show one mark for a fund: a name both kept and left out
// (settings edited by hand) is kept, and a file the list names twice takes
// each mark on both its rows.
TEST(BestSixFundMarksTest, AFundHasOneMark) {
    BestSixFundMarks marks;
    marks.setMarked({kAlpha}, {kAlpha, kBeta});
    marks.showFunds({kAlpha, kBeta, kAlpha});
    EXPECT_EQ(marksOf(marks), (std::vector{FundMark::Kept, FundMark::LeftOut, FundMark::Kept}));
    EXPECT_EQ(marks.kept(), Names{kAlpha});
    EXPECT_EQ(marks.leftOut(), Names{kBeta});

    marks.mark(2, FundMark::LeftOut);
    EXPECT_EQ(marksOf(marks), (std::vector{FundMark::LeftOut, FundMark::LeftOut, FundMark::LeftOut}));
    EXPECT_TRUE(marks.kept().empty());
    EXPECT_EQ(marks.leftOut(), (Names{kAlpha, kBeta}));
}

}  // namespace
}  // namespace marivelt::testing
