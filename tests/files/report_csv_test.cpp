#include "files/report_csv.hpp"
#include "files/six_fund_report.hpp"
#include "files/ten_fund_report.hpp"
#include "files/text_file.hpp"

#include <gtest/gtest.h>

namespace marivelt {
namespace {

TEST(ReportCsv, SixFundRowsAsNumbersUnderTheFundNames) {
    const std::array<std::string, 6> funds = {"Up 02 s1 UPXXX", "Bond, Long 03 b4 BONDX", "C 02 s2 CCCCC",
                                              "D 02 s2 DDDDD", "E 02 s2 EEEEE", "F 02 s2 FFFFF"};
    const std::vector<RankedAllocation> ranked = {
        {{0.05f, 0.10f, 0.15f, 0.20f, 0.25f, 0.25f}, 12.3f, 10.1f, 7.5f},
        {{0.75f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f}, -2.5f, 0.4f, 28.9f},
        {{0.75f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f}, 104.0f, 123.4f, 28.9f},
    };
    const auto lines = sixFundReportLines(funds, ranked, ReportRows::All);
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
    ASSERT_EQ(lines[7], " .125 ");
    EXPECT_EQ(reportCsv(joinLines(lines)),
              "Fund 1,Fund 2,Fund 3,Fund 4,Fund 5,Fund 6,Average Return %,Std Dev\r\n"
              "A 05 s1 AAAAA.mfd,B 05 s1 BBBBB.mfd,C 05 s1 CCCCC.mfd,D 05 s1 DDDDD.mfd,E 05 s1 EEEEE.mfd,"
              "\"F, Inc 05 b1 FFFFF.mfd\",12.34568,0.125\r\n"
              "G 05 s1 GGGGG.mfd,B 05 s1 BBBBB.mfd,C 05 s1 CCCCC.mfd,D 05 s1 DDDDD.mfd,E 05 s1 EEEEE.mfd,"
              "A 05 s1 AAAAA.mfd,-3.5,1E-05\r\n");
}

TEST(ReportCsv, NothingForTextThatIsNoReport) {
    const std::array<std::string, 6> funds = {"a", "b", "c", "d", "e", "f"};
    const auto six = sixFundReportLines(funds, {{{0.5f, 0.5f, 0, 0, 0, 0}, 1.0f, 2.0f, 3.0f}}, ReportRows::All);
    auto edited = six;
    edited[9] += " 7";
    const auto ten = tenFundReportLines({{{"a", "b", "c", "d", "e", "f"}, 1.0f, 2.0f}});
    const std::pair<const char*, std::string> cases[] = {
        {"welcome text", "Welcome to Marivelt\r\n\r\nSelect the Setup menu item"},
        {"blank viewer", "  "},
        {"empty", ""},
        {"six-fund report cut in its heading", joinLines({six.begin(), six.begin() + 7})},
        {"six-fund row with a tenth figure", joinLines(edited)},
        {"ten-fund report cut short", joinLines({ten.begin(), ten.begin() + 8})},
    };
    for (const auto& [what, text] : cases) {
        EXPECT_FALSE(reportCsv(text)) << what;
    }
    // A report without results still has its header; LF line ends read as well.
    EXPECT_EQ(reportCsv(joinLines({six.begin(), six.begin() + 9})).value_or("").substr(0, 4), "a,b,");
    EXPECT_TRUE(reportCsv("a\nb\nc\nd\ne\nf\n 1 \n 2 \n \n"));
}

}  // namespace
}  // namespace marivelt
