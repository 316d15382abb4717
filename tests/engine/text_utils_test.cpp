/*
 * Checks the engine's text helpers. It covers counting and cutting UTF-8 strings by character,
 * lowercasing ASCII and Latin capitals, finding the first text that repeats among indexed texts,
 * and trimming blanks.
 */
#include "engine/text_utils.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace marivelt {
namespace {

TEST(TextUtils, CountsAndCutsCharactersNotBytes) {
    // The first character takes two bytes, so the string has 8 bytes but 7 characters.
    const std::string name = "\xC3\x89pargne";  // "Épargne"
    EXPECT_EQ(utf8Length(name), 7u);
    EXPECT_EQ(utf8Right(name, 6), "pargne");
    EXPECT_EQ(utf8Right(name, 7), name);
    // Asking for more characters than the string has gives the whole string.
    EXPECT_EQ(utf8Right(name, 9), name);
    EXPECT_EQ(utf8DropRight(name, 6), "\xC3\x89");
    EXPECT_EQ(utf8DropRight(name, 7), "");
    EXPECT_EQ(utf8Left(name, 1), "\xC3\x89");
    EXPECT_EQ(utf8Left(name, 20), name);
}

TEST(TextUtils, LowerCasesAsciiAndLatinCapitals) {
    EXPECT_EQ(toLowerCase("Sample Growth 15 S3 ABCDE"), "sample growth 15 s3 abcde");
    EXPECT_EQ(toLowerCase("\xC3\x89\x43OLE \xC3\x97"), "\xC3\xA9\x63ole \xC3\x97");  // "ÉCOLE ×" -> "école ×"
}

TEST(TextUtils, FindsTheFirstTextThatComesAgain) {
    using Pair = std::pair<std::size_t, std::size_t>;
    struct Case {
        std::vector<std::string> texts;
        std::optional<Pair> first;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        {{"a", "b", "c"}, std::nullopt},
        {{"a", "b", "a"}, Pair{0, 2}},
        // The repeat that comes first in order, with the first of its text.
        {{"x", "y", "y", "x", "x"}, Pair{1, 2}},
        {{"x", "y", "z", "z", "x", "y"}, Pair{2, 3}},
        {{"same", "same", "same"}, Pair{0, 1}},
    };
    for (const auto& c : cases) {
        // The expected pair is the earlier index and the repeat's index, for the repeat reached
        // first: in x y z z x y, z at 3 repeats before x at 4, giving (2, 3).
        EXPECT_EQ(firstRepeatedText(c.texts.size(), [&c](std::size_t k) { return c.texts[k]; }), c.first)
            << c.texts.size();
    }
    // Two hundred thousand distinct texts and one repeat at the end.
    constexpr std::size_t count = 200000;
    const auto textOf = [](std::size_t k) { return std::to_string(k == count ? 123456 : k); };
    EXPECT_EQ(firstRepeatedText(count + 1, textOf), (Pair{123456, count}));
}

TEST(TextUtils, TrimsBlanksOnly) {
    EXPECT_EQ(trimBlanks("  a b  "), "a b");
    // Only spaces are trimmed: the leading tab stays.
    EXPECT_EQ(trimBlanks("\ta "), "\ta");
    EXPECT_EQ(trimBlanks("   "), "");
}

}  // namespace
}  // namespace marivelt
