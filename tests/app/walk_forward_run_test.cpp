/*
 * Plans and runs walk-forward tests over eight sample funds. A WalkForwardRun is built from a
 * BestSixRun over a fund list and from WalkChoices: training years, a flag, and an optional oldest
 * and newest year. From these it works out windows, each pairing a tested year with its training
 * span; when no window exists, fault() gives the reason. walk() runs one best-six search per
 * window, reports progress through a callback and returns nothing when its cancel flag is set.
 */
#include "app/analyzer.hpp"
#include "app/scripted_user_interface.hpp"
#include "app/walk_forward_run.hpp"
#include "fund_workspace.hpp"
#include "sample_funds.hpp"

#include <gtest/gtest.h>

#include <atomic>

namespace marivelt::testing {
namespace {

// Eight funds of 1999-2004.
class WalkForwardRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        workspace.copyShippedTables();
        funds = variedFunds(workspace, 8, 6);
        list = workspace.list("eight.lst", funds);
    }

    BestSixRun run(const std::filesystem::path& listFile) const {
        // The narrow allocation range and sources drawn from the fixture's analyzer are used for
        // every run.
        return BestSixRun(listFile, AllocationRange::Narrow, bestSixSources(analyzer));
    }

    FundWorkspace workspace;
    std::vector<std::string> funds;
    std::filesystem::path list;
    ScriptedUserInterface ui;
    // The analyzer is declared last, so it is built after the workspace and UI it is given.
    Analyzer analyzer{ui, workspace.path()};
};

TEST_F(WalkForwardRunTest, TheYearsWalkedAreTheCommonYearsWithinThoseChosen) {
    struct Case {
        WalkChoices choices;
        std::vector<WalkWindow> expected;
    };
    const Case cases[] = {
        // 1999-2004 with K = 4: 2003 and 2004.
        {{4, false, std::nullopt, std::nullopt}, {{2003, 1999, 2002}, {2004, 2000, 2003}}},
        // Within 2001-2010: 2001-2004, so 2004 alone, on every year before it.
        {{3, true, 2001, 2010}, {{2004, 2001, 2003}}},
        // Within 1990-2002: 1999-2002.
        {{2, true, 1990, 2002}, {{2001, 1999, 2000}, {2002, 1999, 2001}}},
    };
    const BestSixRun eight = run(list);
    for (const auto& c : cases) {
        const WalkForwardRun walk(eight, c.choices);
        EXPECT_EQ(walk.fault(), std::nullopt);
        EXPECT_EQ(walk.windows(), c.expected) << c.choices.trainingYears;
    }
}

TEST_F(WalkForwardRunTest, FaultsSayWhyNoYearCanBeTested) {
    // A fund that skips 2002: its years cannot be lined up by calendar year.
    auto gap = funds;
    gap[7] = "Gap 05 s1 GAPXX.mfd";
    // Lines run newest first and skip 2002, so this fund's years break the calendar order checked
    // by the walk.
    workspace.write(gap[7], "2004 1%\r\n2003 2%\r\n2001 3%\r\n2000 4%\r\n1999 5%\r\n");
    const BestSixRun eight = run(list);
    const BestSixRun gapped = run(workspace.list("gap.lst", gap));
    struct Case {
        const BestSixRun& run;
        WalkChoices choices;
        std::string expected;
    };
    const Case cases[] = {
        {gapped,
         {3},
         "The years could not be lined up: line 3 of fund 8 reads \"2001\" after \"2003\", not the year before it. "
         "A walk forward needs the funds' calendar years."},
        {eight, {1}, "A walk forward needs 2 training years or more, not 1."},
        {eight, {6}, "Training on 6 years leaves no year to test: the years walked, 1999\u20132004, are 6 years."},
        {eight,
         {2, false, 2003, 2010},
         "Training on 2 years leaves no year to test: the years walked, 2003\u20132004, are 2 years."},
        {eight,
         {2, false, 1980, 1985},
         "The funds share no year within 1980\u20131985; the years they share are 1999\u20132004."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WalkForwardRun(c.run, c.choices).fault(), c.expected);
    }
}

// The outcome names the list, the objective and the years walked; the
// walk reports its progress and stops when cancelled.
TEST_F(WalkForwardRunTest, WalksWithProgressAndStopsWhenCancelled) {
    const BestSixRun eight = run(list);
    const WalkForwardRun walk(eight, {4});
    BestSixQuery query;
    query.objective = BestSixObjective::Deviation;
    BestSixProgress last;
    const auto outcome = walk.walk(query, {[&](const BestSixProgress& progress) { last = progress; }});
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->fundNames, funds);
    EXPECT_EQ(outcome->objective, BestSixObjective::Deviation);
    EXPECT_EQ(outcome->oldestYear, 1999);
    EXPECT_EQ(outcome->newestYear, 2004);
    EXPECT_EQ(outcome->trainingYears, 4);
    EXPECT_EQ(outcome->steps.size(), 2u);
    EXPECT_EQ(outcome->summary.noPick, 0);
    // Two steps of C(8, 6) = 28 subsets.
    EXPECT_EQ(last.subsetsDone, 56u);
    EXPECT_EQ(last.subsets, 56u);

    // The flag is set before the walk starts, so no outcome is returned.
    const std::atomic<bool> cancel{true};
    EXPECT_FALSE(walk.walk(query, {{}, &cancel}));
}

}  // namespace
}  // namespace marivelt::testing
