#include "analyzer_fixture.hpp"

namespace marivelt::testing {
namespace {

using Lines = std::vector<std::string>;

TEST_F(AnalyzerTest, SixLoadsFixTheCommonWindowAtTheSmallestCount) {
    const auto names = startWithYears({12, 8, 20, 15, 10, 9});
    EXPECT_EQ(state().yearCounts, (std::array<int, 6>{12, 8, 20, 15, 10, 9}));
    EXPECT_EQ(state().commonYears, 8);
    EXPECT_TRUE(state().allSixLoaded);
    EXPECT_EQ(state().yearColumn.lines(), (Lines{"2004", "2003", "2002", "2001", "2000", "1999", "1998", "1997"}));
    for (const auto& column : state().returnColumns) {
        EXPECT_EQ(column.lines().size(), 8u);
    }
    EXPECT_EQ(state().compositeColumn.lines().size(), 8u);

    // A shorter fund in slot 1 shortens every column; the others keep their data.
    const auto five = workspace.fundOfYears("Short", "s2", 5);
    analyzer.useFundList({five, names[1], names[2], names[3], names[4], names[5]});
    EXPECT_EQ(state().commonYears, 5);
    for (const auto& column : state().returnColumns) {
        EXPECT_EQ(column.lines().size(), 5u);
    }
    EXPECT_EQ(state().fundTable.at(2, 19).yearLabel, "1985");
}

TEST_F(AnalyzerTest, LoadsBeforeTheSixthShowTheWholeFundAndChangeNoFigure) {
    const auto a = workspace.fundOfYears("Alpha", "s1", 3);
    const auto b = workspace.fundOfYears("Beta", "s2", 4);
    const auto c = workspace.fundOfYears("Gamma", "s3", 12);
    startWith({a, b, c, a, b, c, a});  // seven: nothing is picked
    analyzer.selectFund(0, 0);
    analyzer.selectFund(1, 1);
    analyzer.selectFund(2, 2);
    EXPECT_EQ(state().yearCounts, (std::array<int, 6>{3, 4, 12, 0, 0, 0}));
    EXPECT_EQ(state().yearColumn.lines().size(), 12u);
    EXPECT_EQ(state().returnColumns[2].lines().size(), 12u);
    EXPECT_EQ(state().returnColumns[0].lines().size(), 3u);
    EXPECT_FALSE(state().allSixLoaded);
    EXPECT_EQ(state().averageReturnText.text(), "0.0%");
    EXPECT_EQ(state().deviationText.text(), "0.0");
    EXPECT_EQ(state().allocationSpreadText.text(), "0.0");
    EXPECT_EQ(state().compositeColumn.text(), "");
    EXPECT_EQ(state().styleGrid, resetStyleCaptions());
}

TEST_F(AnalyzerTest, FundsArePairedByLinePositionAndShowTheirReturnsInTextForm) {
    const auto first = workspace.fund("First", "s1", {"12.30", "-5.00", "0.50"}, 2004);
    const auto older = workspace.fund("Older", "s2", {"1.25", "2.00", "3.00"}, 2001);
    startWith({first, older, first, first, first, first});
    EXPECT_EQ(state().yearColumn.lines(), (Lines{"2004", "2003", "2002"}));
    EXPECT_EQ(state().returnColumns[0].lines(), (Lines{"12.3", "-5", "0.5"}));
    EXPECT_EQ(state().returnColumns[1].lines(), (Lines{"1.25", "2", "3"}));
}

TEST_F(AnalyzerTest, ShowsReturnsWithTheUsersDecimalSeparator) {
    Analyzer commaAnalyzer(ui, workspace.path(), ',');
    const auto fund = workspace.fund("Comma", "s1", {"12,30", "-5,25"});
    workspace.defaultList({fund, fund, fund, fund, fund, fund});
    commaAnalyzer.start();
    EXPECT_EQ(commaAnalyzer.state().returnColumns[0].lines(), (Lines{"12,3", "-5,25"}));
    EXPECT_EQ(commaAnalyzer.state().compositeColumn.lines(), (Lines{"0,00%", "0,00%"}));
    EXPECT_EQ(commaAnalyzer.state().allocationTotalText.text(), " 0%");  // the Str form keeps its period
}

TEST_F(AnalyzerTest, AShorterFundAfterOpeningAListDoesNotCutTheOtherSlots) {
    const auto names = startWithYears({20, 20, 20, 20, 20, 20});
    allocate({20, 20, 15, 15, 15, 15});
    const std::string average = state().averageReturnText.text();
    const std::string deviation = state().deviationText.text();

    // A list of two funds: nothing is picked, and the table may be resized by the next load.
    const auto eight = workspace.fundOfYears("Eight", "s2", 8);
    const auto list = workspace.list("two.lst", {eight, names[0]});
    ui.chooseNext(list);
    ui.answerNext(MessageAnswer::No);
    analyzer.openFundList();
    analyzer.selectFund(0, 0);
    EXPECT_EQ(state().commonYears, 8);
    // Slot 1 back to its 20-year fund: the other slots still hold all 20 years.
    analyzer.selectFund(0, 1);
    EXPECT_EQ(state().commonYears, 20);
    EXPECT_EQ(state().averageReturnText.text(), average);
    EXPECT_EQ(state().deviationText.text(), deviation);
    ASSERT_EQ(state().returnColumns[3].lines().size(), 20u);
    EXPECT_FALSE(state().returnColumns[3].lines().back().empty());
}

struct BadFund {
    const char* bytes;
    const char* expectedInMessage;
};

class BadFundTest : public AnalyzerTest, public ::testing::WithParamInterface<BadFund> {};

TEST_P(BadFundTest, IsReportedAndLeavesTheSlotAsItWas) {
    startWithYears({5, 5, 5, 5, 5, 5});
    allocate({20, 20, 15, 15, 15, 15});
    const MainState before = state();
    workspace.write("Bad 03 s9 BADXX.mfd", GetParam().bytes);
    const auto good = workspace.fundOfYears("Fund A", "s1", 5);
    ui.chooseNext(workspace.list("bad.lst", {good, "Bad 03 s9 BADXX.mfd"}));
    ui.answerNext(MessageAnswer::No);
    analyzer.openFundList();
    const std::size_t messagesBefore = ui.messages().size();

    analyzer.selectFund(3, 1);

    ASSERT_EQ(ui.messages().size(), messagesBefore + 1);
    const auto& message = ui.messages().back();
    EXPECT_NE(message.text.find("Bad 03 s9 BADXX.mfd"), std::string::npos) << message.text;
    EXPECT_NE(message.text.find(GetParam().expectedInMessage), std::string::npos) << message.text;
    EXPECT_EQ(message.icon, MessageIcon::Exclamation);
    EXPECT_EQ(state().fundSelectors[3].position, -1);
    EXPECT_EQ(state().fundSelectors[3].text, "Fourth Fund");
    EXPECT_EQ(state().yearCounts, before.yearCounts);
    EXPECT_EQ(state().returnColumns[3].text(), before.returnColumns[3].text());
    EXPECT_EQ(state().yearColumn.text(), before.yearColumn.text());
    EXPECT_EQ(state().averageReturnText.text(), before.averageReturnText.text());
    EXPECT_EQ(state().styleGrid, before.styleGrid);
    EXPECT_TRUE(state().allSixLoaded);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadFundTest,
    ::testing::Values(BadFund{"2004 1.00%\r\n2003 n/a%\r\n2002 1.00%\r\n", "line 2: the return is not a number"},
                      BadFund{"2004 1.00%\r\n2003\r\n", "line 2: the line is too short"},
                      BadFund{"", "holds no returns"}));

TEST_F(AnalyzerTest, AMissingFundFileIsReported) {
    startWith({"Gone 01 s1 GONEX.mfd", "Gone 01 s1 GONEX.mfd", "Gone 01 s1 GONEX.mfd", "Gone 01 s1 GONEX.mfd",
               "Gone 01 s1 GONEX.mfd", "Gone 01 s1 GONEX.mfd"});
    ASSERT_EQ(ui.messages().size(), 6u);
    EXPECT_NE(ui.messages()[0].text.find("Gone 01 s1 GONEX.mfd\": the file cannot be opened"), std::string::npos)
        << ui.messages()[0].text;
    EXPECT_FALSE(state().allSixLoaded);
    EXPECT_EQ(state().yearCounts, (std::array<int, 6>{}));
}

TEST_F(AnalyzerTest, APickBeyondAnEmptiedListIsRefused) {
    startWithYears({4, 4, 4, 4, 4, 4});
    workspace.write("marivelt.ini", "");
    analyzer.openDefaultList();  // empties the list; the selectors keep their entries
    ASSERT_TRUE(state().fundList.empty());
    const std::string column = state().returnColumns[2].text();
    analyzer.selectFund(2, 4);
    EXPECT_EQ(ui.messages().back().text,
              "This fund is not in the current fund list.  Open a fund list and pick the fund again.");
    EXPECT_EQ(state().fundSelectors[2].position, 2);
    EXPECT_EQ(state().returnColumns[2].text(), column);
}

}  // namespace
}  // namespace marivelt::testing
