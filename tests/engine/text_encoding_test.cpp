#include "engine/text_encoding.hpp"

#include <gtest/gtest.h>

namespace marivelt {
namespace {

TEST(TextEncoding, TellsWellFormedUtf8) {
    struct Case {
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"1999", true},
        {"199\xC3\xA9", true},       // 199é
        {"\xE2\x82\xAC 5", true},    // € 5
        {"\xF0\x9F\x93\x88", true},  // a four-byte character
        {"199\xC3", false},          // é cut after its first byte
        {"\xE9t\xE9", false},        // été in Windows-1252
        {"\xFF\xFE"
         "1999",
         false},                      // a byte no sequence starts with
        {"\x80", false},              // a continuation byte alone
        {"\xC0\xAF", false},          // "/" in an overlong form
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.bytes;
    }
}

// A name that becomes a file's name shows as it is written, or is refused.
TEST(TextEncoding, TellsTextThatShowsAsItIs) {
    struct Case {
        std::string bytes;
        bool printable;
    };
    const Case cases[] = {
        {"Growth Fund 2", true},
        {"\xC3\x89pargne \xE2\x82\xAC", true},          // Épargne €
        {"A\xC2\xA0" "B", true},                        // a no-break space shows as a blank
        {"\xF0\x9F\x93\x88", true},                     // a four-byte character
        {"", true},
        {"AB\nCD", false},                              // a line break
        {"AB\rCD", false},
        {std::string("AB\0CD", 5), false},              // a NUL byte
        {"A\tB", false},
        {"A\x01" "B", false},
        {"A\x7F" "B", false},                           // DEL
        {"A\xC2\x85" "B", false},                       // U+0085, the next line of C1
        {"A\xE2\x80\xA8" "B", false},                   // U+2028, the line separator
        {"A\xE2\x80\xAE" "B", false},                   // U+202E turns the text right to left
        {"A\xE2\x80\x8B" "B", false},                   // U+200B, a space of no width
        {"\xEF\xBB\xBF" "A", false},                    // U+FEFF
        {"A\xEF\xBF\xBF", false},                       // U+FFFF
        {"\xE9t\xE9", false},                           // été in Windows-1252
        {"A\xC3", false},                               // a character cut short
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isPrintableText(c.bytes), c.printable) << c.bytes;
    }
}

TEST(TextEncoding, ReadsWindows1252WhereTheTextIsNotUtf8) {
    struct Case {
        std::string bytes;
        std::string utf8;
    };
    const Case cases[] = {
        {"1999", "1999"},
        {"199\xC3\xA9", "199\xC3\xA9"},              // already UTF-8: kept
        {"\xE9t\xE9", "\xC3\xA9t\xC3\xA9"},          // é = E9 -> U+00E9
        {"199\xC3", "199\xC3\x83"},                  // a cut é: Ã (U+00C3)
        {"\x80 \x99", "\xE2\x82\xAC \xE2\x84\xA2"},  // € (U+20AC) and ™ (U+2122)
        {"\xFF\xFE", "\xC3\xBF\xC3\xBE"},            // ÿ þ
        {"\x81\x9D", "\xC2\x81\xC2\x9D"},            // undefined: the same control numbers
    };
    for (const auto& c : cases) {
        EXPECT_EQ(asUtf8(c.bytes), c.utf8) << c.bytes;
        EXPECT_TRUE(isValidUtf8(asUtf8(c.bytes)));
    }
}

}  // namespace
}  // namespace marivelt
