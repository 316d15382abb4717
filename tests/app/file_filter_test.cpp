#include "app/file_filter.hpp"

#include <gtest/gtest.h>

namespace marivelt::testing {
namespace {

TEST(FileFilterTest, TheExtensionIsThatOfTheFirstPlainPattern) {
    const std::pair<const char*, const char*> cases[] = {
        {"Optimized Fund File(*.off)|*.off", ".off"},
        {"Fund List Files (*.lst)| *.lst", ".lst"},  // the blank after the bar is not part of it
        {"Fund List Files (*.mfd)| *.mfd ", ".mfd"},
        {"Lists|*.lst;*.txt", ".lst"},
        {"All Files|*.*", ""},
        {"All Files|*", ""},
        {"Some|*.l?t", ""},
        {"Some|list.lst", ""},
        {"Some|", ""},
        {"", ""},
    };
    for (const auto& [filter, extension] : cases) {
        EXPECT_EQ(filterExtension(filter), extension) << filter;
    }
}

TEST(FileFilterTest, ANameWithoutAnExtensionTakesTheFilters) {
    const std::string off = "Optimized Fund File(*.off)|*.off";
    const std::pair<const char*, const char*> cases[] = {
        {"/work/six", "/work/six.off"},
        {"/work/six.", "/work/six.off"},   // a trailing dot is no extension
        {"/work/.six", "/work/.six.off"},  // a hidden file's dot is no extension either
        {"/work/six.off", "/work/six.off"},
        {"/work/six.OFF", "/work/six.OFF"},        // the filter's, in other letters
        {"/work/my.funds", "/work/my.funds"},      // another extension is the user's choice
        {"/work/v1.2/six", "/work/v1.2/six.off"},  // a dot in a folder's name does not count
        {"/work/Big Six 2024", "/work/Big Six 2024.off"},
        {"six", "six.off"},
        {"", ""},
    };
    for (const auto& [chosen, written] : cases) {
        EXPECT_EQ(withFilterExtension(chosen, off), std::filesystem::path(written)) << chosen;
    }
    EXPECT_EQ(withFilterExtension("/work/funds", "Fund List Files (*.lst)| *.lst"), "/work/funds.lst");
    EXPECT_EQ(withFilterExtension("/work/Growth 05 s3 GROWX", "Fund List Files (*.mfd)| *.mfd"),
              "/work/Growth 05 s3 GROWX.mfd");
    EXPECT_EQ(withFilterExtension("/work/six", "All Files|*.*"), "/work/six");
}

}  // namespace
}  // namespace marivelt::testing
