/*
 * Tests the readers in text_file (readLines, readFirstLines, readWholeFile and LineReader),
 * together with joinLines and createIfMissing. A line ends at LF, and a CR just before that LF is
 * dropped; a last line without an ending still counts. Every reader checks the file before reading
 * it and refuses anything that is not a regular file or is larger than kLargestReadableFile. The
 * refusal is a CannotOpen FileError whose message names the file and the reason.
 */
#include "files/file_error.hpp"
#include "ordinary_user.hpp"
#include "temporary_folder.hpp"
#include "files/text_file.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace marivelt {
namespace {

using testing::contentOf;
using testing::fileErrorAsOrdinaryUser;
using testing::TemporaryFolder;
using Lines = std::vector<std::string>;

TEST(TextFile, ReadsLinesByTheirEndings) {
    struct Case {
        const char* bytes;
        Lines lines;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},  // bare LF accepted
        {"a\r\nb", {"a", "b"}},  // a last line without an ending counts
        {"", {}},
        {"\r\n", {""}},  // no phantom line after the final CR LF
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\rb\r\n", {"a\rb"}},  // a lone CR is content
        {"a\r", {"a\r"}},        // also at the end of the file, where no LF follows
        {"a\r\nb\r\r", {"a", "b\r\r"}},
        {" 2004 12.34% \r\n", {" 2004 12.34% "}},
    };
    TemporaryFolder folder;
    for (const auto& c : cases) {
        // folder.write overwrites lines.txt on every round, so each case reads only its own bytes.
        const auto file = folder.write("lines.txt", c.bytes);
        EXPECT_EQ(readLines(file), c.lines) << c.bytes;
    }
}

// lineNumber is the number of the last line returned. After the end of the file it stays at 2
// instead of advancing.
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

// Lines of many lengths, with line ends on both sides of every boundary of
// the reader's 64 KiB reads, and lines longer than one read.
TEST(TextFile, ReadsLinesAcrossTheBoundariesOfItsReads) {
    Lines expected;
    std::string bytes;
    // Builds about 600 KiB. Most lines have k % 97 characters (0 to 96), every 50th line has over
    // 70,000, longer than one 64 KiB read, and every third line ends with a bare LF.
    for (int k = 0; bytes.size() < 600 * 1024; ++k) {
        const std::size_t length = k % 50 == 49 ? 70000 + k : static_cast<std::size_t>(k % 97);
        expected.push_back(std::string(length, static_cast<char>('a' + k % 26)));
        bytes += expected.back() + (k % 3 == 0 ? "\n" : "\r\n");
    }
    expected.push_back("last, without an ending");
    bytes += expected.back();
    TemporaryFolder folder;
    const auto file = folder.write("long.txt", bytes);
    EXPECT_EQ(readLines(file), expected);
    // readWholeFile returns the bytes unchanged, line endings included.
    EXPECT_EQ(readWholeFile(file), bytes);
}

// Each reader refuses at once what is no regular file or is too large,
// saying why: a pipe would block for ever, a device never ends.
TEST(TextFile, OnlyRegularFilesOfAtMost16MiBAreRead) {
    TemporaryFolder folder;
    ASSERT_EQ(::mkfifo((folder / "pipe.mfd").c_str(), 0666), 0);
    std::filesystem::create_directory(folder / "folder.mfd");
    const auto tooLarge = folder.write("large.mfd", "");
    std::filesystem::resize_file(tooLarge, kLargestReadableFile + 1);  // sparse: costs no disk

    const struct {
        std::filesystem::path file;
        const char* reason;
    } cases[] = {
        {folder / "absent.mfd", "there is no such file or folder"},
        {folder / "folder.mfd", "it is a folder"},
        {folder / "pipe.mfd", "it is a pipe, not a regular file"},
        {"/dev/zero", "it is a device, not a regular file"},
        {tooLarge,
         "it is larger than 16 MB (16,777,216 bytes), far more than any fund data file, fund list, table, report or "
         "CSV file "
         "holds"},
    };
    // Every case is tried on all four readers. LineReader must already fail in its constructor,
    // before its first next call.
    const std::function<void(const std::filesystem::path&)> readers[] = {
        [](const auto& file) { readLines(file); },
        [](const auto& file) { readWholeFile(file); },
        [](const auto& file) { readFirstLines(file, 1); },
        [](const auto& file) { LineReader reader(file); },
    };
    for (const auto& c : cases) {
        for (const auto& read : readers) {
            try {
                read(c.file);
                ADD_FAILURE() << "read " << c.file;
            } catch (const FileError& error) {
                EXPECT_EQ(error.kind(), FileError::Kind::CannotOpen);
                EXPECT_EQ(std::string(error.what()),
                          "\"" + c.file.string() + "\": the file cannot be opened: " + c.reason);
            }
        }
    }
}

// The limit itself is allowed; only sizes above kLargestReadableFile are refused.
TEST(TextFile, AFileOfExactlyTheLimitIsRead) {
    TemporaryFolder folder;
    const auto file = folder.write("limit.off", "");
    std::filesystem::resize_file(file, kLargestReadableFile);
    EXPECT_EQ(readWholeFile(file).size(), kLargestReadableFile);
}

// Mode 000. The read runs as an ordinary user because the superuser could still read the file.
TEST(TextFile, AFileTheUserMayNotReadIsReported) {
    TemporaryFolder folder;
    const auto file = folder.write("secret.lst", "A.mfd\r\n");
    std::filesystem::permissions(file, std::filesystem::perms::none, std::filesystem::perm_options::replace);
    EXPECT_EQ(fileErrorAsOrdinaryUser([&] { readLines(file); }),
              "\"" + file.string() + "\": the file cannot be opened: you do not have permission");
}

TEST(TextFile, JoinsEveryLineWithCrLf) {
    // Every line gets CR LF, the last one included, and an empty list gives the empty string.
    EXPECT_EQ(joinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(joinLines({}), "");
}

TEST(TextFile, CreateIfMissingKeepsWhateverExists) {
    TemporaryFolder folder;
    // A new name becomes an empty file, while an existing file keeps its content. A missing folder
    // gives a CannotWrite error carrying the system's reason.
    createIfMissing(folder / "new.ini");
    EXPECT_EQ(contentOf(folder / "new.ini"), "");
    const auto existing = folder.write("old.ini", "keep\r\n");
    createIfMissing(existing);
    EXPECT_EQ(contentOf(existing), "keep\r\n");
    // A pipe is left alone, not opened: opening it for writing would block.
    ASSERT_EQ(::mkfifo((folder / "pipe.mfd").c_str(), 0666), 0);
    createIfMissing(folder / "pipe.mfd");
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "pipe.mfd"));
    try {
        createIfMissing(folder / "no-such-folder" / "f.mfd");
        FAIL() << "created in a missing folder";
    } catch (const FileError& error) {
        EXPECT_EQ(error.kind(), FileError::Kind::CannotWrite);
        EXPECT_EQ(std::string(error.what()), "\"" + (folder / "no-such-folder" / "f.mfd").string() +
                                                 "\": the file cannot be created: there is no such file or folder");
    }
}

}  // namespace
}  // namespace marivelt
