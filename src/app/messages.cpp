/*
 * Wraps the UserInterface's messages, text box and file dialog so that every warning and question
 * uses the same buttons, icon and application title. It also turns cancelled or empty answers into
 * nothing, so callers test a single optional.
 */
#include "messages.hpp"

#include "engine/text_utils.hpp"

#include <algorithm>
#include <stdexcept>

namespace marivelt {

void showWarning(UserInterface& ui, const std::string& text) {
    ui.showMessage({text, MessageButtons::Ok, MessageIcon::Exclamation, kApplicationTitle});
}

MessageAnswer askToSaveChanges(UserInterface& ui, const std::string& name) {
    return ui.showMessage(
        {"Save changes to " + name + "?", MessageButtons::SaveDiscardCancel, MessageIcon::Question, kApplicationTitle});
}

bool askYesNo(UserInterface& ui, const std::string& question) {
    // Any answer other than Yes gives false.
    return ui.showMessage({question, MessageButtons::YesNo, MessageIcon::Question, kApplicationTitle}) ==
           MessageAnswer::Yes;
}

bool askToReplaceFile(UserInterface& ui, const std::string& name) {
    return askYesNo(ui, "\"" + name + "\" exists already.  Replace it?");
}

std::optional<std::string> askForName(UserInterface& ui, const std::string& prompt, const std::string& suggested) {
    auto typed = ui.askForText({prompt, suggested, ""});
    if (!typed) {
        return std::nullopt;
    }
    // Line breaks and tabs become blanks before trimming, so "\tName\n" gives "Name". A name
    // therefore stays on one line, which the kept-allocation storage, split on "\n", needs.
    std::replace_if(
        typed->begin(), typed->end(), [](char c) { return c == '\r' || c == '\n' || c == '\t'; }, ' ');
    const std::string name(trimBlanks(*typed));
    return name.empty() ? std::nullopt : std::optional(name);
}

std::string failureText(const std::string& whatFailed, const std::exception& cause) {
    return whatFailed + "\n\n" + cause.what() + ".";
}

void showCommandFailure(UserInterface& ui, const std::exception_ptr& failure) {
    constexpr const char* kCommandFailed = "That command could not be finished.";
    try {
        // Rethrowing recovers the error's type. An error not derived from std::exception still
        // gets a cause sentence of its own.
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        showWarning(ui, failureText(kCommandFailed, error));
    } catch (...) {
        showWarning(ui, failureText(kCommandFailed, std::runtime_error("the error is of an unknown kind")));
    }
}

std::optional<std::filesystem::path> askForFile(UserInterface& ui, const FileDialogRequest& request) {
    auto chosen = ui.chooseFile(request);
    // An empty path is treated the same as a cancelled dialog.
    if (!chosen || chosen->empty()) {
        return std::nullopt;
    }
    return chosen;
}

}  // namespace marivelt
