#include "messages.hpp"

#include <stdexcept>

namespace marivelt {

void showWarning(UserInterface& ui, const std::string& text) {
    ui.showMessage({text, MessageButtons::Ok, MessageIcon::Exclamation, kApplicationTitle});
}

MessageAnswer askToSaveChanges(UserInterface& ui, const std::string& name) {
    return ui.showMessage(
        {"Save changes to " + name + "?", MessageButtons::SaveDiscardCancel, MessageIcon::Question, kApplicationTitle});
}

std::string failureText(const std::string& whatFailed, const std::exception& cause) {
    return whatFailed + "\n\n" + cause.what() + ".";
}

void showCommandFailure(UserInterface& ui, const std::exception_ptr& failure) {
    constexpr const char* kCommandFailed = "That command could not be finished.";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        showWarning(ui, failureText(kCommandFailed, error));
    } catch (...) {
        showWarning(ui, failureText(kCommandFailed, std::runtime_error("the error is of an unknown kind")));
    }
}

std::optional<std::filesystem::path> askForFile(UserInterface& ui, const FileDialogRequest& request) {
    auto chosen = ui.chooseFile(request);
    if (!chosen || chosen->empty()) {
        return std::nullopt;
    }
    return chosen;
}

}  // namespace marivelt
