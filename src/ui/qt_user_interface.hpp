#pragma once

#include "app/user_interface.hpp"

#include <QPointer>
#include <QWidget>

#include <functional>

class QMessageBox;

namespace marivelt {

// The user-interface port on real Qt dialogs. A search's computation runs
// on a worker thread while the window keeps painting and handling input;
// `taskRunning` tells the window to refuse commands meanwhile.
class QtUserInterface : public UserInterface {
public:
    // The window that owns the dialogs, and where progress shows.
    void setWindow(QWidget* window) { window_ = window; }
    void setProgressSink(std::function<void(const QString&, bool)> sink) { progressSink_ = std::move(sink); }
    // Shows the program's state as it stands in the window. It runs before
    // every message box and file dialog opens, before a task starts and at
    // every progress step, so the screen follows the order of the effects
    // rather than catching up when a command ends.
    void setRedraw(std::function<void()> redraw) { redraw_ = std::move(redraw); }

    MessageAnswer showMessage(const MessageRequest& message) override;
    std::optional<std::filesystem::path> chooseFile(const FileDialogRequest& request) override;
    std::vector<std::filesystem::path> chooseFiles(const FileDialogRequest& request) override;
    std::optional<std::string> askForText(const TextRequest& request) override;
    std::optional<SixFundReportChoice> chooseSixFundReport(const FileDialogRequest& request,
                                                           const std::string& searched) override;
    void setBusy(bool busy) override;
    void showProgress(const std::string& text, bool visible) override;
    void processEvents() override;
    void runTask(const std::function<void()>& task) override;
    void postToWindow(std::function<void()> update) override;

    bool taskRunning() const { return taskRunning_; }

private:
    void redraw();
    MessageAnswer askSaveDiscardCancel(QMessageBox& box);
    std::optional<std::filesystem::path> chooseSaveFile(const FileDialogRequest& request);
    bool confirmReplace(const std::filesystem::path& file);

    QPointer<QWidget> window_;
    std::function<void(const QString&, bool)> progressSink_;
    std::function<void()> redraw_;
    bool taskRunning_ = false;
};

// "Fund List Files (*.lst)| *.lst" as Qt writes a filter: "Fund List Files (*.lst)".
QString qtFileFilter(const std::string& filter);

}  // namespace marivelt
