/*
 * Checks how the analyzer starts from its default fund list and opens other lists. It uses the
 * fixture's analyzer, scripted ui and a workspace of generated fund files. Each test writes fund
 * and list files, queues the ui's answers and file choices before the call that uses them, then
 * compares the shown state (selectors, columns, grid, report) with the messages and dialogs the ui
 * recorded. A list with an entry that has a folder part is refused by file name and line, and the
 * funds already shown stay as they were.
 */
#include "analyzer_fixture.hpp"

#include "files/fund_list_file.hpp"

namespace marivelt::testing {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kNoFunds = "You did not select any funds.  Please run setup and select six or more funds";

TEST_F(AnalyzerTest, StartWelcomesAndOffersSixteenAllocations) {
    // Six funds of equal length are enough for start to load every slot, so the checks here look
    // only at the welcome report and the allocation selectors.
    startWithYears({3, 3, 3, 3, 3, 3});
    EXPECT_EQ(state().report.format, kWelcomeFormat);
    // 23 is the length of "Welcome to Marivelt" (19) plus two CRLF pairs (4), so this checks the
    // report's opening exactly.
    EXPECT_EQ(state().report.text.substr(0, 23), "Welcome to Marivelt\r\n\r\n");
    // 33 is two CRLF pairs (4) plus the 29 characters of the closing sentence, which must end the
    // welcome text.
    EXPECT_EQ(state().report.text.substr(state().report.text.size() - 33), "\r\n\r\nAll returns are before taxes.");
    for (const auto& selector : state().allocationSelectors) {
        // Sixteen entries run from 0% to 75% in 5% steps (75 / 5 + 1 = 16).
        ASSERT_EQ(selector.entries.size(), 16u);
        EXPECT_EQ(selector.entries.front(), "0%");
        EXPECT_EQ(selector.entries.back(), "75%");
    }
    // Clearing leaves two spaces in plain format rather than an empty string; other tests compare
    // against this same "  ".
    analyzer.clearReport();
    EXPECT_EQ(state().report.text, "  ");
    EXPECT_EQ(state().report.format, kPlainFormat);
}

TEST_F(AnalyzerTest, DefaultListOfSixLoadsEverySlotInOrder) {
    const auto names = startWithYears({4, 5, 6, 7, 8, 9});
    // With exactly six funds in the default list, slot k selects entry k, so the slots keep the
    // list's order.
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(state().fundSelectors[k].entries.size(), 6u);
        EXPECT_EQ(state().fundSelectors[k].position, k);
        const std::string letter(1, static_cast<char>('a' + k));
        // The entry is shown in lower case. For k = 2 the expected text is "fund c 06 s1 fundc":
        // letter c and six years (4 + 2).
        EXPECT_EQ(state().fundSelectors[k].text, "fund " + letter + " 0" + std::to_string(4 + k) + " s1 fund" + letter);
    }
    EXPECT_EQ(state().fundList.size(), 6u);
    // The common span is the shortest fund, 4 of the 4..9 years given.
    EXPECT_EQ(state().commonYears, 4);
    EXPECT_EQ(state().styleGrid[0], " 0");
    EXPECT_TRUE(ui.messages().empty());
}

// With eight funds in the list, start cannot pair slots with funds, so every slot offers all eight
// entries and selects none.
TEST_F(AnalyzerTest, DefaultListOfEightShowsPlaceholders) {
    std::vector<std::string> names;
    for (int k = 0; k < 8; ++k) {
        names.push_back(workspace.fundOfYears("Fund " + std::to_string(k), "s1", 3));
    }
    startWith(names);
    const Lines placeholders = {"First Fund", "Second Fund", "Third Fund", "Fourth Fund", "Fifth Fund", "Sixth Fund"};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(state().fundSelectors[k].entries.size(), 8u);
        // Position -1 means no entry is selected; the placeholder names the slot instead.
        EXPECT_EQ(state().fundSelectors[k].position, -1);
        EXPECT_EQ(state().fundSelectors[k].text, placeholders[k]);
        EXPECT_EQ(state().returnColumns[k].text(), "");
    }
    // No fund is loaded, so every year count stays zero and the average return shows its empty
    // figure.
    EXPECT_EQ(state().yearCounts, (std::array<int, 6>{}));
    EXPECT_EQ(state().averageReturnText.text(), "0.0%");
}

// No default list exists in the workspace here, so start reports it and writes an empty one.
TEST_F(AnalyzerTest, MissingDefaultListIsCreatedAndReported) {
    analyzer.start();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, kNoFunds);
    EXPECT_EQ(ui.messages()[0].title, "Marivelt");
    EXPECT_EQ(ui.messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(contentOf(workspace.path() / kDefaultListFileName), "");
    // The capital-F placeholder is not set on this path. The selector keeps its lower-case initial
    // text and offers nothing.
    EXPECT_EQ(state().fundSelectors[5].text, "Sixth fund");  // the initial text, not the placeholder
    EXPECT_EQ(state().fundSelectors[0].entries.size(), 0u);
}

TEST_F(AnalyzerTest, OpeningAListAsksAboutTheDefault) {
    startWithYears({3, 3, 3, 3, 3, 3});
    const std::string defaultBefore = contentOf(workspace.path() / kDefaultListFileName);
    const auto one = workspace.fund("Sample Growth", "s3", {"1.00", "2.00"});
    const auto list = workspace.list("one.lst", {one});

    // Queued in the order the command uses them: first the file chosen in the open dialog, then
    // the answer to the default-list question.
    ui.chooseNext(list);
    ui.answerNext(MessageAnswer::No);
    analyzer.openFundList();
    ASSERT_EQ(ui.dialogs().size(), 1u);
    EXPECT_EQ(ui.dialogs()[0].filter, "Fund List Files (*.lst)| *.lst");
    EXPECT_EQ(ui.dialogs()[0].initialDirectory, workspace.path());
    // The flags value is passed through as the ui received it and is compared unchanged.
    EXPECT_EQ(ui.dialogs()[0].flags, 8194);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Use this list as the default each time you start Marivelt?");
    EXPECT_EQ(ui.messages()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(ui.messages()[0].title, "Marivelt");
    // Answering No must leave the default list byte for byte as before.
    EXPECT_EQ(contentOf(workspace.path() / kDefaultListFileName), defaultBefore);
    for (const auto& selector : state().fundSelectors) {
        EXPECT_EQ(selector.entries, Lines{"sample growth 02 s3 sampl"});
    }
    // Choosing the only entry in slot 4 loads the fund's two years.
    analyzer.selectFund(4, 0);
    EXPECT_EQ(state().yearCounts[4], 2);

    ui.chooseNext(list);
    ui.answerNext(MessageAnswer::Yes);
    analyzer.openFundList();
    // Answering Yes rewrites the default list as the chosen list's single entry ending in CRLF.
    EXPECT_EQ(contentOf(workspace.path() / kDefaultListFileName), one + "\r\n");
}

TEST_F(AnalyzerTest, CancellingOpenFundListChangesNothingShown) {
    startWithYears({3, 3, 3, 3, 3, 3});
    const MainState before = state();
    // std::nullopt stands for a cancelled dialog.
    ui.chooseNext(std::nullopt);
    analyzer.openFundList();
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(state().fundSelectors[0].entries, before.fundSelectors[0].entries);
    EXPECT_EQ(state().returnColumns[0].text(), before.returnColumns[0].text());
    EXPECT_EQ(state().averageReturnText.text(), before.averageReturnText.text());

    // An empty list file ends the command the same way.
    ui.chooseNext(workspace.write("empty.lst", ""));
    analyzer.openFundList();
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(state().fundSelectors[0].entries, before.fundSelectors[0].entries);
}

// A list just made opens without the question about the default; one that
// cannot be read is named with its line and changes nothing.
TEST_F(AnalyzerTest, AListJustMadeOpensAsOpenFundListOpensIt) {
    startWithYears({3, 3, 3, 3, 3, 3});
    const std::string defaultBefore = contentOf(workspace.path() / kDefaultListFileName);
    const auto one = workspace.fund("Sample Growth", "s3", {"1.00", "2.00"});
    // openListFile takes a path directly, so no dialog is shown and the default-list question is
    // never asked.
    analyzer.openListFile(workspace.list("one.lst", {one}));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(state().fundList, Lines{one});
    for (const auto& selector : state().fundSelectors) {
        EXPECT_EQ(selector.entries, Lines{"sample growth 02 s3 sampl"});
    }
    EXPECT_EQ(contentOf(workspace.path() / kDefaultListFileName), defaultBefore);

    analyzer.openListFile(workspace.write("away.lst", "Here 01 s1 HEREX.mfd\r\n../X 06 s1 ABCDE.mfd\r\n"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].text.find("away.lst\", line 2"), std::string::npos) << ui.messages()[0].text;
    EXPECT_EQ(state().fundList, Lines{one});
}

TEST_F(AnalyzerTest, AListNamingAFileOutsideTheFolderIsRefusedWithItsLine) {
    startWithYears({3, 3, 3, 3, 3, 3});
    const MainState before = state();
    // The entry points two folders up. The refusal must come before any file there is created or
    // opened.
    ui.chooseNext(workspace.write("away.lst", "Here 01 s1 HEREX.mfd\r\n../../X 06 s1 ABCDE.mfd\r\n"));
    analyzer.openFundList();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].text.find("away.lst\", line 2: the name \"../../X 06 s1 ABCDE.mfd\" has a folder part"),
              std::string::npos)
        << ui.messages()[0].text;
    EXPECT_EQ(state().fundSelectors[0].entries, before.fundSelectors[0].entries);
    // The entry's file must not have been created at the place its folder part points to.
    EXPECT_FALSE(std::filesystem::exists(workspace.path().parent_path().parent_path() / "X 06 s1 ABCDE.mfd"));
}

TEST_F(AnalyzerTest, ListEntriesKeepTheirStoredCaseForOpening) {
    // The type code is stored in upper case. The selector shows it lowered, yet the fund must
    // still open under its stored name.
    const auto fund = workspace.fund("Sample Growth", "S3", {"1.00"});
    startWith({fund, fund, fund, fund, fund, fund});
    EXPECT_EQ(state().fundSelectors[0].text, "sample growth 01 s3 sampl");
    // One year loaded shows the file was found under its stored case, not the lowered text.
    EXPECT_EQ(state().yearCounts[0], 1);
}

}  // namespace
}  // namespace marivelt::testing
