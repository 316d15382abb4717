/*
 * Acts as a UserInterface that records every request and answers dialogs from queues filled
 * beforehand, in the order they were filled. Each method first logs its request, then takes the
 * front of its own queue. If the queue is empty, it throws logic_error. OK boxes, busy changes,
 * progress and event yields consume nothing.
 */
#include "scripted_user_interface.hpp"

#include <stdexcept>

namespace marivelt {

// The message is recorded before any answer is taken, so it stays in messages_ even when the call
// throws.
MessageAnswer ScriptedUserInterface::showMessage(const MessageRequest& message) {
    messages_.push_back(message);
    // An OK-only box returns Ok without consuming a scripted answer.
    if (message.buttons == MessageButtons::Ok) {
        return MessageAnswer::Ok;
    }
    if (answers_.empty()) {
        // An exhausted script throws and names the question, so a run cannot go on with an answer
        // nobody chose.
        throw std::logic_error("no scripted answer for the question \"" + message.text + "\"");
    }
    const MessageAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::optional<std::filesystem::path> ScriptedUserInterface::chooseFile(const FileDialogRequest& request) {
    dialogs_.push_back(request);
    if (files_.empty()) {
        throw std::logic_error("no scripted file for the dialog \"" + request.filter + "\"");
    }
    // A scripted nullopt comes back unchanged, which the caller takes as a cancelled dialog.
    auto file = std::move(files_.front());
    files_.pop_front();
    return file;
}

std::vector<std::filesystem::path> ScriptedUserInterface::chooseFiles(const FileDialogRequest& request) {
    dialogs_.push_back(request);
    if (severalFiles_.empty()) {
        throw std::logic_error("no scripted files for the dialog \"" + request.filter + "\"");
    }
    auto files = std::move(severalFiles_.front());
    severalFiles_.pop_front();
    return files;
}

std::optional<std::string> ScriptedUserInterface::askForText(const TextRequest& request) {
    textRequests_.push_back(request);
    if (texts_.empty()) {
        throw std::logic_error("no scripted text for the question \"" + request.prompt + "\"");
    }
    auto text = std::move(texts_.front());
    texts_.pop_front();
    return text;
}

void ScriptedUserInterface::setBusy(bool busy) { busyChanges_.push_back(busy); }

void ScriptedUserInterface::showProgress(const std::string& text, bool visible) {
    progressVisible_ = visible;
    // Repeated identical texts are stored once ("a", "a", "b" records "a", "b"), but the
    // visibility flag is updated on every call.
    if (progressTexts_.empty() || progressTexts_.back() != text) {
        progressTexts_.push_back(text);
    }
}

std::vector<std::string> ScriptedUserInterface::messageTexts() const {
    std::vector<std::string> texts;
    for (const auto& message : messages_) {
        texts.push_back(message.text);
    }
    return texts;
}

}  // namespace marivelt
