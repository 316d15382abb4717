#include "analyzer_fixture.hpp"

namespace marivelt::testing {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kOver100 = "Mix Parameters Over 100%";

// Six copies of one fund as the default list: a total of 100% gives the fund's own returns.
void defaultListOfSame(const FundWorkspace& workspace, const std::vector<std::string>& returns) {
    const auto fund = workspace.fund("Same", "s1", returns);
    workspace.defaultList({fund, fund, fund, fund, fund, fund});
}

TEST_F(AnalyzerTest, NoAllocationYetShowsZeroFigures) {
    startWithYears({6, 7, 8, 9, 10, 11});
    EXPECT_EQ(state().allocationTotalText.text(), " 0%");
    EXPECT_EQ(state().compositeColumn.lines(), Lines(6, "0.00%"));
    EXPECT_EQ(state().averageReturnText.text(), "0.0%");
    EXPECT_EQ(state().deviationText.text(), "0.0");
    EXPECT_EQ(state().allocationSpreadText.text(), "0.0");
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(AnalyzerTest, TheTotalWarnsAbove101PercentOnly) {
    struct Case {
        std::array<int, 6> percents;
        const char* total;
        bool warns;
    };
    const Case cases[] = {
        {{15, 15, 15, 15, 15, 15}, " 90%", false},
        {{20, 20, 15, 15, 15, 15}, " 100%", false},
        {{75, 30, 0, 0, 0, 0}, " 105%", true},
        {{75, 75, 75, 75, 75, 75}, " 450%", true},
    };
    for (const auto& c : cases) {
        FundWorkspace folder;
        ScriptedUserInterface answers;
        Analyzer fresh(answers, folder.path());
        defaultListOfSame(folder, {"10.00", "-5.00"});
        fresh.start();
        for (int k = 0; k < 6; ++k) {
            fresh.selectAllocation(k, c.percents[k] / 5);
        }
        EXPECT_EQ(fresh.state().allocationTotalText.text(), c.total);
        const auto texts = answers.messageTexts();
        EXPECT_EQ(!texts.empty(), c.warns) << c.total;
        for (const auto& message : answers.messages()) {
            EXPECT_EQ(message.text, kOver100);
            EXPECT_EQ(message.title, "");
            EXPECT_EQ(message.icon, MessageIcon::None);
        }
        EXPECT_NE(fresh.state().averageReturnText.text(), "");  // the statistics are still shown
    }
}

TEST_F(AnalyzerTest, TwoYearsOfTenAndMinusFive) {
    defaultListOfSame(workspace, {"10.00", "-5.00"});
    analyzer.start();
    allocate({20, 20, 15, 15, 15, 15});
    // The six shares add up to 100% of the same fund: the composite is 10%, then -5%.
    EXPECT_EQ(state().compositeColumn.lines(), (Lines{"10.00%", "-5.00%"}));
    // Average: (1.10 x 0.95)^(1/2) - 1 = 1.045^0.5 - 1 = 0.02225, shown 2.2%.
    EXPECT_EQ(state().averageReturnText.text(), "2.2%");
    // Deviation: mean 2.5, mean square (100 + 25) / 2 = 62.5, 62.5 - 6.25 = 56.25, root 7.5.
    EXPECT_EQ(state().deviationText.text(), "7.5");
    // Spread: mean share 1/6; mean square (2 x 0.04 + 4 x 0.0225) / 6 = 0.17 / 6;
    // 100 x (0.028333 - 0.027778)^0.5 = 100 x 0.02357 = 2.357, shown 2.4.
    EXPECT_EQ(state().allocationSpreadText.text(), "2.4");
    // The composite as computed: 0.2 x -5 twice and 0.15 x -5 four times is -5.
    ASSERT_EQ(state().compositeReturns.size(), 2u);
    EXPECT_NEAR(state().compositeReturns[1], -5, 1e-9);
}

TEST_F(AnalyzerTest, OneYearAndEqualYearsShowNoDeviation) {
    defaultListOfSame(workspace, {"12.34", "12.34"});
    analyzer.start();
    allocate({15, 15, 15, 15, 20, 20});
    EXPECT_EQ(state().deviationText.text(), "0.0");
    EXPECT_EQ(state().averageReturnText.text(), "12.3%");

    const auto one = workspace.fund("One", "s1", {"-7.50"});
    analyzer.useFundList({one, one, one, one, one, one});
    EXPECT_EQ(state().commonYears, 1);
    EXPECT_EQ(state().averageReturnText.text(), "-7.5%");
    EXPECT_EQ(state().deviationText.text(), "0.0");
}

TEST_F(AnalyzerTest, SpreadOfTwoHalves) {
    startWithYears({3, 3, 3, 3, 3, 3});
    allocate({50, 50, 0, 0, 0, 0});
    EXPECT_EQ(state().allocationSpreadText.text(), "23.6");
}

TEST_F(AnalyzerTest, AverageBoxKeepsFiveCharacters) {
    struct Case {
        std::vector<std::string> returns;
        const char* average;
    };
    const Case cases[] = {
        {{"-12.30"}, "-12.3"},  // -12.3% cut to five characters
        {{"123.40"}, "123.4"},
        {{"8.70"}, "8.7%"},
        // Years below -100%: one year averages to its own return; over two
        // years or more any such year leaves -100%, even two of them, whose
        // growth factors (-2 x -2 = 4) multiply to a gain.
        {{"-300.00"}, "-300."},
        {{"-300.00", "-300.00"}, "-100."},
        {{"-300.00", "-300.00", "-300.00"}, "-100."},
        {{"-160.00", "10.00"}, "-100."},  // a loss of more than everything leaves nothing to compound
    };
    startWithYears({2, 2, 2, 2, 2, 2});
    allocate({20, 20, 15, 15, 15, 15});
    for (const auto& c : cases) {
        const auto fund = workspace.fund("Case", "s1", c.returns);
        analyzer.useFundList({fund, fund, fund, fund, fund, fund});
        EXPECT_EQ(state().averageReturnText.text(), c.average);
    }
    EXPECT_EQ(state().deviationText.text(), "85.0");
}

TEST_F(AnalyzerTest, OneActionWarnsAtMostOnce) {
    // Each pick runs the total twice (its own chain, then the tally's
    // rebuild); only a changed total may warn.
    defaultListOfSame(workspace, {"10.00", "-5.00"});
    analyzer.start();
    std::size_t before = ui.messages().size();
    const std::array<int, 6> percents = {75, 30, 0, 0, 0, 0};
    const std::size_t expected[] = {0, 1, 0, 0, 0, 0};  // only the pick that makes 105% warns
    for (int k = 0; k < 6; ++k) {
        analyzer.selectAllocation(k, percents[k] / 5);
        EXPECT_EQ(ui.messages().size() - before, expected[k]) << "pick " << k;
        before = ui.messages().size();
    }
    // Reloading the funds at 105% keeps the total's text: no warning at all.
    const auto fund = workspace.fund("Same", "s1", {"10.00", "-5.00"});
    analyzer.useFundList({fund, fund, fund, fund, fund, fund});
    EXPECT_EQ(ui.messages().size(), before);
    EXPECT_EQ(state().allocationTotalText.text(), " 105%");
}

TEST_F(AnalyzerTest, AWholeAllocationAppliedAtOnceNeverWarns) {
    // Picked one selector at a time, 25/25/20/10/10/10 -> 75/5/5/5/5/5 would
    // pass through 150% at the first pick.
    defaultListOfSame(workspace, {"10.00", "-5.00"});
    analyzer.start();
    allocate({25, 25, 20, 10, 10, 10});
    const std::size_t before = ui.messages().size();
    analyzer.applyAllocation({0.75f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f});
    EXPECT_EQ(ui.messages().size(), before);
    EXPECT_EQ(state().allocationTotalText.text(), " 100%");
    EXPECT_EQ(state().allocationSelectors[0].text, "75%");
    EXPECT_EQ(state().allocationSelectors[5].text, "5%");
}

TEST_F(AnalyzerTest, TheWarningComesBeforeTheStatisticsChange) {
    // A user interface that notes what the average box shows when the warning appears.
    struct Observer : ScriptedUserInterface {
        const Analyzer* analyzer = nullptr;
        std::vector<std::string> averagesSeen;
        MessageAnswer showMessage(const MessageRequest& message) override {
            averagesSeen.push_back(analyzer->state().averageReturnText.text());
            return ScriptedUserInterface::showMessage(message);
        }
    } observer;
    FundWorkspace folder;
    Analyzer observed(observer, folder.path());
    observer.analyzer = &observed;
    defaultListOfSame(folder, {"10.00", "10.00"});
    observed.start();
    for (int k = 0; k < 5; ++k) {
        observed.selectAllocation(k, 4);  // 20% each: 100%
    }
    EXPECT_EQ(observed.state().averageReturnText.text(), "10.0%");
    observed.selectAllocation(5, 2);  // 110%
    ASSERT_FALSE(observer.averagesSeen.empty());
    EXPECT_EQ(observer.averagesSeen.front(), "10.0%");
    EXPECT_EQ(observed.state().averageReturnText.text(), "11.0%");
}

}  // namespace
}  // namespace marivelt::testing
