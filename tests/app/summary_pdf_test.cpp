#include "app/summary_pdf.hpp"

#include "app/scripted_user_interface.hpp"
#include "temporary_folder.hpp"

#include <gtest/gtest.h>

namespace marivelt::testing {
namespace {

TEST(SummaryPdf, SuggestsTheDatedNameInTheLastExportFolder) {
    TemporaryFolder folder;
    const auto exports = folder.path() / "exports";
    std::filesystem::create_directories(exports);
    ScriptedUserInterface ui;
    MemorySettings settings;

    // Nothing exported yet: the working folder.
    ui.chooseNext(exports / "mine.pdf");
    EXPECT_EQ(askForPdfFile(ui, settings, folder.path(), "2024-05-31"), exports / "mine.pdf");
    const FileDialogRequest& first = ui.dialogs().back();
    EXPECT_EQ(first.initialDirectory, folder.path() / "Marivelt 2024-05-31.pdf");
    EXPECT_EQ(first.mode, FileDialogMode::Save);
    EXPECT_EQ(first.filter, "PDF File(*.pdf)|*.pdf");
    EXPECT_EQ(first.flags, kOverwritePrompt);

    // Then the folder of the last export, which a cancelled dialog keeps.
    ui.chooseNext(std::nullopt);
    EXPECT_FALSE(askForPdfFile(ui, settings, folder.path(), "2024-06-01"));
    EXPECT_EQ(ui.dialogs().back().initialDirectory, exports / "Marivelt 2024-06-01.pdf");
    EXPECT_EQ(settings.value("Folders/exports"), exports.string());
}

}  // namespace
}  // namespace marivelt::testing
