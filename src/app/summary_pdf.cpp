#include "summary_pdf.hpp"

#include "app/messages.hpp"
#include "app/remembered_folders.hpp"

namespace marivelt {

std::string summaryPdfName(const std::string& date) { return std::string("Marivelt ").append(date).append(".pdf"); }

std::optional<std::filesystem::path> askForPdfFile(UserInterface& ui, SettingsStore& settings,
                                                   const std::filesystem::path& workingDirectory,
                                                   const std::string& date) {
    return askForFileIn(ui, settings, FolderPurpose::Exports,
                        {FileDialogMode::Save, workingDirectory, "PDF File(*.pdf)|*.pdf", kOverwritePrompt},
                        summaryPdfName(date));
}

}  // namespace marivelt
