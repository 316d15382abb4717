#include "analyzer_fixture.hpp"
#include "app/pick_history.hpp"
#include "app/remembered_choices.hpp"
#include "app/year_notices.hpp"

#include <gtest/gtest.h>

namespace marivelt::testing {
namespace {

using Lines = std::vector<std::string>;

// Six funds that hold 2004 down to 1999: Up returns 10% in 2004, 20% in
// 2003 ... 60% in 1999; the other five 0% every year. With 75% in Up and
// 25% in Flat, a year's portfolio return is 0.75 x Up's.
class ChosenYearsTest : public AnalyzerTest {
protected:
    void SetUp() override {
        up = workspace.fund("Up", "s1", {"10.00", "20.00", "30.00", "40.00", "50.00", "60.00"});
        const std::vector<std::string> zeros(6, "0.00");
        flat = workspace.fund("Flat", "b1", zeros);
        names = {up, flat, workspace.fund("Calm", "mm", zeros), workspace.fund("Still", "it", zeros),
                 workspace.fund("Level", "i1", zeros), workspace.fund("Even", "s2", zeros)};
        startWith(names);
        allocate({75, 25, 0, 0, 0, 0});
    }

    std::string up;
    std::string flat;
    std::vector<std::string> names;
};

TEST_F(ChosenYearsTest, ChosenYearsLimitTheColumnsAndEveryFigure) {
    analyzer.chooseYears(YearSpan{2001, 2003});
    EXPECT_EQ(state().yearColumn.lines(), (Lines{"2003", "2002", "2001"}));
    EXPECT_EQ(state().returnColumns[0].lines(), (Lines{"20", "30", "40"}));
    // 0.75 x 20, 0.75 x 30, 0.75 x 40.
    EXPECT_EQ(state().compositeColumn.lines(), (Lines{"15.00%", "22.50%", "30.00%"}));
    // (1.15 x 1.225 x 1.30)^(1/3) - 1 = 1.831375^(1/3) - 1 = 22.34%.
    EXPECT_EQ(state().averageReturnText.text(), "22.3%");
    EXPECT_EQ(state().sharedWindow.years, 6);
    EXPECT_EQ(state().commonWindow.years, 3);
    EXPECT_EQ(figuresNoticeHeadline(state()), "These figures rest on only 3 years: too few to judge a fund by.");
    EXPECT_EQ(figuresNotices(state()),
              Lines{"These figures rest on only 3 years: too few to judge a fund by. The figures use "
                    "2001\u20132003, the years chosen of the 1999\u20132004 all six hold."});
}

TEST_F(ChosenYearsTest, TheChoiceKeepsWhatTheFundsHoldAndEveryYearIsNoChoice) {
    struct Case {
        const char* what;
        YearSpan chosen;
        std::optional<YearSpan> kept;  // what the state keeps as the choice
        int newestShown;
        int oldestShown;
    };
    const Case cases[] = {
        {"inside", {2000, 2003}, YearSpan{2000, 2003}, 2003, 2000},
        // The funds hold no year before 1999: the part inside is shown, the choice kept as asked.
        {"partly outside", {1990, 2001}, YearSpan{1990, 2001}, 2001, 1999},
        {"wholly outside", {1980, 1990}, YearSpan{1980, 1990}, 2004, 1999},
        // Every year the six share is no choice at all.
        {"every year", {1999, 2004}, std::nullopt, 2004, 1999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        analyzer.chooseYears(c.chosen);
        EXPECT_EQ(state().chosenYears, c.kept);
        EXPECT_EQ(state().commonWindow.newestYear, c.newestShown);
        EXPECT_EQ(state().commonWindow.oldestYear, c.oldestShown);
        EXPECT_EQ(state().yearColumn.lines().front(), std::to_string(c.newestShown));
        EXPECT_EQ(rememberedYears(analyzer.settings()), c.kept);
    }
}

TEST_F(ChosenYearsTest, TheChoiceStaysForOtherFundsAndIsReadAtStart) {
    analyzer.chooseYears(YearSpan{2002, 2003});
    // A fund of 2004 down to 2001 in slot 3: the six now share 2001-2004,
    // and the choice still shows 2002-2003.
    const auto shorter = workspace.fund("Short", "mm", {"0.00", "0.00", "0.00", "0.00"});
    analyzer.addToFundList({shorter});
    analyzer.selectFund(2, 6);
    EXPECT_EQ(state().yearColumn.lines(), (Lines{"2003", "2002"}));

    Analyzer restarted{ui, workspace.path()};
    restarted.useSettings(analyzer.settings());
    restarted.start();
    EXPECT_EQ(restarted.state().yearColumn.lines(), (Lines{"2003", "2002"}));
    EXPECT_EQ(restarted.state().sharedWindow.years, 6);
}

TEST_F(ChosenYearsTest, ChoosingYearsIsOneStepOfUndo) {
    PickHistory history{analyzer};
    ASSERT_TRUE(history.run(yearsStepName({2003, 2004}), [&] { analyzer.chooseYears(YearSpan{2003, 2004}); }));
    EXPECT_EQ(history.undoName(), "Show years 2003\u20132004");
    EXPECT_EQ(state().compositeColumn.lines(), (Lines{"7.50%", "15.00%"}));
    history.undo();
    EXPECT_EQ(state().chosenYears, std::nullopt);
    EXPECT_EQ(state().yearColumn.lines().size(), 6u);
    EXPECT_EQ(rememberedYears(analyzer.settings()), std::nullopt);
    history.redo();
    EXPECT_EQ(state().yearColumn.lines(), (Lines{"2004", "2003"}));
}

TEST_F(ChosenYearsTest, AnAppliedRowBringsItsYears) {
    std::array<int, 6> positions{1, 0, 2, 3, 4, 5};  // Flat first, Up second
    analyzer.applyChosenRow(names, positions, {0.25f, 0.75f, 0, 0, 0, 0}, YearSpan{2003, 2004});
    EXPECT_EQ(state().yearColumn.lines(), (Lines{"2004", "2003"}));
    EXPECT_EQ(state().compositeColumn.lines(), (Lines{"7.50%", "15.00%"}));
    EXPECT_EQ(state().chosenYears, (YearSpan{2003, 2004}));
}

}  // namespace
}  // namespace marivelt::testing
