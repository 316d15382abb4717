#include "files/file_error.hpp"

#include <gtest/gtest.h>

#include <cerrno>

namespace marivelt {
namespace {

TEST(QuotedText, CutsLongTextAfterItsLimitAndHidesControlCharacters) {
    const std::string forty(40, 'x');
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"n/a", "\"n/a\""},
        {"", "\"\""},
        {forty, "\"" + forty + "\""},
        {forty + "y", "\"" + forty + "\u2026\""},
        // "é" is one character of two bytes: forty of them are kept whole.
        {std::string(80, 'a').replace(0, 80, 40, 'a') + "\xC3\xA9", "\"" + std::string(40, 'a') + "\u2026\""},
        {std::string(39, 'a') + "\xC3\xA9" + "b", "\"" + std::string(39, 'a') + "\xC3\xA9\u2026\""},
        {"a\tb\r\x1B[2J\x7F", "\"a?b??[2J?\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quotedText(c.text), c.quoted) << c.text;
    }
    EXPECT_EQ(quotedText("abcdef", 3), "\"abc\u2026\"");
}

TEST(FileError, AnUnboundedNameGivesAShortMessage) {
    const std::string tenMegabytes(10 * 1024 * 1024, 'N');
    const FileError error(FileError::Kind::CannotOpen, "/funds/" + tenMegabytes, 3, "the file cannot be opened");
    // 256 characters of the path and an ellipsis (3 bytes), in quotes.
    EXPECT_EQ(std::string(error.what()),
              "\"/funds/" + std::string(256 - 7, 'N') + "\u2026\", line 3: the file cannot be opened");
    EXPECT_EQ(error.file().string().size(), tenMegabytes.size() + 7);  // the path itself is kept whole
}

TEST(SystemReason, SaysWhyInPlainWords) {
    EXPECT_EQ(systemReason(std::make_error_code(std::errc::no_space_on_device)), "the disk is full");
    EXPECT_EQ(systemReason(std::error_code(EACCES, std::system_category())), "you do not have permission");
    // The rarer reasons are the system's own words, begun in lower case to follow a colon.
    EXPECT_EQ(systemReason(std::make_error_code(std::errc::device_or_resource_busy)), "device or resource busy");
}

}  // namespace
}  // namespace marivelt
