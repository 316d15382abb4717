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
