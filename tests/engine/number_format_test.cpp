/*
 * Checks the four national number formats side by side. shownText and shownPattern take each
 * format's decimal separator but never group digits. shownFigure and shownCount group thousands
 * with a comma, a period, a narrow no-break space or a right single quotation mark. Rounding is
 * half away from zero, and typedWithPeriod turns typed text back into period form. Each case gives
 * its expected text per format in a Shown, and expectInEveryFormat runs one formatting callable
 * over all four.
 */
#include "engine/number_format.hpp"
#include "number_formats.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace marivelt {
namespace {

const NumberFormat& kEnglish = kEnglishNumbers;
const NumberFormat& kGerman = kGermanNumbers;
const NumberFormat& kFrench = kFrenchNumbers;
const NumberFormat& kSwiss = kSwissNumbers;

struct Shown {
    std::string english;
    std::string german;
    std::string french;
    std::string swiss;
};

// Form is any callable from a NumberFormat to a string; each mismatch carries the case's what, so
// a failing format names its case.
template <typename Form>
void expectInEveryFormat(const Shown& expected, Form form, const std::string& what) {
    EXPECT_EQ(form(kEnglish), expected.english) << what;
    EXPECT_EQ(form(kGerman), expected.german) << what;
    EXPECT_EQ(form(kFrench), expected.french) << what;
    EXPECT_EQ(form(kSwiss), expected.swiss) << what;
}

TEST(NumberFormat, TextFormAndPatternsTakeTheDecimalSeparatorButNoGrouping) {
    struct Case {
        double value;
        const char* pattern;  // nullptr: the Text form
        Shown expected;
    };
    // The Text form switches to exponent notation at 1e15, where only a mantissa with decimals
    // shows a separator; #0.0% scales by 100, so 12345.678 becomes 1234567.8% with no grouping.
    const Case cases[] = {
        {7.5, nullptr, {"7.5", "7,5", "7,5", "7.5"}},
        {-0.05, nullptr, {"-0.05", "-0,05", "-0,05", "-0.05"}},
        {123456.5, nullptr, {"123456.5", "123456,5", "123456,5", "123456.5"}},
        {1e15, nullptr, {"1E+15", "1E+15", "1E+15", "1E+15"}},
        {1.5e15, nullptr, {"1.5E+15", "1,5E+15", "1,5E+15", "1.5E+15"}},
        {75, nullptr, {"75", "75", "75", "75"}},
        {7.5, "0.00", {"7.50", "7,50", "7,50", "7.50"}},
        {-10, "0.00", {"-10.00", "-10,00", "-10,00", "-10.00"}},
        {12345.678, "#0.0%", {"1234567.8%", "1234567,8%", "1234567,8%", "1234567.8%"}},
        {0.1235, "Percent", {"12.35%", "12,35%", "12,35%", "12.35%"}},
    };
    for (const auto& c : cases) {
        expectInEveryFormat(
            c.expected,
            [&c](const NumberFormat& format) {
                // A null pattern picks shownText; the label joins std::to_string's six-decimal
                // value with the pattern or " Text form".
                return c.pattern ? shownPattern(c.value, c.pattern, format) : shownText(c.value, format);
            },
            std::to_string(c.value) + (c.pattern ? c.pattern : " Text form"));
    }
}

TEST(NumberFormat, FiguresAreRoundedHalfAwayFromZeroAndGrouped) {
    struct Case {
        double value;
        int decimals;
        Shown expected;
    };
    // 999.95 at one decimal carries into a fourth digit, 1000.0, which is then grouped; -0.04
    // rounds to 0.0 and so drops its sign.
    const Case cases[] = {
        {300000, 0, {"300,000", "300.000", "300\u202f000", "300\u2019000"}},
        {1234567.6, 0, {"1,234,568", "1.234.568", "1\u202f234\u202f568", "1\u2019234\u2019568"}},
        {-1234.5, 1, {"-1,234.5", "-1.234,5", "-1\u202f234,5", "-1\u2019234.5"}},
        {999.95, 1, {"1,000.0", "1.000,0", "1\u202f000,0", "1\u2019000.0"}},
        // 2.25 lies exactly halfway: away from zero, as the window's patterns round.
        {2.25, 1, {"2.3", "2,3", "2,3", "2.3"}},
        {-2.25, 1, {"-2.3", "-2,3", "-2,3", "-2.3"}},
        // A value that rounds to nothing shows no minus sign.
        {-0.04, 1, {"0.0", "0,0", "0,0", "0.0"}},
        {0.391, 2, {"0.39", "0,39", "0,39", "0.39"}},
        {100, 0, {"100", "100", "100", "100"}},
    };
    for (const auto& c : cases) {
        expectInEveryFormat(
            c.expected, [&c](const NumberFormat& format) { return shownFigure(c.value, c.decimals, format); },
            std::to_string(c.value));
    }
    // A single-precision figure rounds from the 7 digits it shows: 1.05f is
    // 1.0499999523... exactly, shown as 1.05, so one decimal gives 1.1.
    EXPECT_EQ(shownFigure(1.05f, 1, kGerman), "1,1");
    // The double 1.05 lies just above 1.05, so it reaches 1,1 without the seven-digit step.
    EXPECT_EQ(shownFigure(1.05, 1, kGerman), "1,1");
}

// shownPercent takes a value already in percent and shows one decimal, 23.44 to 23.4%; shownRatio
// shows two, 0.5249 to 0.52, and the word none for no value, alike in every format.
TEST(NumberFormat, PercentsRatiosAndCounts) {
    expectInEveryFormat({"23.4%", "23,4%", "23,4%", "23.4%"},
                        [](const NumberFormat& format) { return shownPercent(23.44, format); }, "percent");
    expectInEveryFormat({"0.52", "0,52", "0,52", "0.52"},
                        [](const NumberFormat& format) { return shownRatio(0.5249, format); }, "ratio");
    expectInEveryFormat({"none", "none", "none", "none"},
                        [](const NumberFormat& format) { return shownRatio(std::nullopt, format); }, "no ratio");
    expectInEveryFormat({"3,838,380", "3.838.380", "3\u202f838\u202f380", "3\u2019838\u2019380"},
                        [](const NumberFormat& format) { return shownCount(3838380, format); }, "count");
    // 500 funds have about 2 x 10^13 subsets of six.
    EXPECT_EQ(shownCount(std::uint64_t{20'500'000'000'000}, kGerman), "20.500.000.000.000");
    // Three digits or fewer get no group separator.
    EXPECT_EQ(shownCount(999, kGerman), "999");
}

// typedWithPeriod swaps the format's decimal separator for a period and leaves all else alone: a
// period typed under German stays, a comma under English stays, and in 1.234,5 only the comma
// changes.
TEST(NumberFormat, TypedNumbersTakeTheUsersSeparatorOrAPeriod) {
    struct Case {
        const char* typed;
        const NumberFormat& format;
        const char* expected;
    };
    const NumberFormat arabic{"\u066b", "\u066c"};
    const Case cases[] = {
        {"7,5", kGerman, "7.5"},  {"7.5", kGerman, "7.5"},     {"-12,34", kFrench, "-12.34"},
        {"7.5", kEnglish, "7.5"}, {"7,5", kEnglish, "7,5"},    {"7\u066b5", arabic, "7.5"},
        {"abc", kGerman, "abc"},  {"1.234,5", kGerman, "1.234.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(typedWithPeriod(c.typed, c.format), c.expected) << c.typed;
    }
}

}  // namespace
}  // namespace marivelt
