#include "app/file_saving.hpp"

#include "app/scripted_user_interface.hpp"
#include "files/file_system_calls.hpp"
#include "temporary_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <sys/stat.h>

namespace marivelt::testing {
namespace {

// Bytes a picture or a PDF may hold: a NUL, a lone CR, CR LF and a byte above 0x7F.
const std::string kPictureBytes("\x89PNG\r\n\x1a\n\0\r\xff", 11);

class FileSavingTest : public ::testing::Test {
protected:
    // A chart picture's request: the dialog opens in the working folder at
    // the suggested name and keeps no folder.
    SaveRequest pictureRequest() const {
        return {.filter = "PNG Pictures (*.png)|*.png",
                .folder = folder.path(),
                .suggestedName = "growth.png",
                .whatFailed = "The chart could not be saved."};
    }

    // The content to save, noting that it was made.
    SavedContent content(const std::string& bytes) {
        return [this, bytes] {
            made = true;
            return bytes;
        };
    }

    TemporaryFolder folder;
    ScriptedUserInterface ui;
    MemorySettings settings;
    bool made = false;
};

TEST_F(FileSavingTest, WritesTheBytesToTheFileChosen) {
    const auto file = folder / "chart.png";
    ui.chooseNext(file);
    SaveRequest request = pictureRequest();
    request.flags = kOverwritePrompt | kCreatePrompt;
    ASSERT_TRUE(saveFile(ui, settings, request, content(kPictureBytes)));
    EXPECT_EQ(contentOf(file), kPictureBytes);

    ASSERT_EQ(ui.dialogs().size(), 1u);
    const FileDialogRequest& asked = ui.dialogs()[0];
    EXPECT_EQ(asked.mode, FileDialogMode::Save);
    EXPECT_EQ(asked.initialDirectory, folder / "growth.png");
    EXPECT_EQ(asked.filter, "PNG Pictures (*.png)|*.png");
    EXPECT_EQ(asked.flags, kOverwritePrompt | kCreatePrompt);
    EXPECT_TRUE(ui.messages().empty());
    // Without a purpose no folder is remembered: the next dialog opens where this one did.
    EXPECT_TRUE(settings.values().empty());
}

// Saved through a link, the file it leads to is replaced; the link and the
// file's permissions stay.
TEST_F(FileSavingTest, KeepsTheLinkAndThePermissions) {
    const auto target = folder.write("report.off", "old\r\n");
    std::filesystem::permissions(target, std::filesystem::perms(0640));
    const auto link = folder / "latest.off";
    std::filesystem::create_symlink(target, link);
    ui.chooseNext(link);
    ASSERT_TRUE(saveFile(ui, settings, pictureRequest(), content("new\r\n")));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(contentOf(target), "new\r\n");
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// With a purpose, the dialog opens at the suggested name in the folder the
// purpose last saved in, and the chosen file's folder becomes that folder.
TEST_F(FileSavingTest, OpensInTheFolderOfTheLastSave) {
    const auto exports = folder / "exports";
    std::filesystem::create_directory(exports);
    SaveRequest request = pictureRequest();
    request.rememberedFolder = FolderPurpose::Exports;
    ui.chooseNext(exports / "mine.png");
    ASSERT_TRUE(saveFile(ui, settings, request, content(kPictureBytes)));
    ui.chooseNext(std::nullopt);
    EXPECT_FALSE(saveFile(ui, settings, request, content(kPictureBytes)));
    ASSERT_EQ(ui.dialogs().size(), 2u);
    EXPECT_EQ(ui.dialogs()[0].initialDirectory, folder / "growth.png");
    EXPECT_EQ(ui.dialogs()[1].initialDirectory, exports / "growth.png");
    EXPECT_EQ(settings.value("Folders/exports"), exports.string());
}

// The dialog asks before it replaces a file (kOverwritePrompt); a user who
// declines and then cancels, or cancels at once, gets no file, no message,
// and no content made.
TEST_F(FileSavingTest, ACancelledDialogOrADeclinedReplaceWritesNothing) {
    folder.write("growth.png", "old picture");
    const auto before = folderState(folder.path());
    ui.chooseNext(std::nullopt);
    EXPECT_FALSE(saveFile(ui, settings, pictureRequest(), content(kPictureBytes)));
    ASSERT_EQ(ui.dialogs().size(), 1u);
    EXPECT_EQ(ui.dialogs()[0].flags, kOverwritePrompt);
    EXPECT_FALSE(made);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(folderState(folder.path()), before);
}

// A device that takes `room` bytes and is then full.
class FullDisk : public FileSystemCalls {
public:
    explicit FullDisk(std::size_t room) : room_(room) {}
    ssize_t write(int descriptor, const void* data, std::size_t size) override {
        if (room_ == 0) {
            errno = ENOSPC;
            return -1;
        }
        const ssize_t written = FileSystemCalls::write(descriptor, data, std::min(size, room_));
        room_ -= written > 0 ? static_cast<std::size_t>(written) : 0;
        return written;
    }

private:
    std::size_t room_;
};

// A write that fails leaves the file as it was, whole, and no temporary
// file; the warning names what failed, then the file and the reason.
TEST_F(FileSavingTest, AFailedWriteLeavesTheOldFileWhole) {
    const auto file = folder.write("growth.png", "old picture");
    const auto taken = folder / "taken.png";
    std::filesystem::create_directory(taken);
    const struct {
        const char* what;
        std::filesystem::path file;
        std::size_t room;  // bytes the disk takes
        std::string reason;
    } cases[] = {
        {"full at once", file, 0, "the disk is full"},
        {"full part-way", file, 4, "the disk is full"},
        {"a folder in its place", taken, SIZE_MAX, "it is a folder"},
    };
    const auto before = folderState(folder.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUserInterface asked;
        asked.chooseNext(c.file);
        FullDisk disk(c.room);
        const ScopedFileSystemCalls failing(disk);
        EXPECT_FALSE(saveFile(asked, settings, pictureRequest(), content(kPictureBytes)));
        EXPECT_EQ(asked.messageTexts(),
                  std::vector<std::string>{"The chart could not be saved.\n\n\"" + c.file.string() +
                                           "\": the file cannot be written: " + c.reason + "."});
        EXPECT_EQ(asked.messages()[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(folderState(folder.path()), before);
    }
}

}  // namespace
}  // namespace marivelt::testing
