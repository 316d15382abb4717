/*
 * Tests that askForFileIn opens each purpose's file dialog in the folder last chosen for that
 * purpose, keeps that folder in MemorySettings under a per-purpose key, and falls back to the
 * request's own folder when nothing is kept yet or the kept folder has gone. ScriptedUserInterface
 * gets each answer beforehand through chooseNext and records every dialog it is asked to show.
 */
#include "app/remembered_folders.hpp"

#include "app/scripted_user_interface.hpp"
#include "temporary_folder.hpp"

#include <gtest/gtest.h>

namespace marivelt::testing {
namespace {

class RememberedFoldersTest : public ::testing::Test {
protected:
    // Both folders must exist from the start, because a kept folder that is missing gives way to
    // the request's own, as the last test shows.
    RememberedFoldersTest() {
        std::filesystem::create_directories(lists);
        std::filesystem::create_directories(reports);
    }

    // Every request starts in working, so a dialog that opens anywhere else is showing a
    // remembered folder.
    std::optional<std::filesystem::path> ask(FolderPurpose purpose) {
        return askForFileIn(ui, settings, purpose,
                            {FileDialogMode::Open, working, "Fund List Files (*.lst)| *.lst", 0});
    }
    // The folder that the latest recorded dialog opened in.
    std::filesystem::path lastAskedIn() const { return ui.dialogs().back().initialDirectory; }

    TemporaryFolder folder;
    std::filesystem::path working = folder.path();
    std::filesystem::path lists = folder.path() / "my lists";
    std::filesystem::path reports = folder.path() / "reports";
    ScriptedUserInterface ui;
    MemorySettings settings;
};

TEST_F(RememberedFoldersTest, EachPurposeStartsWhereItLastChose) {
    ui.chooseNext(lists / "big.lst");
    ASSERT_TRUE(ask(FolderPurpose::Lists));
    EXPECT_EQ(lastAskedIn(), working);  // nothing kept yet: the request's own folder
    // The parent folder of the chosen file is kept, not the file itself.
    EXPECT_EQ(settings.value("Folders/lists"), (lists).string());

    ui.chooseNext(reports / "six.off");
    ask(FolderPurpose::Reports);
    EXPECT_EQ(lastAskedIn(), working);  // the list's folder is not the reports'

    // A cancelled dialog is still recorded, so it shows where each purpose now starts.
    ui.chooseNext(std::nullopt);
    ask(FolderPurpose::Lists);
    EXPECT_EQ(lastAskedIn(), lists);
    ui.chooseNext(std::nullopt);
    ask(FolderPurpose::Reports);
    EXPECT_EQ(lastAskedIn(), reports);
    ui.chooseNext(std::nullopt);
    // Exports has never had a choice, so it opens in the request's folder.
    ask(FolderPurpose::Exports);
    EXPECT_EQ(lastAskedIn(), working);
}

TEST_F(RememberedFoldersTest, ACancelledDialogKeepsTheLastFolder) {
    ui.chooseNext(lists / "big.lst");
    ask(FolderPurpose::Lists);
    ui.chooseNext(std::nullopt);
    EXPECT_FALSE(ask(FolderPurpose::Lists));
    EXPECT_EQ(settings.value("Folders/lists"), lists.string());
}

TEST_F(RememberedFoldersTest, AFolderSinceRemovedGivesWayToTheRequestsOwn) {
    ui.chooseNext(lists / "big.lst");
    ask(FolderPurpose::Lists);
    // The setting stays as it was, but its folder is gone, so the next dialog starts in working.
    std::filesystem::remove_all(lists);
    ui.chooseNext(std::nullopt);
    ask(FolderPurpose::Lists);
    EXPECT_EQ(lastAskedIn(), working);
}

}  // namespace
}  // namespace marivelt::testing
