/*
 * Exercises the analyzer's allocation searches and the reports they write. Six-fund searches run
 * over the wide or narrow allocation table; ten-fund searches rank every six-of-ten subset. A fake
 * ui supplies answers and file choices in call order and records messages, dialogs, busy toggles
 * and progress. Each test reads the written report back and checks that the shown state matches
 * its rows: selectors, figure boxes, style grid and the last ten-fund results. Other tests cover
 * cancelled dialogs, missing tables, bad or missing funds and the wrong list size, and a threaded
 * ui checks that progress reaches the state only on the window thread.
 */
#include "analyzer_fixture.hpp"
#include "number_formats.hpp"

#include "app/year_notices.hpp"
#include "engine/number_reading.hpp"
#include "files/allocation_tables.hpp"
#include "files/text_file.hpp"

#include <atomic>
#include <chrono>
#include <cmath>
#include <deque>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

namespace marivelt::testing {
namespace {

class SearchTest : public AnalyzerTest {
protected:
    // The shipped allocation and subset tables are copied into the workspace so every search finds
    // them in the working folder.
    void SetUp() override { workspace.copyShippedTables(); }

    std::vector<std::string> reportLines(const std::string& name) const {
        return readLines(workspace.path() / name);
    }

    // A report's figure as the boxes show it: "09.7" as "9.7", "-08.5%" as "-8.5%".
    static std::string withoutLeadingZero(std::string field) {
        const std::size_t first = field.front() == '-' ? 1 : 0;
        if (field.size() > first + 1 && field[first] == '0' && field[first + 1] != '.') {
            field.erase(first, 1);
        }
        return field;
    }

    // The blank-separated fields of a report line.
    static std::vector<std::string> fields(const std::string& line) {
        // Splitting on whitespace turns a report row into its six percents, then return, deviation
        // and spread.
        std::istringstream stream(line);
        std::vector<std::string> out;
        for (std::string field; stream >> field;) {
            out.push_back(field);
        }
        return out;
    }
};

TEST_F(SearchTest, SixFundSearchNeedsSixFunds) {
    // Started with no default list, so message 0 is the missing-list notice and the two refusals
    // follow it as messages 1 and 2.
    analyzer.start();
    const std::string welcome = state().report.text;
    EXPECT_FALSE(analyzer.searchAllocations(AllocationRange::Wide));
    EXPECT_FALSE(analyzer.searchAllocations(AllocationRange::Narrow));
    ASSERT_EQ(ui.messages().size(), 3u);
    EXPECT_EQ(ui.messages()[1].text, "You have not selected six funds");
    EXPECT_EQ(ui.messages()[1].title, "");
    EXPECT_EQ(ui.messages()[1].icon, MessageIcon::None);
    EXPECT_EQ(state().report.text, welcome);
    // Both refusals come before the busy indicator is turned on, so no toggle is recorded.
    EXPECT_TRUE(ui.busyChanges().empty());
}

TEST_F(SearchTest, SixFundSearchWritesEveryRowShowsThemAndAppliesTheBest) {
    std::vector<std::string> names;
    const char* types[] = {"s1", "s2", "i4", "b4", "mm", "s1"};
    for (int i = 0; i < 6; ++i) {
        // Names differ by a run of x's so each fund file is distinct, and years run 9 to 14. Funds
        // 0 and 5 share type s1.
        names.push_back(workspace.fundOfYears("Fund " + std::to_string(i) + std::string(i, 'x'), types[i], 9 + i));
    }
    startWith(names);
    // Yes asks for every row rather than the frontier, and the save path is queued for the dialog
    // that follows the question.
    ui.answerNext(MessageAnswer::Yes);
    ui.chooseNext(workspace.path() / "all.off");
    ASSERT_TRUE(analyzer.searchAllocations(AllocationRange::Wide));

    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Print all results or efficient frontier only.  Yes for all.  No for efficient frontier");
    EXPECT_EQ(ui.messages()[0].icon, MessageIcon::Question);
    EXPECT_EQ(ui.messages()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(ui.dialogs().back().mode, FileDialogMode::Save);
    EXPECT_EQ(ui.dialogs().back().filter, "Optimized Fund File(*.off)|*.off");
    // Busy is turned on once for the search and off once at the end.
    EXPECT_EQ(ui.busyChanges(), (std::vector<bool>{true, false}));
    EXPECT_GE(ui.eventYields(), 11628);  // every QuickSort call lets the window handle its events

    const auto lines = reportLines("all.off");
    // The report has nine header lines before the rows; with every row written, the row count is
    // the expected size of the wide table.
    ASSERT_EQ(lines.size(), 9u + 11628u);
    // The first header line names fund 1 with the selector's text.
    EXPECT_EQ(lines[0], " Fund 1= " + state().fundSelectors[0].text);
    EXPECT_EQ(state().report.text, readWholeFile(workspace.path() / "all.off"));
    EXPECT_EQ(state().report.format, kPlainFormat);
    EXPECT_EQ(state().reportPath, (workspace.path() / "all.off").string());
    EXPECT_FALSE(state().resultPending);

    // The best row is applied: selectors, the three boxes as written less
    // the report's leading zero ("09.7" shows "9.7"), one tally.
    const auto best = fields(lines[9]);
    const auto shown = withoutLeadingZero;
    ASSERT_EQ(best.size(), 9u);
    for (int k = 0; k < 6; ++k) {
        // A selector's position is the percent divided by 5; for example "15" selects position 3.
        EXPECT_EQ(state().allocationSelectors[k].position, std::stoi(best[k]) / 5);
        // Passing through stoi drops the report's leading zero, so "05" shows as "5%".
        EXPECT_EQ(state().allocationSelectors[k].text, std::to_string(std::stoi(best[k])) + "%");
    }
    // The average-return box holds at most five characters, so the report's figure is cut to that
    // width after its leading zero is removed.
    EXPECT_EQ(state().averageReturnText.text(), shown(best[6]).substr(0, 5));
    EXPECT_EQ(state().deviationText.text(), shown(best[7]));
    EXPECT_EQ(state().allocationSpreadText.text(), shown(best[8]));
    // A full allocation always shows 100% with a leading blank.
    EXPECT_EQ(state().allocationTotalText.text(), " 100%");
    // The grid tallies the applied best row: funds 1 and 6 share the cell
    // of s1, the others have cells of their own, and every other cell is "0".
    auto percent = [&](int k) { return std::stoi(best[k]); };
    // styleCellIndex's result is dereferenced without a check. Each code used here is expected to
    // have a cell.
    auto cell = [&](const char* code) { return state().styleGrid[*styleCellIndex(code)]; };
    // Funds 1 and 6 are both s1, so their percents add in one cell. For example, 10 and 25 give "
    // 35".
    EXPECT_EQ(cell("s1"), " " + std::to_string(percent(0) + percent(5)));
    EXPECT_EQ(cell("s2"), " " + std::to_string(percent(1)));
    EXPECT_EQ(cell("i4"), " " + std::to_string(percent(2)));
    EXPECT_EQ(cell("b4"), " " + std::to_string(percent(3)));
    EXPECT_EQ(cell("mm"), " " + std::to_string(percent(4)));
    // Five types were tallied, and every other cell reads a bare "0".
    EXPECT_EQ(std::count(state().styleGrid.begin(), state().styleGrid.end(), "0"), kStyleCellCount - 5);
}

// Six funds at 5% every year: every row returns 5% with a deviation of 0,
// which the report writes "05.0%" and "00.0". The boxes show the best
// row's figures as they show their own: "5.0%", "0.0", its spread without
// the leading zero.
TEST_F(SearchTest, TheBestRowsFiguresShowInTheBoxesOwnForm) {
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i) {
        // Six distinct names with identical 5% returns make every allocation tie on return and
        // deviation.
        names.push_back(workspace.fund("Steady" + std::string(i, 's'), "s1", {"5.00", "5.00", "5.00"}));
    }
    startWith(names);
    ui.answerNext(MessageAnswer::Yes);
    ui.chooseNext(workspace.path() / "steady.off");
    ASSERT_TRUE(analyzer.searchAllocations(AllocationRange::Narrow));
    const auto best = fields(reportLines("steady.off")[9]);
    ASSERT_EQ(best.size(), 9u);
    // The report pads figures with a leading zero; the boxes below drop it.
    EXPECT_EQ(best[6], "05.0%");
    EXPECT_EQ(best[7], "00.0");
    EXPECT_EQ(state().averageReturnText.text(), "5.0%");
    EXPECT_EQ(state().deviationText.text(), "0.0");
    EXPECT_EQ(state().allocationSpreadText.text(), withoutLeadingZero(best[8]));
}

// Answering No writes only the efficient frontier: one row per return, with returns strictly
// falling down the file.
TEST_F(SearchTest, FrontierOfTheNarrowTableHasOneRowPerReturn) {
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i) {
        names.push_back(workspace.fundOfYears("Mixed" + std::string(i * 3, 'm'), "s4", 5 + i));
    }
    startWith(names);
    ui.answerNext(MessageAnswer::No);
    ui.chooseNext(workspace.path() / "frontier.off");
    ASSERT_TRUE(analyzer.searchAllocations(AllocationRange::Narrow));
    const auto frontier = reportLines("frontier.off");
    ASSERT_GT(frontier.size(), 10u);
    for (std::size_t i = 10; i < frontier.size(); ++i) {
        // The return field is read as a leading number so the '%' suffix does not stop the
        // comparison.
        EXPECT_GT(readLeadingNumber(fields(frontier[i - 1])[6]), readLeadingNumber(fields(frontier[i])[6]));
    }

    ui.answerNext(MessageAnswer::Yes);
    ui.chooseNext(workspace.path() / "narrow.off");
    ASSERT_TRUE(analyzer.searchAllocations(AllocationRange::Narrow));
    // The same funds with every row requested give the narrow table's full row count after the
    // nine header lines.
    EXPECT_EQ(reportLines("narrow.off").size(), 9u + 1287u);
}

TEST_F(SearchTest, CancellingTheSaveDialogWritesNothing) {
    startWithYears({5, 5, 5, 5, 5, 5});
    // The first selector's position is kept to show that a cancelled save applies no row.
    const auto positions = state().allocationSelectors[0].position;
    ui.answerNext(MessageAnswer::Yes);
    ui.chooseNext(std::nullopt);
    EXPECT_FALSE(analyzer.searchAllocations(AllocationRange::Wide));
    // With the dialog cancelled, the report area is cleared to the same two spaces as clearReport.
    EXPECT_EQ(state().report.text, "  ");
    EXPECT_EQ(state().allocationSelectors[0].position, positions);
    EXPECT_FALSE(state().resultPending);
    EXPECT_EQ(ui.busyChanges(), (std::vector<bool>{true, false}));
    // The question was still asked before the dialog, so exactly one message is recorded.
    EXPECT_EQ(ui.messages().size(), 1u);  // only the question
}

// A window that asks for the rows and the file at once, the file left out.
class UnsavedReportInterface : public ScriptedUserInterface {
public:
    // Answers the combined question with all rows and no file, and records the request and
    // searched years so the test can inspect them.
    std::optional<SixFundReportChoice> chooseSixFundReport(const FileDialogRequest& request,
                                                           const std::string& searchedYears) override {
        asked = request;
        searched = searchedYears;
        return SixFundReportChoice{ReportRows::All, std::nullopt};
    }
    std::optional<FileDialogRequest> asked;
    std::string searched;
};

TEST(SixFundReportTest, AReportLeftUnsavedIsShownAndItsBestRowApplied) {
    // Two workspaces hold byte-identical funds and default lists. One search saves its report and
    // the other does not, so the two can be compared.
    FundWorkspace saved;
    saved.copyShippedTables();
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i) {
        names.push_back(saved.fundOfYears("Kept " + std::string(i + 1, 'k'), "s3", 7 + i));
    }
    saved.defaultList(names);
    FundWorkspace unsaved;
    unsaved.copyShippedTables();
    for (const auto& name : names) {
        unsaved.write(name, readWholeFile(saved.path() / name));
    }
    unsaved.defaultList(names);

    // The same search saved to a file, as the two questions ask it.
    ScriptedUserInterface asking;
    Analyzer reference(asking, saved.path());
    reference.start();
    asking.answerNext(MessageAnswer::Yes);
    asking.chooseNext(saved.path() / "six.off");
    // The reference run uses the two separate prompts: the Yes answer, then the save path.
    ASSERT_TRUE(reference.searchAllocations(AllocationRange::Narrow));

    UnsavedReportInterface ui;
    Analyzer analyzer(ui, unsaved.path());
    analyzer.start();
    // Files are counted before the search to prove an unsaved report writes nothing to disk.
    const auto filesBefore = std::distance(std::filesystem::directory_iterator(unsaved.path()), {});
    ASSERT_TRUE(analyzer.searchAllocations(AllocationRange::Narrow));
    ASSERT_TRUE(ui.asked.has_value());
    EXPECT_EQ(ui.asked->filter, "Optimized Fund File(*.off)|*.off");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(unsaved.path()), {}), filesBefore);
    // An empty report path marks a report shown without a file.
    EXPECT_EQ(analyzer.state().reportPath, "");
    EXPECT_EQ(analyzer.state().report.text, reference.state().report.text);
    // No question is asked, because the combined choice replaced it; the default list exists, so
    // start reports nothing either.
    EXPECT_TRUE(ui.messages().empty());
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(analyzer.state().allocationSelectors[k].position, reference.state().allocationSelectors[k].position);
    }
    EXPECT_EQ(analyzer.state().averageReturnText.text(), reference.state().averageReturnText.text());
    EXPECT_EQ(analyzer.state().deviationText.text(), reference.state().deviationText.text());
}

// The boxes show the best row's figures as the report has them, in the
// user's format: a German user reads a decimal comma in every box, the
// report file keeps its periods.
TEST_F(SearchTest, TheAppliedBestRowSpeaksTheUsersFormat) {
    startWithYears({5, 5, 5, 5, 5, 5});
    // A second analyzer on the same ui and workspace reads and writes numbers in German form. It
    // is started on its own so its state is separate.
    Analyzer german(ui, workspace.path(), kGermanNumbers);
    german.start();
    ui.answerNext(MessageAnswer::Yes);
    ui.chooseNext(workspace.path() / "german.off");
    ASSERT_TRUE(german.searchAllocations(AllocationRange::Narrow));
    const auto best = fields(reportLines("german.off")[9]);
    ASSERT_EQ(best.size(), 9u);
    // This assert also guards withComma below: replacing at npos would throw std::out_of_range.
    ASSERT_NE(best[7].find('.'), std::string::npos) << best[7];
    auto withComma = [](std::string text) { return text.replace(text.find('.'), 1, ","); };
    EXPECT_EQ(german.state().deviationText.text(), withComma(withoutLeadingZero(best[7])));
    EXPECT_EQ(german.state().allocationSpreadText.text(), withComma(withoutLeadingZero(best[8])));
    // The average box holds no period, so it too speaks the German separator.
    EXPECT_EQ(german.state().averageReturnText.text().find('.'), std::string::npos);
    EXPECT_EQ(german.state().allocationTotalText.text(), " 100%");
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(german.state().allocationSelectors[k].text, std::to_string(std::stoi(best[k])) + "%");
    }
}

TEST_F(SearchTest, AMissingOrShortTableIsReported) {
    startWithYears({5, 5, 5, 5, 5, 5});
    // Only the narrow table is removed, so the error must name that file and the folder searched.
    std::filesystem::remove(workspace.path() / kNarrowAllocationFile);
    EXPECT_FALSE(analyzer.searchAllocations(AllocationRange::Narrow));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(
        ui.messages()[0].text.find("\"allocate2.ini\": the table is missing; looked in " + workspace.path().string()),
        std::string::npos)
        << ui.messages()[0].text;
    // A missing table still turns busy on and off once.
    EXPECT_EQ(ui.busyChanges(), (std::vector<bool>{true, false}));

    workspace.write(kWideAllocationFile, "0.05 0.05 0.05 0.05 0.05 0.75 26.1\r\n");
    EXPECT_FALSE(analyzer.searchAllocations(AllocationRange::Wide));
    EXPECT_NE(ui.messages().back().text.find("allocate.ini\", line 2"), std::string::npos) << ui.messages().back().text;
}

TEST_F(SearchTest, TablesAreFoundBesideTheProgramWhenTheWorkingFolderHasNone) {
    startWithYears({5, 5, 5, 5, 5, 5});
    std::filesystem::remove(workspace.path() / kNarrowAllocationFile);
    // Folders are tried in order: the first does not exist, so the table is found in the shipped
    // folder.
    analyzer.setTableDirectories({workspace.path() / "missing", shippedTablesFolder()});
    ui.answerNext(MessageAnswer::Yes);
    ui.chooseNext(workspace.path() / "found.off");
    EXPECT_TRUE(analyzer.searchAllocations(AllocationRange::Narrow));
    // The narrow table found beside the program gives the same row count as the working-folder
    // copy.
    EXPECT_EQ(reportLines("found.off").size(), 9u + 1287u);
}

TEST_F(SearchTest, ANegativeBestReturnShowsItsTrueFigures) {
    const auto falling = workspace.fund("Falling", "s1", {"-30.00", "-2.00", "-25.00"});
    const auto sinking = workspace.fund("Sinking", "s2", {"-20.00", "-40.00", "-10.00"});
    // Only two distinct funds alternate across the six slots, so every mix returns below zero.
    startWith({falling, sinking, falling, sinking, falling, sinking});
    ui.answerNext(MessageAnswer::No);
    ui.chooseNext(workspace.path() / "down.off");
    ASSERT_TRUE(analyzer.searchAllocations(AllocationRange::Wide));
    const auto best = fields(reportLines("down.off")[9]);
    // The best return must stay negative, and the boxes must keep the minus sign while losing only
    // the zero after it.
    ASSERT_EQ(best[6].front(), '-');
    EXPECT_EQ(state().averageReturnText.text(), withoutLeadingZero(best[6]).substr(0, 5));
    EXPECT_EQ(state().deviationText.text(), withoutLeadingZero(best[7]));
    EXPECT_EQ(state().allocationSpreadText.text(), withoutLeadingZero(best[8]));
}

TEST_F(SearchTest, OpeningAReportShowsItAndAppliesNothing) {
    startWithYears({5, 5, 5, 5, 5, 5});
    // A distinct allocation is set first so the test can see that opening a report does not
    // replace it.
    allocate({20, 20, 15, 15, 15, 15});
    // The report holds one made-up row; opening must show it verbatim and leave slot 6 at its own
    // 15%.
    const auto report = workspace.write("old.off", " Fund 1= x\r\n 05   05   05   05   05   75       50.0%\r\n");
    ui.chooseNext(report);
    analyzer.openReport();
    EXPECT_EQ(ui.dialogs().back().filter, "Optimized Fund Files (*.off)| *.off");
    EXPECT_EQ(state().report.text, " Fund 1= x\r\n 05   05   05   05   05   75       50.0%\r\n");
    EXPECT_EQ(state().report.format, kPlainFormat);
    EXPECT_EQ(state().reportPath, report.string());
    EXPECT_EQ(state().allocationSelectors[5].text, "15%");
    EXPECT_FALSE(state().resultPending);

    ui.chooseNext(std::nullopt);
    analyzer.openReport();
    // A cancelled open clears the report area to two spaces.
    EXPECT_EQ(state().report.text, "  ");
}

class TenFundTest : public SearchTest {
protected:
    // Ten funds of 8 to 17 years, written as a list.
    std::vector<std::string> tenFunds(int shortest = 8) {
        std::vector<std::string> names;
        for (int k = 0; k < 10; ++k) {
            // Types alternate s5 (even k) and b2 (odd k), and years run from shortest to shortest
            // + 9.
            names.push_back(workspace.fundOfYears("Ten " + std::string(k + 1, 'f'), k % 2 ? "b2" : "s5", shortest + k));
        }
        return names;
    }
};

TEST_F(TenFundTest, WritesEverySubsetRankedAndShowsProgress) {
    startWithYears({6, 6, 6, 6, 6, 6});
    const auto names = tenFunds();
    ui.chooseNext(workspace.list("ten.lst", names));
    ui.chooseNext(workspace.path() / "ten.off");
    // Two dialogs in order: the ten-fund list to search, then the report to save.
    ASSERT_TRUE(analyzer.searchTenFunds());

    EXPECT_EQ(ui.dialogs()[0].filter, "Max Fund List Files (*.lst)| *.lst");
    EXPECT_EQ(ui.dialogs()[1].filter, "Optimized Fund File(*.off)|*.off");
    const auto lines = reportLines("ten.off");
    // Ten funds taken six at a time give 210 subsets, each a nine-line block: 210 * 9 = 1890
    // lines.
    ASSERT_EQ(lines.size(), 1890u);
    for (std::size_t i = 8; i < lines.size(); i += 9) {
        // Indices 8, 17, 26 and so on close each block with a line holding one space.
        EXPECT_EQ(lines[i], " ");
    }
    EXPECT_EQ(state().report.text, readWholeFile(workspace.path() / "ten.off"));
    EXPECT_EQ(state().report.format, kPlainFormat);
    const auto& progress = ui.progressTexts();
    // One "Loading data" text plus one text per subset: 1 + 210 = 211.
    ASSERT_EQ(progress.size(), 211u);
    EXPECT_EQ(progress.front(), "Loading data");
    EXPECT_EQ(progress[1], "1 of 210 iterations");
    EXPECT_EQ(progress.back(), "210 of 210 iterations");
    // Progress is hidden when the search ends, but the state keeps its last text.
    EXPECT_FALSE(ui.progressVisible());
    EXPECT_FALSE(state().progress.visible);
    EXPECT_EQ(state().progress.text, "210 of 210 iterations");

    // The selectors offer the ten and show no six funds, so nothing shown
    // describes the six picked before; the report stays.
    EXPECT_EQ(state().fundSelectors[0].entries.size(), 10u);
    EXPECT_EQ(state().fundSelectors[0].text, "First Fund");
    // Loading the ten clears every six-fund figure, so nothing from the earlier six remains shown.
    EXPECT_FALSE(state().allSixLoaded);
    EXPECT_EQ(state().returnColumns[0].text(), "");
    EXPECT_EQ(state().yearColumn.text(), "");
    EXPECT_EQ(state().compositeColumn.text(), "");
    EXPECT_EQ(figuresNoticeHeadline(state()), kPickSixFundsNotice);
    EXPECT_FALSE(state().resultPending);

    // Six picks afterwards load into the six-slot analysis; the grid tallies again.
    for (int k = 0; k < 6; ++k) {
        // Entry 9 - k holds the fund of 8 + 9 - k years, so slot 0 gets 17 years and the shortest,
        // slot 5, gets 12.
        analyzer.selectFund(k, 9 - k);  // funds of 17, 16, ... 12 years
    }
    EXPECT_EQ(state().yearCounts[0], 17);
    EXPECT_EQ(state().commonYears, 12);
    EXPECT_EQ(state().returnColumns[0].lines().size(), 12u);
    // Position 4 is 20%. The fund in slot 0 is entry 9, an odd k, so it is a b2.
    analyzer.selectAllocation(0, 4);
    EXPECT_EQ(state().styleGrid[*styleCellIndex("b2")], " 20");  // fund 10 is a b2
}

TEST_F(TenFundTest, ApplyingAResultPutsItsSixFundsAndTheirBestAllocationIntoTheSelectors) {
    startWithYears({6, 6, 6, 6, 6, 6});
    const auto names = tenFunds();
    ui.chooseNext(workspace.list("ten.lst", names));
    ui.chooseNext(workspace.path() / "ten.off");
    ASSERT_TRUE(analyzer.searchTenFunds());
    const auto lines = reportLines("ten.off");
    const auto& results = state().lastTenFund;
    ASSERT_EQ(results.ranked.size(), 210u);
    EXPECT_EQ(results.fundList, names);

    // The table's rows follow the report: rank 3 is the third block of nine
    // lines, its return and deviation the block's seventh and eighth lines,
    // shown to two decimals in the user's separator.
    auto rows = tenFundTableRows(results, kGermanNumbers);
    ASSERT_EQ(rows.size(), 210u);
    EXPECT_EQ(rows[2].rank, "3");
    for (auto [shown, line] : {std::pair{rows[2].averageReturn, 18 + 6}, std::pair{rows[2].deviation, 18 + 7}}) {
        ASSERT_NE(shown.find(','), std::string::npos) << shown;
        // 0.005 allows for rounding to two decimals.
        EXPECT_NEAR(readLeadingNumber(shown.replace(shown.find(','), 1, ".")), readLeadingNumber(lines[line]), 0.005)
            << shown;
    }

    analyzer.applyTenFundResult(2);
    ASSERT_TRUE(state().allSixLoaded);
    double total = 0;
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(state().loadedFundNames[k], state().fundSelectors[k].text);
        EXPECT_EQ(state().fundSelectors[k].entries[state().fundSelectors[k].position], state().fundSelectors[k].text);
        // A subset's positions index the ten names. The block's first six lines list those names,
        // indented with blanks.
        EXPECT_EQ(names[results.ranked[2].positions[k]], lines[18 + k].substr(lines[18 + k].find_first_not_of(' ')));
        // Weights are rounded to the nearest 5%: 0.237 gives 20 * 0.237 = 4.74, rounded to 5, then
        // 0.25.
        EXPECT_EQ(state().allocation[k], 0.05 * std::lround(20 * results.ranked[2].weights[k]));
        total += state().allocation[k];
    }
    // The rounded weights are expected to still sum to one within floating error.
    EXPECT_NEAR(total, 1.0, 1e-9);

    // A rank the search has not changes nothing.
    const auto allocation = state().allocation;
    // Ranks of 210 and -1 are each just outside 0..209 and are ignored.
    analyzer.applyTenFundResult(210);
    analyzer.applyTenFundResult(-1);
    EXPECT_EQ(state().allocation, allocation);
}

TEST_F(TenFundTest, SearchesChosenYearsAndAppliesARowWithThem) {
    // Ten funds of 8 to 17 years, all ending in 2004: they share 1997-2004.
    startWithYears({17, 17, 17, 17, 17, 17});
    ui.chooseNext(workspace.list("ten.lst", tenFunds()));
    ui.chooseNext(workspace.path() / "ten.off");
    ASSERT_TRUE(analyzer.searchTenFunds());
    // The shortest fund has 8 years ending 2004, so all ten share 1997 to 2004.
    EXPECT_EQ(state().lastTenFund.sharedYears, (YearSpan{1997, 2004}));
    EXPECT_TRUE(tenFundSummary(state().lastTenFund).starts_with("Searched over 1997\u20132004, 8 years. The 210 ways"));

    ui.chooseNext(workspace.path() / "ten.off");
    // A narrower span is searched, but the years all ten share are still reported alongside it.
    ASSERT_TRUE(analyzer.searchTenFundsOver({2001, 2004}));
    const TenFundResults& results = state().lastTenFund;
    EXPECT_EQ(results.years, (YearSpan{2001, 2004}));
    EXPECT_EQ(results.sharedYears, (YearSpan{1997, 2004}));
    EXPECT_TRUE(tenFundSummary(results).starts_with(
        "Searched over 2001\u20132004, 4 years. Only 4 years: too few to judge a fund by. The 210 ways"));

    // Applied, the row's funds show over its four years, not over every
    // year those six share, and the main window's figures are the row's.
    analyzer.applyTenFundResult(0);
    // The year column lists the row's four years newest first.
    EXPECT_EQ(state().yearColumn.lines(), (std::vector<std::string>{"2004", "2003", "2002", "2001"}));
    double growth = 1;
    for (const double r : state().compositeReturns) {
        growth *= 1 + r / 100;
    }
    // Compounding the composite returns over four years and taking the fourth root must reproduce
    // the row's average return.
    EXPECT_NEAR(100 * (std::pow(growth, 1.0 / 4) - 1), results.ranked[0].averageReturn, 1e-3);
}

TEST_F(TenFundTest, ASixFundSearchAfterItAsksForSixFunds) {
    startWithYears({6, 6, 6, 6, 6, 6});
    ui.chooseNext(workspace.list("ten.lst", tenFunds()));
    ui.chooseNext(workspace.path() / "ten.off");
    ASSERT_TRUE(analyzer.searchTenFunds());
    const std::string report = state().report.text;

    // The ten-fund search left no six funds loaded, so the six-fund search refuses and keeps the
    // ten-fund report.
    EXPECT_FALSE(analyzer.searchAllocations(AllocationRange::Narrow));
    EXPECT_EQ(ui.messageTexts().back(), "You have not selected six funds");
    EXPECT_EQ(state().report.text, report);
}

TEST_F(TenFundTest, SearchesTheYearsAllTenHold) {
    // Ten funds ending in 2004; then the first replaced by the same fund with
    // six newer years (2010..2005) before its lines. Paired by year, those
    // six lie outside the window all ten hold, so every subset keeps its
    // figures and place; paired by line they would shift fund 1 by six years.
    auto names = tenFunds();
    // Skip avoids the default list, so no start message or six-fund load affects the two searches.
    analyzer.start(Analyzer::DefaultList::Skip);
    ui.chooseNext(workspace.list("same.lst", names));
    ui.chooseNext(workspace.path() / "same.off");
    ASSERT_TRUE(analyzer.searchTenFunds());
    const auto sameEnd = state().lastTenFund.ranked;

    // Six years newer than 2004 are placed before the first fund's existing lines.
    const std::string newer = "2010 7.00%\r\n2009 -3.00%\r\n2008 11.00%\r\n2007 2.00%\r\n2006 5.00%\r\n2005 9.00%\r\n";
    const std::string first = names[0];
    names[0] = "Later 14 s5 LATER.mfd";
    workspace.write(names[0], newer + readWholeFile(workspace.path() / first));
    ui.chooseNext(workspace.list("later.lst", names));
    ui.chooseNext(workspace.path() / "later.off");
    ASSERT_TRUE(analyzer.searchTenFunds());
    const auto& laterEnd = state().lastTenFund.ranked;

    ASSERT_EQ(laterEnd.size(), sameEnd.size());
    for (std::size_t i = 0; i < sameEnd.size(); ++i) {
        EXPECT_EQ(laterEnd[i].averageReturn, sameEnd[i].averageReturn) << i;
        EXPECT_EQ(laterEnd[i].deviation, sameEnd[i].deviation) << i;
        for (int k = 0; k < 6; ++k) {
            // Only the replaced fund's name differs; every figure and rank must match the first
            // run.
            EXPECT_EQ(laterEnd[i].fundNames[k], sameEnd[i].fundNames[k] == first ? names[0] : sameEnd[i].fundNames[k]);
        }
    }
}

// A window's port in miniature: tasks run on a worker thread while this
// thread handles what the worker posts, as a window's event loop does.
class ThreadedUserInterface : public ScriptedUserInterface {
public:
    // The task runs on a worker while this thread keeps draining posted updates, polling every
    // millisecond until the task finishes.
    void runTask(const std::function<void()>& task) override {
        std::atomic<bool> done{false};
        std::thread worker([&] {
            task();
            done = true;
        });
        while (!done) {
            runPosted();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A final drain after join catches updates posted between the last poll and the end of the
        // task.
        worker.join();
        runPosted();
    }
    void postToWindow(std::function<void()> update) override {
        // The mutex guards the queue, because the worker posts while the window thread drains.
        const std::lock_guard lock(mutex_);
        posted_.push_back(std::move(update));
    }
    void showProgress(const std::string& text, bool visible) override {
        // The flag latches: one call from any other thread keeps it true.
        progressOffWindowThread_ = progressOffWindowThread_ || std::this_thread::get_id() != windowThread_;
        ScriptedUserInterface::showProgress(text, visible);
    }
    void processEvents() override {}  // a worker has no events to handle

    bool progressOffWindowThread() const { return progressOffWindowThread_; }

private:
    void runPosted() {
        std::deque<std::function<void()>> updates;
        {
            const std::lock_guard lock(mutex_);
            // The queue is swapped out under the lock and the updates are run outside it, so an
            // update can post again without deadlocking.
            updates.swap(posted_);
        }
        for (const auto& update : updates) {
            update();
        }
    }

    // Captured when the interface is constructed, on the test's own thread, which plays the window
    // thread.
    std::thread::id windowThread_ = std::this_thread::get_id();
    std::mutex mutex_;
    std::deque<std::function<void()>> posted_;
    bool progressOffWindowThread_ = false;
};

TEST_F(TenFundTest, ProgressReachesTheStateOnTheWindowsThreadOnly) {
    ThreadedUserInterface threaded;
    Analyzer windowed(threaded, workspace.path());
    windowed.start(Analyzer::DefaultList::Skip);
    threaded.chooseNext(workspace.list("ten.lst", tenFunds()));
    threaded.chooseNext(workspace.path() / "ten.off");
    ASSERT_TRUE(windowed.searchTenFunds());
    // Every progress update must have reached showProgress through the window thread.
    EXPECT_FALSE(threaded.progressOffWindowThread());
    const auto& progress = threaded.progressTexts();
    ASSERT_EQ(progress.size(), 211u);
    EXPECT_EQ(progress[1], "1 of 210 iterations");
    EXPECT_EQ(progress.back(), "210 of 210 iterations");
    EXPECT_EQ(windowed.state().progress.text, "210 of 210 iterations");
    EXPECT_FALSE(windowed.state().progress.visible);
}

TEST_F(TenFundTest, HandlesACommonWindowOfTwentyOneYears) {
    analyzer.start();
    std::vector<std::string> names;
    for (int k = 0; k < 10; ++k) {
        // Ten funds each of 21 years share a 21-year window.
        names.push_back(workspace.fundOfYears("Long " + std::string(k + 1, 'g'), "s3", 21));
    }
    ui.chooseNext(workspace.list("long.lst", names));
    ui.chooseNext(workspace.path() / "long.off");
    ASSERT_TRUE(analyzer.searchTenFunds());
    // The subset count does not depend on the years, so the report is again 1890 lines.
    EXPECT_EQ(reportLines("long.off").size(), 1890u);
}

TEST_F(TenFundTest, RefusesAListThatIsNotTen) {
    startWithYears({6, 6, 6, 6, 6, 6});
    auto names = tenFunds();
    names.pop_back();
    ui.chooseNext(workspace.list("nine.lst", names));
    // Nine names fail the count check right after the list dialog, before any save dialog.
    EXPECT_FALSE(analyzer.searchTenFunds());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Incorrect number of funds.  Must be ten");
    EXPECT_EQ(ui.messages()[0].title, "");
    // The six selectors loaded at start are left as they were.
    EXPECT_EQ(state().fundSelectors[0].entries.size(), 6u);
    EXPECT_EQ(state().fundSelectors[0].position, 0);
    EXPECT_FALSE(state().progress.visible);
    EXPECT_EQ(state().progress.text, "");
    EXPECT_EQ(ui.dialogs().size(), 1u);
}

TEST_F(TenFundTest, AMissingFundIsCreatedEmptyAndReported) {
    analyzer.start();
    auto names = tenFunds();
    // The fourth entry names a fund file that does not exist in the workspace.
    names[3] = "Nowhere 12 s1 NOWHR.mfd";
    ui.chooseNext(workspace.list("gap.lst", names));
    EXPECT_FALSE(analyzer.searchTenFunds());
    EXPECT_EQ(ui.messages().back().text,
              "Nowhere 12 s1 NOWHR.mfd fund file contains no data (it was missing and has been created empty)");
    EXPECT_TRUE(std::filesystem::exists(workspace.path() / "Nowhere 12 s1 NOWHR.mfd"));

    // Run again, the file now exists, empty: it is no longer missing.
    ui.chooseNext(workspace.list("gap.lst", names));
    EXPECT_FALSE(analyzer.searchTenFunds());
    // Once the file exists but is empty, the message drops the created-empty note.
    EXPECT_EQ(ui.messages().back().text, "Nowhere 12 s1 NOWHR.mfd fund file contains no data");
    // Even after the failure, the selectors offer the ten names and show placeholders.
    EXPECT_EQ(state().fundSelectors[2].entries.size(), 10u);
    EXPECT_EQ(state().fundSelectors[2].text, "Third Fund");
    EXPECT_FALSE(state().progress.visible);
}

TEST_F(TenFundTest, AMalformedFundOrTableIsReportedByName) {
    analyzer.start();
    auto names = tenFunds();
    workspace.write(names[5], "2004 1.00%\r\n2003 x%\r\n");
    ui.chooseNext(workspace.list("bad.lst", names));
    EXPECT_FALSE(analyzer.searchTenFunds());
    EXPECT_NE(ui.messages().back().text.find(names[5] + "\", line 2: the return is not a number"), std::string::npos)
        << ui.messages().back().text;

    names = tenFunds();
    // With the subset table removed, the error names that table file.
    std::filesystem::remove(workspace.path() / kSubsetFile);
    ui.chooseNext(workspace.list("good.lst", names));
    EXPECT_FALSE(analyzer.searchTenFunds());
    EXPECT_NE(ui.messages().back().text.find("alloc_max.ini"), std::string::npos);
}

TEST_F(TenFundTest, CancellingEitherDialogLeavesNoReport) {
    analyzer.start();
    // Cancelling the list dialog ends the search before the save dialog is shown.
    ui.chooseNext(std::nullopt);
    EXPECT_FALSE(analyzer.searchTenFunds());
    ui.chooseNext(workspace.list("ten.lst", tenFunds()));
    // Cancelling the save dialog after a list is chosen also leaves no report path or progress
    // text.
    ui.chooseNext(std::nullopt);
    EXPECT_FALSE(analyzer.searchTenFunds());
    EXPECT_EQ(state().reportPath, "");
    EXPECT_EQ(state().progress.text, "");
    EXPECT_EQ(ui.messages().size(), 1u);  // the missing default list at start, nothing since
}

}  // namespace
}  // namespace marivelt::testing
