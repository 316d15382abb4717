#include "engine/text_utils.hpp"

#include <gtest/gtest.h>

namespace marivelt {
namespace {

TEST(TextUtils, CountsAndCutsCharactersNotBytes) {
    const std::string name = "\xC3\x89pargne";  // "Épargne"
    EXPECT_EQ(utf8Length(name), 7u);
    EXPECT_EQ(utf8Right(name, 6), "pargne");
    EXPECT_EQ(utf8Right(name, 7), name);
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

TEST(TextUtils, TrimsBlanksOnly) {
    EXPECT_EQ(trimBlanks("  a b  "), "a b");
    EXPECT_EQ(trimBlanks("\ta "), "\ta");
    EXPECT_EQ(trimBlanks("   "), "");
}

}  // namespace
}  // namespace marivelt
