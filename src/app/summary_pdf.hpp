#pragma once

#include "app/settings_store.hpp"
#include "app/user_interface.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace marivelt {

// The name Export as PDF suggests for `date`: "Marivelt 2024-05-31.pdf".
std::string summaryPdfName(const std::string& date);

// Asks where to write the PDF: a save dialog in the exports' last folder
// (Folders/exports, else the working folder) suggesting summaryPdfName(date),
// asking before it replaces a file. Nothing when the dialog is cancelled.
std::optional<std::filesystem::path> askForPdfFile(UserInterface& ui, SettingsStore& settings,
                                                   const std::filesystem::path& workingDirectory,
                                                   const std::string& date);

}  // namespace marivelt
