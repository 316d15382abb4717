/*
 * Tests reportCsv, which takes the text of a report as joined lines and returns an optional CSV
 * string, empty when it does not recognise the text as a report. Each test builds a report with
 * the six-fund, ten-fund or best-six line builder, joins the lines with joinLines, and checks the
 * exact CSV. The CSV has a header row, then one CRLF-ended row per result, and any field that
 * holds a comma is put in double quotes.
 */
#include "files/best_six_report.hpp"
#include "files/report_csv.hpp"
#include "files/six_fund_report.hpp"
#include "files/ten_fund_report.hpp"
#include "files/text_file.hpp"

#include <gtest/gtest.h>

namespace marivelt {
namespace {

TEST(ReportCsv, SixFundRowsAsNumbersUnderTheFundNames) {
    // The second name holds a comma, so its CSV field must be quoted.
    const std::array<std::string, 6> funds = {"Up 02 s1 UPXXX", "Bond, Long 03 b4 BONDX", "C 02 s2 CCCCC",
                                              "D 02 s2 DDDDD", "E 02 s2 EEEEE", "F 02 s2 FFFFF"};
    const std::vector<RankedAllocation> ranked = {
        {{0.05f, 0.10f, 0.15f, 0.20f, 0.25f, 0.25f}, 12.3f, 10.1f, 7.5f},
        {{0.75f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f}, -2.5f, 0.4f, 28.9f},
        {{0.75f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f}, 104.0f, 123.4f, 28.9f},
    };
    const auto lines = sixFundReportLines(funds, ranked, ReportRows::All);
    // The first result row sits at index 9, after six fund lines, a blank line and two title
    // lines. This assert pins the printed form before the CSV is checked.
    ASSERT_EQ(lines[9], " 05   10   15   20   25   25       12.3%        10.1       07.5");
    // The report writes the names in lower case; the numbers lose their
    // leading zeros and "%", keeping the digits the report shows.
    EXPECT_EQ(reportCsv(joinLines(lines)),
              "up 02 s1 upxxx,\"bond, long 03 b4 bondx\",c 02 s2 ccccc,d 02 s2 ddddd,e 02 s2 eeeee,f 02 s2 fffff,"
              "Average Return %,Std Dev,Alloc Std Dev\r\n"
              "5,10,15,20,25,25,12.3,10.1,7.5\r\n"
              "75,5,5,5,5,5,-2.5,0.4,28.9\r\n"
              "75,5,5,5,5,5,104.0,123.4,28.9\r\n");
}

// The header is generic, Fund 1 to Fund 6, because each row names its own six funds. The figures
// keep their printed digits, so 12.345678 stays 12.34568 and 1e-5 stays 1E-05.
TEST(ReportCsv, TenFundRowsNameTheSixFunds) {
    const std::vector<RankedSubset> ranked = {
        {{"A 05 s1 AAAAA.mfd", "B 05 s1 BBBBB.mfd", "C 05 s1 CCCCC.mfd", "D 05 s1 DDDDD.mfd", "E 05 s1 EEEEE.mfd",
          "F, Inc 05 b1 FFFFF.mfd"},
         12.345678f,
         0.125f},
        {{"G 05 s1 GGGGG.mfd", "B 05 s1 BBBBB.mfd", "C 05 s1 CCCCC.mfd", "D 05 s1 DDDDD.mfd", "E 05 s1 EEEEE.mfd",
          "A 05 s1 AAAAA.mfd"},
         -3.5f,
         1e-5f},
    };
    const auto lines = tenFundReportLines(ranked);
    ASSERT_EQ(lines[6], " 12.34568 ");  // Print form: seven digits
    // The report drops the leading zero of .125, and the CSV puts it back as 0.125.
    ASSERT_EQ(lines[7], " .125 ");
    EXPECT_EQ(reportCsv(joinLines(lines)),
              "Fund 1,Fund 2,Fund 3,Fund 4,Fund 5,Fund 6,Average Return %,Std Dev\r\n"
              "A 05 s1 AAAAA.mfd,B 05 s1 BBBBB.mfd,C 05 s1 CCCCC.mfd,D 05 s1 DDDDD.mfd,E 05 s1 EEEEE.mfd,"
              "\"F, Inc 05 b1 FFFFF.mfd\",12.34568,0.125\r\n"
              "G 05 s1 GGGGG.mfd,B 05 s1 BBBBB.mfd,C 05 s1 CCCCC.mfd,D 05 s1 DDDDD.mfd,E 05 s1 EEEEE.mfd,"
              "A 05 s1 AAAAA.mfd,-3.5,1E-05\r\n");
}

// Nine rows make 90 lines, which the ten-fund layout of 9 lines a row could
// also divide; only the best-six layout reads them whole.
TEST(ReportCsv, BestSixRowsNameTheFundsAndTheirWeights) {
    BestSixOutcome outcome;
    outcome.fundNames = {"A 05 s1 AAAAA.mfd", "B 05 s1 BBBBB.mfd",      "C 05 s1 CCCCC.mfd", "D 05 s1 DDDDD.mfd",
                         "E 05 s1 EEEEE.mfd", "F, Inc 05 b1 FFFFF.mfd", "G 05 s1 GGGGG.mfd"};
    // The six indices in each entry pick names from fundNames: 0 to 5 for the first entry, 1 to 6
    // for the others. Weights print as whole percents, so 0.75 becomes 75.
    const BestSixEntry first{{0, {0, 1, 2, 3, 4, 5}, 0, 12.345678f, 0.125f},
                             {0.75f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f}};
    const BestSixEntry other{{6, {1, 2, 3, 4, 5, 6}, 3, -3.5f, 1e-5f}, {0.10f, 0.10f, 0.10f, 0.10f, 0.10f, 0.50f}};
    outcome.entries = {first, other, other, other, other, other, other, other, other};
    const auto lines = bestSixReportLines(outcome);
    // Nine entries give 90 lines, ten lines for each entry.
    ASSERT_EQ(lines.size(), 90u);
    // Index 6 follows the six fund names and holds the weights with their printed widths.
    ASSERT_EQ(lines[6], " 75  5  5  5  5  5 ");
    const auto csv = reportCsv(joinLines(lines));
    ASSERT_TRUE(csv);
    const std::string header =
        "Fund 1,Fund 2,Fund 3,Fund 4,Fund 5,Fund 6,Weight 1 %,Weight 2 %,Weight 3 %,Weight 4 %,Weight 5 %,"
        "Weight 6 %,Average Return %,Std Dev\r\n";
    const std::string firstRow =
        "A 05 s1 AAAAA.mfd,B 05 s1 BBBBB.mfd,C 05 s1 CCCCC.mfd,D 05 s1 DDDDD.mfd,"
        "E 05 s1 EEEEE.mfd,\"F, Inc 05 b1 FFFFF.mfd\",75,5,5,5,5,5,12.34568,0.125\r\n";
    const std::string otherRow =
        "B 05 s1 BBBBB.mfd,C 05 s1 CCCCC.mfd,D 05 s1 DDDDD.mfd,E 05 s1 EEEEE.mfd,"
        "\"F, Inc 05 b1 FFFFF.mfd\",G 05 s1 GGGGG.mfd,10,10,10,10,10,50,-3.5,1E-05\r\n";
    std::string expected = header + firstRow;
    for (int k = 0; k < 8; ++k) {
        expected += otherRow;
    }
    EXPECT_EQ(*csv, expected);
}

// Each case must give no CSV: plain text, blank text, empty text, a six-fund report cut inside its
// heading, a result row with a tenth field, a ten-fund report one line short of its nine, and a
// best-six entry with only five weights.
TEST(ReportCsv, NothingForTextThatIsNoReport) {
    const std::array<std::string, 6> funds = {"a", "b", "c", "d", "e", "f"};
    const auto six = sixFundReportLines(funds, {{{0.5f, 0.5f, 0, 0, 0, 0}, 1.0f, 2.0f, 3.0f}}, ReportRows::All);
    auto edited = six;
    // Appending " 7" gives the first result row a tenth field.
    edited[9] += " 7";
    const auto ten = tenFundReportLines({{{"a", "b", "c", "d", "e", "f"}, 1.0f, 2.0f}});
    const std::pair<const char*, std::string> cases[] = {
        {"welcome text", "Welcome to Marivelt\r\n\r\nSelect the Setup menu item"},
        {"blank viewer", "  "},
        {"empty", ""},
        {"six-fund report cut in its heading", joinLines({six.begin(), six.begin() + 7})},
        {"six-fund row with a tenth figure", joinLines(edited)},
        {"ten-fund report cut short", joinLines({ten.begin(), ten.begin() + 8})},
        {"best-six row of five weights", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n 75  5  5  5  10 \r\n 1 \r\n 2 \r\n \r\n"},
    };
    for (const auto& [what, text] : cases) {
        EXPECT_FALSE(reportCsv(text)) << what;
    }
    // A report without results still has its header; LF line ends read as well.
    EXPECT_EQ(reportCsv(joinLines({six.begin(), six.begin() + 9})).value_or("").substr(0, 4), "a,b,");
    // Nine LF-ended lines in the ten-fund layout: six names, the return, the deviation, and a
    // blank line.
    EXPECT_TRUE(reportCsv("a\nb\nc\nd\ne\nf\n 1 \n 2 \n \n"));
}

}  // namespace
}  // namespace marivelt
