/*
 * Tests the two CSV exports: result rows taken from a ten-fund report's text, and the figures of
 * the analyzer's current state. Each test queues the file dialog's answer on the
 * ScriptedUserInterface before the export runs. It then checks the bytes written, the one Save
 * dialog that was asked for, and any messages shown. gtest builds a new fixture for each test, so
 * the recorded dialogs and messages belong to that test alone.
 */
#include "app/analyzer.hpp"
#include "app/csv_export.hpp"
#include "app/scripted_user_interface.hpp"
#include "files/ten_fund_report.hpp"
#include "files/text_file.hpp"
#include "fund_workspace.hpp"
#include "number_formats.hpp"

#include <gtest/gtest.h>

namespace marivelt::testing {
namespace {

class CsvExportTest : public ::testing::Test {
protected:
    FundWorkspace workspace;
    ScriptedUserInterface ui;
    MemorySettings settings;
};

// A ten-fund report of one result: 12.5% on average, a deviation of 0.25.
std::string oneResultReport() {
    // The report holds one row: six fund file names, then the average and the deviation, which the
    // export writes as the last two columns.
    return joinLines(tenFundReportLines({{{"A 02 s1 AAAAA.mfd", "B 02 s1 BBBBB.mfd", "C 02 s1 CCCCC.mfd",
                                          "D 02 s1 DDDDD.mfd", "E 02 s1 EEEEE.mfd", "F 02 s1 FFFFF.mfd"},
                                         12.5f,
                                         0.25f}}));
}

TEST_F(CsvExportTest, ResultsGoToTheFileChosenInTheWorkingFolder) {
    const auto file = workspace.path() / "results.csv";
    // The export asks for the file once, so the answer must be queued before the call.
    ui.chooseNext(file);
    ASSERT_TRUE(exportResultsCsv(ui, settings, workspace.path(), oneResultReport()));
    // Rows end in CRLF, and the header names six fund columns and then the two figures. 12.5f and
    // 0.25f are written as 12.5 and 0.25, with no trailing zeros.
    EXPECT_EQ(contentOf(file),
              "Fund 1,Fund 2,Fund 3,Fund 4,Fund 5,Fund 6,Average Return %,Std Dev\r\n"
              "A 02 s1 AAAAA.mfd,B 02 s1 BBBBB.mfd,C 02 s1 CCCCC.mfd,D 02 s1 DDDDD.mfd,E 02 s1 EEEEE.mfd,"
              "F 02 s1 FFFFF.mfd,12.5,0.25\r\n");
    ASSERT_EQ(ui.dialogs().size(), 1u);
    EXPECT_EQ(ui.dialogs()[0].mode, FileDialogMode::Save);
    EXPECT_EQ(ui.dialogs()[0].initialDirectory, workspace.path());
    EXPECT_EQ(ui.dialogs()[0].filter, "CSV File(*.csv)|*.csv");
    // Only the overwrite prompt is requested; no other dialog flag is set.
    EXPECT_EQ(ui.dialogs()[0].flags, kOverwritePrompt);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(CsvExportTest, TextWithoutResultsAsksForNoFile) {
    // Text with no result rows is refused before any dialog opens, and the user gets one
    // exclamation message instead.
    EXPECT_FALSE(exportResultsCsv(ui, settings, workspace.path(), "Welcome to the analyzer.\r\n"));
    EXPECT_TRUE(ui.dialogs().empty());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              "There are no search results to export.  Run a search or open an optimized fund file first.");
    EXPECT_EQ(ui.messages()[0].icon, MessageIcon::Exclamation);
}

TEST_F(CsvExportTest, ACancelledDialogOrAFailedWriteLeavesNoFile) {
    // A nullopt answer is a cancelled dialog: the export returns false and says nothing.
    ui.chooseNext(std::nullopt);
    EXPECT_FALSE(exportResultsCsv(ui, settings, workspace.path(), oneResultReport()));
    EXPECT_TRUE(ui.messages().empty());

    // A folder cannot be replaced by a file: the user is told, the folder stays.
    const auto folder = workspace.path() / "taken.csv";
    // A directory under the chosen name makes the write fail. The message starts with a fixed line
    // and then the quoted path.
    std::filesystem::create_directory(folder);
    ui.chooseNext(folder);
    EXPECT_FALSE(exportResultsCsv(ui, settings, workspace.path(), oneResultReport()));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].text.starts_with("The results could not be exported.\n\n\""))
        << ui.messages()[0].text;
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // Checks that both queued choices were taken, so each export really asked for a file.
    EXPECT_TRUE(ui.scriptUsedUp());
}

TEST_F(CsvExportTest, FiguresAreReadInTheUsersNumberFormat) {
    // A fund of two years in all six places; 100% in the first gives its own
    // returns as the composite. The window shows the fund's returns "10,5%"
    // and "-2%", the composite "10,50%" and "-2,00%", and names in lower
    // case; the file has them with points.
    const auto fund = workspace.fund("Same", "s1", {"10,50", "-2,00"});
    // The only fund in the default list, so index 0 in every slot below is this fund.
    workspace.defaultList({fund});
    Analyzer analyzer(ui, workspace.path(), kGermanNumbers);
    analyzer.start();
    for (int slot = 0; slot < 6; ++slot) {
        analyzer.selectFund(slot, 0);
    }
    // Slot 0 gets the allocation chosen by 100 / 5, which is 20. The allocation rows below show
    // 100 for the first fund and 0 for the second.
    analyzer.selectAllocation(0, 100 / 5);
    const auto file = workspace.path() / "figures.csv";
    ui.chooseNext(file);
    ASSERT_TRUE(exportFiguresCsv(ui, settings, workspace.path(), analyzer.state(), kGermanNumbers));
    const std::string csv = contentOf(file);
    // Column names are the selector text in lower case. Years run newest first. Fund columns use
    // the shortest form and the composite two decimals, all with points, though kGermanNumbers
    // shows commas in the window.
    EXPECT_TRUE(csv.starts_with("Year,same 02 s1 samex,same 02 s1 samex,same 02 s1 samex,same 02 s1 samex,"
                                "same 02 s1 samex,same 02 s1 samex,Composite %\r\n"
                                "2004,10.5,10.5,10.5,10.5,10.5,10.5,10.50\r\n"
                                "2003,-2,-2,-2,-2,-2,-2,-2.00\r\n"))
        << csv;
    // The allocation table is searched for anywhere after the figures; only its first two rows are
    // checked.
    EXPECT_NE(csv.find("\r\nFund,Allocation %\r\nsame 02 s1 samex,100\r\nsame 02 s1 samex,0\r\n"), std::string::npos)
        << csv;
}

}  // namespace
}  // namespace marivelt::testing
