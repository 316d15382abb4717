#include "cli/options.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace marivelt::cli {
namespace {

Arguments withOption(const std::string& name, const std::string& value) {
    Arguments parsed;
    parsed.options[name] = value;
    return parsed;
}

// The message a usage error carries, or "" when none was thrown.
template <typename Read>
std::string complaintOf(Read read) {
    try {
        read();
    } catch (const UsageError& error) {
        return error.what();
    }
    return "";
}

TEST(OptionsTest, RequiredOptionsAndChoicesSayWhatIsMissingOrAllowed) {
    const Arguments none;
    const std::vector<std::string> three = {"return", "deviation", "ratio"};
    EXPECT_EQ(complaintOf([&] { requiredOption(none, "--out"); }), "--out is required");
    EXPECT_EQ(complaintOf([&] { requiredOption(withOption("--out", ""), "--out"); }), "--out is required");
    EXPECT_EQ(requiredOption(withOption("--out", "r.off"), "--out"), "r.off");

    EXPECT_EQ(complaintOf([&] { choiceOption(none, "--rows", {"all", "frontier"}); }), "--rows is required");
    EXPECT_EQ(choiceOption(none, "--objective", three, "return"), "return");
    EXPECT_EQ(choiceOption(withOption("--objective", "ratio"), "--objective", three, "return"), "ratio");
    // Given empty, a choice is a wrong value, not a missing one.
    EXPECT_EQ(complaintOf([&] {
                  choiceOption(withOption("--rows", ""), "--rows", {"all", "frontier"});
              }),
              "--rows must be all or frontier");
    EXPECT_EQ(complaintOf([&] { choiceOption(withOption("--objective", "Ratio"), "--objective", three); }),
              "--objective must be return, deviation or ratio");
}

// Whole numbers and numbers are read whole, in one form: digits, a minus in
// front, a point and an exponent for numbers; no sign "+", no blanks.
TEST(OptionsTest, NumbersAreReadWholeWithinTheirBounds) {
    const struct {
        const char* text;
        std::optional<int> whole;  // from -5 to 75
    } wholes[] = {
        {"75", 75},
        {"-5", -5},
        {"0", 0},
        {"76", std::nullopt},
        {"-6", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"5.0", std::nullopt},
        {"", std::nullopt},
        {"99999999999", std::nullopt},  // beyond an int
    };
    for (const auto& c : wholes) {
        EXPECT_EQ(wholeNumber(c.text, -5, 75), c.whole) << c.text;
    }

    const struct {
        const char* text;
        std::optional<double> number;  // from -100 to 100
    } numbers[] = {
        {"2.5", 2.5},         {"-100", -100.0},        {".5", 0.5},
        {"1e2", 100.0},       {"100.5", std::nullopt}, {"+2", std::nullopt},
        {" 2", std::nullopt}, {"2%", std::nullopt},    {"nan", std::nullopt},
        {"", std::nullopt},
    };
    const std::string complaint = "--risk-free needs a rate";
    for (const auto& c : numbers) {
        const auto parsed = withOption("--risk-free", c.text);
        if (c.number) {
            EXPECT_EQ(numberOption(parsed, "--risk-free", -100, 100, complaint), c.number) << c.text;
        } else {
            EXPECT_EQ(complaintOf([&] { numberOption(parsed, "--risk-free", -100, 100, complaint); }), complaint)
                << c.text;
        }
    }
    // Beyond a double, even without bounds.
    constexpr double most = std::numeric_limits<double>::max();
    EXPECT_EQ(
        complaintOf([&] { numberOption(withOption("--min-return", "1e400"), "--min-return", -most, most, "no"); }),
        "no");
    EXPECT_EQ(numberOption(Arguments(), "--min-return", -most, most, "no"), std::nullopt);
}

}  // namespace
}  // namespace marivelt::cli
