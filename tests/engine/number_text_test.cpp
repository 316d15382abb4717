/*
 * Checks the text forms numbers take. signSpacedText puts a blank where a plus sign would go,
 * drops the zero before the point, and shows 15 significant digits of a double or 7 of a float. It
 * switches to E notation at 1e15 and below 0.0001. listItemText adds one trailing blank,
 * plainNumberText drops the sign place and keeps the leading zero, and formatNumber renders a
 * small family of patterns, rounding the shown digits half away from zero.
 */
#include "engine/number_text.hpp"
#include "engine/text_utils.hpp"

#include <gtest/gtest.h>

#include <string>

namespace marivelt {
namespace {

struct DoubleCase {
    double value;
    const char* expected;
};

// -0.0 shows no minus; 0.1 + 0.2 is 0.30000000000000004 in binary, which fifteen digits round to
// .3; 0.0001 stays plain while 0.00001 takes E form with a two-digit exponent.
TEST(SignSpacedText, DoubleShowsFifteenDigitsWithSignPlace) {
    const DoubleCase cases[] = {
        {0.15, " .15"},
        {-0.15, "-.15"},
        {0, " 0"},
        {-0.0, " 0"},
        {100, " 100"},
        {35, " 35"},
        {105, " 105"},
        {-5, "-5"},
        {12.3, " 12.3"},
        {0.1 + 0.2, " .3"},  // the sixteenth digit is hidden
        {1.0 / 3.0, " .333333333333333"},
        {123456789012345.0, " 123456789012345"},
        {1e15, " 1E+15"},
        {-1.5e20, "-1.5E+20"},
        {0.0001, " .0001"},
        {0.00001, " 1E-05"},
        {2.5e-7, " 2.5E-07"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(signSpacedText(c.value), c.expected) << c.value;
    }
}

TEST(SignSpacedText, SumOfWeightsThatMakeOneShowsAsHundred) {
    // Six weights of 20, 20, 15, 15, 15, 15 percent, made as a selector makes them.
    const double w[] = {0.05 * 4, 0.05 * 4, 0.05 * 3, 0.05 * 3, 0.05 * 3, 0.05 * 3};
    // The sums run left to right as the parentheses fix them; whatever low bits they carry,
    // fifteen digits show them times 100 as exactly 100 and 90.
    const double total = ((((w[0] + w[1]) + w[2]) + w[3]) + w[4]) + w[5];
    EXPECT_EQ(signSpacedText(total * 100) + "%", " 100%");
    const double ninety = ((((0.05 * 3 + 0.05 * 3) + 0.05 * 3) + 0.05 * 3) + 0.05 * 3) + 0.05 * 3;
    EXPECT_EQ(signSpacedText(ninety * 100) + "%", " 90%");
}

// Seven digits hide the float's stored error, so 11.95f shows as 11.95, while 12345678 has eight
// digits, too many, and takes E form.
TEST(SignSpacedText, SingleShowsSevenDigits) {
    EXPECT_EQ(signSpacedText(11.95f), " 11.95");  // stored as 11.9499998
    EXPECT_EQ(signSpacedText(12.35f), " 12.35");
    EXPECT_EQ(signSpacedText(0.05f), " .05");
    EXPECT_EQ(signSpacedText(-1.5f), "-1.5");
    EXPECT_EQ(signSpacedText(1.0f / 3.0f), " .3333333");
    EXPECT_EQ(signSpacedText(12345678.0f), " 1.234568E+07");
}

TEST(ListItemText, IsSignSpacedTextAndOneBlank) {
    EXPECT_EQ(listItemText(12.34567f), " 12.34567 ");
    EXPECT_EQ(listItemText(-1.5f), "-1.5 ");
    EXPECT_EQ(listItemText(0.25), " .25 ");
}

// Small values keep the E form here too; an optional second argument sets the decimal separator.
TEST(PlainNumberText, DropsTheSignPlaceAndKeepsTheLeadingZero) {
    const DoubleCase cases[] = {
        {12.3, "12.3"}, {-5, "-5"}, {0.5, "0.5"}, {-0.25, "-0.25"}, {0, "0"}, {104, "104"}, {0.00001, "1E-05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plainNumberText(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(plainNumberText(0.5, ','), "0,5");
    EXPECT_EQ(plainNumberText(12.5f), "12.5");
}

struct PatternCase {
    double value;
    const char* pattern;
    const char* expected;
};

// Percent multiplies by 100 and always shows two decimals and a percent sign, #0.0% shows one, and
// #0.0 rounds to one decimal; a 0# prefix pads the integer part to two digits after any minus
// sign, as -5 to -05, while 100 keeps all three.
TEST(FormatNumber, RoundsTheShownDigitsHalfAwayFromZero) {
    const PatternCase cases[] = {
        // "0.00": the pattern of fund data files.
        {29.745, "0.00", "29.75"},  // binary value is 29.74499...; the shown digits end in 5
        {2.675, "0.00", "2.68"},
        {-2.675, "0.00", "-2.68"},
        {7.5, "0.00", "7.50"},
        {-3, "0.00", "-3.00"},
        {12.345, "0.00", "12.35"},
        {0, "0.00", "0.00"},
        {0.005, "0.00", "0.01"},
        {0.004, "0.00", "0.00"},
        {104, "0.00", "104.00"},
        {9.995, "0.00", "10.00"},
        // "Percent": the yearly portfolio returns.
        {0.1235, "Percent", "12.35%"},
        {-0.034, "Percent", "-3.40%"},
        {0, "Percent", "0.00%"},
        {0.12345, "Percent", "12.35%"},
        {0.1, "Percent", "10.00%"},
        {-0.05, "Percent", "-5.00%"},
        // "#0.0%": the average return.
        {0.087, "#0.0%", "8.7%"},
        {-0.023, "#0.0%", "-2.3%"},
        {0.12, "#0.0%", "12.0%"},
        {-0.123, "#0.0%", "-12.3%"},
        {1.234, "#0.0%", "123.4%"},
        {0.0022, "#0.0%", "0.2%"},
        {0, "#0.0%", "0.0%"},
        // "#0.0": deviation and spread.
        {7.5, "#0.0", "7.5"},
        {0, "#0.0", "0.0"},
        {0.04, "#0.0", "0.0"},
        {23.570226039551585, "#0.0", "23.6"},
        {12.25, "#0.0", "12.3"},
        {26.087, "#0.0", "26.1"},
        // "0#", "0#.0", "0#.0%": the rows of a six-fund report.
        {5, "0#", "05"},
        {75, "0#", "75"},
        {0, "0#", "00"},
        {100, "0#", "100"},
        {-5, "0#", "-05"},
        {8, "0#.0", "08.0"},
        {7.5, "0#.0", "07.5"},
        {10.1, "0#.0", "10.1"},
        {100.5, "0#.0", "100.5"},
        {0.052, "0#.0%", "05.2%"},
        {0.123, "0#.0%", "12.3%"},
        {-0.052, "0#.0%", "-05.2%"},
        {1.5, "0#.0%", "150.0%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatNumber(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
    }
}

// A float argument is rounded from its seven shown digits, so products such as 12.3f / 100 show
// the digits they were built from.
TEST(FormatNumber, SingleRoundsItsSevenShownDigits) {
    EXPECT_EQ(formatNumber(0.05f * 100.0f, "0#"), "05");
    EXPECT_EQ(formatNumber(0.75f * 100.0f, "0#"), "75");
    EXPECT_EQ(formatNumber(12.3f / 100.0f, "0#.0%"), "12.3%");
    EXPECT_EQ(formatNumber(5.2f / 100.0f, "0#.0%"), "05.2%");
    EXPECT_EQ(formatNumber(10.1f, "0#.0"), "10.1");
    EXPECT_EQ(formatNumber(26.1f, "0#.0"), "26.1");
    EXPECT_EQ(formatNumber(1.15f, "0#.0"), "01.2");  // stored as 1.1499999, shown as 1.150000
}

TEST(FormatNumber, UsesTheGivenDecimalSeparator) {
    EXPECT_EQ(formatNumber(7.5, "0.00", ','), "7,50");
    EXPECT_EQ(formatNumber(0.1235, "Percent", ','), "12,35%");
}

// An empty pattern, a trailing point, a leading letter, a # after the decimals, a named form other
// than Percent and a bare % each throw std::invalid_argument.
TEST(FormatNumber, RejectsPatternsOutsideItsFamily) {
    for (const char* pattern : {"", "0.", "x0", "0.0#", "Currency", "%"}) {
        EXPECT_THROW(formatNumber(1.0, pattern), std::invalid_argument) << pattern;
    }
}

// utf8Left keeps five characters, so a signed or three-digit average loses its percent sign, while
// 8.7% fits whole.
TEST(FormatNumber, ABoxOfFiveCharactersCutsALongAverage) {
    EXPECT_EQ(utf8Left(formatNumber(-0.123, "#0.0%"), 5), "-12.3");
    EXPECT_EQ(utf8Left(formatNumber(1.234, "#0.0%"), 5), "123.4");
    EXPECT_EQ(utf8Left(formatNumber(0.087, "#0.0%"), 5), "8.7%");
}

}  // namespace
}  // namespace marivelt
