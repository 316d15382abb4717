/*
 * Maps each FolderPurpose to a settings key that holds, as UTF-8, the last folder a file was
 * chosen in. askForFileIn wraps askForFile: it opens the dialog in that folder and, after a
 * choice, stores the chosen file's folder.
 */
#include "remembered_folders.hpp"

#include "app/messages.hpp"

#include <system_error>

namespace marivelt {

const char* folderKey(FolderPurpose purpose) {
    switch (purpose) {
        case FolderPurpose::FundFiles:
            return "Folders/fundFiles";
        case FolderPurpose::Lists:
            return "Folders/lists";
        case FolderPurpose::Reports:
            return "Folders/reports";
        case FolderPurpose::Exports:
            return "Folders/exports";
    }
    // Reached only for a value outside the four named purposes.
    return "Folders/other";
}

std::filesystem::path lastFolder(const SettingsStore& settings, FolderPurpose purpose,
                                 const std::filesystem::path& fallback) {
    const auto stored = settings.value(folderKey(purpose));
    if (!stored || stored->empty()) {
        return fallback;
    }
    // Settings hold UTF-8; a folder since removed or renamed is no place to start.
    const std::filesystem::path folder(std::u8string(stored->begin(), stored->end()));
    std::error_code error;
    // The error_code overload makes a failed check count as "not a directory", giving `fallback`
    // instead of throwing.
    return std::filesystem::is_directory(folder, error) ? folder : fallback;
}

void rememberFolderOf(SettingsStore& settings, FolderPurpose purpose, const std::filesystem::path& file) {
    // A bare file name has no parent, so nothing is stored and the previous folder is kept.
    if (file.has_parent_path()) {
        const std::u8string folder = file.parent_path().u8string();
        settings.setValue(folderKey(purpose), std::string(folder.begin(), folder.end()));
    }
}

std::optional<std::filesystem::path> askForFileIn(UserInterface& ui, SettingsStore& settings, FolderPurpose purpose,
                                                  FileDialogRequest request, const std::string& suggestedName) {
    request.initialDirectory = lastFolder(settings, purpose, request.initialDirectory);
    if (!suggestedName.empty()) {
        // Appends the suggested name to the folder, so the dialog is given a full path such as
        // "<folder>/result.txt".
        request.initialDirectory /= std::u8string(suggestedName.begin(), suggestedName.end());
    }
    auto chosen = askForFile(ui, request);
    // A cancelled dialog leaves the remembered folder unchanged.
    if (chosen) {
        rememberFolderOf(settings, purpose, *chosen);
    }
    return chosen;
}

}  // namespace marivelt
