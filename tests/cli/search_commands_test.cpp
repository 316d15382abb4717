/*
 * Runs the command-line searches in a workspace of ten generated funds and compares them with the
 * window. For six and ten, the report the command writes must match byte for byte the one Analyzer
 * writes when a ScriptedUserInterface answers its questions and picks its files. The other tests
 * cover failures. Usage errors and missing tables end with status 2 and no report. Hostile fund
 * files, lists and tables are refused in under a second. Bytes that are not UTF-8 come out as
 * UTF-8. Tables are taken from the data folders when the working folder has none.
 */
#include "files/allocation_tables.hpp"
#include "app/analyzer.hpp"
#include "cli_run.hpp"
#include "app/scripted_user_interface.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>

namespace marivelt::testing {
namespace {

class SearchCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tables are in the working folder for every test, unless a test removes them.
        workspace.copyShippedTables();
        for (int i = 0; i < 10; ++i) {
            // Same scheme as the other command tests: names grow by one 'q', funds 0, 3, 6 and 9
            // are "b7", and years run from 7 to 16.
            funds.push_back(workspace.fundOfYears("Fund" + std::string(i + 1, 'q'), i % 3 ? "s2" : "b7", 7 + i));
        }
    }

    // The first six funds, which six and stats take as arguments.
    std::vector<std::string> firstSix() const { return {funds.begin(), funds.begin() + 6}; }

    FundWorkspace workspace;
    std::vector<std::string> funds;
};

TEST_F(SearchCommandTest, SixWritesTheReportTheWindowWrites) {
    // Two runs cover both ranges, each paired with one of the two row choices.
    for (const auto& [range, rows] : {std::pair{"5-75", "all"}, std::pair{"10-50", "frontier"}}) {
        auto arguments = firstSix();
        arguments.insert(arguments.begin(), "six");
        for (const char* option : {"--range", range, "--rows", rows, "--out", "cli.off"}) {
            arguments.push_back(option);
        }
        const auto run = runIn(workspace, arguments);
        ASSERT_EQ(run.status, 0) << run.err;

        ScriptedUserInterface ui;
        Analyzer window(ui, workspace.path());
        // The default list written here holds the same six funds the command was given.
        workspace.defaultList(firstSix());
        window.start();
        // The window asks whether to print all results; Yes stands for "all" and No for
        // "frontier", as the question's text reads.
        ui.answerNext(std::string(rows) == "all" ? MessageAnswer::Yes : MessageAnswer::No);
        // The file the window saves its report to.
        ui.chooseNext(workspace.path() / "window.off");
        // 5-75 is the wide range and 10-50 the narrow one; each reads its own table.
        ASSERT_TRUE(std::string(range) == "5-75" ? window.searchAllocations(AllocationRange::Wide)
                                                 : window.searchAllocations(AllocationRange::Narrow));
        EXPECT_EQ(contentOf(workspace.path() / "cli.off"), contentOf(workspace.path() / "window.off")) << range;
    }
}

TEST_F(SearchCommandTest, SixPrintsTheAppliedStateAsJson) {
    auto arguments = firstSix();
    arguments.insert(arguments.begin(), "six");
    for (const char* option : {"--range", "10-50", "--rows", "frontier", "--out", "r.off", "--json"}) {
        arguments.push_back(option);
    }
    const auto run = runIn(workspace, arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    // The output must start with the applied state, whose total reads " 100%".
    EXPECT_EQ(run.out.rfind("{\"total\":\" 100%\"", 0), 0u) << run.out;
    // The question the window would have asked is carried in the messages, since --rows already
    // answered it.
    EXPECT_NE(run.out.find("\"messages\":[\"Print all results or efficient frontier only.  Yes for all.  No for "
                           "efficient frontier\"]"),
              std::string::npos);
    EXPECT_NE(run.out.find("\"positions\":["), std::string::npos);
}

TEST_F(SearchCommandTest, TenWritesTheReportTheWindowWrites) {
    workspace.list("ten.lst", funds);
    const auto run = runIn(workspace, {"ten", "ten.lst", "--out", "cli.off"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Best six funds:"), std::string::npos);

    ScriptedUserInterface ui;
    Analyzer window(ui, workspace.path());
    // The default list is skipped, since the window is given ten.lst through the first chosen
    // file.
    window.start(Analyzer::DefaultList::Skip);
    // The answers are taken in order: first the list to search, then the file to save the report
    // to.
    ui.chooseNext(workspace.path() / "ten.lst");
    ui.chooseNext(workspace.path() / "window.off");
    ASSERT_TRUE(window.searchTenFunds());
    const std::string report = contentOf(workspace.path() / "cli.off");
    EXPECT_EQ(report, contentOf(workspace.path() / "window.off"));
    // A fixed line count pins the report's length, so a report cut short on both sides still
    // fails.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1890);
}

TEST_F(SearchCommandTest, ErrorsGoToStandardErrorWithStatusTwo) {
    // Nine funds, one short of what ten needs.
    workspace.list("nine.lst", {funds.begin(), funds.begin() + 9});
    auto six = firstSix();
    six.insert(six.begin(), "six");
    struct Case {
        std::vector<std::string> arguments;
        const char* expectedInError;
    };
    // Copies the six arguments and appends the given options, so each case changes only what it
    // tests.
    auto withOptions = [&](std::vector<std::string> options) {
        auto arguments = six;
        arguments.insert(arguments.end(), options.begin(), options.end());
        return arguments;
    };
    // The first two cases fail on different grounds: a list with nine funds, and a missing --out.
    // This shows the count is checked only after the usage has passed.
    const Case cases[] = {
        {{"ten", "nine.lst", "--out", "x.off"}, "Incorrect number of funds.  Must be ten"},
        {{"ten", "nine.lst"}, "--out is required"},
        {withOptions({"--range", "5-50", "--rows", "all", "--out", "x.off"}), "--range must be 10-50 or 5-75"},
        {withOptions({"--range", "5-75", "--rows", "some", "--out", "x.off"}), "--rows must be all or frontier"},
        {withOptions({"--rows", "all", "--out", "x.off"}), "--range is required"},
    };
    for (const auto& c : cases) {
        const auto run = runIn(workspace, c.arguments);
        EXPECT_EQ(run.status, 2) << c.expectedInError;
        EXPECT_NE(run.err.find(c.expectedInError), std::string::npos) << run.err;
    }
    // Removed only after the usage cases, which must fail before any table is read. The 5-75 run
    // below needs this wide table.
    std::filesystem::remove(workspace.path() / kWideAllocationFile);
    const auto run = runIn(workspace, withOptions({"--range", "5-75", "--rows", "all", "--out", "x.off"}));
    EXPECT_EQ(run.status, 2);
    // The table and where it was looked for, and no question before it.
    EXPECT_EQ(run.err.rfind("marivelt-cli: The allocation table could not be read.", 0), 0u) << run.err;
    // The message names the missing table, allocate.ini, and the working folder it was looked for
    // in.
    EXPECT_NE(run.err.find("\"allocate.ini\": the table is missing; looked in " + workspace.path().string()),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("Print all results"), std::string::npos) << run.err;
    // A search that cannot read its table leaves no report behind.
    EXPECT_FALSE(std::filesystem::exists(workspace.path() / "x.off"));
}

TEST_F(SearchCommandTest, HostileInputIsRefusedWithAReasonAndNothingWritten) {
    // Each case once hung, read without end, wrote outside the folder or
    // reported infinite figures as success.
    workspace.write("Huge 02 s1 HUGEX.mfd", "2004 1" + std::string(300, '0') + ".00%\r\n2003 1.00%\r\n");  // 1e300
    // Reading through this link would never reach an end.
    std::filesystem::create_symlink("/dev/zero", workspace.path() / "Zero 02 s1 ZEROX.mfd");
    // A named pipe with no writer, so opening it to read would block.
    ASSERT_EQ(mkfifo((workspace.path() / "Pipe 02 s1 PIPEX.mfd").c_str(), 0600), 0);
    auto outside = funds;
    // Two folder levels up, so a fund written there would sit outside the workspace.
    outside[3] = "../../Away 06 s1 AWAYX.mfd";
    workspace.list("outside.lst", outside);
    auto sixWith = [&](const std::string& first, const char* range) {
        auto arguments = firstSix();
        arguments[0] = first;
        arguments.insert(arguments.begin(), "six");
        arguments.insert(arguments.end(), {"--range", range, "--rows", "all", "--out", "x.off"});
        return arguments;
    };
    struct Case {
        std::vector<std::string> arguments;
        const char* expectedInError;
        std::string narrowTable;  // replaces allocate2.ini when not empty
    };
    const Case cases[] = {
        {sixWith(funds[0], "10-50"), "is not from 0 to 1", "9.99 0.10 0.10 0.10 0.10 0.10 10.0\r\n"},
        {sixWith("Huge 02 s1 HUGEX.mfd", "10-50"), "is out of range: returns are limited to", ""},
        {sixWith("Zero 02 s1 ZEROX.mfd", "10-50"), "not a regular file", ""},
        {sixWith("Pipe 02 s1 PIPEX.mfd", "10-50"), "it is a pipe", ""},
        {{"ten", "outside.lst", "--out", "x.off"}, "has a folder part", ""},
    };
    // Saved before the loop because the first case overwrites the narrow table; the cases without
    // a table of their own get this copy back.
    const std::string shippedNarrow = contentOf(workspace.path() / kNarrowAllocationFile);
    for (const auto& c : cases) {
        workspace.write(kNarrowAllocationFile, c.narrowTable.empty() ? shippedNarrow : c.narrowTable);
        const auto started = std::chrono::steady_clock::now();
        const auto run = runIn(workspace, c.arguments);
        // Each refusal must come within a second, so a read that hangs or never ends fails the
        // test.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1)) << c.expectedInError;
        EXPECT_EQ(run.status, 2) << c.expectedInError;
        EXPECT_NE(run.err.find(c.expectedInError), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(workspace.path() / "x.off")) << c.expectedInError;
    }
    // The fund name with a folder part must not lead to a file two levels above the workspace.
    EXPECT_FALSE(std::filesystem::exists(workspace.path().parent_path().parent_path() / "Away 06 s1 AWAYX.mfd"));
}

TEST_F(SearchCommandTest, TenSaysWhichListHasHowManyFunds) {
    workspace.list("nine.lst", {funds.begin(), funds.begin() + 9});
    const auto run = runIn(workspace, {"ten", "nine.lst", "--out", "x.off"});
    EXPECT_EQ(run.status, 2);
    // Exactly two lines: the window's message, then which list it was and how many funds it names.
    EXPECT_EQ(run.err,
              "marivelt-cli: Incorrect number of funds.  Must be ten\n"
              "marivelt-cli: nine.lst names 9 funds\n");
    EXPECT_EQ(run.out, "");
}

TEST_F(SearchCommandTest, EverythingPrintedIsUtf8) {
    // A year label in Windows-1252 (0xE9 is é there) and one cut inside a
    // UTF-8 character; both come out as valid UTF-8.
    const auto odd = workspace.write("Odd 02 s1 ODDXX.mfd", "199\xE9 1.00%\r\n199\xC3 2.00%\r\n");
    auto arguments = firstSix();
    arguments[0] = odd.filename().string();
    arguments.insert(arguments.begin(), "stats");
    arguments.push_back("--json");
    const auto run = runIn(workspace, arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    // Each lone byte is taken as Windows-1252 and written again as UTF-8: 0xE9 becomes C3 A9, and
    // the cut-off 0xC3 becomes C3 83.
    EXPECT_NE(run.out.find("\"years\":[\"199\xC3\xA9\",\"199\xC3\x83\"]"), std::string::npos) << run.out;
}

// The installed program runs in a folder of fund files only: its searches
// must read the same tables from the program's data folder, and fail as
// before when no folder has them.
TEST_F(SearchCommandTest, SearchesTakeTablesFromTheDataFoldersWhenTheWorkingFolderHasNone) {
    workspace.list("ten.lst", funds);
    auto sixWith = [&](const char* range) {
        auto arguments = firstSix();
        arguments.insert(arguments.begin(), "six");
        arguments.insert(arguments.end(), {"--range", range, "--rows", "all"});
        return arguments;
    };
    // Both six ranges read different tables, and ten reads the list table, so all three tables are
    // used.
    const std::vector<std::string> searches[] = {sixWith("5-75"), sixWith("10-50"), {"ten", "ten.lst"}};
    std::vector<std::string> reportsFromOwnTables;
    // The first pass keeps the tables in the working folder; its reports are the reference.
    for (auto arguments : searches) {
        arguments.insert(arguments.end(), {"--out", "own.off"});
        ASSERT_EQ(runIn(workspace, arguments).status, 0) << arguments[0];
        reportsFromOwnTables.push_back(contentOf(workspace.path() / "own.off"));
    }
    // With all three tables gone, only a data folder can supply them.
    for (const char* table : {kWideAllocationFile, kNarrowAllocationFile, kSubsetFile}) {
        std::filesystem::remove(workspace.path() / table);
    }

    for (std::size_t i = 0; i < std::size(searches); ++i) {
        auto arguments = searches[i];
        arguments.insert(arguments.end(), {"--out", "found.off"});
        // The first data folder does not exist, so the search must move past it to the shipped
        // tables.
        const auto found = runIn(workspace, arguments, {workspace.path() / "missing", shippedTablesFolder()});
        ASSERT_EQ(found.status, 0) << found.err;
        EXPECT_EQ(contentOf(workspace.path() / "found.off"), reportsFromOwnTables[i]) << arguments[0];

        arguments.back() = "lost.off";
        // With no data folders given, the same search fails and names an .ini table.
        const auto lost = runIn(workspace, arguments);
        EXPECT_EQ(lost.status, 2) << arguments[0];
        EXPECT_NE(lost.err.find(".ini"), std::string::npos) << lost.err;
        // A search that fails for want of tables writes no report.
        EXPECT_FALSE(std::filesystem::exists(workspace.path() / "lost.off"));
    }
}

}  // namespace
}  // namespace marivelt::testing
