/*
 * Tests the readers of the allocation tables and the subset table. The shipped files must equal
 * the generators' text, and each must hold every allocation or six-of-ten subset exactly once. The
 * readers must take fields from fixed columns and check that weights lie in 0 to 1 and add up to
 * 1. They must refuse a bad field with a FileError carrying its kind, the file name and the line.
 * Hand-written files go into temporary folders, often after good lines, so the reported line is
 * shifted by the number of lines before the case.
 */
#include "files/allocation_tables.hpp"
#include "files/file_error.hpp"
#include "temporary_folder.hpp"
#include "fund_workspace.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace marivelt {
namespace {

using testing::contentOf;
using testing::TemporaryFolder;

// Argument 1 generates the wide allocation table and 2 the narrow one; the subset table has its
// own generator.
TEST(ShippedTables, MatchTheGeneratorByteForByte) {
    EXPECT_EQ(contentOf(testing::shippedTablesFolder() / kWideAllocationFile), allocationTableText(1));
    EXPECT_EQ(contentOf(testing::shippedTablesFolder() / kNarrowAllocationFile), allocationTableText(2));
    EXPECT_EQ(contentOf(testing::shippedTablesFolder() / kSubsetFile), subsetTableText());
}

// Every allocation of 20 steps of 5% with each weight in [low, high] steps,
// exactly once, each row's spread 100 times the population standard
// deviation of its weights as written (to the one decimal written).
void expectEveryAllocationOnce(const char* file, int rows, int lowSteps, int highSteps) {
    const auto table = readAllocationTable(testing::shippedTablesFolder() / file, rows);
    std::set<std::array<int, 6>> seen;
    for (const auto& row : table) {
        std::array<int, 6> steps{};
        double sum = 0;
        double sumOfSquares = 0;
        for (int k = 0; k < 6; ++k) {
            const double w = row.weights[k];
            // Each weight becomes a whole number of 5% steps: 0.35 × 20 = 7. The next check
            // requires the stored float to be exactly that step, so a weight of 0.351 would fail.
            steps[k] = static_cast<int>(std::lround(w * 20));
            EXPECT_EQ(row.weights[k], static_cast<float>(steps[k] * 5) / 100.0f);
            EXPECT_GE(steps[k], lowSteps);
            EXPECT_LE(steps[k], highSteps);
            sum += w;
            sumOfSquares += w * w;
        }
        EXPECT_NEAR(sum, 1.0, 1e-6);
        const double mean = sum / 6;
        // Population deviation as E[w²] − mean². For five 0.05 and one 0.75: E[w²] = 0.575 / 6 =
        // 0.095833, mean² = 0.027778, the root is 0.260874, and the spread is 26.087, which is
        // written as 26.1.
        const double spread = 100 * std::sqrt(sumOfSquares / 6 - mean * mean);
        // The tolerance is half the 0.1 to which the spread is written, plus slack for the float.
        EXPECT_NEAR(row.spread, spread, 0.05 + 1e-5);
        EXPECT_TRUE(seen.insert(steps).second) << "a repeated allocation";
    }
    // A set as large as the row count, with no failed insert, means every row is distinct.
    EXPECT_EQ(static_cast<int>(seen.size()), rows);
    // Nothing follows the last row.
    EXPECT_THROW(readAllocationTable(testing::shippedTablesFolder() / file, rows + 1), FileError);
}

TEST(ShippedTables, WideTableHoldsEveryAllocationFrom5To75Once) {
    // One step is 5%; with six weights of at least one step each, the largest can have 20 − 5 = 15
    // steps, or 75%.
    expectEveryAllocationOnce(kWideAllocationFile, kWideAllocationRows, 1, 15);
}

TEST(ShippedTables, NarrowTableHoldsEveryAllocationFrom10To50Once) {
    // Two to ten steps are 10% to 50%; with six weights of at least two steps each, the largest
    // has at most 20 − 10 = 10.
    expectEveryAllocationOnce(kNarrowAllocationFile, kNarrowAllocationRows, 2, 10);
}

TEST(ShippedTables, SubsetTableHoldsEverySixOfTenOnce) {
    const auto subsets = readSubsetTable(testing::shippedTablesFolder() / kSubsetFile);
    std::set<FundSubset> seen(subsets.begin(), subsets.end());
    // C(10, 6) = 210 distinct subsets, each with fund numbers ascending from 1 to 10.
    EXPECT_EQ(seen.size(), 210u);
    for (const auto& subset : subsets) {
        for (int k = 1; k < 6; ++k) {
            EXPECT_LT(subset[k - 1], subset[k]);
        }
        EXPECT_GE(subset[0], 1);
        EXPECT_LE(subset[5], 10);
    }
    EXPECT_EQ(subsets.front(), (FundSubset{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(subsets.back(), (FundSubset{5, 6, 7, 8, 9, 10}));
}

TEST(AllocationTable, ReadsFixedColumns) {
    TemporaryFolder folder;
    // Lines end in CR LF, and each field takes fixed columns: six weights of five columns each,
    // then the spread from column 31.
    const auto file = folder.write("t.ini",
                                   "0.05 0.05 0.05 0.05 0.05 0.75 26.1\r\n"
                                   "0.10 0.20 0.30 0.15 0.15 0.10 26.087 and more\r\n"
                                   "0.25 0.25 0.25 0.05 0.10 0.10 9.0\r\n");
    const auto rows = readAllocationTable(file, 3);
    EXPECT_EQ(rows[0].weights, (std::array<float, 6>{0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.75f}));
    EXPECT_EQ(rows[0].spread, 26.1f);
    // Columns 31 to 34 of the second line hold "26.0"; the "87 and more" after them is never read.
    EXPECT_EQ(rows[1].spread, 26.0f);  // read only to column 34
    EXPECT_EQ(rows[2].spread, 9.0f);   // a line may end inside its last field
    // Reading fewer rows than the file holds is allowed: the later lines do not make the call
    // fail.
    EXPECT_EQ(readAllocationTable(file, 1).size(), 1u);
}

// "0.NN" as written in a table.
std::string hundredths(int n) { return std::string(n < 10 ? "0.0" : "0.") + std::to_string(n); }

// A field reads as its own text, whatever came before it: many distinct
// texts, the same value written otherwise, a field the line's end cuts short.
TEST(AllocationTable, EveryFieldReadsAsItsOwnText) {
    std::string text;
    // Rows 1 to 40: w1 = n and w6 = 80 - n hundredths, 80 distinct texts;
    // with four weights of 0.05 each row adds up to 1.
    for (int n = 1; n <= 40; ++n) {
        // Row n adds up to n + 4 × 5 + (80 − n) = 100 hundredths; for n = 7 it is "0.07 0.05 0.05
        // 0.05 0.05 0.73".
        text += hundredths(n) + " 0.05 0.05 0.05 0.05 " + hundredths(80 - n) + "\r\n";
    }
    text +=
        "0.05 0.05 0.05 0.05 0.05 0.75\r\n"
        ".050 0.05 0.05 0.05 0.05 0.75\r\n"  // 0.05 written otherwise
        "0.10 0.05 0.05 0.05 0.05 0.7\r\n";  // 0.7, not the 0.75 above it
    TemporaryFolder folder;
    // Skip lets a line stop after the six weights, since these lines have no spread.
    const auto rows = readAllocationTable(folder.write("t.ini", text), 43, SpreadColumn::Skip);
    for (int n = 1; n <= 40; ++n) {
        // n / 100 in single precision is the single nearest to "0.NN", as reading it gives.
        EXPECT_EQ(rows[n - 1].weights,
                  (std::array<float, 6>{n / 100.0f, 0.05f, 0.05f, 0.05f, 0.05f, (80 - n) / 100.0f}))
            << "row " << n;
    }
    EXPECT_EQ(rows[40].weights, (std::array<float, 6>{0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.75f}));
    // Different text for the same value must give the same floats.
    EXPECT_EQ(rows[41].weights, rows[40].weights);
    EXPECT_EQ(rows[42].weights, (std::array<float, 6>{0.1f, 0.05f, 0.05f, 0.05f, 0.05f, 0.7f}));
}

TEST(AllocationTable, ReportsTheFileAndLineOfAFault) {
    struct Case {
        const char* bytes;
        int rows;
        SpreadColumn spread;
        FileError::Kind kind;
        int line;
    };
    const char* good = "0.05 0.05 0.05 0.05 0.05 0.75 26.1\r\n";
    const std::string twoGood = std::string(good) + good;
    const Case cases[] = {
        {good, 2, SpreadColumn::Read, FileError::Kind::TooFewLines, 2},
        {"", 1, SpreadColumn::Read, FileError::Kind::TooFewLines, 1},
        {"0.05 0.05 0.x5 0.05 0.05 0.75 26.1\r\n", 1, SpreadColumn::Read, FileError::Kind::NotANumber, 1},
        {"0.05 0.05 0.05 0.05 0.05 0.75\r\n", 1, SpreadColumn::Read, FileError::Kind::LineTooShort, 1},
        {"0.05 0.05 0.05 0.05 0.05 0.75 ab\r\n", 1, SpreadColumn::Read, FileError::Kind::NotANumber, 1},
        {"0.05 0.05 0.05\r\n", 1, SpreadColumn::Skip, FileError::Kind::LineTooShort, 1},
        {"9999 0.05 0.05 0.05 0.05 0.75 26.1\r\n", 1, SpreadColumn::Skip, FileError::Kind::BadValue, 1},
        {"0.05 0.05 0.05 0.05 0.05 9.99 26.1\r\n", 1, SpreadColumn::Read, FileError::Kind::BadValue, 1},
        {"-.05 0.10 0.05 0.05 0.10 0.75 26.1\r\n", 1, SpreadColumn::Read, FileError::Kind::BadValue, 1},
        {"0.05 0.05 0.05 0.05 0.05 0.70 26.1\r\n", 1, SpreadColumn::Skip, FileError::Kind::BadValue, 1},
    };
    TemporaryFolder folder;
    for (const auto& c : cases) {
        const auto file = folder.write("allocate.ini", twoGood + c.bytes);
        try {
            // The two extra rows cover the good lines, so a TooFewLines case fails just past them.
            readAllocationTable(file, c.rows + 2, c.spread);
            FAIL() << "accepted " << c.bytes;
        } catch (const FileError& error) {
            EXPECT_EQ(error.kind(), c.kind) << c.bytes;
            EXPECT_EQ(error.line(), c.line + 2) << c.bytes;
            EXPECT_NE(std::string(error.what()).find("allocate.ini"), std::string::npos);
        }
    }
    // The ten-fund search reads only the weights: a bad spread does not stop it.
    const auto weightsOnly = folder.write("w.ini", "0.05 0.05 0.05 0.05 0.05 0.75 ab\r\n");
    // With Skip, the spread field "ab" is never parsed.
    EXPECT_EQ(readAllocationTable(weightsOnly, 1, SpreadColumn::Skip)[0].weights[5], 0.75f);
    // A file that is not there is also reported as a FileError.
    EXPECT_THROW(readAllocationTable(folder / "none.ini", 1), FileError);
}

// Each weight from 0 to 1, the six adding up to 1 within 0.005, half the
// 0.01 to which the tables' weights are rounded.
TEST(AllocationTable, WeightsMustBeSharesOfTheWhole) {
    const struct {
        const char* line;
        const char* detail;  // empty for a row that is read
    } cases[] = {
        {"0.00 0.00 0.00 0.00 0.00 1.00 40.8", ""},
        // 0.10 + 0.20 + 0.30 + 0.15 + 0.15 = 0.90; with .104 the sum is 1.004,
        // within the rounding; with .106 it is 1.006, beyond it.
        {"0.10 0.20 0.30 0.15 0.15 .104 7.9", ""},
        {"0.10 0.20 0.30 0.15 0.15 .106 7.9", "the six weights add up to 1.01, not 1"},
        {"0.10 0.20 0.30 0.15 0.15 .096 7.9", ""},  // 0.996
        {"0.10 0.20 0.30 0.15 0.15 .094 7.9", "the six weights add up to 0.99, not 1"},
        {"0.05 0.05 0.05 0.05 0.05 0.80 28.0", "the six weights add up to 1.05, not 1"},
        {"9999 0.05 0.05 0.05 0.05 0.75 26.1", "the weight at columns 1-4, \"9999\", is not from 0 to 1"},
        {"0.05 0.05 0.05 0.05 0.05 9.99 26.1", "the weight at columns 26-29, \"9.99\", is not from 0 to 1"},
        {"0.50 0.50 -.10 0.05 0.05 0.00 26.1", "the weight at columns 11-14, \"-.10\", is not from 0 to 1"},
        {"0.05 0.05 0.x5 0.05 0.05 0.75 26.1", "the field at columns 11-14 is not a number: \"0.x5\""},
    };
    TemporaryFolder folder;
    for (const auto& c : cases) {
        const auto file = folder.write("allocate.ini", std::string("0.05 0.05 0.05 0.05 0.05 0.75 26.1\r\n") + c.line);
        try {
            readAllocationTable(file, 2);
            EXPECT_EQ(std::string(c.detail), "") << c.line;
        } catch (const FileError& error) {
            // The message is the quoted path, the line and a detail that names the 1-based columns
            // of the field; the sum is shown to two decimals, so 1.006 reads 1.01 and 0.994 reads
            // 0.99.
            EXPECT_EQ(std::string(error.what()), "\"" + file.string() + "\", line 2: " + c.detail) << c.line;
        }
    }
}

TEST(SubsetTable, ReadsSinglesAndATwoColumnSixth) {
    TemporaryFolder folder;
    // The first line's sixth position, 10, takes two columns; the third line has a space after its
    // sixth position.
    const auto file = folder.write("alloc_max.ini", "5 6 7 8 9 10\r\n1 2 3 4 5 6\r\n1 2 3 4 5 6 \r\n");
    const auto subsets = readSubsetTable(file, 3);
    EXPECT_EQ(subsets[0], (FundSubset{5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(subsets[1], (FundSubset{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(subsets[2], (FundSubset{1, 2, 3, 4, 5, 6}));
}

TEST(SubsetTable, ReportsPositionsThatNameNoFund) {
    struct Case {
        const char* line;
        FileError::Kind kind;
    };
    // A blank sixth field is not a number. 0 and 11 name no fund, and a position that repeats or
    // does not ascend is a bad value.
    const Case cases[] = {
        {"1 2 x 4 5 6", FileError::Kind::NotANumber}, {"0 2 3 4 5 6", FileError::Kind::BadValue},
        {"1 2 3 4 5 11", FileError::Kind::BadValue},  {"1 2 3 4 5  ", FileError::Kind::NotANumber},
        {"1 2 3 4 5", FileError::Kind::LineTooShort}, {"1 2 3 4 5 5", FileError::Kind::BadValue},
        {"7 2 3 4 5 7", FileError::Kind::BadValue},
    };
    TemporaryFolder folder;
    for (const auto& c : cases) {
        const auto file = folder.write("alloc_max.ini", std::string("1 2 3 4 5 6\r\n") + c.line + "\r\n");
        try {
            readSubsetTable(file, 2);
            FAIL() << "accepted " << c.line;
        } catch (const FileError& error) {
            EXPECT_EQ(error.kind(), c.kind) << c.line;
            EXPECT_EQ(error.line(), 2) << c.line;
        }
    }
    const auto short_ = folder.write("short.ini", "1 2 3 4 5 6\r\n");
    // Called without a count, the reader does not accept a file of a single line.
    EXPECT_THROW(readSubsetTable(short_), FileError);

    const auto twice = folder.write("twice.ini", "1 2 3 4 5 6\r\n1 9 3 4 9 10\r\n");
    try {
        readSubsetTable(twice, 2);
        FAIL() << "a fund named twice was accepted";
    } catch (const FileError& error) {
        // In 1 9 3 4 9 10 the message names the fund that appears twice, 9, rather than only the
        // broken order.
        EXPECT_EQ(std::string(error.what()), "\"" + twice.string() + "\", line 2: the positions name fund 9 twice");
    }
}

}  // namespace
}  // namespace marivelt
