/*
 * These tests run the import command end to end and check what it leaves behind. Each test writes
 * CSV text into a FundWorkspace folder and runs the tool through runIn with an argument vector. It
 * then checks the exit status, standard output, error stream and the files in the folder. Accepted
 * input gives status 0 and prints the fund file names. Refused input gives status 2, empty
 * standard output and no .mfd file. Most tests are tables of cases, and each case's label is
 * streamed into every assertion so a failure names its case. One test swaps in a FileSystemCalls
 * whose every write fails, to act as a full disk.
 */
#include "cli_run.hpp"
#include "files/file_system_calls.hpp"

#include <gtest/gtest.h>

#include <cerrno>

namespace marivelt::testing {
namespace {

// Builds the argument list for a single-fund import of csv: name "Sample Growth", type s3, symbol
// ABCDE. The expected file names "Sample Growth NN s3 ABCDE.mfd" come from these three values and
// the count of years kept. Options in more go after the required ones, so a case can add --json,
// --force or year limits.
std::vector<std::string> importArguments(const std::string& csv, std::vector<std::string> more = {}) {
    std::vector<std::string> arguments = {"import", csv, "--name", "Sample Growth", "--type", "s3", "--symbol", "ABCDE"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// Lists the names of the .mfd files directly inside the workspace folder, without looking into
// subfolders. Other files, such as the CSV or a list file, are not counted, so an empty result
// shows that a refused run wrote no fund data file. directory_iterator gives no set order, so
// callers compare against at most one name.
std::vector<std::string> fundFiles(const FundWorkspace& workspace) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(workspace.path())) {
        if (entry.path().extension() == ".mfd") {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

// Each input layout must give the same kind of file. Years go newest first, one "YYYY R.RR%" line
// each, ending in CR LF. The number in the name is the count of years written, so two years give
// "02".
TEST(ImportCommand, WritesTheFundFileOfEachFormat) {
    struct Case {
        const char* format;
        std::string csv;
        std::string file;
        std::string content;
    };
    // The daily case ends in a row of nulls dated 2005-12-31, yet 2005 still comes out as -10%
    // from the 99 of 2005-12-30, so that row adds no price. The yearly case shows rounding to two
    // places: 12.345 becomes 12.35.
    const Case cases[] = {
        // 2004: 110 / 100 - 1 = 10%; 2005: 99 / 110 - 1 = -10%.
        {"daily prices",
         "Date,Open,High,Low,Close,Adj Close,Volume\r\n2003-12-31,1,1,1,1,100,0\r\n2004-12-31,1,1,1,1,110,0\r\n"
         "2005-12-30,1,1,1,1,99,0\r\n2005-12-31,null,null,null,null,null,null\r\n",
         "Sample Growth 02 s3 ABCDE.mfd", "2005 -10.00%\r\n2004 10.00%\r\n"},
        // 2004: 12 / 8 - 1 = 50%; November's price does not count.
        {"monthly prices, US dates", "Date,Close\n12/31/2003,8\n11/30/2004,7\n12/31/2004,12\n",
         "Sample Growth 01 s3 ABCDE.mfd", "2004 50.00%\r\n"},
        // 2004: 3 / 2,4 - 1 = 25%.
        {"semicolons", "Date;Price\n31.12.2003;2,4\n31.12.2004;3\n", "Sample Growth 01 s3 ABCDE.mfd",
         "2004 25.00%\r\n"},
        {"yearly returns", "year,return_percent\n2004,12.345\n2003,-0.5\n", "Sample Growth 02 s3 ABCDE.mfd",
         "2004 12.35%\r\n2003 -0.50%\r\n"},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh folder. The monthly and semicolon cases both write "Sample Growth
        // 01 s3 ABCDE.mfd", and without --force the second run would be refused because the file
        // exists already.
        FundWorkspace workspace;
        workspace.write("in.csv", c.csv);
        const auto run = runIn(workspace, importArguments("in.csv"));
        // ASSERT stops the test at the first format that fails, before the file checks below would
        // fail on a file that was never written.
        ASSERT_EQ(run.status, 0) << c.format << ": " << run.err;
        EXPECT_EQ(run.out, c.file + "\n") << c.format;
        EXPECT_EQ(run.err, "") << c.format;
        EXPECT_EQ(contentOf(workspace.path() / c.file), c.content) << c.format;
    }
}

TEST(ImportCommand, PrintsTheYearsAndWhatWasLeftOut) {
    FundWorkspace workspace;
    // 2004: 121 / 110 - 1 = 10%; 2003: 110 / 100 - 1 = 10%; 2002 starts in
    // June; 2005 ends in March.
    workspace.write("in.csv", "Date,Close\n2002-06-28,90\n2002-12-31,100\n2003-12-31,110\n2004-12-31,121\n"
                              "2005-03-31,130\n");
    // With --json, years and returns go out as strings, newest first. left_out lists each dropped
    // year with its reason, also newest first.
    const auto json = runIn(workspace, importArguments("in.csv", {"--json"}));
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out,
              "{\"file\":\"Sample Growth 02 s3 ABCDE.mfd\",\"years\":[\"2004\",\"2003\"],"
              "\"returns\":[\"10.00\",\"10.00\"],\"left_out\":["
              "{\"year\":\"2005\",\"why\":\"the last price of 2005 is dated 2005-03-31, not in December\"},"
              "{\"year\":\"2002\",\"why\":\"the prices start on 2002-06-28, with no December price of 2001 before "
              "them\"}]}\n");
    EXPECT_EQ(json.err, "");

    // Without --json the name alone goes out; the years left out are told on
    // the error stream, a run of years for one reason on one line.
    std::string csv = "Year,Return\n2006,\n";
    // Builds 26 years, 1980 to 2005, each with return 1, after a 2006 row with no return. Only the
    // newest 21 fit: 2005 down to 1985. The 26 - 21 = 5 oldest, 1980 to 1984, are dropped and
    // reported on one line as a run.
    for (int year = 1980; year <= 2005; ++year) {
        csv += std::to_string(year) + ",1\n";
    }
    workspace.write("long.csv", csv);
    const auto text = runIn(workspace, importArguments("long.csv"));
    ASSERT_EQ(text.status, 0) << text.err;
    // The kept count, 21, is the number in the name.
    EXPECT_EQ(text.out, "Sample Growth 21 s3 ABCDE.mfd\n");
    EXPECT_EQ(text.err,
              "marivelt-cli: 2006 left out: no return is given in column \"Return\"\n"
              "marivelt-cli: 1980 to 1984 left out: only the newest 21 years fit in a fund data file\n");
}

// 1980 to 2005 as yearly returns, each year's return its year less 1900
// (1990 returns 90%), and 2006 without a return.
std::string longReturnsCsv() {
    std::string csv = "Year,Return\n2006,\n";
    for (int year = 1980; year <= 2005; ++year) {
        // Each return is the year less 1900, so 1990 gives 90 and 2005 gives 105, and every
        // written line shows which year it came from.
        csv += std::to_string(year) + "," + std::to_string(year - 1900) + "\n";
    }
    return csv;
}

// --from and --to both include their own years, so 1998 to 2002 keeps 5 years and the name carries
// "05". Years dropped after the span and years dropped before it are reported separately, newest
// first.
TEST(ImportCommand, KeepsTheYearsChosen) {
    FundWorkspace workspace;
    workspace.write("long.csv", longReturnsCsv());
    const auto both = runIn(workspace, importArguments("long.csv", {"--from", "1998", "--to", "2002"}));
    ASSERT_EQ(both.status, 0) << both.err;
    EXPECT_EQ(both.out, "Sample Growth 05 s3 ABCDE.mfd\n");
    EXPECT_EQ(both.err,
              "marivelt-cli: 2006 left out: no return is given in column \"Return\"\n"
              "marivelt-cli: 2003 to 2005 left out: after the years chosen, 1998 to 2002\n"
              "marivelt-cli: 1980 to 1997 left out: before the years chosen, 1998 to 2002\n");
    // The file holds only the chosen span, newest first, each return the year less 1900.
    EXPECT_EQ(contentOf(workspace.path() / "Sample Growth 05 s3 ABCDE.mfd"),
              "2002 102.00%\r\n2001 101.00%\r\n2000 100.00%\r\n1999 99.00%\r\n1998 98.00%\r\n");

    // One end alone: at most 21 years, within the 26 the file holds. Each
    // file's first and last line, the return its year less 1900.
    struct Case {
        std::vector<std::string> options;
        std::string file;
        std::string newestLine;
        std::string oldestLine;
    };
    // With one end given, the span runs at most 21 years from it or stops at the file's edge.
    // --from 1982 gives 1982 to 2002. --from 1995 reaches 2005, which is 11 years. --to 2003 gives
    // 1983 to 2003. --to 1990 starts at 1980, which is 11 years. "--from=2005" shows the
    // option=value form.
    const Case cases[] = {
        {{"--from", "1982"}, "Sample Growth 21 s3 ABCDE.mfd", "2002 102.00%", "1982 82.00%"},  // 1982 + 20
        {{"--from", "1995"}, "Sample Growth 11 s3 ABCDE.mfd", "2005 105.00%", "1995 95.00%"},  // to the newest
        {{"--to", "2003"}, "Sample Growth 21 s3 ABCDE.mfd", "2003 103.00%", "1983 83.00%"},    // 2003 - 20
        {{"--to", "1990"}, "Sample Growth 11 s3 ABCDE.mfd", "1990 90.00%", "1980 80.00%"},     // from the oldest
        {{"--from=2005", "--to=2005"}, "Sample Growth 01 s3 ABCDE.mfd", "2005 105.00%", "2005 105.00%"},
    };
    for (const auto& c : cases) {
        // The cases share one workspace with the run above. Two cases write "...21..." and two
        // write "...11...", so without --force the later run of each pair would be refused.
        std::vector<std::string> options = c.options;
        options.push_back("--force");
        const auto run = runIn(workspace, importArguments("long.csv", options));
        ASSERT_EQ(run.status, 0) << c.options[0] << ": " << run.err;
        EXPECT_EQ(run.out, c.file + "\n") << c.options[0];
        const std::string content = contentOf(workspace.path() / c.file);
        // The first line is compared with its CR LF, hence the two characters added to the length.
        EXPECT_EQ(content.substr(0, c.newestLine.size() + 2), c.newestLine + "\r\n") << c.options[0];
        // Matching after a CR LF checks the whole last line and not just a tail of it. The second
        // test covers the one-line file of the 2005 case, which has no CR LF before its line.
        EXPECT_TRUE(content.ends_with("\r\n" + c.oldestLine + "\r\n") || content == c.oldestLine + "\r\n")
            << c.options[0] << "\n" << content;
    }
}

TEST(ImportCommand, ReplacesAFileOnlyWithForce) {
    FundWorkspace workspace;
    workspace.write("in.csv", "Year,Return\n2004,1\n");
    // The value write returns is read back through contentOf to show the refused run left the old
    // content, 9.00%, in place.
    const auto existing = workspace.write("Sample Growth 01 s3 ABCDE.mfd", "2004 9.00%\r\n");
    const auto refused = runIn(workspace, importArguments("in.csv"));
    // Without --force an existing file is refused with status 2, and the message names the option
    // that allows replacing it.
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "marivelt-cli: Sample Growth 01 s3 ABCDE.mfd exists already; --force replaces it\n");
    EXPECT_EQ(contentOf(existing), "2004 9.00%\r\n");

    // With --force the same file now holds the imported 1% return.
    const auto forced = runIn(workspace, importArguments("in.csv", {"--force"}));
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(contentOf(existing), "2004 1.00%\r\n");
}

// Each case must give status 2, name the problem on the error stream and write no fund file. An
// empty arguments vector means the usual importArguments("in.csv").
TEST(ImportCommand, BadInputIsToldWithStatusTwoAndNoFile) {
    struct Case {
        const char* what;
        std::string csv;
        std::vector<std::string> arguments;  // empty: the usual ones
        std::string expectedInError;
    };
    // "missing file" writes in.csv but names none.csv, and checks only the quoted name at the
    // start of the message. "gap" gives 2006 and 2004 without 2005. "--to after the returns" names
    // 2006, which has a row but no return, so it is outside the years read. 1980 to 2001 counts 22
    // years, one more than fits.
    const Case cases[] = {
        {"no header", "", {}, "\"in.csv\": the file is empty: a header line naming the columns comes first"},
        {"no date column", "When,Close\n2004-12-31,1\n", {}, "\"in.csv\", line 1: the header names neither"},
        {"no price column", "Date,Open\n2004-12-31,1\n", {}, "\"in.csv\", line 1: the header names no price column"},
        {"column not there", "Date,Close\n2004-12-31,1\n", importArguments("in.csv", {"--column", "NAV"}),
         "\"in.csv\", line 1: the header has no column \"NAV\""},
        {"unreadable date", "Date,Close\n2004-13-01,1\n", {},
         "\"in.csv\", line 2: the date in column \"Date\" cannot be read: \"2004-13-01\""},
        {"date twice", "Date,Close\n2004-12-31,1\n2004-12-31,1\n", {},
         "\"in.csv\", line 3: the date \"2004-12-31\" in column \"Date\" is also on line 2"},
        {"price not a number", "Date,Close\n2004-12-31,1.2.3\n", {},
         "\"in.csv\", line 2: the price in column \"Close\" is not a number: \"1.2.3\""},
        {"price not above zero", "Date,Close\n2004-12-31,0.00\n", {},
         "\"in.csv\", line 2: the price in column \"Close\" is not above zero: \"0.00\""},
        {"less than a year", "Date,Close\n2004-01-30,1\n2004-12-31,2\n", {},
         "\"in.csv\": fewer than one whole calendar year"},
        {"gap", "Year,Return\n2006,1\n2004,1\n", {}, "\"in.csv\": no return for 2005, between 2004 and 2006"},
        {"missing file", "", {"import", "none.csv", "--name", "N", "--type", "s3", "--symbol", "ABCDE"},
         "\"none.csv\": "},
        {"symbol too short", "Year,Return\n2004,1\n",
         {"import", "in.csv", "--name", "N", "--type", "s3", "--symbol", "ABC"},
         "marivelt-cli: The symbol \"ABC\" has 3 characters; it needs 5.\n"},
        {"unknown type", "Year,Return\n2004,1\n",
         {"import", "in.csv", "--name", "N", "--type", "q7", "--symbol", "ABCDE"},
         "marivelt-cli: The fund type \"q7\" is not one of the 29 types"},
        {"no name", "Year,Return\n2004,1\n", {"import", "in.csv", "--type", "s3", "--symbol", "ABCDE"},
         "marivelt-cli: --name is required\n\nusage:"},
        {"two files", "Year,Return\n2004,1\n", importArguments("in.csv", {"in.csv"}),
         "marivelt-cli: import needs exactly one CSV file"},
        // The years to keep: values that are no year, and spans the file, 1980 to 2005, cannot give.
        {"--from not a year", longReturnsCsv(), importArguments("in.csv", {"--from", "last"}),
         "marivelt-cli: --from needs a year of four digits, such as 1995\n\nusage:"},
        {"--to of five digits", longReturnsCsv(), importArguments("in.csv", {"--to", "19900"}),
         "marivelt-cli: --to needs a year of four digits, such as 1995\n\nusage:"},
        {"--from before the file", longReturnsCsv(), importArguments("in.csv", {"--from", "1975"}),
         "marivelt-cli: The returns read run from 1980 to 2005; 1975 is not among them.\n"},
        // 2006 is in the file, without a return.
        {"--to after the returns", longReturnsCsv(), importArguments("in.csv", {"--to", "2006"}),
         "marivelt-cli: The returns read run from 1980 to 2005; 2006 is not among them.\n"},
        {"more than 21 years", longReturnsCsv(), importArguments("in.csv", {"--from", "1980", "--to", "2001"}),
         "marivelt-cli: 1980 to 2001 are 22 years; at most 21 fit in a fund data file.\n"},
        {"--from after --to", longReturnsCsv(), importArguments("in.csv", {"--from", "2000", "--to", "1990"}),
         "marivelt-cli: The first year, 2000, comes after the last, 1990.\n"},
        {"--to with --wide", longReturnsCsv(), {"import", "in.csv", "--wide", "--type", "s3", "--to", "2000"},
         "marivelt-cli: --to does not go with --wide: the columns may hold different years\n"},
    };
    for (const auto& c : cases) {
        FundWorkspace workspace;
        workspace.write("in.csv", c.csv);
        // The ternary picks the default argument list when a case gives none.
        const auto run = runIn(workspace, c.arguments.empty() ? importArguments("in.csv") : c.arguments);
        EXPECT_EQ(run.status, 2) << c.what;
        // A substring match, so a case may give only part of its message, such as the start before
        // a usage text.
        EXPECT_NE(run.err.find(c.expectedInError), std::string::npos) << c.what << "\n" << run.err;
        EXPECT_EQ(run.out, "") << c.what;
        // A refused run must leave no .mfd file, not even for part of the input.
        EXPECT_TRUE(fundFiles(workspace).empty()) << c.what;
    }
}

// AXP: 2004: 110 / 100 - 1 = 10%; 2005: 99 / 110 - 1 = -10%; 2006 ends in June.
// Growth Fund: 2005: 60 / 50 - 1 = 20%; 2004 has no December price of 2003 before it.
const std::string kWideCsv =
    "Date,AXP,Growth Fund\n2003-12-31,100,\n2004-06-30,105,48\n2004-12-31,110,50\n"
    "2005-12-30,99,60\n2006-06-30,101,\n";

// Builds a wide import of wide.csv, in which every column after the dates or years is a fund.
// --type s3 is the type for any column without its own. Options in more are appended.
std::vector<std::string> wideArguments(std::vector<std::string> more = {}) {
    std::vector<std::string> arguments = {"import", "wide.csv", "--wide", "--type", "s3"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// --types and --symbols take HEADER=VALUE items that override the type or symbol of one column. A
// column without a symbol gets one from its header: AXP gives AXPXX and Growth Fund gives GROWT.
// Each column keeps or drops its own years, so AXP keeps 2004 and 2005 while Growth Fund keeps
// only 2005.
TEST(ImportCommand, WritesAFundFilePerColumnAndTheList) {
    FundWorkspace workspace;
    workspace.write("wide.csv", kWideCsv);
    const auto json =
        runIn(workspace,
              wideArguments({"--types", "Growth Fund=b9", "--symbols", "AXP=AMEXP", "--list", "new.lst", "--json"}));
    ASSERT_EQ(json.status, 0) << json.err;
    // With --json the files go out in column order inside "files", and "list" gives the list's
    // name.
    EXPECT_EQ(json.out,
              "{\"files\":["
              "{\"file\":\"AXP 02 s3 AMEXP.mfd\",\"years\":[\"2005\",\"2004\"],\"returns\":[\"-10.00\",\"10.00\"],"
              "\"left_out\":[{\"year\":\"2006\",\"why\":\"the last price of 2006 is dated 2006-06-30, not in "
              "December\"}]},"
              "{\"file\":\"Growth Fund 01 b9 GROWT.mfd\",\"years\":[\"2005\"],\"returns\":[\"20.00\"],"
              "\"left_out\":[{\"year\":\"2004\",\"why\":\"the prices start on 2004-06-30, with no December price "
              "of 2003 before them\"}]}"
              "],\"list\":\"new.lst\"}\n");
    EXPECT_EQ(json.err, "");
    EXPECT_EQ(contentOf(workspace.path() / "AXP 02 s3 AMEXP.mfd"), "2005 -10.00%\r\n2004 10.00%\r\n");
    EXPECT_EQ(contentOf(workspace.path() / "Growth Fund 01 b9 GROWT.mfd"), "2005 20.00%\r\n");
    // The list file holds the fund file names in column order, each line ending in CR LF.
    EXPECT_EQ(contentOf(workspace.path() / "new.lst"), "AXP 02 s3 AMEXP.mfd\r\nGrowth Fund 01 b9 GROWT.mfd\r\n");

    // Without --json the names go out in column order, the years left out
    // to the error stream with their column; without --list "list" is null.
    FundWorkspace plain;
    plain.write("wide.csv", kWideCsv);
    // Without overrides, both columns get type s3 and derived symbols, so the names differ from
    // the first run's.
    const auto text = runIn(plain, wideArguments());
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, "AXP 02 s3 AXPXX.mfd\nGrowth Fund 01 s3 GROWT.mfd\n");
    EXPECT_EQ(text.err,
              "marivelt-cli: column \"AXP\": 2006 left out: the last price of 2006 is dated 2006-06-30, not in "
              "December\n"
              "marivelt-cli: column \"Growth Fund\": 2004 left out: the prices start on 2004-06-30, with no December "
              "price of 2003 before them\n");
    // The run above wrote these same two files into plain, so --force is needed. The last 15
    // characters are exactly `],"list":null}` and the newline, which checks that "list" is null
    // without --list.
    const auto again = runIn(plain, wideArguments({"--json", "--force"}));
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out.substr(again.out.size() - 15), "],\"list\":null}\n");
}

// A fault in any one column, or in any option, refuses the whole import. Columns that would have
// read fine, such as A in the gap case, get no file either.
TEST(ImportCommand, AWideImportThatFailsWritesNothing) {
    struct Case {
        const char* what;
        std::string csv;
        std::vector<std::string> arguments;
        std::string expectedInError;
    };
    const Case cases[] = {
        {"a gap in one column", "Year,A,B\n2006,1,1\n2005,1,\n2004,1,1\n", wideArguments(),
         "\"wide.csv\": column \"B\": no return for 2005, between 2004 and 2006"},
        {"a bad price", "Date,A,B\n2004-12-31,1,2\n2005-12-31,1,x\n", wideArguments(),
         "\"wide.csv\", line 3: the price in column \"B\" is not a number: \"x\""},
        {"a column without a name", "Year,A,\n2004,1,2\n", wideArguments(),
         "\"wide.csv\", line 1: column 3 has no name"},
        {"a fund name that is no file name", "Year,A,B/C\n2004,1,2\n", wideArguments(),
         "marivelt-cli: The fund of column \"B/C\": The fund name and the symbol cannot hold"},
        {"a symbol too short", "Year,A,B\n2004,1,2\n", wideArguments({"--symbols", "B=BB"}),
         "marivelt-cli: The fund of column \"B\": The symbol \"BB\" has 2 characters; it needs 5.\n"},
        {"an unknown type", "Year,A,B\n2004,1,2\n", wideArguments({"--types", "A=s1,B=q7"}),
         "marivelt-cli: The fund of column \"B\": The fund type \"q7\" is not one of the 29 types"},
        {"a type for no column", "Year,A,B\n2004,1,2\n", wideArguments({"--types", "C=s1"}),
         "marivelt-cli: \"wide.csv\" has no column \"C\"\n"},
        {"a list in no folder", "Year,A,B\n2004,1,2\n", wideArguments({"--list", "missing/new.lst"}),
         "\"missing/new.lst\": "},
        {"a malformed --types", "Year,A,B\n2004,1,2\n", wideArguments({"--types", "A"}),
         "marivelt-cli: --types takes HEADER=VALUE items separated by commas, not \"A\"\n\nusage:"},
        {"--name with --wide", "Year,A,B\n2004,1,2\n", wideArguments({"--name", "N"}),
         "marivelt-cli: --name does not go with --wide: each column names its fund\n\nusage:"},
        {"no --type",
         "Year,A,B\n2004,1,2\n",
         {"import", "wide.csv", "--wide", "--types", "A=s1,B=s2"},
         "marivelt-cli: --type is required"},
    };
    for (const auto& c : cases) {
        FundWorkspace workspace;
        workspace.write("wide.csv", c.csv);
        const auto run = runIn(workspace, c.arguments);
        EXPECT_EQ(run.status, 2) << c.what;
        // Substring match on the error stream, as in the single-fund table.
        EXPECT_NE(run.err.find(c.expectedInError), std::string::npos) << c.what << "\n" << run.err;
        EXPECT_EQ(run.out, "") << c.what;
        EXPECT_TRUE(fundFiles(workspace).empty()) << c.what;
    }

    // --list without --wide is refused before anything is read.
    FundWorkspace single;
    single.write("in.csv", "Year,Return\n2004,1\n");
    // --list is refused when --wide is absent, even though in.csv itself would import.
    const auto listed = runIn(single, importArguments("in.csv", {"--list", "x.lst"}));
    EXPECT_EQ(listed.status, 2);
    // rfind at position 0 checks only that the error stream starts with this text.
    EXPECT_EQ(listed.err.rfind("marivelt-cli: --list goes with --wide only\n", 0), 0u) << listed.err;
}

// One file that exists already keeps every file and the list unwritten
// until --force is given.
TEST(ImportCommand, AWideImportReplacesOnlyWithForce) {
    FundWorkspace workspace;
    workspace.write("wide.csv", kWideCsv);
    // Only Growth Fund's file exists beforehand. The refusal must also keep AXP's file and the
    // list unwritten.
    workspace.write("Growth Fund 01 s3 GROWT.mfd", "2005 9.00%\r\n");
    const auto refused = runIn(workspace, wideArguments({"--list", "new.lst"}));
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "marivelt-cli: Growth Fund 01 s3 GROWT.mfd exists already; --force replaces it\n");
    // After the refusal the folder holds only the file that was there before.
    EXPECT_EQ(fundFiles(workspace), std::vector<std::string>{"Growth Fund 01 s3 GROWT.mfd"});
    EXPECT_FALSE(std::filesystem::exists(workspace.path() / "new.lst"));

    const auto forced = runIn(workspace, wideArguments({"--list", "new.lst", "--force"}));
    EXPECT_EQ(forced.status, 0) << forced.err;
    // The forced run replaced the old 9% with the imported 20%.
    EXPECT_EQ(contentOf(workspace.path() / "Growth Fund 01 s3 GROWT.mfd"), "2005 20.00%\r\n");
    EXPECT_TRUE(std::filesystem::exists(workspace.path() / "new.lst"));
}

// Files and arguments that used to write wrong or unreadable files: each
// is refused with status 2, naming what is wrong, and the folder is left
// as it was, without a temporary file.
TEST(ImportCommand, HostileInputIsRefusedAndTheFolderLeftAsItWas) {
    struct Case {
        const char* what;
        std::string csv;  // wide.csv
        std::vector<std::string> arguments;
        std::string error;  // the whole error stream when it ends in "\n", else its start
    };
    // The shared end of every message about a name, header or symbol that cannot become part of a
    // file name.
    const std::string notShown =
        " holds a line break, a tab, another character that does not show, or bytes that are not UTF-8: it becomes "
        "the name of a file, which must read as it is written.\n";
    // In these messages "?" stands for the character that cannot be shown. Where a hex escape is
    // followed by a letter or digit that is also a hex digit, as in "\x01" "B", the literal is
    // split so the escape ends where intended. The NUL case passes its length, 26, so the embedded
    // NUL byte stays in the string instead of ending it.
    const Case cases[] = {
        // The "2" was dropped, and "1,234.5" taken as BXP's return.
        {"a line longer than the header", "Year,AXP,BXP\n2012,1,234.5,2\n", wideArguments(),
         "marivelt-cli: \"wide.csv\", line 2: the line has 4 fields and the header 3: each line has a field for each "
         "column\n"},
        {"a line shorter than the header", "Year,Return\n2011,3\n2012\n", importArguments("wide.csv"),
         "marivelt-cli: \"wide.csv\", line 3: the line has 1 field and the header 2: each line has a field for each "
         "column\n"},
        {"a header with a line break", "Year,AXP,\"AB\nCD\"\n2012,1,2\n", wideArguments(),
         "marivelt-cli: The fund of column \"AB?CD\": The fund name" + notShown},
        {"a name with a line break", "Year,Return\n2012,1\n",
         {"import", "wide.csv", "--name", "A\nB", "--type", "s3", "--symbol", "ABCDE"},
         "marivelt-cli: The fund name" + notShown},
        {"a symbol with a line break", "Year,AXP,BXP\n2012,1,2\n", wideArguments({"--symbols", "AXP=AB\nCD"}),
         "marivelt-cli: The fund of column \"AXP\": The symbol" + notShown},
        // Written as a file named "fund" while the standard output named another.
        {"a NUL byte in a header", std::string("Year,AXP,fund\0.x\n2012,1,2\n", 26), wideArguments(),
         "marivelt-cli: The fund of column \"fund?.x\": The fund name" + notShown},
        {"a control character in a header", "Year,A\x01" "B\n2012,1\n", wideArguments(),
         "marivelt-cli: The fund of column \"A?B\": The fund name" + notShown},
        {"DEL in a header", "Year,A\x7F" "B\n2012,1\n", wideArguments(),
         "marivelt-cli: The fund of column \"A?B\": The fund name" + notShown},
        {"a header that is not UTF-8", "Year,Caf\xE9\n2012,1\n", wideArguments(),
         "marivelt-cli: The fund of column \"Caf\xC3\xA9\": The fund name" + notShown},
        {"the list as a fund's file", "Year,AXP,BXP\n2012,1,2\n", wideArguments({"--list", "AXP 01 s3 AXPXX.mfd"}),
         "marivelt-cli: \"AXP 01 s3 AXPXX.mfd\": the list would be written over the fund data file of column "
         "\"AXP\"\n"},
        {"the list as the CSV file", "Year,AXP,BXP\n2012,1,2\n", wideArguments({"--list", "wide.csv", "--force"}),
         "marivelt-cli: \"wide.csv\": the list would be written over the CSV file the funds are read from\n"},
        {"the list as a folder", "Year,AXP,BXP\n2012,1,2\n", wideArguments({"--list", "lists"}),
         "marivelt-cli: \"lists\": the file cannot be written: it is a folder\n"},
        {"the list as a device", "Year,AXP,BXP\n2012,1,2\n", wideArguments({"--list", "/dev/full"}),
         "marivelt-cli: \"/dev/full\": the file cannot be written: it is a device, pipe or socket, not a regular "
         "file\n"},
        {"two headers of one symbol", "Year,AXP,A.X.P\n2012,1,2\n", wideArguments(),
         "marivelt-cli: The funds of column \"AXP\" and column \"A.X.P\" would both have the symbol \"AXPXX\": give "
         "them symbols of their own.\n"
         "marivelt-cli: --symbols HEADER=SYMBL,... gives a column a symbol of its own\n"},
        {"a figure of two readings", "Date,Close\n2003-12-31,\"1,234\"\n2004-12-31,\"1,500\"\n",
         importArguments("wide.csv"),
         "marivelt-cli: \"wide.csv\", line 2: \"1,234\" in column \"Close\" reads two ways: as 1234 with \",\" "
         "grouping digits, and as 1.234 with \",\" as the decimal mark; no figure of the file decides, so the decimal "
         "mark is to be given\n"},
        {"two decimal marks", "Year;A;B\n2012;1,5;2\n2011;1;2.5\n", wideArguments(),
         "marivelt-cli: \"wide.csv\", line 3: the decimal mark changes: \"2.5\" in column \"B\" on line 3 has a "
         "decimal point, \"1,5\" in column \"A\" on line 2 a decimal comma\n"},
        {"the years as the prices", "Date,Year,Close\n2003-12-31,2003,1\n", importArguments("wide.csv", {"--column", "Year"}),
         "marivelt-cli: \"wide.csv\", line 1: column \"Year\" holds the years, not prices\n"},
        {"a delimiter of two characters", "Year,Return\n2012,1\n", importArguments("wide.csv", {"--delimiter", ",,"}),
         "marivelt-cli: --delimiter takes \",\", \";\", \"|\" or \"tab\", not \",,\"\n\nusage:"},
        {"a decimal mark of none", "Year,Return\n2012,1\n", importArguments("wide.csv", {"--decimal", "'"}),
         "marivelt-cli: --decimal takes \".\" or \",\", not \"'\"\n\nusage:"},
    };
    for (const auto& c : cases) {
        FundWorkspace workspace;
        workspace.write("wide.csv", c.csv);
        // A "lists" folder is made in every case, before the snapshot, so the "list as a folder"
        // case has one and the folder counts as part of the state that must not change.
        std::filesystem::create_directory(workspace.path() / "lists");
        // folderState is taken before the run and compared after it, so any new, changed or
        // temporary file left by the run fails the case.
        const auto before = folderState(workspace.path());
        const auto run = runIn(workspace, c.arguments);
        EXPECT_EQ(run.status, 2) << c.what;
        // An expected error ending in a newline must equal the whole error stream. Otherwise it
        // only has to start it.
        if (c.error.back() == '\n') {
            EXPECT_EQ(run.err, c.error) << c.what;
        } else {
            EXPECT_EQ(run.err.rfind(c.error, 0), 0u) << c.what << "\n" << run.err;
        }
        EXPECT_EQ(run.out, "") << c.what;
        EXPECT_EQ(folderState(workspace.path()), before) << c.what;
    }
}

// With --force on a full disk, every attempt leaves the old files whole
// and nothing beside them: no temporary file, no second name.
TEST(ImportCommand, AFullDiskLeavesNothingBehind) {
    // A FileSystemCalls whose write always fails with ENOSPC and returns -1, as a POSIX write does
    // on a full disk. No other call is overridden here.
    class FullDisk : public FileSystemCalls {
    public:
        ssize_t write(int, const void*, std::size_t) override {
            errno = ENOSPC;
            return -1;
        }
    };
    FundWorkspace workspace;
    workspace.write("wide.csv", kWideCsv);
    // An AXP file that already exists, so --force has something to replace and the test can show
    // it stays as it was.
    workspace.write("AXP 02 s3 AXPXX.mfd", "2005 9.00%\r\n");
    const auto before = folderState(workspace.path());
    FullDisk full;
    // failing is declared after full, so it is destroyed first and never refers to a dead object.
    const ScopedFileSystemCalls failing(full);
    // Three attempts show that a failed run leaves nothing, such as a temporary file or a second
    // name, that would change the next attempt or the folder.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        const auto run = runIn(workspace, wideArguments({"--force"}));
        EXPECT_EQ(run.status, 2) << attempt;
        // The disk-full failure is reported in words, and the folder still matches the snapshot
        // taken before any attempt.
        EXPECT_NE(run.err.find("the disk is full"), std::string::npos) << run.err;
        EXPECT_EQ(folderState(workspace.path()), before) << attempt;
    }
}

// Spreadsheets that write ";" between fields, decimal commas and grouped
// thousands, and files whose layout the command line gives.
TEST(ImportCommand, ReadsSpreadsheetsOfEveryLayout) {
    struct Case {
        const char* what;
        std::string csv;
        std::vector<std::string> more;
        std::string content;
    };
    // German uses "." to group digits and "," as the decimal mark. French groups with no-break and
    // narrow no-break spaces, and a return may end in a no-break space and "%". Without --decimal,
    // "1,250" would read two ways, as the hostile cases show. With --decimal "," it is 1.25, and
    // with "." it is 1250. A tab delimiter leaves "," free to be the decimal mark, so "1,5" is
    // 1.50.
    const Case cases[] = {
        // 2004: 1.250,00 / 1.000,00 - 1 = 25%.
        {"German", "Date;NAV\n31.12.2003;1.000,00\n31.12.2004;1.250,00\n", {}, "2004 25.00%\r\n"},
        // 2004: 1 100,50 / 1 000,00 - 1 = 10.05% (no-break and narrow no-break spaces).
        {"French", "Date;Price\n2003-12-31;1\xC2\xA0" "000,00\n2004-12-31;1\xE2\x80\xAF" "100,50\n", {},
         "2004 10.05%\r\n"},
        {"French returns with \" %\"", "Year;Return %\n2004;-3,5\xC2\xA0%\n", {}, "2004 -3.50%\r\n"},
        {"a decimal comma given", "Year,Return\n2004,\"1,250\"\n", {"--decimal", ","}, "2004 1.25%\r\n"},
        {"a decimal point given", "Year,Return\n2004,\"1,250\"\n", {"--decimal", "."}, "2004 1250.00%\r\n"},
        {"tabs given", "Year\tReturn\n2004\t1,5\n", {"--delimiter", "tab"}, "2004 1.50%\r\n"},
        {"a bar given", "Year|Return\n2004|1.5\n", {"--delimiter", "|"}, "2004 1.50%\r\n"},
    };
    for (const auto& c : cases) {
        FundWorkspace workspace;
        workspace.write("in.csv", c.csv);
        // Every layout gives a one-year file with the same name, since the name, type and symbol
        // come from the arguments.
        const auto run = runIn(workspace, importArguments("in.csv", c.more));
        ASSERT_EQ(run.status, 0) << c.what << ": " << run.err;
        EXPECT_EQ(run.out, "Sample Growth 01 s3 ABCDE.mfd\n") << c.what;
        EXPECT_EQ(contentOf(workspace.path() / "Sample Growth 01 s3 ABCDE.mfd"), c.content) << c.what;
    }

    // A column of the years beside the dates is no fund. AXP: 2004: 110 / 100 - 1 = 10%.
    FundWorkspace wide;
    // The Year column sits beside the dates, yet the wide import writes a file only for AXP.
    wide.write("wide.csv", "Date;Year;AXP\n31.12.2003;2003;100\n31.12.2004;2004;110\n");
    const auto run = runIn(wide, wideArguments());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "AXP 01 s3 AXPXX.mfd\n");
    EXPECT_EQ(fundFiles(wide), std::vector<std::string>{"AXP 01 s3 AXPXX.mfd"});
}

}  // namespace
}  // namespace marivelt::testing
