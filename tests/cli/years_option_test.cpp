/*
 * Checks that the command-line `--years FROM-TO` option gives the same figures and files as
 * running the same command on fund files cut to those years by hand. The fixture writes six funds
 * and a list into a workspace. `cutTo` builds a subfolder holding the tables, the list and each
 * fund filtered by the four-digit year at the start of its lines. `runInFolder` runs the plain
 * command against that folder, so the same relative names reach the cut files. Other tests check
 * the year range named in the JSON, and that every bad or unheld range exits with status 2 and
 * writes nothing.
 */
#include "files/allocation_tables.hpp"
#include "cli_run.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace marivelt::testing {
namespace {

// Six funds whose years start and end apart: Alpha 1996-2004, Beta
// 1995-2002, Gamma 1997-2005, Delta 1994-2003, Epsilon 1996-2003 and Zeta
// 1995-2004. All six hold 1997 (Gamma's oldest) to 2002 (Beta's newest).
class YearsOptionTest : public ::testing::Test {
protected:
    // The shipped tables must be in the workspace before any `cutTo`, which copies them from
    // there.
    void SetUp() override {
        workspace.copyShippedTables();
        // Each fund's values run newest first from the year passed last. Alpha's nine values from
        // 2004 cover 2004 back to 1996, so its fifth value, 10, is 2000.
        funds = {
            // 2000, 1999 and 1998: 10, -4 and 8.
            workspace.fund("Alpha", "s1", {"3", "-2", "6", "1", "10", "-4", "8", "2", "5"}, 2004),
            // 2000, 1999 and 1998: 6, 12 and -2.
            workspace.fund("Beta", "b4", {"7", "-1", "6", "12", "-2", "4", "3", "9"}, 2002),
            workspace.fund("Gamma", "s2", {"4", "-3", "9", "2", "7", "-6", "11", "1", "-5"}, 2005),
            workspace.fund("Delta", "i1", {"2", "5", "-7", "8", "3", "6", "-1", "4", "10", "-2"}, 2003),
            workspace.fund("Epsilon", "s3", {"-3", "6", "2", "9", "-5", "7", "1", "3"}, 2003),
            workspace.fund("Zeta", "mm", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, 2004),
        };
        // Writes the list naming the funds in this order; `cutTo` copies it, and the error
        // messages name funds in this order.
        workspace.list("six.lst", funds);
    }

    // The command with the six funds, then `options`.
    std::vector<std::string> withSixFunds(const std::string& command, const std::vector<std::string>& options) const {
        // The command goes at index 0 and the funds at 1 to 6, so index 2 is Beta's file, which
        // the gap tests overwrite.
        std::vector<std::string> arguments = {command};
        arguments.insert(arguments.end(), funds.begin(), funds.end());
        arguments.insert(arguments.end(), options.begin(), options.end());
        return arguments;
    }

    // A folder of the tables, the list and each fund cut by hand to
    // first-last, under the same names.
    std::filesystem::path cutTo(int first, int last) const {
        // The folder sits inside the workspace, so each fund keeps its relative name there. With
        // default options `copy_file` fails when the target already exists, so a test can cut each
        // range only once.
        const auto folder = workspace.path() / ("cut " + std::to_string(first) + "-" + std::to_string(last));
        std::filesystem::create_directory(folder);
        for (const char* file : {kWideAllocationFile, kNarrowAllocationFile, kSubsetFile, "six.lst"}) {
            std::filesystem::copy_file(workspace.path() / file, folder / file);
        }
        for (const auto& fund : funds) {
            // Each line must begin with its four-digit year, or `std::stoi` throws. Lines keep
            // whatever follows the newline split, including a carriage return.
            std::istringstream lines(contentOf(workspace.path() / fund));
            std::string kept;
            for (std::string line; std::getline(lines, line);) {
                const int year = std::stoi(line.substr(0, 4));
                // Both ends are kept: cutting to 1998-2000 leaves three lines per fund.
                if (year >= first && year <= last) {
                    kept += line + "\n";
                }
            }
            // `write` takes a name relative to the workspace, so this becomes "cut
            // 1998-2000/<fund>".
            workspace.write(std::filesystem::relative(folder / fund, workspace.path()).string(), kept);
        }
        return folder;
    }

    CliRun run(const std::vector<std::string>& arguments) const { return runIn(workspace, arguments); }

    FundWorkspace workspace;
    // File names returned by `workspace.fund`. `cutTo` cuts whatever the vector holds when it is
    // called, so funds added beforehand are cut too.
    std::vector<std::string> funds;
};

// Runs the command with its output and error captured while `inFolder` lives. The tests then read
// r.csv and r.off from `folder`, so files named in the arguments land there.
CliRun runInFolder(const std::filesystem::path& folder, const std::vector<std::string>& arguments) {
    const WorkingFolder inFolder(folder);
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::runCommand(arguments, out, err);
    return {status, out.str(), err.str()};
}

// stats' notices say how the years were chosen, which differs between
// funds limited to some years and funds that hold just those; the rest of
// its JSON is what the figures are.
std::string withoutNotices(const std::string& json) { return json.substr(0, json.find(",\"notices\":")); }

// Every command over --years 1998-2000 prints and writes what it does on
// the funds cut to 1998-2000 by hand.
TEST_F(YearsOptionTest, EachCommandGivesTheFiguresOfTheFundsCutToTheYears) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
    };
    // stats gets `--csv` but no `--out`, so only the other two commands are checked for r.off.
    const std::vector<Case> cases = {
        {"stats", withSixFunds("stats", {"--alloc", "50,10,10,10,10,10", "--json", "--csv", "r.csv"})},
        {"six",
         withSixFunds("six", {"--range", "10-50", "--rows", "all", "--out", "r.off", "--csv", "r.csv", "--json"})},
        {"best", {"best", "six.lst", "--range", "10-50", "--top", "5", "--out", "r.off", "--csv", "r.csv", "--json"}},
    };
    const auto cut = cutTo(1998, 2000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto arguments = c.arguments;
        // Only the limited run gets `--years`; the run by hand uses the plain arguments on the cut
        // files.
        arguments.insert(arguments.end(), {"--years", "1998-2000"});
        const auto limited = run(arguments);
        ASSERT_EQ(limited.status, 0) << limited.err;
        const auto byHand = runInFolder(cut, c.arguments);
        ASSERT_EQ(byHand.status, 0) << byHand.err;
        EXPECT_NE(limited.out.find("\"year_range\":[1998,2000],"), std::string::npos) << limited.out;
        // Compares the JSON only up to its notices, since those say how the years were chosen.
        EXPECT_EQ(withoutNotices(limited.out), withoutNotices(byHand.out));
        EXPECT_EQ(contentOf(workspace.path() / "r.csv"), contentOf(cut / "r.csv"));
        if (std::string(c.what) != "stats") {
            EXPECT_EQ(contentOf(workspace.path() / "r.off"), contentOf(cut / "r.off"));
        }
    }
}

// ten searches the years given as it searches ten funds that hold just
// them, and refuses years a fund lacks.
TEST_F(YearsOptionTest, TenSearchesTheYearsGivenOrNamesTheFundThatLacksThem) {
    // Four more funds, each nine values ending 2003 and so holding 1995-2003, make ten. They are
    // added before `cutTo` so that they are cut as well.
    for (const char* name : {"Eta", "Theta", "Iota", "Kappa"}) {
        funds.push_back(workspace.fund(name, "b1", {"2", "4", "-1", "6", "3", "8", "-2", "5", "1"}, 2003));
    }
    const auto cut = cutTo(1998, 2000);
    workspace.list("ten.lst", funds);
    // ten.lst is written after the cut folder exists, so it is copied by hand.
    std::filesystem::copy_file(workspace.path() / "ten.lst", cut / "ten.lst");
    const std::vector<std::string> arguments = {"ten", "ten.lst", "--out", "r.off", "--csv", "r.csv"};
    auto limited = arguments;
    limited.insert(limited.end(), {"--years", "1998-2000"});
    const auto result = run(limited);
    ASSERT_EQ(result.status, 0) << result.err;
    const auto byHand = runInFolder(cut, arguments);
    ASSERT_EQ(byHand.status, 0) << byHand.err;
    EXPECT_EQ(contentOf(workspace.path() / "r.off"), contentOf(cut / "r.off"));
    EXPECT_EQ(contentOf(workspace.path() / "r.csv"), contentOf(cut / "r.csv"));

    // Eta to Kappa hold 1995-2003; Gamma starts in 1997.
    limited.back() = "1996-2000";
    // The last argument is the value after `--years`. Every fund but Gamma (1997-2005) holds 1996,
    // so only Gamma is named.
    const auto refused = run(limited);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "marivelt-cli: --years 1996-2000: " + funds[2] + " holds 1997-2005\n");
}

// Alpha and Beta half each: 2000 (10 + 6) / 2 = 8, 1999 (-4 + 12) / 2 = 4,
// 1998 (8 - 2) / 2 = 3.
TEST_F(YearsOptionTest, StatsPairsTheYearsGivenByCalendarYear) {
    const auto result = run(withSixFunds("stats", {"--alloc", "50,50,0,0,0,0", "--years", "1998-2000", "--json"}));
    ASSERT_EQ(result.status, 0) << result.err;
    // Columns pair by calendar year, not by line: Beta ends in 2002, so its 2000-1998 are its
    // third to fifth lines (6, 12, -2), while Alpha's are its fifth to seventh (10, -4, 8).
    EXPECT_NE(result.out.find("\"years\":[\"2000\",\"1999\",\"1998\"],\"year_range\":[1998,2000],"
                              "\"columns\":[[\"10\",\"-4\",\"8\"],[\"6\",\"12\",\"-2\"],"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("\"composite\":[\"8.00%\",\"4.00%\",\"3.00%\"]"), std::string::npos) << result.out;
    // 1998, 1999 and 2000 make three years held in common.
    EXPECT_NE(result.out.find("\"commonYears\":3,"), std::string::npos) << result.out;
}

// Without --years, the JSON names the years all the funds share, 1997-2002,
// after the first member on the funds or the years; funds paired line by
// line have no calendar years to name.
TEST_F(YearsOptionTest, TheJsonNamesTheYearsTheFundsShare) {
    const std::string gap = "Gap 07 s1 GAPXX.mfd";
    // 2002 is missing: the lines cannot be lined up by calendar year.
    workspace.write(gap, "2004 1%\r\n2003 2%\r\n2001 3%\r\n2000 4%\r\n1999 5%\r\n1998 1%\r\n1997 1%\r\n");
    auto gapped = funds;
    // Index 1 in the list is Beta's place.
    gapped[1] = gap;
    workspace.list("gap.lst", gapped);
    struct Case {
        std::vector<std::string> arguments;
        std::string expected;
    };
    auto sixWithGap = withSixFunds("stats", {"--json"});
    // Index 2 here is Beta's place, after the command at index 0.
    sixWithGap[2] = gap;
    // best's JSON gives the fund count first and `years` as a count: 1997-2002 is 6. Line-by-line
    // pairing runs over the gap fund's 7 lines, the fewest of the six (the others have 8 to 10).
    const Case cases[] = {
        {withSixFunds("stats", {"--json"}),
         "\"years\":[\"2002\",\"2001\",\"2000\",\"1999\",\"1998\",\"1997\"],\"year_range\":[1997,2002],\"columns\":"},
        {withSixFunds("six", {"--range", "10-50", "--rows", "frontier", "--out", "r.off", "--json"}),
         "\"years\":[\"2002\",\"2001\",\"2000\",\"1999\",\"1998\",\"1997\"],\"year_range\":[1997,2002],\"columns\":"},
        {{"best", "six.lst", "--range", "10-50", "--out", "r.off", "--json"},
         "{\"funds\":6,\"year_range\":[1997,2002],\"years\":6,"},
        // Paired line by line over the shortest fund's 7 lines.
        {sixWithGap, "\"year_range\":null,\"columns\":"},
        {{"best", "gap.lst", "--range", "10-50", "--out", "r.off", "--json"},
         "{\"funds\":6,\"year_range\":null,\"years\":7,"},
    };
    for (const auto& c : cases) {
        const auto result = run(c.arguments);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_NE(result.out.find(c.expected), std::string::npos) << c.expected << "\n" << result.out;
    }
}

TEST_F(YearsOptionTest, YearsTheFundsDoNotAllHoldExitWithStatusTwo) {
    const std::string gap = "Gap 07 s1 GAPXX.mfd";
    workspace.write(gap, "2004 1%\r\n2003 2%\r\n2001 3%\r\n2000 4%\r\n1999 5%\r\n1998 1%\r\n1997 1%\r\n");
    auto gapped = funds;
    gapped[1] = gap;
    workspace.list("gap.lst", gapped);
    auto statsWithGap = withSixFunds("stats", {"--years", "1998-2000"});
    statsWithGap[2] = gap;
    // Only the start of the error is compared, so the usage text after "usage:" is not pinned.
    const std::string usage =
        "marivelt-cli: --years needs FROM-TO, two years with the first not after the second: 1991-2010\n\nusage:";
    // Fund 2 counts from one: the gap fund stands second, where Beta was.
    const std::string unaligned =
        "needs funds lined up by calendar year. The years could not be lined up: line 3 of fund 2 reads \"2001\" "
        "after \"2003\", not the year before it.\n";
    struct Case {
        std::vector<std::string> arguments;
        std::string err;  // its start
    };
    // In the 1996-2003 case Alpha, Delta, Epsilon and Zeta all hold 1996-2003, so only Beta and
    // Gamma are named. In the 2003-2003 case Gamma (to 2005) passes while Beta, picked twice, is
    // named once.
    const Case cases[] = {
        // Gamma starts in 1997.
        {withSixFunds("stats", {"--years", "1996-2000"}),
         "marivelt-cli: --years 1996-2000: " + funds[2] + " holds 1997-2005\n"},
        // Beta ends in 2002, Gamma starts in 1997.
        {{"best", "six.lst", "--years", "1996-2003", "--out", "r.off"},
         "marivelt-cli: --years 1996-2003: " + funds[1] + " holds 1995-2002; " + funds[2] + " holds 1997-2005\n"},
        // A fund picked twice is named once.
        {{"six", funds[0], funds[1], funds[2], funds[3], funds[1], funds[5], "--range", "10-50", "--rows", "all",
          "--years", "2003-2003", "--out", "r.off"},
         "marivelt-cli: --years 2003-2003: " + funds[1] + " holds 1995-2002\n"},
        {withSixFunds("stats", {"--years", "1980-1981"}),
         "marivelt-cli: --years 1980-1981: " + funds[0] + " holds 1996-2004; " + funds[1] + " holds 1995-2002; " +
             funds[2] + " holds 1997-2005; " + funds[3] + " holds 1994-2003; " + funds[4] + " holds 1996-2003; " +
             funds[5] + " holds 1995-2004\n"},
        {statsWithGap, "marivelt-cli: --years 1998-2000 " + unaligned},
        {{"best", "gap.lst", "--years", "1998-2000", "--out", "r.off"}, "marivelt-cli: --years 1998-2000 " + unaligned},
        {withSixFunds("stats", {"--years", "2000"}), usage},
        {withSixFunds("stats", {"--years", "2000-1998"}), usage},
        {withSixFunds("six", {"--range", "10-50", "--rows", "all", "--years", "1998-", "--out", "r.off"}), usage},
        {{"best", "six.lst", "--years", "98-2000x", "--out", "r.off"}, usage},
        {{"best", "six.lst", "--years", "1998-2000", "--part", "1/2", "--out", "r.off"},
         "marivelt-cli: --years goes with a whole search, not with --part\n\nusage:"},
    };
    // Each case must exit with status 2, print nothing to standard output and write no r.off.
    // Since the workspace is shared, an r.off left by one case would also fail every later case.
    for (const auto& c : cases) {
        const auto result = run(c.arguments);
        EXPECT_EQ(result.status, 2) << c.err;
        EXPECT_EQ(result.err.substr(0, c.err.size()), c.err);
        EXPECT_EQ(result.out, "");
        EXPECT_FALSE(std::filesystem::exists(workspace.path() / "r.off")) << c.err;
    }
}

}  // namespace
}  // namespace marivelt::testing
