/*
 * Tests the commands that keep the main window's allocation for later comparison, apply a kept one
 * back and remove one, along with the helpers that suggest a name and work out the list to apply.
 * The fixture loads six funds and their shares. keep() queues an answer in the fake ui before
 * calling keepForComparison, which asks for a name, checks it and stores the entry in the
 * analyzer's settings; kept() reads those settings again each time. An entry records each fund's
 * file and selector text, the six shares and the years, and readKeptFund later tells whether a
 * fund file is as it was.
 */
#include "app/kept_allocation_commands.hpp"

#include "analyzer_fixture.hpp"
#include "app/compare_figures.hpp"
#include "app/pick_history.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace marivelt::testing {
namespace {

// Six funds of 5 to 10 years ending in 2004, "Fund A 05 s1 FUNDA.mfd" to
// "Fund F 10 s1 FUNDF.mfd": they share 2000-2004.
class KeptAllocationCommandsTest : public AnalyzerTest {
protected:
    // Shares of 25, 25, 20, 10, 10 and 10 percent, which add to 100.
    void startSix() {
        names = startWithYears({5, 6, 7, 8, 9, 10});
        allocate({25, 25, 20, 10, 10, 10});
    }

    // An empty optional stands for the name dialog being cancelled.
    bool keep(const std::optional<std::string>& typed) {
        ui.typeNext(typed);
        return keepForComparison(analyzer);
    }

    std::vector<KeptAllocation> kept() const { return rememberedKeptAllocations(analyzer.settings()); }

    std::vector<std::string> keptNames() const {
        std::vector<std::string> shown;
        for (const KeptAllocation& one : kept()) {
            shown.push_back(one.name);
        }
        return shown;
    }

    // The allocation is held as fractions; rounding to whole percents stops a fraction just under
    // a percent from truncating to the one below.
    std::array<int, 6> percentsShown() const {
        std::array<int, 6> percents{};
        for (int k = 0; k < 6; ++k) {
            percents[k] = static_cast<int>(std::lround(state().allocation[k] * 100));
        }
        return percents;
    }

    std::vector<std::string> names;
};

TEST_F(KeptAllocationCommandsTest, KeepsTheMainWindowsFundsSharesAndYears) {
    startSix();
    // The typed name is trimmed before it is stored.
    ASSERT_TRUE(keep("  Growth mix "));
    ASSERT_EQ(ui.textRequests().size(), 1u);
    EXPECT_EQ(ui.textRequests()[0].prompt, "Keep this allocation for comparison as:");
    EXPECT_EQ(ui.textRequests()[0].initialText, "Candidate 1");
    const auto all = kept();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].name, "Growth mix");
    EXPECT_EQ(all[0].percents, (std::array<int, 6>{25, 25, 20, 10, 10, 10}));
    EXPECT_EQ(all[0].years, (YearSpan{2000, 2004}));
    const char* selectorTexts[] = {"fund a 05 s1 funda", "fund b 06 s1 fundb", "fund c 07 s1 fundc",
                                   "fund d 08 s1 fundd", "fund e 09 s1 funde", "fund f 10 s1 fundf"};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(all[0].funds[k].file, names[k]);
        EXPECT_EQ(all[0].funds[k].selectorText, selectorTexts[k]);
        // Right after keeping, each fund reads back unchanged, so the stored fingerprint matches
        // the file.
        EXPECT_EQ(readKeptFund(workspace.path(), all[0].funds[k]).state, KeptFundNow::State::Unchanged) << k;
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(KeptAllocationCommandsTest, KeepsTheYearsTheFiguresUse) {
    startSix();
    analyzer.chooseYears(YearSpan{2001, 2003});
    ASSERT_TRUE(keep("Middle years"));
    // The span kept is the one chosen for the figures, not the funds' whole shared window.
    EXPECT_EQ(kept().at(0).years, (YearSpan{2001, 2003}));
}

// Over the same years, the Compare window shows the main window's own figures.
TEST_F(KeptAllocationCommandsTest, KeptFiguresAreThoseOfTheMainWindow) {
    startSix();
    ASSERT_TRUE(keep("Candidate 1"));
    // There is one column per kept allocation; its first two figure rows must match the main
    // window's average return and deviation texts exactly.
    const CompareTable table = compareTable(compareKeptAllocations(kept(), workspace.path()), {});
    ASSERT_EQ(table.columns.size(), 1u);
    EXPECT_EQ(table.columns[0].cells[kFirstFigureRow], state().averageReturnText.text());
    EXPECT_EQ(table.columns[0].cells[kFirstFigureRow + 1], state().deviationText.text());
}

TEST_F(KeptAllocationCommandsTest, NamesAreSuggestedInTurnAndNeverKeptTwice) {
    startSix();
    ASSERT_TRUE(keep("Candidate 1"));
    // This queued answer is taken by keep's request first, so the duplicate is refused with a
    // message and the name is asked again, which then gets "Steady".
    ui.typeNext("Candidate 1");
    ASSERT_TRUE(keep("Steady"));
    EXPECT_EQ(ui.textRequests().at(1).initialText, "Candidate 2");
    // Asked again with the name refused.
    EXPECT_EQ(ui.textRequests().at(2).initialText, "Candidate 1");
    EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{
                                     "An allocation is kept as \"Candidate 1\" already.  Give this one another name."});
    EXPECT_FALSE(keep(std::nullopt));
    // A name of blanks trims to nothing and is not kept either.
    EXPECT_FALSE(keep("   "));
    EXPECT_EQ(keptNames(), (std::vector<std::string>{"Candidate 1", "Steady"}));
}

TEST(SuggestedKeptName, IsTheFirstCandidateNumberNotTaken) {
    auto named = [](std::vector<std::string> names) {
        std::vector<KeptAllocation> kept;
        for (auto& name : names) {
            kept.push_back({std::move(name), {}, {}, {}});
        }
        return kept;
    };
    EXPECT_EQ(suggestedKeptName({}), "Candidate 1");
    // The lowest number with no "Candidate n" taken is suggested: 1 and 3 taken give 2, and a name
    // of another form takes no number.
    EXPECT_EQ(suggestedKeptName(named({"Candidate 1", "Candidate 3"})), "Candidate 2");
    EXPECT_EQ(suggestedKeptName(named({"Candidate 2", "Bonds"})), "Candidate 1");
}

TEST_F(KeptAllocationCommandsTest, AFifthIsRefusedUntilOneIsRemoved) {
    startSix();
    for (const char* name : {"One", "Two", "Three", "Four"}) {
        ASSERT_TRUE(keep(name)) << name;
    }
    // The limit of four is checked before any name is asked for.
    EXPECT_FALSE(keepForComparison(analyzer));
    EXPECT_EQ(ui.messageTexts().back(), kKeptLimitText);
    EXPECT_EQ(ui.textRequests().size(), 4u) << "no name is asked for";
    EXPECT_EQ(kept().size(), 4u);

    ui.answerNext(MessageAnswer::Yes);
    ASSERT_TRUE(removeKeptAllocation(ui, analyzer.settings(), "Two"));
    ASSERT_TRUE(keep("Five"));
    // The removed entry drops out and the new one goes to the end, while the others keep their
    // order.
    EXPECT_EQ(keptNames(), (std::vector<std::string>{"One", "Three", "Four", "Five"}));
}

TEST_F(KeptAllocationCommandsTest, AnAllocationWithoutFiguresByYearIsNotKept) {
    struct Case {
        const char* what;
        std::vector<std::string> funds;
        const char* warning;
    };
    // Lines labelled other than by year are paired line by line.
    const std::string unlabelled = "Odd 02 s1 ODDXX.mfd";
    // The line labels ab04 and ab03 are not calendar years.
    workspace.write(unlabelled, "ab04 5.00%\r\nab03 6.00%\r\n");
    const std::string old = workspace.fund("Old", "s1", {"5", "5"}, 1990);
    const std::string a = workspace.fundOfYears("Fund A", "s1", 5);
    analyzer.start(Analyzer::DefaultList::Skip);
    const Case cases[] = {
        {"three funds", {a, a, a}, "Load six funds before keeping an allocation for comparison."},
        {"lines that are not years",
         {a, a, a, a, a, unlabelled},
         "This allocation cannot be kept for comparison: kept allocations are compared by calendar year, and the "
         "lines of its funds are not all calendar years."},
        {"no year shared",
         {a, a, a, a, a, old},
         "This allocation cannot be kept for comparison: its funds share no year, so it has no figures."},
    };
    for (const Case& c : cases) {
        // Three funds cannot fill the six selectors, which is the first case's refusal.
        analyzer.useFundList(c.funds);
        EXPECT_FALSE(keepForComparison(analyzer)) << c.what;
        ASSERT_FALSE(ui.messageTexts().empty()) << c.what;
        EXPECT_EQ(ui.messageTexts().back(), c.warning) << c.what;
    }
    // None of the refusals reached the name prompt.
    EXPECT_TRUE(ui.textRequests().empty());
    EXPECT_TRUE(kept().empty());
}

TEST_F(KeptAllocationCommandsTest, ApplyPutsTheKeptFundsSharesAndYearsBack) {
    startSix();
    analyzer.chooseYears(YearSpan{2001, 2003});
    ASSERT_TRUE(keep("Candidate 1"));
    std::vector<std::string> others;
    // Six other funds of 12 years, other shares and no chosen years, so applying must restore
    // funds, shares and span alike.
    for (const char* name : {"Other A", "Other B", "Other C", "Other D", "Other E", "Other F"}) {
        others.push_back(workspace.fundOfYears(name, "b1", 12));
    }
    analyzer.useFundList(others);
    allocate({50, 50, 0, 0, 0, 0});
    analyzer.chooseYears(std::nullopt);

    applyKeptAllocation(analyzer, kept().at(0));
    // The list the user had, with the kept funds after it.
    std::vector<std::string> listed = others;
    // The kept files the list lacks are appended after it; the user's list is kept, not replaced.
    listed.insert(listed.end(), names.begin(), names.end());
    EXPECT_EQ(state().fundList, listed);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(analyzer.picks().loadedFundFiles[k], names[k]);
    }
    EXPECT_EQ(percentsShown(), (std::array<int, 6>{25, 25, 20, 10, 10, 10}));
    EXPECT_EQ(state().commonWindow.oldestYear, 2001);
    EXPECT_EQ(state().commonWindow.newestYear, 2003);
}

TEST_F(KeptAllocationCommandsTest, ApplyChangesNothingWhenAFileChangedOrWent) {
    startSix();
    ASSERT_TRUE(keep("Candidate 1"));
    // Returns of 1.00% make names[2] read as changed, and names[5] is deleted, so two problems
    // arise.
    workspace.write(names[2], "2004 1.00%\r\n2003 1.00%\r\n2002 1.00%\r\n2001 1.00%\r\n2000 1.00%\r\n");
    std::filesystem::remove(workspace.path() / names[5]);
    allocate({50, 50, 0, 0, 0, 0});
    const Analyzer::Picks before = analyzer.picks();

    applyKeptAllocation(analyzer, kept().at(0));
    // samePicks shows that nothing moved; the message gives each problem in slot order, joined by
    // semicolons.
    EXPECT_TRUE(samePicks(before, analyzer.picks()));
    EXPECT_EQ(ui.messageTexts().back(),
              "\"Candidate 1\" cannot be applied: Fund C 07 s1 FUNDC.mfd changed since this was kept; "
              "Fund F 10 s1 FUNDF.mfd is gone.");
}

TEST(FundsToApply, TakeTheListsOwnPositionsAndAddTheFilesItLacks) {
    KeptAllocation kept{"K", {}, {}, {}};
    // a.mfd fills slots 0 and 4, so both slots must point to one listed copy.
    const char* files[] = {"a.mfd", "b.mfd", "c.mfd", "d.mfd", "a.mfd", "e.mfd"};
    for (int k = 0; k < 6; ++k) {
        kept.funds[k].file = files[k];
    }
    struct Case {
        std::vector<std::string> list;
        std::vector<std::string> applied;
        std::array<int, 6> positions;
    };
    // In the second case, b, d and e are appended in slot order after x, c and a, giving a 2, b 3,
    // c 1, d 4 and e 5. An empty list takes the files in the order they first appear, and a list
    // already holding all of them is kept as it is.
    const Case cases[] = {
        {{}, {"a.mfd", "b.mfd", "c.mfd", "d.mfd", "e.mfd"}, {0, 1, 2, 3, 0, 4}},
        {{"x.mfd", "c.mfd", "a.mfd"}, {"x.mfd", "c.mfd", "a.mfd", "b.mfd", "d.mfd", "e.mfd"}, {2, 3, 1, 4, 2, 5}},
        {{"e.mfd", "d.mfd", "c.mfd", "b.mfd", "a.mfd"},
         {"e.mfd", "d.mfd", "c.mfd", "b.mfd", "a.mfd"},
         {4, 3, 2, 1, 4, 0}},
    };
    for (const Case& c : cases) {
        const FundsToApply funds = fundsToApply(c.list, kept);
        EXPECT_EQ(funds.fundList, c.applied);
        EXPECT_EQ(funds.positions, c.positions);
    }
}

TEST_F(KeptAllocationCommandsTest, RemoveAsksFirst) {
    startSix();
    ASSERT_TRUE(keep("Candidate 1"));
    ASSERT_TRUE(keep("Candidate 2"));
    ui.answerNext(MessageAnswer::No);
    // A No answer leaves both entries and returns false.
    EXPECT_FALSE(removeKeptAllocation(ui, analyzer.settings(), "Candidate 1"));
    EXPECT_EQ(ui.messageTexts().back(), "Remove the kept allocation \"Candidate 1\"?");
    EXPECT_EQ(kept().size(), 2u);
    ui.answerNext(MessageAnswer::Yes);
    EXPECT_TRUE(removeKeptAllocation(ui, analyzer.settings(), "Candidate 1"));
    EXPECT_EQ(keptNames(), std::vector<std::string>{"Candidate 2"});
    // A name no longer kept (removed meanwhile in another way) asks nothing.
    const auto asked = ui.messages().size();
    EXPECT_FALSE(removeKeptAllocation(ui, analyzer.settings(), "Candidate 1"));
    EXPECT_EQ(ui.messages().size(), asked);
}

}  // namespace
}  // namespace marivelt::testing
