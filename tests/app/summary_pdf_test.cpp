/*
 * Saves a summary PDF through a scripted file dialog and checks the dialog request, the written
 * bytes and the remembered export folder. saveSummaryPdf suggests a dated file name, placed in the
 * last export folder or else the working folder, and writes the text the callback returns. It
 * returns false when the dialog is cancelled or the file cannot be written, and in that case shows
 * a message naming the path.
 */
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
    const auto pdf = [] { return std::string("%PDF-1.4\n"); };

    // Nothing exported yet: the working folder.
    ui.chooseNext(exports / "mine.pdf");
    EXPECT_TRUE(saveSummaryPdf(ui, settings, folder.path(), "2024-05-31", pdf));
    EXPECT_EQ(contentOf(exports / "mine.pdf"), "%PDF-1.4\n");
    const FileDialogRequest& first = ui.dialogs().back();
    // The request's initialDirectory holds the whole suggested file path, not just a folder.
    EXPECT_EQ(first.initialDirectory, folder.path() / "Marivelt 2024-05-31.pdf");
    EXPECT_EQ(first.mode, FileDialogMode::Save);
    EXPECT_EQ(first.filter, "PDF File(*.pdf)|*.pdf");
    EXPECT_EQ(first.flags, kOverwritePrompt);

    // Then the folder of the last export, which a cancelled dialog keeps.
    ui.chooseNext(std::nullopt);
    EXPECT_FALSE(saveSummaryPdf(ui, settings, folder.path(), "2024-06-01", pdf));
    EXPECT_EQ(ui.dialogs().back().initialDirectory, exports / "Marivelt 2024-06-01.pdf");
    // The folder was recorded by the first save, and the cancelled second call left it as it was.
    EXPECT_EQ(settings.value("Folders/exports"), exports.string());
}

TEST(SummaryPdf, AFileThatCannotBeWrittenIsNamedInTheWarning) {
    TemporaryFolder folder;
    const auto taken = folder.path() / "taken.pdf";
    // A folder standing at the chosen path makes writing fail, so the save returns false and
    // warns.
    std::filesystem::create_directory(taken);
    ScriptedUserInterface ui;
    MemorySettings settings;
    ui.chooseNext(taken);
    EXPECT_FALSE(saveSummaryPdf(ui, settings, folder.path(), "2024-05-31", [] { return std::string("%PDF"); }));
    EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"The PDF could not be written.\n\n\"" + taken.string() +
                                                          "\": the file cannot be written: it is a folder."});
}

}  // namespace
}  // namespace marivelt::testing
