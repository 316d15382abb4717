#pragma once

#include "app/settings_store.hpp"
#include "app/user_interface.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace marivelt {

// What a file dialog is for; each purpose remembers the folder it was last used in.
enum class FolderPurpose {
    FundFiles,  // fund data files (Folders/fundFiles)
    Lists,      // fund lists (Folders/lists)
    Reports,    // search reports (Folders/reports)
    Exports,    // CSV and PDF written for other programs (Folders/exports)
};

// The settings key of a purpose's folder, such as "Folders/lists".
const char* folderKey(FolderPurpose purpose);

// The folder the purpose's dialog last chose a file in, while that folder
// still exists; else `fallback`.
std::filesystem::path lastFolder(const SettingsStore& settings, FolderPurpose purpose,
                                 const std::filesystem::path& fallback);

// Makes the folder of `file` the purpose's last.
void rememberFolderOf(SettingsStore& settings, FolderPurpose purpose, const std::filesystem::path& file);

// askForFile (messages.hpp) opening in the purpose's last folder instead of
// the request's, a save dialog suggesting `suggestedName` there when one is
// given; a chosen file makes its folder the purpose's last.
std::optional<std::filesystem::path> askForFileIn(UserInterface& ui, SettingsStore& settings, FolderPurpose purpose,
                                                  FileDialogRequest request, const std::string& suggestedName = {});

}  // namespace marivelt
