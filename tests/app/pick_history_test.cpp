#include "analyzer_fixture.hpp"
#include "app/pick_history.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace marivelt::testing {
namespace {

using Lines = std::vector<std::string>;

// Six funds of two years, 2004 and 2003: Alpha 10% and 20%, Beta 0% and
// 10%, the other four 5% in both.
class PickHistoryTest : public AnalyzerTest {
protected:
    void SetUp() override {
        workspace.copyShippedTables();
        names = {workspace.fund("Alpha", "s1", {"10.00", "20.00"}), workspace.fund("Beta", "s2", {"0.00", "10.00"}),
                 workspace.fund("Gamma", "i1", {"5.00", "5.00"}),   workspace.fund("Delta", "b1", {"5.00", "5.00"}),
                 workspace.fund("Epsilon", "mm", {"5.00", "5.00"}), workspace.fund("Zeta", "it", {"5.00", "5.00"})};
        startWith(names);
    }

    bool allocateStep(int selector, int percent) {
        return history.run(allocationStepName(selector, percent / 5),
                           [&] { analyzer.selectAllocation(selector, percent / 5); });
    }

    bool pickStep(int selector, int position) {
        return history.run(fundPickStepName(state(), selector, position),
                           [&] { analyzer.selectFund(selector, position); });
    }

    std::vector<std::string> names;
    PickHistory history{analyzer};
};

TEST_F(PickHistoryTest, UndoPutsBackThePicksBeforeEachStepAndRedoThoseAfter) {
    EXPECT_FALSE(history.canUndo());
    ASSERT_TRUE(allocateStep(0, 50));
    ASSERT_TRUE(allocateStep(1, 50));
    // 0.5 x 10 + 0.5 x 0 = 5; 0.5 x 20 + 0.5 x 10 = 15.
    EXPECT_EQ(state().compositeColumn.lines(), (Lines{"5.00%", "15.00%"}));
    const std::string alpha = state().fundSelectors[0].text;
    const std::string average = state().averageReturnText.text();
    const std::string deviation = state().deviationText.text();

    ASSERT_TRUE(pickStep(0, 5));  // Zeta for Alpha: 0.5 x 5 + 0.5 x 0 = 2.5; 0.5 x 5 + 0.5 x 10 = 7.5
    EXPECT_EQ(state().compositeColumn.lines(), (Lines{"2.50%", "7.50%"}));
    EXPECT_EQ(history.undoName(), "Pick " + state().fundSelectors[0].text + " as First Fund");

    history.undo();
    EXPECT_EQ(state().fundSelectors[0].text, alpha);
    EXPECT_EQ(state().loadedFundNames[0], alpha);
    EXPECT_EQ(state().returnColumns[0].lines(), (Lines{"10", "20"}));
    EXPECT_EQ(state().compositeColumn.lines(), (Lines{"5.00%", "15.00%"}));
    EXPECT_EQ(state().averageReturnText.text(), average);
    EXPECT_EQ(state().deviationText.text(), deviation);
    EXPECT_EQ(state().styleGrid[*styleCellIndex("s1")], " 50");
    EXPECT_EQ(history.undoName(), "Allocate 50% to Second Fund");
    EXPECT_EQ(history.redoName().rfind("Pick zeta", 0), 0u) << history.redoName();

    history.undo();
    EXPECT_EQ(state().allocationSelectors[1].text, "Fund2");
    EXPECT_EQ(state().allocationTotalText.text(), " 50%");
    history.redo();
    history.redo();
    EXPECT_EQ(state().compositeColumn.lines(), (Lines{"2.50%", "7.50%"}));
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.redoName(), "");
    // Going back and forth asks nothing and warns of nothing.
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(PickHistoryTest, OnlyACommandThatChangesThePicksIsAStep) {
    ASSERT_TRUE(allocateStep(0, 50));
    EXPECT_FALSE(allocateStep(0, 50));  // the same entry again
    EXPECT_FALSE(history.run("Clear report", [&] { analyzer.clearReport(); }));
    // A command that fails is undone, and is no step either.
    EXPECT_FALSE(history.run("Fail", [&] {
        analyzer.selectAllocation(1, 5);
        throw std::runtime_error("failed");
    }));
    EXPECT_EQ(state().allocationSelectors[1].text, "Fund2");
    EXPECT_EQ(history.undoName(), "Allocate 50% to First Fund");

    // A new step drops the steps undone.
    ASSERT_TRUE(allocateStep(1, 25));
    history.undo();
    EXPECT_TRUE(history.canRedo());
    ASSERT_TRUE(allocateStep(2, 25));
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.undoName(), "Allocate 25% to Third Fund");
}

TEST_F(PickHistoryTest, UndoGoesBackAtMostTheNewestStepsOfItsLimit) {
    for (std::size_t k = 0; k <= kUndoSteps; ++k) {
        ASSERT_TRUE(allocateStep(0, k % 2 == 0 ? 5 : 10));
    }
    std::size_t undone = 0;
    while (history.canUndo()) {
        history.undo();
        ++undone;
    }
    EXPECT_EQ(undone, kUndoSteps);
    // The first step is gone: its picks after, 5%, are where Undo stops.
    EXPECT_EQ(state().allocationSelectors[0].text, "5%");
}

// The six-fund search applies its best row as one step; Undo brings back
// the allocation typed before it, and the report stays.
TEST_F(PickHistoryTest, TheSixFundSearchsBestRowIsOneStepAndItsReportStays) {
    ASSERT_TRUE(allocateStep(0, 50));
    ASSERT_TRUE(allocateStep(1, 50));
    ui.answerNext(MessageAnswer::Yes);
    ui.chooseNext(workspace.path() / "all.off");
    ASSERT_TRUE(history.run(kSixFundBestRowStep, [&] { analyzer.searchAllocations(AllocationRange::Narrow); }));
    const std::string report = state().report.text;
    ASSERT_NE(state().allocationTotalText.text(), " 50%");
    EXPECT_EQ(history.undoName(), "Apply Optimize Six Funds best row");

    history.undo();
    EXPECT_EQ(state().allocationSelectors[0].text, "50%");
    EXPECT_EQ(state().allocationSelectors[1].text, "50%");
    EXPECT_EQ(state().compositeColumn.lines(), (Lines{"5.00%", "15.00%"}));
    EXPECT_EQ(state().report.text, report);
    EXPECT_EQ(state().lastSixFundRanking.size(), 1287u);
}

// Slots emptied (a list of other than six funds) leave no figure of the
// funds that were in them: the allocation's deviation reads 0.0 as the others do.
TEST_F(PickHistoryTest, EmptiedSlotsShowNoFigureOfTheirFunds) {
    allocate({25, 25, 20, 10, 10, 10});
    ASSERT_NE(state().allocationSpreadText.text(), "0.0");
    analyzer.useFundList({names[0], names[1]});
    EXPECT_EQ(state().averageReturnText.text(), "0.0%");
    EXPECT_EQ(state().deviationText.text(), "0.0");
    EXPECT_EQ(state().allocationSpreadText.text(), "0.0");
    EXPECT_EQ(state().compositeColumn.text(), "");
}

TEST(PickStepNames, NameTheSelectorByItsCaption) {
    MainState state;
    state.fundSelectors[2].entries = {"alpha 02 s1 alpha", "dodge & cox 02 s1 dodge"};
    EXPECT_EQ(fundPickStepName(state, 2, 1), "Pick dodge & cox 02 s1 dodge as Third Fund");
    EXPECT_EQ(fundPickStepName(state, 0, -1), "Pick no fund as First Fund");
    EXPECT_EQ(allocationStepName(5, 15), "Allocate 75% to Sixth Fund");
    EXPECT_EQ(allocationStepName(1, 0), "Allocate 0% to Second Fund");
    EXPECT_EQ(appliedRowStepName("Best Six", 2), "Apply Best Six row 3");
    EXPECT_EQ(appliedRowStepName("Ten Funds", 0), "Apply Ten Funds row 1");
}

// A fund file written over while its fund is loaded: the slot, its column
// and the figures follow the file; an unchanged or unreadable file changes nothing.
TEST_F(PickHistoryTest, FundsWhoseFilesChangedAreReadAgain) {
    allocate({50, 50, 0, 0, 0, 0});
    const MainState before = state();
    analyzer.reloadChangedFunds();
    EXPECT_EQ(state().compositeColumn.text(), before.compositeColumn.text());

    // Alpha now 30% in 2004: 0.5 x 30 + 0.5 x 0 = 15.
    workspace.write(names[0], "2004 30.00%\r\n2003 20.00%\r\n");
    analyzer.reloadChangedFunds();
    EXPECT_EQ(state().returnColumns[0].lines(), (Lines{"30", "20"}));
    EXPECT_EQ(state().compositeColumn.lines(), (Lines{"15.00%", "15.00%"}));
    EXPECT_EQ(state().fundSelectors[0].text, before.fundSelectors[0].text);

    std::filesystem::remove(workspace.path() / names[0]);
    analyzer.reloadChangedFunds();
    EXPECT_EQ(state().compositeColumn.lines(), (Lines{"15.00%", "15.00%"}));
    EXPECT_TRUE(ui.messages().empty());
}

// Picks put back hold the files as they are now, not as they were then.
TEST_F(PickHistoryTest, PicksPutBackReadTheFilesThatChangedSince) {
    ASSERT_TRUE(allocateStep(0, 50));
    ASSERT_TRUE(allocateStep(1, 50));
    ASSERT_TRUE(pickStep(0, 5));
    workspace.write(names[0], "2004 30.00%\r\n2003 20.00%\r\n");
    history.undo();
    EXPECT_EQ(state().returnColumns[0].lines(), (Lines{"30", "20"}));
    EXPECT_EQ(state().compositeColumn.lines(), (Lines{"15.00%", "15.00%"}));
}

}  // namespace
}  // namespace marivelt::testing
