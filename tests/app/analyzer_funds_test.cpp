/*
 * Tests how the analyzer loads funds into its six slots and pairs their returns by year. The cases
 * cover the common span set by the shortest fund, partial loads before the sixth fund, funds that
 * end in different years, funds with no shared year, the user's number format, a later short load
 * that must not cut the other slots, unreadable or missing files, and a pick from an emptied list.
 * Each test writes fund files into the fixture's workspace, starts from a default list and drives
 * the analyzer with picks and scripted dialog answers.
 */
#include "analyzer_fixture.hpp"
#include "number_formats.hpp"

namespace marivelt::testing {
namespace {

using Lines = std::vector<std::string>;

TEST_F(AnalyzerTest, SixLoadsFixTheCommonWindowAtTheSmallestCount) {
    // The smallest count, 8, becomes commonYears, so the year column runs newest first from 2004
    // down eight years to 1997.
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
    // Slot 1 now holds the 5-year fund, so 5 becomes the smallest count and every column is cut to
    // it.
    analyzer.useFundList({five, names[1], names[2], names[3], names[4], names[5]});
    EXPECT_EQ(state().commonYears, 5);
    for (const auto& column : state().returnColumns) {
        EXPECT_EQ(column.lines().size(), 5u);
    }
    // The fund in the table at index 2 has 20 years, so its row 19 is 2004 − 19 = 1985 even though
    // the columns show five years.
    EXPECT_EQ(state().fundTable.at(2, 19).yearLabel, "1985");
}

TEST_F(AnalyzerTest, LoadsBeforeTheSixthShowTheWholeFundAndChangeNoFigure) {
    const auto a = workspace.fundOfYears("Alpha", "s1", 3);
    const auto b = workspace.fundOfYears("Beta", "s2", 4);
    const auto c = workspace.fundOfYears("Gamma", "s3", 12);
    // With seven names the list does not fill the slots, so each slot is picked by hand below.
    startWith({a, b, c, a, b, c, a});  // seven: nothing is picked
    analyzer.selectFund(0, 0);
    analyzer.selectFund(1, 1);
    analyzer.selectFund(2, 2);
    // Slots not yet picked count 0 years.
    EXPECT_EQ(state().yearCounts, (std::array<int, 6>{3, 4, 12, 0, 0, 0}));
    // The year column follows the longest fund loaded (12 years), while each return column shows
    // its own fund's full length.
    EXPECT_EQ(state().yearColumn.lines().size(), 12u);
    EXPECT_EQ(state().returnColumns[2].lines().size(), 12u);
    EXPECT_EQ(state().returnColumns[0].lines().size(), 3u);
    EXPECT_FALSE(state().allSixLoaded);
    // Until all six are loaded, the figures keep their zero texts and the grid keeps its reset
    // captions.
    EXPECT_EQ(state().averageReturnText.text(), "0.0%");
    EXPECT_EQ(state().deviationText.text(), "0.0");
    EXPECT_EQ(state().allocationSpreadText.text(), "0.0");
    EXPECT_EQ(state().compositeColumn.text(), "");
    EXPECT_EQ(state().styleGrid, resetStyleCaptions());
}

TEST_F(AnalyzerTest, FundsArePairedByYearAndShowTheirReturnsInTextForm) {
    // Returns are given newest first, ending in the given year: 12 for 2004, −6 for 2003 and 0.5
    // for 2002.
    const auto first = workspace.fund("First", "s1", {"12.00", "-6.00", "0.50"}, 2004);
    // Ends two years later: its 2004 return is its third line.
    const auto newer = workspace.fund("Newer", "s2", {"9.00", "8.00", "2.00", "4.00", "3.00"}, 2006);
    startWith({first, newer, first, first, first, first});
    allocate({50, 50, 0, 0, 0, 0});
    // First covers 2004–2002 and Newer covers 2006–2002, so they share three years.
    EXPECT_EQ(state().commonYears, 3);
    EXPECT_EQ(state().yearColumn.lines(), (Lines{"2004", "2003", "2002"}));
    // The text form drops trailing zeros: "12.00" is shown as "12".
    EXPECT_EQ(state().returnColumns[0].lines(), (Lines{"12", "-6", "0.5"}));
    EXPECT_EQ(state().returnColumns[1].lines(), (Lines{"2", "4", "3"}));
    // Half of each: 2004 (12 + 2) / 2 = 7, 2003 (-6 + 4) / 2 = -1, 2002 (0.5 + 3) / 2 = 1.75.
    EXPECT_EQ(state().compositeColumn.lines(), (Lines{"7.00%", "-1.00%", "1.75%"}));
    // (1.07 * 0.99 * 1.0175)^(1/3) - 1 = 1.0778378^(1/3) - 1 = 2.53%.
    EXPECT_EQ(state().averageReturnText.text(), "2.5%");
    // mean 7.75/3 = 2.5833; (49 + 1 + 3.0625)/3 - 2.5833^2 = 11.0139; sqrt = 3.32.
    EXPECT_EQ(state().deviationText.text(), "3.3");
}

TEST_F(AnalyzerTest, FundsThatShareNoYearShowNoFigures) {
    // Old holds 1999 and 1998, and Recent holds 2012 and 2011, so no year is shared.
    const auto old = workspace.fund("Old", "s1", {"1.00", "2.00"}, 1999);
    const auto recent = workspace.fund("Recent", "s2", {"3.00", "4.00"}, 2012);
    startWith({old, recent, old, old, old, old});
    allocate({50, 50, 0, 0, 0, 0});
    EXPECT_TRUE(state().allSixLoaded);
    EXPECT_EQ(state().commonYears, 0);
    EXPECT_EQ(state().yearColumn.text(), "");
    EXPECT_EQ(state().returnColumns[1].text(), "");
    EXPECT_EQ(state().compositeColumn.text(), "");
    EXPECT_EQ(state().averageReturnText.text(), "");
    EXPECT_EQ(state().deviationText.text(), "");
    // A span with no common year shows empty figure texts without raising any message.
    EXPECT_TRUE(ui.messages().empty());

    ui.answerNext(MessageAnswer::Yes);
    // The search is refused, and its one message gives the span of each group of slots.
    EXPECT_FALSE(analyzer.searchAllocations(AllocationRange::Narrow));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              "The funds share no year: funds 1, 3, 4, 5 and 6 hold 1998\u20131999; fund 2 holds 2011\u20132012.");
}

// A fund saved with a decimal comma reads the same in every language
// setting; each shows it in its own format.
TEST_F(AnalyzerTest, ShowsReturnsInTheUsersNumberFormat) {
    // The fund is written with decimal commas, and this analyzer uses the German number format.
    Analyzer commaAnalyzer(ui, workspace.path(), kGermanNumbers);
    const auto fund = workspace.fund("Comma", "s1", {"12,30", "-5,25"});
    workspace.defaultList({fund, fund, fund, fund, fund, fund});
    commaAnalyzer.start();
    EXPECT_EQ(commaAnalyzer.state().returnColumns[0].lines(), (Lines{"12,3", "-5,25"}));
    // With every allocation at 0%, each composite return is 0.
    EXPECT_EQ(commaAnalyzer.state().compositeColumn.lines(), (Lines{"0,00%", "0,00%"}));
    EXPECT_EQ(commaAnalyzer.state().allocationTotalText.text(), " 0%");  // the Str form keeps its period
    // 75% in all: the total is the Str form of 75, whatever the user's format.
    commaAnalyzer.selectAllocation(0, 75 / 5);
    EXPECT_EQ(commaAnalyzer.state().allocationTotalText.text(), " 75%");
    commaAnalyzer.selectAllocation(1, 25 / 5);
    EXPECT_EQ(commaAnalyzer.state().allocationTotalText.text(), " 100%");
    // 12.3 x 0.75 + 12.3 x 0.25 = 12.3.
    EXPECT_EQ(commaAnalyzer.state().compositeColumn.lines(), (Lines{"12,30%", "-5,25%"}));

    // The same files read with the English format show periods in the return columns.
    Analyzer pointAnalyzer(ui, workspace.path(), kEnglishNumbers);
    pointAnalyzer.start();
    EXPECT_EQ(pointAnalyzer.state().returnColumns[0].lines(), (Lines{"12.3", "-5.25"}));
}

TEST_F(AnalyzerTest, AShorterFundAfterOpeningAListDoesNotCutTheOtherSlots) {
    const auto a = workspace.fundOfYears("Fund A", "s1", 20);
    const auto b = workspace.fundOfYears("Fund B", "s2", 20);
    const auto c = workspace.fundOfYears("Fund C", "s3", 20);
    startWith({a, b, c, a, b, c});
    allocate({20, 20, 15, 15, 15, 15});
    const std::string average = state().averageReturnText.text();
    const std::string deviation = state().deviationText.text();

    // A list whose sixth fund has 8 years: the table may be resized by its load.
    const auto eight = workspace.fundOfYears("Eight", "s2", 8);
    // The scripted interface returns this list for the open dialog, and No is queued for the
    // window's next question.
    ui.chooseNext(workspace.list("six.lst", {a, b, c, a, b, eight}));
    ui.answerNext(MessageAnswer::No);
    analyzer.openFundList();
    EXPECT_EQ(state().commonYears, 8);
    // Slot 6 back to its 20-year fund: the other slots still hold all 20 years.
    analyzer.selectFund(5, 2);
    EXPECT_EQ(state().commonYears, 20);
    EXPECT_EQ(state().averageReturnText.text(), average);
    EXPECT_EQ(state().deviationText.text(), deviation);
    // Slot 4 still shows 20 filled lines, so loading the 8-year fund did not cut its data.
    ASSERT_EQ(state().returnColumns[3].lines().size(), 20u);
    EXPECT_FALSE(state().returnColumns[3].lines().back().empty());
}

// Pairs the bytes written to the fund file with a text that the error message must contain.
struct BadFund {
    const char* bytes;
    const char* expectedInMessage;
};

class BadFundTest : public AnalyzerTest, public ::testing::WithParamInterface<BadFund> {};

TEST_P(BadFundTest, IsReportedAndLeavesTheSlotAsItWas) {
    const auto names = startWithYears({5, 5, 5, 5, 5, 5});
    allocate({20, 20, 15, 15, 15, 15});
    // A list of six whose last fund cannot be read: slot 6 keeps its fund at the opening.
    workspace.write("Bad 03 s9 BADXX.mfd", GetParam().bytes);
    ui.chooseNext(workspace.list("bad.lst", {names[0], names[1], names[2], names[3], names[4], "Bad 03 s9 BADXX.mfd"}));
    ui.answerNext(MessageAnswer::No);
    analyzer.openFundList();
    const MainState before = state();
    const std::size_t messagesBefore = ui.messages().size();

    // Entry 5 is the unreadable file. The pick must fail with one message, and every shown value
    // must stay as it was in before.
    analyzer.selectFund(3, 5);

    ASSERT_EQ(ui.messages().size(), messagesBefore + 1);
    const auto& message = ui.messages().back();
    EXPECT_NE(message.text.find("Bad 03 s9 BADXX.mfd"), std::string::npos) << message.text;
    EXPECT_NE(message.text.find(GetParam().expectedInMessage), std::string::npos) << message.text;
    EXPECT_EQ(message.icon, MessageIcon::Exclamation);
    EXPECT_EQ(state().fundSelectors[3].position, before.fundSelectors[3].position);
    EXPECT_EQ(state().fundSelectors[3].text, before.fundSelectors[3].text);
    EXPECT_EQ(state().yearCounts, before.yearCounts);
    EXPECT_EQ(state().returnColumns[3].text(), before.returnColumns[3].text());
    EXPECT_EQ(state().yearColumn.text(), before.yearColumn.text());
    EXPECT_EQ(state().averageReturnText.text(), before.averageReturnText.text());
    EXPECT_EQ(state().styleGrid, before.styleGrid);
    EXPECT_TRUE(state().allSixLoaded);
}

// The three faults are a return that is not a number, a line with no return, and an empty file.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadFundTest,
    ::testing::Values(BadFund{"2004 1.00%\r\n2003 n/a%\r\n2002 1.00%\r\n", "line 2: the return is not a number"},
                      BadFund{"2004 1.00%\r\n2003\r\n", "line 2: the line is too short"},
                      BadFund{"", "holds no returns"}));

TEST_F(AnalyzerTest, AMissingFundFileIsReported) {
    startWith({"Gone 01 s1 GONEX.mfd", "Gone 01 s1 GONEX.mfd", "Gone 01 s1 GONEX.mfd", "Gone 01 s1 GONEX.mfd",
               "Gone 01 s1 GONEX.mfd", "Gone 01 s1 GONEX.mfd"});
    // No file exists, so each of the six slots reports its own failure.
    ASSERT_EQ(ui.messages().size(), 6u);
    EXPECT_NE(ui.messages()[0].text.find("Gone 01 s1 GONEX.mfd\": the file cannot be opened"), std::string::npos)
        << ui.messages()[0].text;
    EXPECT_FALSE(state().allSixLoaded);
    EXPECT_EQ(state().yearCounts, (std::array<int, 6>{}));
}

TEST_F(AnalyzerTest, APickBeyondAnEmptiedListIsRefused) {
    startWithYears({4, 4, 4, 4, 4, 4});
    // With marivelt.ini emptied, reopening the default list leaves the fund list empty.
    workspace.write("marivelt.ini", "");
    analyzer.openDefaultList();  // empties the list; the selectors keep their entries
    ASSERT_TRUE(state().fundList.empty());
    const std::string column = state().returnColumns[2].text();
    // Entry 4 no longer exists in the empty list, so the pick is refused and slot 3 keeps entry 2
    // from the start.
    analyzer.selectFund(2, 4);
    EXPECT_EQ(ui.messages().back().text,
              "This fund is not in the current fund list.  Open a fund list and pick the fund again.");
    EXPECT_EQ(state().fundSelectors[2].position, 2);
    EXPECT_EQ(state().returnColumns[2].text(), column);
}

}  // namespace
}  // namespace marivelt::testing
