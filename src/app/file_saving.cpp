/*
 * Runs one save. A dialog picks the target, then the content callback renders the bytes and
 * replaceFile writes them. A FileError from the write becomes a warning and a false result.
 */
#include "file_saving.hpp"

#include "app/messages.hpp"
#include "files/file_error.hpp"
#include "files/text_file.hpp"

namespace marivelt {
namespace {

std::optional<std::filesystem::path> askWhereToSave(UserInterface& ui, SettingsStore& settings,
                                                    const SaveRequest& request) {
    FileDialogRequest dialog{FileDialogMode::Save, request.folder, request.filter, request.flags};
    // With a remembered purpose, askForFileIn chooses the starting folder and gets the suggested
    // name separately, not joined onto the folder.
    if (request.rememberedFolder) {
        return askForFileIn(ui, settings, *request.rememberedFolder, std::move(dialog), request.suggestedName);
    }
    if (!request.suggestedName.empty()) {
        // A save dialog starting at a file selects its name.
        dialog.initialDirectory /= std::u8string(request.suggestedName.begin(), request.suggestedName.end());
    }
    return askForFile(ui, dialog);
}

}  // namespace

bool saveFile(UserInterface& ui, SettingsStore& settings, const SaveRequest& request, const SavedContent& content) {
    const auto chosen = askWhereToSave(ui, settings, request);
    if (!chosen) {
        return false;
    }
    try {
        // content() runs only after a file was chosen. Any exception other than FileError passes
        // out of saveFile.
        replaceFile(*chosen, content());
    } catch (const FileError& error) {
        showWarning(ui, failureText(request.whatFailed, error));
        return false;
    }
    return true;
}

}  // namespace marivelt
