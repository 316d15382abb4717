/*
 * Tests the fixed-width text of the six-fund and ten-fund search reports. sixFundResultRow prints
 * one RankedAllocation as six whole-percent weights, the return with a percent sign, the deviation
 * and the spread, each with at least two digits before the point. sixFundResultRowFields reads
 * such a line back into nine strings, or into nullopt when the line is not a result row.
 * sixFundReportLines puts six fund lines, a blank line and two title lines before the rows, and in
 * Frontier mode keeps fewer rows; tenFundReportLines gives nine lines per subset.
 */
#include "files/six_fund_report.hpp"
#include "files/ten_fund_report.hpp"

#include <gtest/gtest.h>

namespace marivelt {
namespace {

// Builds a RankedAllocation from its parts in order: weights, return, deviation, spread.
RankedAllocation row(std::array<float, 6> weights, float ret, float dev, float spread) {
    return {weights, ret, dev, spread};
}

// At the usual widths, each figure ends at a fixed column: the return fills columns 35–39, the
// deviation 48–51 and the spread 59–62, for 63 characters in all.
TEST(SixFundReport, ResultRowStandsAtFixedColumnsAtUsualWidths) {
    const std::string line = sixFundResultRow(row({0.05f, 0.10f, 0.15f, 0.20f, 0.25f, 0.25f}, 12.3f, 10.1f, 7.5f));
    EXPECT_EQ(line, " 05   10   15   20   25   25       12.3%        10.1       07.5");
    EXPECT_EQ(line.size(), 63u);
    EXPECT_EQ(line.substr(35, 5), "12.3%");
    EXPECT_EQ(line.substr(48, 4), "10.1");
    EXPECT_EQ(line.substr(59, 4), "07.5");
}

// A minus sign or a third digit widens its field and pushes the later fields right by the same
// amount instead of being cut; a zero prints as 00.0.
TEST(SixFundReport, WiderFiguresMoveTheRestRight) {
    EXPECT_EQ(sixFundResultRow(row({0.75f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f}, -4.2f, 100.4f, 26.1f)),
              " 75   05   05   05   05   05       -04.2%        100.4       26.1");
    EXPECT_EQ(sixFundResultRow(row({0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.75f}, 0.0f, 0.0f, 26.1f)),
              " 05   05   05   05   05   75       00.0%        00.0       26.1");
}

// The fields read back exactly as printed, % and leading zeros included, whatever the field widths
// were.
TEST(SixFundReport, ARowReadsBackAsTheFiguresItWasWrittenWith) {
    struct Case {
        RankedAllocation row;
        std::array<std::string, 9> fields;
    };
    const Case cases[] = {
        {row({0.05f, 0.10f, 0.15f, 0.20f, 0.25f, 0.25f}, 12.3f, 10.1f, 7.5f),
         {"05", "10", "15", "20", "25", "25", "12.3%", "10.1", "07.5"}},
        // A return below zero and a deviation of three digits widen their fields.
        {row({0.75f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f}, -4.2f, 100.4f, 26.1f),
         {"75", "05", "05", "05", "05", "05", "-04.2%", "100.4", "26.1"}},
        {row({0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.75f}, 123.4f, 0.0f, 26.1f),
         {"05", "05", "05", "05", "05", "75", "123.4%", "00.0", "26.1"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sixFundResultRowFields(sixFundResultRow(c.row)), c.fields);
    }
}

// A line fails as soon as it has the wrong number of fields, a weight above 75, or a field that is
// not a number; headings and the empty line fail as well.
TEST(SixFundReport, LinesThatAreNoResultRowReadAsNone) {
    for (const char* line : {"", " Fund 1= sample growth 15 s3 abcde",
                             "Fund 1  Fund 2  Fund 3  Fund 4  Fund 5  Fund 6  Avg Return  Std Dev  Alloc Dev",
                             " 05   05   05   05   05   75       12.3%        10.1",                // eight fields
                             " 05   05   05   05   05   75       12.3%        10.1  07.5  1",       // ten fields
                             " 80   05   05   05   05   00       12.3%        10.1       07.5",     // a weight above 75
                             " 05   x5   05   05   05   75       12.3%        10.1       07.5"}) {  // not a number
        EXPECT_EQ(sixFundResultRowFields(line), std::nullopt) << line;
    }
}

// Fund names are lower-cased after "Fund n= ", and the title words stand at fixed columns. The
// second title line is 63 characters long, the same as a result row.
TEST(SixFundReport, HeadsTheRowsWithFundsAndTitles) {
    const std::array<std::string, 6> funds = {"Sample Growth 15 s3 ABCDE", "b", "c", "d", "e", "f"};
    const std::vector<RankedAllocation> ranked = {row({0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.75f}, 12.3f, 10.1f, 26.1f)};
    const auto lines = sixFundReportLines(funds, ranked, ReportRows::All);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], " Fund 1= sample growth 15 s3 abcde");
    EXPECT_EQ(lines[5], " Fund 6= f");
    EXPECT_EQ(lines[6], " ");
    EXPECT_EQ(lines[7].find("Average"), 47u);
    EXPECT_EQ(lines[7].find("Std"), 59u);
    EXPECT_EQ(lines[7].find("Alloc"), 71u);
    EXPECT_EQ(lines[8].find("Allocation"), 2u);
    EXPECT_EQ(lines[8].find("Return"), 32u);
    EXPECT_EQ(lines[8].find("Dev"), 46u);
    EXPECT_EQ(lines[8].find("Std Dev"), 56u);
    EXPECT_EQ(lines[8].size(), 63u);
}

// The first weight of each row is the position of its letter × 5%, so A is 05 and G is 35.
// Frontier keeps only the first row for each return value: E for 12.3, then F, G and D. That gives
// 9 heading lines plus 4 rows, 13 lines, while All keeps all 7 rows, 16 lines.
TEST(SixFundReport, FrontierKeepsTheFirstRowOfEachReturn) {
    // Rows in the order E, C, B, A, F, G, D, as the three rankings leave seven
// rows A-G of ties in return, deviation and spread; each row's first weight names it.
    const std::vector<std::pair<char, float>> order = {{'E', 12.3f}, {'C', 12.3f}, {'B', 12.3f}, {'A', 12.3f},
                                                       {'F', 12.2f}, {'G', 12.0f}, {'D', 11.9f}};
    std::vector<RankedAllocation> ranked;
    for (const auto& [letter, ret] : order) {
        ranked.push_back(row({static_cast<float>(letter - 'A' + 1) * 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f}, ret,
                             8.0f, 3.0f));
    }
    const std::array<std::string, 6> funds = {"a", "b", "c", "d", "e", "f"};
    const auto frontier = sixFundReportLines(funds, ranked, ReportRows::Frontier);
    ASSERT_EQ(frontier.size(), 13u);
    std::string letters;
    for (std::size_t i = 9; i < frontier.size(); ++i) {
        // Reads the first weight field back into a letter: for example "25" gives 25 / 5 − 1 = 4,
        // which is 'E'.
        letters += static_cast<char>('A' + std::stoi(frontier[i].substr(1, 2)) / 5 - 1);
    }
    EXPECT_EQ(letters, "EFGD");
    EXPECT_EQ(sixFundReportLines(funds, ranked, ReportRows::All).size(), 16u);
}

// Each subset gives six fund names, the return, the deviation and a blank line. Names print as
// given, not lower-cased. The figures drop a leading zero (.25), and a negative return has no
// leading space.
TEST(TenFundReport, NineLinesASubset) {
    const std::vector<RankedSubset> ranked = {
        {{"A 10 s1 AAAAA.mfd", "B.mfd", "C.mfd", "D.mfd", "E.mfd", "F.mfd"}, 12.34567f, 9.5f},
        {{"G.mfd", "H.mfd", "I.mfd", "J.mfd", "A 10 s1 AAAAA.mfd", "B.mfd"}, -1.5f, 0.25f},
    };
    const auto lines = tenFundReportLines(ranked);
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[0], "A 10 s1 AAAAA.mfd");
    EXPECT_EQ(lines[6], " 12.34567 ");
    EXPECT_EQ(lines[7], " 9.5 ");
    EXPECT_EQ(lines[8], " ");
    EXPECT_EQ(lines[9], "G.mfd");
    EXPECT_EQ(lines[15], "-1.5 ");
    EXPECT_EQ(lines[16], " .25 ");
}

}  // namespace
}  // namespace marivelt
