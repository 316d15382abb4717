/*
 * Tests replaceFile, FileBackup, removeNewFile, sameFile, writtenPath and checkReplaceable against
 * real files in temporary folders. Faults are staged by putting a FailingCalls object in place
 * through ScopedFileSystemCalls for the length of a scope, so its write, rename and unlink
 * overrides can fake a full disk, short writes or a failed rename without a real device. Each
 * failing case checks three things: the exact FileError message, that the old content is
 * unchanged, and, through entriesOf, that no temporary file is left beside the target. Tests that
 * need a file of another owner run only as the superuser, and fileErrorAsOrdinaryUser runs an
 * action without special rights so that permission refusals can be seen.
 */
#include "files/file_error.hpp"
#include "files/file_system_calls.hpp"
#include "ordinary_user.hpp"
#include "temporary_folder.hpp"
#include "files/text_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace marivelt {
namespace {

using testing::contentOf;
using testing::fileErrorAsOrdinaryUser;
using testing::runningAsSuperuser;
using testing::TemporaryFolder;
namespace fs = std::filesystem;

// Collects the bare names in one folder, without going into subfolders, so a test can compare the
// whole set and notice any temporary file left behind; a set also makes the result independent of
// the order in which directory_iterator returns entries.
std::set<std::string> entriesOf(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Returns the FileError message and also checks that its kind is CannotWrite. When nothing is
// thrown it returns "no failure", so a missed failure shows up as a mismatch against the expected
// message. Exceptions of any other type pass through.
std::string failureOf(const fs::path& file, std::string_view content) {
    try {
        replaceFile(file, content);
    } catch (const FileError& error) {
        EXPECT_EQ(error.kind(), FileError::Kind::CannotWrite);
        return error.what();
    }
    return "no failure";
}

// Two thousand lines, larger than one write of a small buffer.
std::string newContent() {
    // Each line is 11 bytes plus the digits of k, for example "2026 0.00%\r\n" is 12 bytes. The
    // total is 10×12 + 90×13 + 900×14 + 1000×15 = 28,890 bytes, and the text is the same on every
    // call, so tests compare the file against a second call.
    std::string text;
    for (int k = 0; k < 2000; ++k) {
        text += "2026 " + std::to_string(k) + ".00%\r\n";
    }
    return text;
}

// A device that takes `room` bytes, at most `chunk` bytes a call, and then
// fails with `error`; a rename and a removal that fail when given an error.
class FailingCalls : public FileSystemCalls {
public:
    // SIZE_MAX leaves room and chunk unlimited, and an error of 0 lets the matching call through,
    // so a default FailingCalls behaves like the real calls.
    std::size_t room = SIZE_MAX;
    std::size_t chunk = SIZE_MAX;
    int writeError = ENOSPC;
    int renameError = 0;
    int unlinkError = 0;

    // Once room is zero, every call fails with writeError. Before that, it passes at most
    // min(size, room, chunk) bytes to the real write and subtracts what was written. With room 5,
    // the first call stores 5 bytes and the next one fails, so the failure comes after a partial
    // success.
    ssize_t write(int descriptor, const void* data, std::size_t size) override {
        if (room == 0) {
            errno = writeError;
            return -1;
        }
        const ssize_t written = FileSystemCalls::write(descriptor, data, std::min({size, room, chunk}));
        // A failed or zero-byte real write leaves room as it was, so the subtraction can never
        // take room below zero.
        room -= written > 0 ? static_cast<std::size_t>(written) : 0;
        return written;
    }
    // With renameError set, rename fails before anything on disk moves, so the temporary file is
    // still there for replaceFile to deal with.
    int rename(const char* from, const char* to) override {
        errno = renameError;
        return renameError != 0 ? -1 : FileSystemCalls::rename(from, to);
    }
    // A failing unlink lets a test see what replaceFile does when it cannot remove its own
    // temporary file.
    int unlink(const char* file) override {
        errno = unlinkError;
        return unlinkError != 0 ? -1 : FileSystemCalls::unlink(file);
    }
};

// Covers both an existing target, overwritten with the 28,890-byte text, and a name that does not
// exist yet, which is created; the final set of names shows that neither call left a temporary
// file.
TEST(ReplaceFile, ReplacesOrCreatesTheWholeFile) {
    TemporaryFolder folder;
    const auto file = folder.write("target.txt", "old\r\n");
    replaceFile(file, newContent());
    EXPECT_EQ(contentOf(file), newContent());
    replaceFile(folder / "fresh.txt", "new\r\n");
    EXPECT_EQ(contentOf(folder / "fresh.txt"), "new\r\n");
    EXPECT_EQ(entriesOf(folder.path()), (std::set<std::string>{"fresh.txt", "target.txt"}));
}

// Builds the chain second.lst → first.lst (relative) → real.lst in another folder. replaceFile
// must follow the whole chain and replace real.lst, rather than put a regular file in place of
// either link.
TEST(ReplaceFile, WritesThroughAChainOfLinksAndKeepsTheLinks) {
    TemporaryFolder folder;
    TemporaryFolder elsewhere;
    const auto real = elsewhere.write("real.lst", "old\r\n");
    fs::create_symlink(real, folder / "first.lst");          // absolute, into another folder
    fs::create_symlink("first.lst", folder / "second.lst");  // relative, to the first link

    replaceFile(folder / "second.lst", "new\r\n");

    EXPECT_EQ(contentOf(real), "new\r\n");
    EXPECT_TRUE(fs::is_symlink(folder / "first.lst"));
    EXPECT_TRUE(fs::is_symlink(folder / "second.lst"));
    EXPECT_EQ(fs::read_symlink(folder / "second.lst"), "first.lst");
    // The temporary file was made beside the target, and is gone.
    EXPECT_EQ(entriesOf(folder.path()), (std::set<std::string>{"first.lst", "second.lst"}));
    EXPECT_EQ(entriesOf(elsewhere.path()), std::set<std::string>{"real.lst"});

    // A link to a file not made yet makes the file, and stays a link.
    fs::create_symlink("made.lst", folder / "dangling.lst");
    // The dangling link is relative, so it resolves to made.lst in its own folder, and that is
    // where the new file appears.
    replaceFile(folder / "dangling.lst", "made\r\n");
    EXPECT_TRUE(fs::is_symlink(folder / "dangling.lst"));
    EXPECT_EQ(contentOf(folder / "made.lst"), "made\r\n");
}

// The modes mix group and other bits, an execute bit, and an owner who may not read. Each mode is
// set on a freshly written file, and after the replace the file must carry exactly the same mode.
TEST(ReplaceFile, KeepsThePermissionBits) {
    using fs::perms;
    const perms cases[] = {
        perms::owner_read | perms::owner_write,                                            // 600
        perms::owner_read | perms::owner_write | perms::group_read,                        // 640
        perms::owner_read | perms::owner_write | perms::group_write | perms::others_read,  // 624
        perms::owner_all | perms::group_read | perms::group_exec,                          // 750
        perms::owner_write,                                                                // 200
    };
    TemporaryFolder folder;
    for (const perms bits : cases) {
        // Shows the failing mode as a decimal number in the output; for example 0640 shows as 416.
        SCOPED_TRACE(static_cast<int>(bits));
        // On later rounds this overwrites the file from the previous round, which the reset below
        // has made owner-writable again.
        const auto file = folder.write("kept.ini", "old\r\n");
        fs::permissions(file, bits, fs::perm_options::replace);
        replaceFile(file, "new\r\n");
        EXPECT_EQ(fs::status(file).permissions(), bits);
        // Resets the mode to 600 so that contentOf can read the file (mode 200 has no read bit)
        // and the next round can overwrite it.
        fs::permissions(file, perms::owner_read | perms::owner_write, fs::perm_options::replace);
        EXPECT_EQ(contentOf(file), "new\r\n");
    }
}

TEST(ReplaceFile, KeepsTheOwnerAndGroup) {
    if (!runningAsSuperuser()) {
        GTEST_SKIP() << "only the superuser can give a file to another owner";
    }
    TemporaryFolder folder;
    const auto file = folder.write("owned.ini", "old\r\n");
    // Gives the file to user and group 65534, which differ from the superuser's 0. A replace that
    // left a fresh file owned by the running process would therefore fail the checks below.
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    replaceFile(file, "new\r\n");
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
}

// Each case lets the device take room bytes of the new text and then fail with error. The cases
// fail on the first write, after 5 bytes, and after 20,000 of the 28,890 bytes, and they check the
// wording each errno value maps to.
TEST(ReplaceFile, ADeviceFailingPartWayLeavesTheOldFileWhole) {
    const struct {
        std::size_t room;
        int error;
        const char* reason;
    } cases[] = {
        {0, ENOSPC, "the disk is full"},
        {5, ENOSPC, "the disk is full"},
        {20000, ENOSPC, "the disk is full"},  // after most of the 26 KB
        {5, EDQUOT, "the disk quota is used up"},
        {5, EIO, "the device reported an input/output error"},
        {5, EROFS, "the file system is read-only"},
    };
    TemporaryFolder folder;
    const auto file = folder.write("report.off", "old\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // A fresh FailingCalls for each case, so the room used up in one case does not carry into
        // the next.
        FailingCalls calls;
        calls.room = c.room;
        calls.writeError = c.error;
        const ScopedFileSystemCalls failing(calls);
        // The message names the target file, not the temporary file that was being written when
        // the device failed.
        EXPECT_EQ(failureOf(file, newContent()), "\"" + file.string() + "\": the file cannot be written: " + c.reason);
        EXPECT_EQ(contentOf(file), "old\r\n");
        // Only the original name remains, so the partly written temporary file was removed.
        EXPECT_EQ(entriesOf(folder.path()), std::set<std::string>{"report.off"});
    }
}

// With chunk 7, every write call stores at most 7 bytes, so the 28,890 bytes need at least 4,128
// calls. replaceFile must keep writing the rest after each short count, not treat it as an error
// or as finished.
TEST(ReplaceFile, ShortWritesAreCarriedOn) {
    TemporaryFolder folder;
    const auto file = folder.write("list.lst", "old\r\n");
    FailingCalls calls;
    calls.chunk = 7;  // a device that takes seven bytes at a time
    const ScopedFileSystemCalls shortWrites(calls);
    replaceFile(file, newContent());
    EXPECT_EQ(contentOf(file), newContent());
}

TEST(ReplaceFile, AFailedRenameLeavesTheOldFileWhole) {
    TemporaryFolder folder;
    const auto file = folder.write("marivelt.ini", "Kept 01 s1 KEEPX.mfd\r\n");
    FailingCalls calls;
    // EXDEV is the error rename gives across file systems. Here it is faked after the temporary
    // file has been fully written, so only the final step fails.
    calls.renameError = EXDEV;
    const ScopedFileSystemCalls failing(calls);
    // A reason without words of our own is the system's, in lower case.
    EXPECT_EQ(failureOf(file, "new\r\n"),
              "\"" + file.string() + "\": the file cannot be replaced: invalid cross-device link");
    EXPECT_EQ(contentOf(file), "Kept 01 s1 KEEPX.mfd\r\n");
    // unlink still works in this test, so the temporary file is gone and only the original name is
    // left.
    EXPECT_EQ(entriesOf(folder.path()), std::set<std::string>{"marivelt.ini"});
}

// Both rename and unlink fail, so the temporary file stays on disk. The message must give its path
// so that the new content can be recovered from it.
TEST(ReplaceFile, ATemporaryFileThatCannotBeRemovedIsNamed) {
    TemporaryFolder folder;
    const auto file = folder.write("marivelt.ini", "old\r\n");
    std::string message;
    {
        FailingCalls calls;
        calls.renameError = EXDEV;
        calls.unlinkError = EBUSY;
        const ScopedFileSystemCalls failing(calls);
        message = failureOf(file, "new\r\n");
    }
    auto entries = entriesOf(folder.path());
    // Exactly one extra entry, which must be the temporary file. Its name is not fixed, so the
    // test reads it from the folder.
    ASSERT_EQ(entries.size(), 2u);
    entries.erase("marivelt.ini");
    const auto temporary = folder / *entries.begin();
    EXPECT_EQ(message, "\"" + file.string() + "\": the file cannot be replaced: invalid cross-device link; " +
                           "the temporary file \"" + temporary.string() +
                           "\" could not be removed: device or resource busy");
    EXPECT_EQ(contentOf(temporary), "new\r\n");  // what was to be saved is not lost
    EXPECT_EQ(contentOf(file), "old\r\n");
}

// Builds one target for each reason to refuse: a file with no write bits, a folder, a FIFO, a path
// through a missing folder, a path through a regular file, and two links that point at each other.
TEST(ReplaceFile, RefusesWhatMayNotBeReplaced) {
    TemporaryFolder folder;
    const auto readOnly = folder.write("read-only.lst", "old\r\n");
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::replace);
    fs::create_directory(folder / "folder.lst");
    ASSERT_EQ(::mkfifo((folder / "pipe.lst").c_str(), 0666), 0);
    const auto plain = folder.write("plain.txt", "old\r\n");
    // loop-a and loop-b point at each other, so resolving either one never ends and the system
    // reports too many levels of symbolic links (ELOOP).
    fs::create_symlink("loop-b.lst", folder / "loop-a.lst");
    fs::create_symlink("loop-a.lst", folder / "loop-b.lst");
    // A snapshot of the names, taken to show that no refused case created or left a file.
    const auto before = entriesOf(folder.path());

    const struct {
        fs::path file;
        const char* detail;
    } cases[] = {
        // Refused even for a user whom the system lets write anything.
        {readOnly, "the file is read-only"},
        {folder / "folder.lst", "the file cannot be written: it is a folder"},
        {folder / "pipe.lst", "the file cannot be written: it is a device, pipe or socket, not a regular file"},
        {folder / "no-such-folder" / "f.lst", "the file cannot be written: its folder does not exist"},
        {plain / "f.lst", "the file cannot be written: a part of the path is not a folder"},
        {folder / "loop-a.lst", "the file cannot be written: the path has too many symbolic links"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failureOf(c.file, "new\r\n"), "\"" + c.file.string() + "\": " + c.detail);
    }
    EXPECT_EQ(contentOf(readOnly), "old\r\n");
    // The FIFO is still a FIFO, not replaced by a regular file.
    EXPECT_TRUE(fs::is_fifo(folder / "pipe.lst"));
    EXPECT_EQ(entriesOf(folder.path()), before);
}

// The file is writable by everyone (666), but its folder is 555, so no new entry can be made
// beside it. The error blames the folder. The action runs as an ordinary user because the
// superuser is not stopped by permission bits.
TEST(ReplaceFile, AFolderTheUserMayNotWriteIsReported) {
    TemporaryFolder folder;
    const auto file = folder.write("six.lst", "old\r\n");
    using fs::perms;
    fs::permissions(file,
                    perms::owner_read | perms::owner_write | perms::group_read | perms::group_write |
                        perms::others_read | perms::others_write,
                    fs::perm_options::replace);
    fs::permissions(folder.path(),
                    perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec | perms::others_read |
                        perms::others_exec,
                    fs::perm_options::replace);
    EXPECT_EQ(
        fileErrorAsOrdinaryUser([&] { replaceFile(file, "new\r\n"); }),
        "\"" + file.string() + "\": the file cannot be written: you do not have permission to write in its folder");
    EXPECT_EQ(contentOf(file), "old\r\n");
    EXPECT_EQ(entriesOf(folder.path()), std::set<std::string>{"six.lst"});
}

// In a folder that everyone may write, a rename could put a new file in
// place of another user's; the file's own permission is what counts.
TEST(ReplaceFile, AnotherUsersFileInASharedFolderIsRefused) {
    if (!runningAsSuperuser()) {
        GTEST_SKIP() << "needs a file of another user";
    }
    TemporaryFolder folder;
    // perms::all is 777 without the sticky bit, so anyone may create, rename and remove entries in
    // this folder.
    fs::permissions(folder.path(), fs::perms::all, fs::perm_options::replace);
    const auto file = folder.write("theirs.lst", "theirs\r\n");  // the superuser's, 644
    EXPECT_EQ(fileErrorAsOrdinaryUser([&] { replaceFile(file, "mine\r\n"); }),
              "\"" + file.string() + "\": the file cannot be written: you do not have permission");
    EXPECT_EQ(contentOf(file), "theirs\r\n");
    EXPECT_EQ(entriesOf(folder.path()), std::set<std::string>{"theirs.lst"});
    // The same user may make a file of their own there.
    EXPECT_EQ(fileErrorAsOrdinaryUser([&] { replaceFile(folder / "mine.lst", "mine\r\n"); }), "");
    EXPECT_EQ(contentOf(folder / "mine.lst"), "mine\r\n");
}

// A backup puts back the very file it kept, its other names included, or
// removes a file that was new; one that is not put back leaves nothing.
TEST(FileBackup, PutsBackTheFileAsItWasOrRemovesANewOne) {
    TemporaryFolder folder;
    const auto file = folder.write("report.off", "old\r\n");
    // A second hard link to the same file. If restore brought back a copy instead of the kept
    // file, the two names would no longer be equivalent.
    fs::create_hard_link(file, folder / "second.off");
    {
        FileBackup backup(file);
        replaceFile(file, "new\r\n");
        backup.restore();
    }
    EXPECT_EQ(contentOf(file), "old\r\n");
    EXPECT_TRUE(fs::equivalent(file, folder / "second.off"));
    {
        // fresh.off does not exist when the backup is made, so restore removes the file the
        // replace created; the final set of names shows it is gone.
        FileBackup backup(folder / "fresh.off");
        replaceFile(folder / "fresh.off", "new\r\n");
        backup.restore();
    }
    {
        // Leaving this scope without calling restore must keep the replaced content and add no
        // name to the folder.
        const FileBackup kept(file);
        replaceFile(file, "newer\r\n");
    }
    EXPECT_EQ(contentOf(file), "newer\r\n");
    EXPECT_EQ(entriesOf(folder.path()), (std::set<std::string>{"report.off", "second.off"}));
}

// A replace that fails leaves the file as it was; putting it back then
// must not leave the backup's second name beside it, as renaming one name
// of a file over another does nothing.
TEST(FileBackup, PuttingBackAFileNeverReplacedLeavesNoSecondName) {
    TemporaryFolder folder;
    const auto file = folder.write("fund.mfd", "old\r\n");
    // A room of 0 makes the very first write fail, so replaceFile throws before any rename and the
    // file is still the one the backup kept.
    FailingCalls full;
    full.room = 0;  // the disk is full
    {
        FileBackup backup(file);
        {
            const ScopedFileSystemCalls failing(full);
            EXPECT_THROW(replaceFile(file, newContent()), FileError);
        }
        // restore runs with the real calls again, on a file that was never replaced.
        backup.restore();
    }
    EXPECT_EQ(contentOf(file), "old\r\n");
    EXPECT_EQ(entriesOf(folder.path()), std::set<std::string>{"fund.mfd"});
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // A link count of 1 means no other name of this file remains anywhere on the file system, not
    // only in this folder.
    EXPECT_EQ(status.st_nlink, 1u);

    removeNewFile(folder / "never.mfd");  // gone already: no fault
    removeNewFile(file);
    EXPECT_TRUE(entriesOf(folder.path()).empty());
}

// sameFile compares what files are, not how their paths are written: a path through .., a hard
// link and a symbolic link all match fund.mfd. Two absent, unrelated names do not match.
TEST(SameFile, FollowsLinksAlsoToFilesNotMadeYet) {
    TemporaryFolder folder;
    const auto file = folder.write("fund.mfd", "old\r\n");
    fs::create_directory(folder / "sub");
    fs::create_hard_link(file, folder / "second.mfd");
    fs::create_symlink("fund.mfd", folder / "link.lst");
    fs::create_symlink("new.mfd", folder / "dangling.lst");
    EXPECT_TRUE(sameFile(file, folder / "sub" / ".." / "fund.mfd"));
    EXPECT_TRUE(sameFile(file, folder / "second.mfd"));
    EXPECT_TRUE(sameFile(folder / "link.lst", file));
    // replaceFile would write new.mfd through the link.
    EXPECT_TRUE(sameFile(folder / "dangling.lst", folder / "new.mfd"));
    // writtenPath gives the path a write would reach, so the dangling link and the name it points
    // at give the same path even though neither file exists.
    EXPECT_EQ(writtenPath(folder / "dangling.lst"), writtenPath(folder / "new.mfd"));
    EXPECT_FALSE(sameFile(folder / "dangling.lst", file));
    EXPECT_FALSE(sameFile(folder / "a.mfd", folder / "b.mfd"));
}

// checkReplaceable must give the same refusal messages as replaceFile for a read-only file, a
// folder and a missing folder, without writing anything. For a new name in an existing folder it
// passes, and still creates nothing.
TEST(CheckReplaceable, RefusesWhatReplaceFileRefusesAndLeavesNothing) {
    TemporaryFolder folder;
    folder.write("locked.off", "old\r\n");
    // permissions defaults to replace, so this leaves only owner read (400).
    fs::permissions(folder / "locked.off", fs::perms::owner_read);
    fs::create_directory(folder / "folder.off");
    const std::pair<const char*, const char*> cases[] = {
        {"locked.off", "the file is read-only"},
        {"folder.off", "the file cannot be written: it is a folder"},
        {"no/such.off", "the file cannot be written: its folder does not exist"},
    };
    for (const auto& [name, reason] : cases) {
        try {
            checkReplaceable(folder / name);
            // Reached only if no FileError was thrown; the name shows which case was wrongly
            // accepted.
            ADD_FAILURE() << name;
        } catch (const FileError& error) {
            EXPECT_EQ(error.what(), "\"" + (folder / name).string() + "\": " + reason);
        }
    }
    checkReplaceable(folder / "fresh.off");
    EXPECT_EQ(entriesOf(folder.path()), (std::set<std::string>{"folder.off", "locked.off"}));
}

}  // namespace
}  // namespace marivelt
