/*
 * Builds the suggested PDF name from the date and hands a save request naming the exports folder
 * to saveFile, which runs the dialog and writes the content.
 */
#include "summary_pdf.hpp"

namespace marivelt {

// The date is appended exactly as given, so "2024-05-31" gives "Marivelt 2024-05-31.pdf".
std::string summaryPdfName(const std::string& date) { return std::string("Marivelt ").append(date).append(".pdf"); }

bool saveSummaryPdf(UserInterface& ui, SettingsStore& settings, const std::filesystem::path& workingDirectory,
                    const std::string& date, const SavedContent& content) {
    const SaveRequest request{.filter = "PDF File(*.pdf)|*.pdf",
                              .folder = workingDirectory,
                              .suggestedName = summaryPdfName(date),
                              .rememberedFolder = FolderPurpose::Exports,
                              .whatFailed = "The PDF could not be written."};
    return saveFile(ui, settings, request, content);
}

}  // namespace marivelt
