#pragma once

#include "app/user_interface.hpp"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace marivelt {

// A user interface without windows: it answers from a script and records
// everything asked of it. The batch tool answers this way, and tests check
// the exact texts it records.
class ScriptedUserInterface : public UserInterface {
public:
    // Answers for the next Yes/No and Save/Discard/Cancel questions, in order. An OK box needs none.
    void answerNext(MessageAnswer answer) { answers_.push_back(answer); }
    // Paths for the next file dialogs, in order; nothing cancels the dialog.
    void chooseNext(std::optional<std::filesystem::path> file) { files_.push_back(std::move(file)); }

    // The files the next dialog of several files gives; none cancels it.
    void chooseNextFiles(std::vector<std::filesystem::path> files) { severalFiles_.push_back(std::move(files)); }
    // Text for the next boxes that ask for a line of text, in order; nothing cancels the box.
    void typeNext(std::optional<std::string> text) { texts_.push_back(std::move(text)); }

    MessageAnswer showMessage(const MessageRequest& message) override;
    std::optional<std::filesystem::path> chooseFile(const FileDialogRequest& request) override;
    std::vector<std::filesystem::path> chooseFiles(const FileDialogRequest& request) override;
    std::optional<std::string> askForText(const TextRequest& request) override;
    void setBusy(bool busy) override;
    void showProgress(const std::string& text, bool visible) override;
    void processEvents() override { ++eventYields_; }

    const std::vector<MessageRequest>& messages() const { return messages_; }
    std::vector<std::string> messageTexts() const;
    const std::vector<FileDialogRequest>& dialogs() const { return dialogs_; }
    const std::vector<TextRequest>& textRequests() const { return textRequests_; }
    const std::vector<bool>& busyChanges() const { return busyChanges_; }
    const std::vector<std::string>& progressTexts() const { return progressTexts_; }
    bool progressVisible() const { return progressVisible_; }
    long eventYields() const { return eventYields_; }

    // Whether every scripted answer, file and text was used.
    bool scriptUsedUp() const { return answers_.empty() && files_.empty() && severalFiles_.empty() && texts_.empty(); }

private:
    std::deque<MessageAnswer> answers_;
    std::deque<std::optional<std::filesystem::path>> files_;
    std::deque<std::vector<std::filesystem::path>> severalFiles_;
    std::deque<std::optional<std::string>> texts_;
    std::vector<MessageRequest> messages_;
    std::vector<FileDialogRequest> dialogs_;
    std::vector<TextRequest> textRequests_;
    std::vector<bool> busyChanges_;
    std::vector<std::string> progressTexts_;
    bool progressVisible_ = false;
    long eventYields_ = 0;
};

}  // namespace marivelt
