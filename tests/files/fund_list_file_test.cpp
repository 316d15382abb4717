/*
 * Tests fund list files. writeFundList puts one name per CR LF line, and readFundList returns the
 * names unchanged. readFundList refuses, with a BadName FileError, a name with a folder part or a
 * blank line between names. The same refusal stops copyListOverDefault, which otherwise rewrites
 * the default list line by line with CR LF ends and leaves it untouched when the source cannot be
 * read. clearDefaultList empties the default file or creates it empty.
 */
#include "files/file_error.hpp"
#include "files/fund_list_file.hpp"
#include "temporary_folder.hpp"

#include <gtest/gtest.h>

namespace marivelt {
namespace {

using testing::contentOf;
using testing::TemporaryFolder;
using Names = std::vector<std::string>;

// Six names following the fund file name pattern, written and read back as a list.
const Names kSix = {"Sample Growth 15 s3 ABCDE.mfd", "Sample Value 12 b4 FGHIJ.mfd", "A 07 mm MMKTX.mfd",
                    "B 10 i1 BBBBB.mfd", "C 21 s5 CCCCC.mfd", "D 08 it DDDDD.mfd"};

TEST(FundListFile, WritesOneNamePerCrLfLineAndReadsThemBack) {
    TemporaryFolder folder;
    writeFundList(folder / "six.lst", kSix);
    // The first name has 29 bytes, so the first 31 bytes are that name and its CR LF.
    EXPECT_EQ(contentOf(folder / "six.lst").substr(0, 31), "Sample Growth 15 s3 ABCDE.mfd\r\n");
    EXPECT_EQ(readFundList(folder / "six.lst"), kSix);
}

// A list names fund data files of the working folder; a name that leads
// elsewhere, or a blank line, is refused where the list is read.
TEST(FundListFile, ANameWithAFolderPartOrABlankLineIsRefused) {
    const struct {
        std::string line;
        std::string detail;
    } cases[] = {
        {"/some/where/X 06 s1 ABCDE.mfd",
         "the name \"/some/where/X 06 s1 ABCDE.mfd\" has a folder part, but a list names fund data files of the "
         "working folder only"},
        {"../../X 06 s1 ABCDE.mfd",
         "the name \"../../X 06 s1 ABCDE.mfd\" has a folder part, but a list names fund "
         "data files of the working folder only"},
        {"sub/X.mfd",
         "the name \"sub/X.mfd\" has a folder part, but a list names fund data files of the working "
         "folder only"},
        {"sub\\X.mfd",
         "the name \"sub\\X.mfd\" has a folder part, but a list names fund data files of the "
         "working folder only"},
        {"..", "the name \"..\" has a folder part, but a list names fund data files of the working folder only"},
        {"", "the line is blank, but each line must name a fund data file"},
        {" \t ", "the line is blank, but each line must name a fund data file"},
    };
    TemporaryFolder folder;
    // The default list gets a known line so each refused copy below can be shown to leave it as it
    // was.
    const auto defaultList = folder.write(kDefaultListFileName, "Kept 01 s1 KEEPX.mfd\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto list = folder.write("ten.lst", "A 01 s1 AAAAA.mfd\r\n" + c.line + "\r\nB 01 s1 BBBBB.mfd\r\n");
        try {
            readFundList(list);
            ADD_FAILURE() << "read";
        } catch (const FileError& error) {
            EXPECT_EQ(error.kind(), FileError::Kind::BadName);
            EXPECT_EQ(error.line(), 2);
            // The whole message is compared: the quoted path, the line and the reason of each
            // case.
            EXPECT_EQ(std::string(error.what()), "\"" + list.string() + "\", line 2: " + c.detail);
        }
        // Every reader of lists refuses it: such a list does not become the default.
        EXPECT_THROW(copyListOverDefault(list, defaultList), FileError);
        EXPECT_EQ(contentOf(defaultList), "Kept 01 s1 KEEPX.mfd\r\n");
    }
}

TEST(FundListFile, BareNamesAreReadWhetherOrNotTheFilesExist) {
    TemporaryFolder folder;
    // Only names: the search for ten funds makes a missing one, empty.
    const auto list = folder.write("odd.lst", "Not Made Yet 01 s1 NOTMX.mfd\r\n  Blanks Around .mfd  \r\n...mfd\r\n");
    // Names keep their surrounding blanks and need no fund file behind them. "...mfd" is accepted
    // as a bare name.
    EXPECT_EQ(readFundList(list), (Names{"Not Made Yet 01 s1 NOTMX.mfd", "  Blanks Around .mfd  ", "...mfd"}));
    // Nothing but blank lines names no funds, as an empty list.
    EXPECT_EQ(readFundList(folder.write("blank.lst", "\r\n  \r\n")), Names{});
}

TEST(FundListFile, AnUnboundedNameGivesAShortMessage) {
    TemporaryFolder folder;
    const auto list = folder.write("huge.lst", "A.mfd\r\n../" + std::string(10 * 1024 * 1024, 'n') + "\r\n");
    try {
        readFundList(list);
        FAIL() << "read";
    } catch (const FileError& error) {
        // Staying under 500 bytes shows the name is cut in the message rather than copied whole.
        EXPECT_LT(std::string(error.what()).size(), 500u);
    }
}

TEST(FundListFile, CopyOverDefaultIsLineByLine) {
    TemporaryFolder folder;
    const auto source = folder.write("mine.lst", "One 01 s1 AAAAA.mfd\r\nTwo 02 s2 BBBBB.mfd");
    const auto defaultList = folder / kDefaultListFileName;
    copyListOverDefault(source, defaultList);
    EXPECT_EQ(contentOf(defaultList), "One 01 s1 AAAAA.mfd\r\nTwo 02 s2 BBBBB.mfd\r\n");  // the last line gains CR LF
    // Copying the default list onto itself must leave its content as it was.
    copyListOverDefault(defaultList, defaultList);
    EXPECT_EQ(contentOf(defaultList), "One 01 s1 AAAAA.mfd\r\nTwo 02 s2 BBBBB.mfd\r\n");
}

TEST(FundListFile, AFailedCopyKeepsThePreviousDefault) {
    TemporaryFolder folder;
    const auto defaultList = folder.write(kDefaultListFileName, "Kept 01 s1 KEEPX.mfd\r\n");
    EXPECT_THROW(copyListOverDefault(folder / "missing.lst", defaultList), FileError);
    // A folder given in place of a list fails just as a missing file does.
    EXPECT_THROW(copyListOverDefault(folder.path(), defaultList), FileError);
    EXPECT_EQ(contentOf(defaultList), "Kept 01 s1 KEEPX.mfd\r\n");
}

TEST(FundListFile, ClearingLeavesAnEmptyDefault) {
    TemporaryFolder folder;
    const auto defaultList = folder.write(kDefaultListFileName, "Gone 01 s1 GONEX.mfd\r\n");
    clearDefaultList(defaultList);
    EXPECT_TRUE(std::filesystem::exists(defaultList));
    EXPECT_EQ(std::filesystem::file_size(defaultList), 0u);
    // Where no default list exists, clearing creates it empty.
    clearDefaultList(folder / "fresh.ini");
    EXPECT_EQ(contentOf(folder / "fresh.ini"), "");
}

}  // namespace
}  // namespace marivelt
