#pragma once

#include "app/file_saving.hpp"
#include "app/settings_store.hpp"
#include "app/user_interface.hpp"

#include <filesystem>
#include <string>

namespace marivelt {

// The name Export as PDF suggests for `date`: "Marivelt 2024-05-31.pdf".
std::string summaryPdfName(const std::string& date);

// Export as PDF: a save dialog in the exports' last folder (Folders/exports,
// else the working folder) suggesting summaryPdfName(date), asking before
// it replaces a file; then the PDF `content` makes, written as saveFile
// writes it ("The PDF could not be written." when it cannot be). Returns
// whether it was written.
bool saveSummaryPdf(UserInterface& ui, SettingsStore& settings, const std::filesystem::path& workingDirectory,
                    const std::string& date, const SavedContent& content);

}  // namespace marivelt
