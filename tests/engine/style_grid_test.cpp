/*
 * Checks how the style grid maps cell numbers to two-character fund type codes. It also checks the
 * captions tallied from six funds' codes and weights, and the readable heading each code expands
 * to.
 */
#include "engine/style_grid.hpp"

#include <gtest/gtest.h>

namespace marivelt {
namespace {

TEST(StyleGrid, EveryCodeNamesItsOwnCell) {
    for (int cell = 0; cell < kStyleCellCount; ++cell) {
        // Round trip: each cell's code reads back as the same cell.
        EXPECT_EQ(styleCellIndex(styleCellCode(cell)), cell);
    }
    EXPECT_EQ(styleCellCode(0), "s1");
    EXPECT_EQ(styleCellCode(9), "i1");
    EXPECT_EQ(styleCellCode(26), "b9");
    // Cells run s1-s9 (0-8), i1-i9 (9-17), b1-b9 (18-26), then mm (27) and it (28).
    EXPECT_EQ(styleCellIndex("mm"), 27);
    EXPECT_EQ(styleCellIndex("it"), 28);
    // A wrong letter, digit 0, upper case, wrong length or trailing blank names no cell.
    for (const char* other : {"x1", "s0", "S3", "", "s", "s10", "b "}) {
        EXPECT_FALSE(styleCellIndex(other).has_value()) << other;
    }
}

TEST(StyleGrid, TalliesPercentagesInStrForm) {
    const auto captions = tallyStyleGrid({"s1", "s5", "i9", "b4", "mm", "it"}, {0.05, 0.10, 0.15, 0.20, 0.25, 0.25});
    int named = 0;
    for (int cell = 0; cell < kStyleCellCount; ++cell) {
        named += captions[cell] != "0";
    }
    EXPECT_EQ(named, 6);
    // Weight 0.05 shows as " 5", a blank then the whole percentage. By the numbering, s5 is cell
    // 4, i9 cell 17 and b4 cell 21.
    EXPECT_EQ(captions[0], " 5");
    EXPECT_EQ(captions[4], " 10");
    EXPECT_EQ(captions[17], " 15");
    EXPECT_EQ(captions[21], " 20");
    EXPECT_EQ(captions[27], " 25");
    EXPECT_EQ(captions[28], " 25");
}

TEST(StyleGrid, SumsSharedCodesAndSkipsUnknownOnes) {
    const auto captions = tallyStyleGrid({"b4", "b4", "x1", "s3", "s3", "s3"}, {0.30, 0.45, 0.50, 0.0, 0.0, 0.0});
    // The two b4 weights 0.30 and 0.45 add up to 75, while x1 names no cell, so its 0.50 is
    // dropped.
    EXPECT_EQ(captions[21], " 75");
    EXPECT_EQ(captions[2], " 0");  // a fund at 0% turns its cell from "0" into " 0"
    int named = 0;
    for (const auto& caption : captions) {
        named += caption != "0";
    }
    EXPECT_EQ(named, 2);
    // Totals over 100% tally in full.
    const auto over = tallyStyleGrid({"s1", "s1", "s1", "s1", "s1", "s1"}, {0.75, 0.75, 0.75, 0.75, 0.75, 0.75});
    // Six weights of 0.75 give 450.
    EXPECT_EQ(over[0], " 450");
}

}  // namespace
TEST(StyleGrid, TypeCodesReadAsTheGridsHeadings) {
    // Digit n sits in row (n - 1) / 3 and column (n - 1) % 3: s1 top left,
    // i6 middle right, b7 bottom left.
    const std::pair<const char*, const char*> cases[] = {
        {"s1", "s1 \u2013 Domestic stock, large value"},
        {"s5", "s5 \u2013 Domestic stock, medium blend"},
        {"i6", "i6 \u2013 International stock, medium growth"},
        {"i9", "i9 \u2013 International stock, small growth"},
        {"b1", "b1 \u2013 Bonds, treasury and agency, short"},
        {"b7", "b7 \u2013 Bonds, below investment grade, short"},
        {"b9", "b9 \u2013 Bonds, below investment grade, long"},
        {"mm", "mm \u2013 Money market"},
        {"it", "it \u2013 Unknown"},
        {"q7", "q7"},
    };
    for (const auto& [code, text] : cases) {
        // A code with an unknown prefix, such as q7, comes back alone, with no meaning added.
        EXPECT_EQ(typeCodeWithMeaning(code), text) << code;
    }
}

}  // namespace marivelt
