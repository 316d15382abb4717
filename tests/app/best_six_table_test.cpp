/*
 * Tests two display helpers: readableFundName, which keeps only the part of a fund file name
 * before its years, type and symbol, and bestSixTableRows, which turns each entry of a search
 * outcome into text in the user's number format. Each row holds the rank, the return, the
 * deviation, their ratio, and a weight and readable name per fund.
 */
#include "app/best_six_table.hpp"
#include "files/fund_file_name.hpp"
#include "number_formats.hpp"

#include <gtest/gtest.h>

namespace marivelt::testing {
namespace {

TEST(BestSixTable, AFundIsShownByTheNameBeforeItsYearsTypeAndSymbol) {
    const std::pair<const char*, const char*> cases[] = {
        {"Sample Growth 15 s3 ABCDE.mfd", "Sample Growth"},
        {"Treasury Bills 90 Day 05 mm TBILX.MFD", "Treasury Bills 90 Day"},
        {"Gold 21 it GOLDX.mfd", "Gold"},
        // Names not laid out so are shown whole.
        {" 15 s3 ABCDE.mfd", " 15 s3 ABCDE.mfd"},
        {"short.mfd", "short.mfd"},
        {"Sample Growth 15 s3 ABCDE.lst", "Sample Growth 15 s3 ABCDE.lst"},
    };
    // A name that does not end in years, type, symbol and ".mfd" passes through unchanged.
    for (const auto& [fileName, shown] : cases) {
        EXPECT_EQ(readableFundName(fileName), shown) << fileName;
    }
}

// Two rows: 13.26113 / 18.32251 = 0.7238; -3.5 / 0.5 = -7; and one
// without deviation, which has no ratio.
TEST(BestSixTable, RowsShowTwoDecimalsInTheUsersFormatAndTheRatio) {
    BestSixOutcome outcome;
    outcome.fundNames = {"A 10 s1 AAAAA.mfd", "Bond Fund 10 b2 BBBBB.mfd", "C 10 s3 CCCCC.mfd",
                         "D 10 s4 DDDDD.mfd", "E 10 s5 EEEEE.mfd",         "F 10 s6 FFFFF.mfd"};
    // With positions 0 to 5, slot k of each row shows fundNames[k].
    const SixPositions all{0, 1, 2, 3, 4, 5};
    // Each row's third field, 0, 1 and 2, comes out as ranks 1, 2 and 3.
    outcome.entries = {
        {{0, all, 0, 13.26113f, 18.32251f}, {0.125f, 0.125f, 0.05f, 0.05f, 0.05f, 0.6f}},
        {{0, all, 1, -3.5f, 0.5f}, {0.1f, 0.15f, 0.2f, 0.25f, 0.25f, 0.05f}},
        {{0, all, 2, 4.005f, 0.0f}, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.5f}},
    };
    const auto rows = bestSixTableRows(outcome, kGermanNumbers);
    ASSERT_EQ(rows.size(), 3u);
    struct Expected {
        const char* rank;
        const char* averageReturn;
        const char* deviation;
        const char* ratio;
        const char* secondFund;
    };
    // A weight keeps a decimal only when it has one (0.125 gives 12,5%, 0.15 gives 15%), and a
    // zero deviation shows a dash for the ratio.
    const Expected expected[] = {
        {"1", "13,26", "18,32", "0,72", "12,5%  Bond Fund"},
        {"2", "-3,50", "0,50", "-7,00", "15%  Bond Fund"},
        {"3", "4,01", "0,00", "\u2014", "10%  Bond Fund"},  // 4.005 as a single is 4.0050001
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r].rank, expected[r].rank);
        EXPECT_EQ(rows[r].averageReturn, expected[r].averageReturn) << r;
        EXPECT_EQ(rows[r].deviation, expected[r].deviation) << r;
        EXPECT_EQ(rows[r].ratio, expected[r].ratio) << r;
        EXPECT_EQ(rows[r].funds[1].weightAndName, expected[r].secondFund) << r;
        EXPECT_EQ(rows[r].funds[1].fileName, "Bond Fund 10 b2 BBBBB.mfd");
    }
    EXPECT_EQ(rows[0].funds[5].weightAndName, "60%  F");
}

}  // namespace
}  // namespace marivelt::testing
