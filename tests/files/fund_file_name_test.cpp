/*
 * Tests how fund data file names are built and taken apart. buildFundFileName trims four fields,
 * joins them with spaces and appends ".mfd". splitFundFileName reads the fields by fixed positions
 * from the end of the path's last part. fundTypeCode takes a lowercase type code from a selector
 * text.
 */
#include "files/fund_file_name.hpp"

#include <gtest/gtest.h>

namespace marivelt {
namespace {

TEST(FundFileName, IsBuiltFromTrimmedFields) {
    EXPECT_EQ(buildFundFileName({"Sample Growth", "15", "s3", "ABCDE"}), "Sample Growth 15 s3 ABCDE.mfd");
    EXPECT_EQ(buildFundFileName({"  Sample Growth ", " 07", "s3 ", " ABCDE "}), "Sample Growth 07 s3 ABCDE.mfd");
}

TEST(FundFileName, SplitsByPositionFromTheEnd) {
    struct Case {
        const char* path;
        FundFileHeader expected;
    };
    // The fixed tail " 21 it XXXXX.mfd" is 16 bytes and anything before it is the fund name. So
    // exactly 16 bytes leave an empty name, and underscores in place of spaces still split.
    const Case cases[] = {
        {"C:\\Funds\\Sample Value 12 b4 FGHIJ.mfd", {"Sample Value", "12", "b4", "FGHIJ"}},
        {"/home/ann/funds/Sample Value 12 b4 FGHIJ.mfd", {"Sample Value", "12", "b4", "FGHIJ"}},
        {"Sample Growth 15 s3 ABCDE.mfd", {"Sample Growth", "15", "s3", "ABCDE"}},
        {"A 07 mm MMKTX.mfd", {"A", "07", "mm", "MMKTX"}},
        {" 21 it XXXXX.mfd", {"", "21", "it", "XXXXX"}},  // exactly the tail: no name
        {"\xC3\x89pargne 09 i1 EPARX.mfd", {"\xC3\x89pargne", "09", "i1", "EPARX"}},
        {"Odd_12_b4_FGHIJ.MFD", {"Odd", "12", "b4", "FGHIJ"}},  // separators are not examined
    };
    for (const auto& c : cases) {
        const auto header = splitFundFileName(c.path);
        ASSERT_TRUE(header.has_value()) << c.path;
        EXPECT_EQ(header->fundName, c.expected.fundName) << c.path;
        EXPECT_EQ(header->years, c.expected.years) << c.path;
        EXPECT_EQ(header->type, c.expected.type) << c.path;
        EXPECT_EQ(header->symbol, c.expected.symbol) << c.path;
    }
}

TEST(FundFileName, TooShortANameHasNoFields) {
    // "12 b4 FGHIJ.mfd" is 15 bytes, one short of the tail, so no fields come back.
    EXPECT_FALSE(splitFundFileName("/funds/12 b4 FGHIJ.mfd").has_value());
    EXPECT_FALSE(splitFundFileName("C:\\x.mfd").has_value());
    EXPECT_FALSE(splitFundFileName("").has_value());
}

// The code is the two characters ending six before the end of the trimmed, lowercased text. In
// "first fund" those are "rs", and the 7-character "s3 abcd" is too short for any.
TEST(FundFileName, TypeCodeComesFromTheSelectorText) {
    EXPECT_EQ(fundTypeCode("sample value 12 b4 fghij"), "b4");
    EXPECT_EQ(fundTypeCode("  Capital Fund 10 S3 ABCDE  "), "s3");
    EXPECT_EQ(fundTypeCode("x 12 mm abcde"), "mm");
    EXPECT_EQ(fundTypeCode("s3 abcd"), "");
    EXPECT_EQ(fundTypeCode("First Fund"), "rs");  // a placeholder gives a code that names no cell
}

}  // namespace
}  // namespace marivelt
