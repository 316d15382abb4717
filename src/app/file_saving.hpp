#pragma once

#include "app/remembered_folders.hpp"
#include "app/settings_store.hpp"
#include "app/user_interface.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace marivelt {

// Where a save dialog opens, what it offers, and how a failed write is
// worded. Every member has an initializer, so that a request names only
// the members it sets.
struct SaveRequest {
    std::string filter{};            // "description|pattern"
    std::filesystem::path folder{};  // where the dialog opens
    std::string suggestedName{};     // the name the dialog suggests there; empty: none
    // The dialog opens in this purpose's last folder instead, when one is
    // kept, and the chosen file's folder becomes its last. None: the
    // dialog always opens in `folder`.
    std::optional<FolderPurpose> rememberedFolder{};
    // The dialog's flags (user_interface.hpp); with kOverwritePrompt it
    // asks before the chosen file replaces one that exists.
    int flags = kOverwritePrompt;
    // The warning's first line when the file cannot be written, such as
    // "The chart could not be saved."; the file layer's reason follows.
    std::string whatFailed{};
};

// The bytes of a file to save, made once a file has been chosen, so that
// a cancelled dialog costs no rendering.
using SavedContent = std::function<std::string()>;

// Asks through `ui` for the file to save in, as `request` says, then
// writes what `content` makes to it in one step (replaceFile): the file
// holds either all of the new bytes or its old ones, and keeps its links
// and permissions. A file that cannot be written is named in a warning
// (failureText with request.whatFailed). Returns whether the file was
// written; a cancelled dialog writes nothing and says nothing.
bool saveFile(UserInterface& ui, SettingsStore& settings, const SaveRequest& request, const SavedContent& content);

}  // namespace marivelt
