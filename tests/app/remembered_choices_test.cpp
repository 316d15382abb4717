/*
 * Checks that chosen settings survive a round trip through MemorySettings and are refused when
 * they cannot be used. A six-fund allocation is stored as its six file names joined by bars and
 * whole percents joined by commas, and comes back only for the same six files in the same order;
 * malformed percents or a total over 100% come back as no weights plus a sentence in `broken`.
 * Best-six dialog choices are stored one item a key, with "off" for a limit not set, and any item
 * missing or unreadable keeps the given default. The last tests start fresh Analyzer objects on
 * one workspace and settings to act as later runs of the program.
 */
#include "app/remembered_choices.hpp"
#include "app/year_notices.hpp"

#include "analyzer_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace marivelt::testing {
namespace {

// The six file names that key a remembered allocation; the tests below swap or replace one of them
// to show the key must match exactly.
const SixFundFiles kSix = {"A.MFD", "B.MFD", "C.MFD", "D.MFD", "E.MFD", "F.MFD"};

TEST(RememberedAllocationTest, IsKeptAsWholePercentsWithItsSixFiles) {
    MemorySettings settings;
    // Weights are fractions of 1; they are written as whole percents, so 0.25 becomes "25".
    rememberAllocation(settings, kSix, {0.25, 0.25, 0.20, 0.10, 0.10, 0.10});
    EXPECT_EQ(settings.value("Allocation/funds"), "A.MFD|B.MFD|C.MFD|D.MFD|E.MFD|F.MFD");
    EXPECT_EQ(settings.value("Allocation/percents"), "25,25,20,10,10,10");
    // An empty `broken` with weights present means the stored allocation matched these six and
    // passed every rule.
    const auto remembered = rememberedAllocation(settings, kSix);
    ASSERT_TRUE(remembered.weights);
    EXPECT_EQ(*remembered.weights, (std::array<float, 6>{0.25f, 0.25f, 0.20f, 0.10f, 0.10f, 0.10f}));
    EXPECT_EQ(remembered.broken, "");
}

TEST(RememberedAllocationTest, IsOnlyForTheSameSixInTheSameOrder) {
    MemorySettings settings;
    rememberAllocation(settings, kSix, {0.75, 0.05, 0.05, 0.05, 0.05, 0.05});
    SixFundFiles swapped = kSix;
    std::swap(swapped[0], swapped[1]);
    SixFundFiles other = kSix;
    // Same files in another order, and one file replaced, are both other sixes.
    other[5] = "G.MFD";
    // Another six's allocation breaks no rule: it is simply not theirs.
    for (const auto& remembered : {rememberedAllocation(settings, swapped), rememberedAllocation(settings, other),
                                   rememberedAllocation(MemorySettings{}, kSix)}) {
        EXPECT_FALSE(remembered.weights);
        EXPECT_EQ(remembered.broken, "");
    }
}

TEST(RememberedAllocationTest, PercentsThatNoSelectorOffersAreNotUsedAndSaidSo) {
    const char* cases[] = {
        "25,25,20,10,10",       // five
        "25,25,20,10,10,10,0",  // seven
        "26,24,20,10,10,10",    // not steps of 5
        "80,5,5,5,5,0",         // above 75
        "-5,30,25,20,20,10",    // below 0
        "25,25,20,10,10,ten",  "25,25,20,10,10,", "25;25;20;10;10;10", "",
    };
    for (const char* percents : cases) {
        MemorySettings settings;
        // Stores the funds key for kSix first, so the hand-written percents below alone decide the
        // outcome.
        rememberAllocation(settings, kSix, {});
        settings.setValue("Allocation/percents", percents);
        const auto remembered = rememberedAllocation(settings, kSix);
        EXPECT_FALSE(remembered.weights) << percents;
        // The message quotes the stored text as it stands, so the empty case reads with an empty
        // pair of quotes.
        EXPECT_EQ(remembered.broken, "The allocation remembered for these six funds, \"" + std::string(percents) +
                                         "\", is not six percents from 0% to 75% in steps of 5%, so it is not used.")
            << percents;
    }
}

// Each percent a selector offers, but together more than 100%: no
// selector pick could have left it so without the warning the user saw.
TEST(RememberedAllocationTest, PercentsAddingUpToMoreThan100AreNotUsedAndSaidSo) {
    // Each case gives either the weights expected back or nullopt with the sentence expected;
    // exactly 100% is accepted.
    const struct {
        const char* percents;
        std::optional<std::array<float, 6>> weights;
        const char* broken;
    } cases[] = {
        {"75,25,0,0,0,0", std::array<float, 6>{0.75f, 0.25f, 0, 0, 0, 0}, ""},
        // 75 + 30 = 105.
        {"75,30,0,0,0,0", std::nullopt,
         "The allocation remembered for these six funds adds up to 105%, more than 100%, so it is not used."},
        // 6 x 75 = 450.
        {"75,75,75,75,75,75", std::nullopt,
         "The allocation remembered for these six funds adds up to 450%, more than 100%, so it is not used."},
    };
    for (const auto& c : cases) {
        MemorySettings settings;
        rememberAllocation(settings, kSix, {});
        settings.setValue("Allocation/percents", c.percents);
        const auto remembered = rememberedAllocation(settings, kSix);
        // Comparing the optionals also checks that a refused allocation gives no weights at all.
        EXPECT_EQ(remembered.weights, c.weights) << c.percents;
        EXPECT_EQ(remembered.broken, c.broken) << c.percents;
    }
}

TEST(RememberedBestSixTest, ListTableObjectiveAndLimitsComeBack) {
    MemorySettings settings;
    BestSixChoices chosen;
    chosen.listFile = "/home/user/lists/forty funds.lst";
    chosen.range = AllocationRange::Narrow;
    chosen.objective = BestSixObjective::Ratio;
    // The three limits here are, in order, the deviation bound, the return bound left unset, and
    // the weight bound, as the keys checked below show.
    chosen.limits = {12.5, std::nullopt, 40};
    chosen.top = 7;
    rememberBestSixChoices(settings, chosen);
    EXPECT_EQ(settings.value("BestSixDialog/table"), "narrow");
    EXPECT_EQ(settings.value("BestSixDialog/objective"), "ratio");
    EXPECT_EQ(settings.value("BestSixDialog/maxDeviation"), "12.5");
    // An unset limit is stored as "off" rather than left out, so reading it back clears a default.
    EXPECT_EQ(settings.value("BestSixDialog/minReturn"), "off");
    EXPECT_EQ(settings.value("BestSixDialog/maxWeight"), "40");

    BestSixChoices defaults;
    // The default return bound of 8.0 must lose to the stored "off" for `back` to ask the same
    // question as `chosen`.
    defaults.limits = {std::nullopt, 8.0, std::nullopt};
    const BestSixChoices back = rememberedBestSixChoices(settings, defaults);
    EXPECT_TRUE(sameQuestion(back, chosen));
    EXPECT_EQ(back.top, 20);  // the rows kept are not remembered
}

// Each class bound under its own key, the kept and left-out funds one
// file name a line: a name may hold blanks, commas and bars.
TEST(RememberedBestSixTest, ClassLimitsAndKeptAndLeftOutFundsComeBack) {
    MemorySettings settings;
    BestSixChoices chosen;
    // The class bounds are indexed by FundClass as an int; the pair is at-least then at-most, and
    // a whole bound is written without decimals.
    chosen.limits.classShares[static_cast<int>(FundClass::Bond)] = {20.0, 40.5};
    chosen.limits.classShares[static_cast<int>(FundClass::Money)].atMost = 10.0;
    chosen.keptFunds = {"Alpha, Beta | Co 10 s1 ALPHX.mfd", "Gamma 12 i1 GAMMX.mfd"};
    chosen.leftOutFunds = {"Delta 09 mm DELTX.mfd"};
    rememberBestSixChoices(settings, chosen);
    EXPECT_EQ(settings.value("BestSixDialog/bondAtLeast"), "20");
    EXPECT_EQ(settings.value("BestSixDialog/bondAtMost"), "40.5");
    EXPECT_EQ(settings.value("BestSixDialog/moneyAtLeast"), "off");
    EXPECT_EQ(settings.value("BestSixDialog/moneyAtMost"), "10");
    EXPECT_EQ(settings.value("BestSixDialog/domesticAtLeast"), "off");
    EXPECT_EQ(settings.value("BestSixDialog/unknownAtMost"), "off");
    // Kept funds are joined by newlines, so the comma and bar inside the first name survive the
    // round trip.
    EXPECT_EQ(settings.value("BestSixDialog/keptFunds"), "Alpha, Beta | Co 10 s1 ALPHX.mfd\nGamma 12 i1 GAMMX.mfd");
    EXPECT_EQ(settings.value("BestSixDialog/leftOutFunds"), "Delta 09 mm DELTX.mfd");

    BestSixChoices defaults;
    defaults.limits.classShares[static_cast<int>(FundClass::Domestic)].atLeast = 50.0;
    defaults.keptFunds = {"Old 10 s1 OLDXX.mfd"};
    // The defaults' Domestic bound and kept fund both differ from what was stored; the stored
    // "off" and list must win.
    const BestSixChoices back = rememberedBestSixChoices(settings, defaults);
    EXPECT_EQ(back.limits.classShares, chosen.limits.classShares);
    EXPECT_EQ(back.keptFunds, chosen.keptFunds);
    EXPECT_EQ(back.leftOutFunds, chosen.leftOutFunds);

    // None kept is stored empty, and comes back as none.
    chosen.keptFunds.clear();
    rememberBestSixChoices(settings, chosen);
    // An empty list is stored as an empty value, and reading it gives no kept funds, not the
    // default's "Old" fund.
    EXPECT_EQ(settings.value("BestSixDialog/keptFunds"), "");
    EXPECT_TRUE(rememberedBestSixChoices(settings, defaults).keptFunds.empty());
}

TEST(RememberedBestSixTest, MissingOrUnreadableItemsKeepTheDefaults) {
    MemorySettings settings;
    // None of these parse: an unknown table name, an empty objective, trailing words, an infinite
    // bound and a percent sign.
    settings.setValue("BestSixDialog/table", "medium");
    settings.setValue("BestSixDialog/objective", "");
    settings.setValue("BestSixDialog/maxDeviation", "15 percent");
    settings.setValue("BestSixDialog/minReturn", "inf");
    settings.setValue("BestSixDialog/bondAtLeast", "20%");
    BestSixChoices defaults;
    defaults.listFile = "default.lst";
    defaults.limits = {15.0, 8.0, std::nullopt};
    defaults.limits.classShares[static_cast<int>(FundClass::Bond)].atLeast = 30.0;
    defaults.keptFunds = {"Alpha 10 s1 ALPHX.mfd"};
    const BestSixChoices back = rememberedBestSixChoices(settings, defaults);
    // Every item, including the list file and kept funds never stored, must come back as the
    // default.
    EXPECT_TRUE(sameQuestion(back, defaults));
}

// The default list's allocation across two runs of the program, each an
// analyzer on the same workspace and settings.
class AllocationAcrossRunsTest : public AnalyzerTest {
protected:
    // The fixture's analyzer shares these settings, so what it remembers is what each later run
    // reads.
    AllocationAcrossRunsTest() { analyzer.useSettings(settings); }

    std::vector<std::string> sixFunds() {
        std::vector<std::string> names;
        for (int i = 0; i < 6; ++i) {
            // Six funds named Fund A to Fund F, all of style s1, each with eight years of returns.
            names.push_back(workspace.fundOfYears("Fund " + std::string(1, static_cast<char>('A' + i)), "s1", 8));
        }
        return names;
    }

    // The allocation in whole percents in the next run.
    std::array<int, 6> nextRunPercents() {
        ScriptedUserInterface nextUi;
        // A fresh analyzer on the same workspace path stands for the next start of the program.
        Analyzer next(nextUi, workspace.path());
        next.useSettings(settings);
        next.start();
        std::array<int, 6> percents{};
        for (int k = 0; k < 6; ++k) {
            // Rounding to whole percents keeps float error in the stored fractions from failing
            // the comparison.
            percents[k] = static_cast<int>(std::lround(100 * next.state().allocation[k]));
        }
        return percents;
    }

    MemorySettings settings;
};

TEST_F(AllocationAcrossRunsTest, TheDefaultListsAllocationIsRestoredAtStart) {
    startWith(sixFunds());
    allocate({25, 25, 20, 10, 10, 10});
    EXPECT_EQ(nextRunPercents(), (std::array<int, 6>{25, 25, 20, 10, 10, 10}));
}

TEST_F(AllocationAcrossRunsTest, OtherFundsInTheSlotsLeaveTheRememberedAllocationAlone) {
    auto names = sixFunds();
    names.push_back(workspace.fundOfYears("Fund G", "b1", 8));
    const std::vector<std::string> six(names.begin(), names.begin() + 6);
    startWith(six);
    allocate({25, 25, 20, 10, 10, 10});
    // Switching to a seven-fund list and moving Fund G into the first slot makes the slots no
    // default list of six, so the allocation typed next is not remembered over the first.
    analyzer.useFundList(names);  // a list of seven: its funds are no default list of six
    analyzer.selectFund(0, 6);
    allocate({50, 10, 10, 10, 10, 10});
    EXPECT_EQ(nextRunPercents(), (std::array<int, 6>{25, 25, 20, 10, 10, 10}));
}

// 75% and 30% kept for the default list's six: the next run shows the
// window without a message box, the allocation at nothing and the notice
// beside the figures saying why, until an allocation is picked. The one
// kept is forgotten, so the run after says nothing.
TEST_F(AllocationAcrossRunsTest, AnAllocationOver100PercentIsDroppedWithANoticeNotABox) {
    startWith(sixFunds());
    allocate({75, 25, 0, 0, 0, 0});
    // Written by hand after a valid allocation, since only the settings themselves could hold a
    // total of 105%.
    settings.setValue("Allocation/percents", "75,30,0,0,0,0");
    {
        ScriptedUserInterface nextUi;
        Analyzer next(nextUi, workspace.path());
        next.useSettings(settings);
        next.start();
        EXPECT_TRUE(nextUi.messages().empty()) << nextUi.messages().front().text;
        // Refused at start, the allocation is all zero and the reason goes to the notice beside
        // the figures, not a message box.
        EXPECT_EQ(next.state().allocation, (Weights{}));
        EXPECT_EQ(figuresNoticeHeadline(next.state()),
                  "The allocation remembered for these six funds adds up to 105%, more than 100%, so it is not used.");
        // Index 4 of a selector is 4 x 5 = 20%; picking it clears the notice and is remembered in
        // place of the refused one.
        next.selectAllocation(0, 4);  // 20%
        EXPECT_EQ(figuresNoticeHeadline(next.state()), "");
    }
    EXPECT_EQ(nextRunPercents(), (std::array<int, 6>{20, 0, 0, 0, 0, 0}));

    settings.setValue("Allocation/percents", "75,30,0,0,0,0");
    // This run refuses 105% again and forgets it, which is why the third run below finds nothing
    // to warn of.
    EXPECT_EQ(nextRunPercents(), (std::array<int, 6>{}));
    ScriptedUserInterface thirdUi;
    Analyzer third(thirdUi, workspace.path());
    third.useSettings(settings);
    third.start();
    EXPECT_TRUE(thirdUi.messages().empty());
    EXPECT_EQ(figuresNoticeHeadline(third.state()), "");
}

TEST_F(AllocationAcrossRunsTest, ANewDefaultListStartsAtNothing) {
    auto names = sixFunds();
    startWith(names);
    allocate({25, 25, 20, 10, 10, 10});
    names[5] = workspace.fundOfYears("Fund G", "b1", 8);
    // Saving a default list whose sixth fund is Fund G changes the funds key, so the next run
    // finds no allocation for these six.
    workspace.defaultList(names);
    EXPECT_EQ(nextRunPercents(), (std::array<int, 6>{}));
}

}  // namespace
}  // namespace marivelt::testing
