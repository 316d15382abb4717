/*
 * Checks the CSV that the six, ten and stats commands write against what the same run prints or
 * writes as a report. Each test runs the command-line program in a fresh workspace, reads the CSV
 * back with readCsvRecords, and compares field by field, rounding each CSV figure the way the
 * report does. The fixture copies the shipped allocation and subset tables in first, because the
 * six and ten commands read them from the working folder. The stats tests need no tables: they
 * check the exact CSV bytes, the notice about funds that end in different years, and the failure
 * when the file cannot be written.
 */
#include "files/allocation_tables.hpp"
#include "cli_run.hpp"
#include "files/csv_reader.hpp"
#include "engine/number_reading.hpp"
#include "engine/number_text.hpp"
#include "files/text_file.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace marivelt::testing {
namespace {

// Splits a report line on whitespace, so a row of the report can be compared with the list of
// rounded CSV fields.
std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

// A field that is not strictly a number fails the test but still yields 0, so the comparison of
// the other fields goes on.
double numberIn(const std::string& field) {
    const auto value = readStrictNumber(field);
    EXPECT_TRUE(value) << field;
    return value.value_or(0);
}

class CsvExportTest : public ::testing::Test {
protected:
    // Ten funds hold 7 to 16 years. Funds 1, 4, 7 and 10 (i % 3 == 0) are of class b7 and the rest
    // are s2.
    void SetUp() override {
        for (const char* table : {kWideAllocationFile, kNarrowAllocationFile, kSubsetFile}) {
            std::filesystem::copy_file(shippedTablesFolder() / table, workspace.path() / table);
        }
        for (int i = 0; i < 10; ++i) {
            funds.push_back(workspace.fundOfYears("Fund" + std::string(i + 1, 'q'), i % 3 ? "s2" : "b7", 7 + i));
        }
    }

    // The file name goes along with the text to the CSV reader, which splits each record at
    // commas.
    std::vector<CsvRecord> csvIn(const std::string& name) const {
        return readCsvRecords(contentOf(workspace.path() / name), ',', name);
    }

    FundWorkspace workspace;
    std::vector<std::string> funds;
};

// Each CSV figure, rounded as the report rounds it, gives the report's figure.
TEST_F(CsvExportTest, SixFundCsvRoundsToTheReport) {
    std::vector<std::string> arguments = {"six"};
    arguments.insert(arguments.end(), funds.begin(), funds.begin() + 6);
    // The 10-50 table with every row, so the CSV and the report list the same allocations in the
    // same order.
    for (const char* option : {"--range", "10-50", "--rows", "all", "--out", "r.off", "--csv", "r.csv"}) {
        arguments.push_back(option);
    }
    const auto run = runIn(workspace, arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("Report written to r.off\nCSV written to r.csv\n\nFund 1: ", 0), 0u) << run.out;

    const auto report = readLines(workspace.path() / "r.off");
    const auto csv = csvIn("r.csv");
    // The report's nine header lines stand where the CSV has one heading. So CSV record r matches
    // report line r + 8.
    ASSERT_EQ(csv.size(), report.size() - 8);  // the header for the nine lines above the rows
    const auto header = csv[0].fields();
    for (int m = 0; m < 6; ++m) {
        // Each fund line of the report is " Fund m= " followed by the fund's name, which is the
        // CSV heading of column m.
        EXPECT_EQ(" Fund " + std::to_string(m + 1) + "= " + header[m], report[m]);
    }
    EXPECT_EQ(std::vector<std::string>(header.begin() + 6, header.end()),
              (std::vector<std::string>{"Average Return %", "Std Dev", "Alloc Std Dev"}));
    for (std::size_t r = 1; r < csv.size(); ++r) {
        const auto fields = csv[r].fields();
        ASSERT_EQ(fields.size(), 9u);
        std::vector<std::string> rounded;
        for (int k = 0; k < 6; ++k) {
            // Allocations print with no decimals. The return is divided by 100 so that the percent
            // format prints it as the report's return column does.
            rounded.push_back(formatNumber(numberIn(fields[k]), "0#"));
        }
        rounded.push_back(formatNumber(numberIn(fields[6]) / 100, "0#.0%"));
        rounded.push_back(formatNumber(numberIn(fields[7]), "0#.0"));
        rounded.push_back(formatNumber(numberIn(fields[8]), "0#.0"));
        EXPECT_EQ(rounded, wordsOf(report[r + 8])) << "row " << r;
    }
}

TEST_F(CsvExportTest, TenFundCsvNamesTheSixFundsOfEachRow) {
    workspace.list("ten.lst", funds);
    const auto run = runIn(workspace, {"ten", "ten.lst", "--out", "t.off", "--csv", "t.csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("Report written to t.off\nCSV written to t.csv\n\nBest six funds:\n", 0), 0u) << run.out;

    const auto report = readLines(workspace.path() / "t.off");
    const auto csv = csvIn("t.csv");
    // The report gives nine lines to each subset of six of the ten funds: 10 choose 6 = 210
    // subsets, so the CSV holds 211 records.
    ASSERT_EQ(csv.size(), 1 + report.size() / 9);  // 210 subsets
    EXPECT_EQ(csv[0].fields(), (std::vector<std::string>{"Fund 1", "Fund 2", "Fund 3", "Fund 4", "Fund 5", "Fund 6",
                                                       "Average Return %", "Std Dev"}));
    for (std::size_t r = 1; r < csv.size(); ++r) {
        const auto fields = csv[r].fields();
        ASSERT_EQ(fields.size(), 8u);
        // Subset r starts at report line (r - 1) x 9: six fund names, then the return and the
        // deviation at offsets 6 and 7.
        const std::size_t first = (r - 1) * 9;
        for (std::size_t k = 0; k < 6; ++k) {
            EXPECT_EQ(fields[k], report[first + k]);
        }
        // The report prints single-precision figures; so read, they print the same.
        EXPECT_EQ(listItemText(static_cast<float>(numberIn(fields[6]))), report[first + 6]) << r;
        EXPECT_EQ(listItemText(static_cast<float>(numberIn(fields[7]))), report[first + 7]) << r;
    }
}

TEST(StatsCsv, HoldsTheFiguresTheWindowShows) {
    // The figures of StatsCommand.PrintsWhatTheWindowShowsAsJson.
    FundWorkspace workspace;
    // Up holds two years and Bond three, so the window uses the two they share. With 75% and 30%,
    // the composite for 2004 is 0.75 x 10 + 0.30 x 10 = 10.50, and for 2003 it is -5.25.
    const auto up = workspace.fund("Up", "s1", {"10.00", "-5.00"});
    const auto bond = workspace.fund("Bond", "b4", {"10.00", "-5.00", "3.00"});
    const auto run =
        runIn(workspace, {"stats", up, bond, up, up, up, up, "--alloc", "75,30,0,0,0,0", "--csv", "f.csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::string grid;
    // Only the classes of the two allocated funds get a share: s1 at 75 from Up and b4 at 30 from
    // Bond. Every other style is 0.
    for (const char* cell : {"s1,75", "s2,0",  "s3,0", "s4,0", "s5,0", "s6,0", "s7,0", "s8,0", "s9,0", "i1,0",
                             "i2,0",  "i3,0",  "i4,0", "i5,0", "i6,0", "i7,0", "i8,0", "i9,0", "b1,0", "b2,0",
                             "b3,0",  "b4,30", "b5,0", "b6,0", "b7,0", "b8,0", "b9,0", "mm,0", "it,0"}) {
        grid += std::string(cell) + "\r\n";
    }
    // The window's figures come first, byte for byte as the window exports
    // them; each fund alone and the correlations follow after an empty line.
    const std::string csv = contentOf(workspace.path() / "f.csv");
    // The window's figures end with CRLF CRLF before the per-fund table. The next comparison takes
    // the text up to and including the first of those two CRLFs.
    EXPECT_EQ(csv.substr(csv.find("\r\n\r\nFund,Average return %")).substr(0, 4), "\r\n\r\n");
    EXPECT_EQ(csv.substr(0, csv.find("\r\n\r\nFund,Average return %") + 2),
              "Year,up 02 s1 upxxx,bond 03 b4 bondx,up 02 s1 upxxx,up 02 s1 upxxx,up 02 s1 upxxx,up 02 s1 upxxx,"
              "Composite %\r\n"
              "2004,10,10,10,10,10,10,10.50\r\n"
              "2003,-5,-5,-5,-5,-5,-5,-5.25\r\n"
              "\r\n"
              "Fund,Allocation %\r\n"
              "up 02 s1 upxxx,75\r\nbond 03 b4 bondx,30\r\nup 02 s1 upxxx,0\r\nup 02 s1 upxxx,0\r\n"
              "up 02 s1 upxxx,0\r\nup 02 s1 upxxx,0\r\n"
              "\r\n"
              "Figure,Value\r\n"
              "Allocation total %,105\r\n"
              "Average return %,2.3\r\n"
              "Standard deviation,7.9\r\n"
              "Allocation deviation,28.0\r\n"
              "\r\n"
              "Style,Percent\r\n" +
                  grid);
}

TEST(StatsCsv, AFileThatCannotBeWrittenIsToldWithStatusTwo) {
    FundWorkspace workspace;
    const auto fund = workspace.fund("Even", "mm", {"4.00", "2.00"});
    // The folder does not exist, so the write fails. The run must exit with status 2 and print
    // nothing on standard output.
    const auto run = runIn(workspace, {"stats", fund, fund, fund, fund, fund, fund, "--csv", "no/such/folder.csv"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind("marivelt-cli: The CSV file could not be written.\n\n\"no/such/folder.csv\": ", 0), 0u)
        << run.err;
    EXPECT_EQ(run.out, "");
}

TEST(StatsNotices, SayWhichFundsEndWhenAfterEveryOtherMember) {
    FundWorkspace workspace;
    const std::vector<std::string> returns{"1.00", "2.00", "3.00", "4.00", "5.00", "6.00"};
    // Six returns each: Recent covers 2004 back to 1999 and Older covers 2003 back to 1998.
    const auto recent = workspace.fund("Recent", "s1", returns, 2004);
    const auto older = workspace.fund("Older", "b4", returns, 2003);
    // 2004..1999 beside 2003..1998: all six hold 1999-2003, five years.
    const std::string notice =
        "The funds end in different years: the figures use 1999\u20132003, the years all six hold. Funds 1, 3, 4, 5 "
        "and 6 end in 2004; fund 2 in 2003.";
    const auto json = runIn(workspace, {"stats", recent, older, recent, recent, recent, recent, "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find(",\"risk\":{"), std::string::npos);
    const std::string end = "},\"notices\":[\"" + notice + "\"]}\n";
    ASSERT_GT(json.out.size(), end.size());
    EXPECT_EQ(json.out.substr(json.out.size() - end.size()), end);

    const auto text = runIn(workspace, {"stats", recent, older, recent, recent, recent, recent});
    // The text output ends with "Notice: " (8 characters), the notice, and a newline, hence the 9.
    EXPECT_EQ(text.out.substr(text.out.size() - notice.size() - 9), "Notice: " + notice + "\n");

    const auto together = runIn(workspace, {"stats", recent, recent, recent, recent, recent, recent, "--json"});
    // When every member is the same fund the end years agree, and the JSON ends with an empty
    // notices array, 16 characters with the newline.
    EXPECT_EQ(together.out.substr(together.out.size() - 16), "},\"notices\":[]}\n");
}

}  // namespace
}  // namespace marivelt::testing
