/*
 * Checks four ways of reading text as a number: taking whatever number leads it, strictly with one
 * given separator, from data files that may use a period or a comma, and to single precision
 * straight from the decimal text. The lenient reader gives zero where no number leads, while the
 * others give no value for anything but one whole number.
 */
#include "engine/number_reading.hpp"

#include <gtest/gtest.h>

namespace marivelt {
namespace {

// Leading blanks are skipped, a bare sign or point reads as 0, and an exponent with no digits, as
// in 2e, is left off.
TEST(LenientReading, TakesTheLeadingNumberOrZero) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {" .15", 0.15}, {" 15", 15}, {"05", 5}, {"0.5", 0.5}, {"-3.5x", -3.5}, {"12abc", 12},
        {"abc", 0}, {"", 0}, {"  ", 0}, {"-", 0}, {".", 0}, {"+7", 7}, {" 1E-05", 1e-5}, {"2e", 2},
        {"12,5", 12},  // the lenient reading knows only the period
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readLeadingNumber(c.text), c.expected) << '"' << c.text << '"';
    }
}

// Blanks may surround the number, but the separator must be the one given, and no exponent, second
// point or percent sign is taken.
TEST(StrictReading, AcceptsOnlyOneDecimalNumber) {
    struct Case {
        const char* text;
        char separator;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"12.34", '.', 12.34}, {" -5.20 ", '.', -5.2}, {"0.50", '.', 0.5}, {"104.00", '.', 104},
        {"+7", '.', 7},        {"12.", '.', 12},       {".5", '.', 0.5},   {"-.5", '.', -0.5},
        {"12,34", ',', 12.34}, {"12.34", ',', {}},     {"12,34", '.', {}}, {"abc", '.', {}},
        {"", '.', {}},         {"  ", '.', {}},        {"-", '.', {}},     {".", '.', {}},
        {"12.3.4", '.', {}},   {"1e5", '.', {}},       {"12 3", '.', {}},  {"12.3%", '.', {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readStrictNumber(c.text, c.separator), c.expected) << '"' << c.text << '"';
    }
}

// With both marks present neither can be told from a thousands separator, so 1,234.5 and 1.234,5
// are both refused.
TEST(FileReading, TakesAPeriodOrACommaButNeverBoth) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"12.34", 12.34}, {"12,34", 12.34},  {" -5,20 ", -5.2}, {",5", 0.5},      {"104", 104},
        {"1,234.5", {}},  {"1.234,5", {}},   {"12,3,4", {}},    {"12;34", {}},    {"", {}},
        {"1e5", {}},      {"12,34%", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readFileNumber(c.text), c.expected) << '"' << c.text << '"';
    }
    // 26,1 rounds straight to the single nearest 26.1, as 26.1 does.
    EXPECT_EQ(readFileSingle("26,1"), 26.1f);
    EXPECT_EQ(readFileSingle(" 0,05"), 0.05f);
}

// Matching the float literal exactly shows the text is rounded to single once, not first to
// double.
TEST(StrictReading, SingleRoundsTheDecimalTextOnce) {
    EXPECT_EQ(readStrictSingle("0.05"), 0.05f);
    EXPECT_EQ(readStrictSingle("26.1"), 26.1f);
    EXPECT_EQ(readStrictSingle(" 7.5"), 7.5f);
    EXPECT_EQ(readStrictSingle("0.x5"), std::nullopt);
}

}  // namespace
}  // namespace marivelt
