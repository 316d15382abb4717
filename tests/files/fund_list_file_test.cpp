#include "file_error.hpp"
#include "fund_list_file.hpp"
#include "temporary_folder.hpp"

#include <gtest/gtest.h>

namespace marivelt {
namespace {

using testing::contentOf;
using testing::TemporaryFolder;
using Names = std::vector<std::string>;

const Names kSix = {"Sample Growth 15 s3 ABCDE.mfd", "Sample Value 12 b4 FGHIJ.mfd", "A 07 mm MMKTX.mfd",
                    "B 10 i1 BBBBB.mfd", "C 21 s5 CCCCC.mfd", "D 08 it DDDDD.mfd"};

TEST(FundListFile, WritesOneNamePerCrLfLineAndReadsThemBack) {
    TemporaryFolder folder;
    writeFundList(folder / "six.lst", kSix);
    EXPECT_EQ(contentOf(folder / "six.lst").substr(0, 31), "Sample Growth 15 s3 ABCDE.mfd\r\n");
    EXPECT_EQ(readFundList(folder / "six.lst"), kSix);
}

TEST(FundListFile, CopyOverDefaultIsLineByLine) {
    TemporaryFolder folder;
    const auto source = folder.write("mine.lst", "One 01 s1 AAAAA.mfd\r\nTwo 02 s2 BBBBB.mfd");
    const auto defaultList = folder / kDefaultListFileName;
    copyListOverDefault(source, defaultList);
    EXPECT_EQ(contentOf(defaultList), "One 01 s1 AAAAA.mfd\r\nTwo 02 s2 BBBBB.mfd\r\n");  // the last line gains CR LF
    copyListOverDefault(defaultList, defaultList);
    EXPECT_EQ(contentOf(defaultList), "One 01 s1 AAAAA.mfd\r\nTwo 02 s2 BBBBB.mfd\r\n");
}

TEST(FundListFile, AFailedCopyKeepsThePreviousDefault) {
    TemporaryFolder folder;
    const auto defaultList = folder.write(kDefaultListFileName, "Kept 01 s1 KEEPX.mfd\r\n");
    EXPECT_THROW(copyListOverDefault(folder / "missing.lst", defaultList), FileError);
    EXPECT_THROW(copyListOverDefault(folder.path(), defaultList), FileError);
    EXPECT_EQ(contentOf(defaultList), "Kept 01 s1 KEEPX.mfd\r\n");
}

TEST(FundListFile, ClearingLeavesAnEmptyDefault) {
    TemporaryFolder folder;
    const auto defaultList = folder.write(kDefaultListFileName, "Gone 01 s1 GONEX.mfd\r\n");
    clearDefaultList(defaultList);
    EXPECT_TRUE(std::filesystem::exists(defaultList));
    EXPECT_EQ(std::filesystem::file_size(defaultList), 0u);
    clearDefaultList(folder / "fresh.ini");
    EXPECT_EQ(contentOf(folder / "fresh.ini"), "");
}

}  // namespace
}  // namespace marivelt
