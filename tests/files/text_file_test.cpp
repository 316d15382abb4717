#include "file_error.hpp"
#include "temporary_folder.hpp"
#include "text_file.hpp"

#include <gtest/gtest.h>

namespace marivelt {
namespace {

using testing::contentOf;
using testing::TemporaryFolder;
using Lines = std::vector<std::string>;

TEST(TextFile, ReadsLinesByTheirEndings) {
    struct Case {
        const char* bytes;
        Lines lines;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},          // bare LF accepted
        {"a\r\nb", {"a", "b"}},          // a last line without an ending counts
        {"", {}},
        {"\r\n", {""}},                  // no phantom line after the final CR LF
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\rb\r\n", {"a\rb"}},          // a lone CR is content
        {" 2004 12.34% \r\n", {" 2004 12.34% "}},
    };
    TemporaryFolder folder;
    for (const auto& c : cases) {
        const auto file = folder.write("lines.txt", c.bytes);
        EXPECT_EQ(readLines(file), c.lines) << c.bytes;
    }
}

TEST(TextFile, ReaderNumbersItsLines) {
    TemporaryFolder folder;
    LineReader reader(folder.write("f.txt", "x\r\ny\r\n"));
    std::string line;
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(reader.lineNumber(), 1);
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line, "y");
    EXPECT_EQ(reader.lineNumber(), 2);
    EXPECT_FALSE(reader.next(line));
    EXPECT_EQ(reader.lineNumber(), 2);
}

TEST(TextFile, FirstLinesStopsWhereAskedAndReportsAShortFile) {
    TemporaryFolder folder;
    const auto file = folder.write("three.txt", "1\r\n2\r\n3\r\n");
    EXPECT_EQ(readFirstLines(file, 2), (Lines{"1", "2"}));
    EXPECT_EQ(readFirstLines(file, 0), Lines{});
    try {
        readFirstLines(file, 5);
        FAIL() << "a short file was accepted";
    } catch (const FileError& error) {
        EXPECT_EQ(error.kind(), FileError::Kind::TooFewLines);
        EXPECT_EQ(error.line(), 4);
        EXPECT_NE(std::string(error.what()).find("three.txt"), std::string::npos);
    }
}

TEST(TextFile, MissingFileIsAnErrorThatNamesIt) {
    TemporaryFolder folder;
    try {
        readLines(folder / "absent.lst");
        FAIL() << "a missing file was read";
    } catch (const FileError& error) {
        EXPECT_EQ(error.kind(), FileError::Kind::CannotOpen);
        EXPECT_NE(std::string(error.what()).find("absent.lst"), std::string::npos);
    }
    EXPECT_THROW(readWholeFile(folder / "absent.off"), FileError);
    EXPECT_THROW(readLines(folder.path()), FileError);  // a folder is no text file
}

TEST(TextFile, JoinsEveryLineWithCrLf) {
    EXPECT_EQ(joinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(joinLines({}), "");
}

TEST(TextFile, CreateIfMissingKeepsAnExistingFile) {
    TemporaryFolder folder;
    createIfMissing(folder / "new.ini");
    EXPECT_EQ(contentOf(folder / "new.ini"), "");
    const auto existing = folder.write("old.ini", "keep\r\n");
    createIfMissing(existing);
    EXPECT_EQ(contentOf(existing), "keep\r\n");
}

TEST(TextFile, ReplaceFileWritesWholeOrNothing) {
    TemporaryFolder folder;
    const auto file = folder.write("target.txt", "old\r\n");
    replaceFile(file, "new\r\n");
    EXPECT_EQ(contentOf(file), "new\r\n");
    EXPECT_EQ(readWholeFile(file), "new\r\n");

    EXPECT_THROW(replaceFile(folder / "no-such-folder" / "f.txt", "x"), FileError);

    std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    EXPECT_THROW(replaceFile(file, "newer\r\n"), FileError);
    EXPECT_EQ(contentOf(file), "new\r\n");

    // Nothing is left beside the file by any of this.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace marivelt
