/*
 * Carries out the application's user-interface requests with Qt dialogs parented to the window,
 * calling the redraw hook first so the window is current before anything modal opens. Save dialogs
 * loop until the user accepts a name carrying the filter's extension or cancels. runTask runs work
 * on a std::thread while a local event loop keeps the window painting. postToWindow and
 * processEvents compare the calling thread with the window's, queuing or skipping work that would
 * otherwise run off the window's thread.
 */
#include "qt_user_interface.hpp"
#include "ui/qt_text.hpp"

#include "app/file_filter.hpp"
#include "ui/six_fund_report_dialog.hpp"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

#include <exception>
#include <thread>

namespace marivelt {

// Only the first bar splits: the part before it is the description, the rest the pattern. Example:
// "Fund List Files (*.lst)| *.lst" trims to the pattern "*.lst", which the description contains,
// so the description alone is returned; "Funds|*.lst" gives "Funds (*.lst)". A filter with no bar
// passes through unchanged.
QString qtFileFilter(const std::string& filter) {
    const auto bar = filter.find('|');
    if (bar == std::string::npos) {
        return qt(filter);
    }
    const QString description = qt(filter.substr(0, bar)).trimmed();
    const QString pattern = qt(filter.substr(bar + 1)).trimmed();
    // The description usually names the pattern already: "Fund List Files (*.lst)".
    return description.contains(pattern) ? description : description + " (" + pattern + ")";
}

// With no hook set this does nothing, so dialogs still open when nothing has been registered.
void QtUserInterface::redraw() {
    if (redraw_) {
        redraw_();
    }
}

// An empty title falls back to kApplicationTitle. YesNo defaults to Yes, and any close other than
// Yes counts as No; SaveDiscardCancel goes to askSaveDiscardCancel; every other button set shows
// OK and answers Ok.
MessageAnswer QtUserInterface::showMessage(const MessageRequest& message) {
    redraw();
    QMessageBox box(window_);
    box.setWindowTitle(qt(message.title.empty() ? kApplicationTitle : message.title));
    box.setText(qt(message.text));
    switch (message.icon) {
    case MessageIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    }
    if (message.buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
    if (message.buttons == MessageButtons::SaveDiscardCancel) {
        return askSaveDiscardCancel(box);
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MessageAnswer::Ok;
}

// Enter saves; Escape and the close button cancel, so the edits are kept
// unless Discard is chosen on purpose.
MessageAnswer QtUserInterface::askSaveDiscardCancel(QMessageBox& box) {
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    // Named alike on every desktop, each with its own Alt letter.
    box.button(QMessageBox::Save)->setText("&Save");
    box.button(QMessageBox::Discard)->setText("&Discard");
    box.button(QMessageBox::Cancel)->setText("&Cancel");
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    // Any result other than Save or Discard, Escape and the close button included, reads as
    // Cancel.
    const int chosen = box.exec();
    if (chosen == QMessageBox::Save) {
        return MessageAnswer::Save;
    }
    return chosen == QMessageBox::Discard ? MessageAnswer::Discard : MessageAnswer::Cancel;
}

// Save requests go to chooseSaveFile; for opening, an empty name from the dialog means the user
// cancelled.
std::optional<std::filesystem::path> QtUserInterface::chooseFile(const FileDialogRequest& request) {
    redraw();
    if (request.mode == FileDialogMode::Save) {
        return chooseSaveFile(request);
    }
    const QString chosen = QFileDialog::getOpenFileName(
        window_, QString(), qtPath(request.initialDirectory), qtFileFilter(request.filter));
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return pathOf(chosen);
}

// Cancelling yields an empty vector; names come back in the dialog's order, each converted through
// pathOf.
std::vector<std::filesystem::path> QtUserInterface::chooseFiles(const FileDialogRequest& request) {
    redraw();
    std::vector<std::filesystem::path> files;
    for (const QString& chosen : QFileDialog::getOpenFileNames(window_, QString(), qtPath(request.initialDirectory),
                                                               qtFileFilter(request.filter))) {
        files.push_back(pathOf(chosen));
    }
    return files;
}

std::optional<std::string> QtUserInterface::askForText(const TextRequest& request) {
    redraw();
    QInputDialog box(window_);
    box.setObjectName("TextQuestion");
    box.setWindowTitle(qt(request.title.empty() ? kApplicationTitle : request.title));
    box.setLabelText(qt(request.prompt));
    box.setTextValue(qt(request.initialText));
    // Typing replaces the suggestion; the arrow keys keep it.
    if (auto* typing = box.findChild<QLineEdit*>()) {
        typing->selectAll();
    }
    // Cancel or closing returns nullopt, which keeps it apart from an accepted empty text.
    if (box.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return fileText(box.textValue());
}

// The dialog borrows this object's save flow and replace prompt through the two lambdas, so its
// file choice behaves like any other Save As; request is captured by copy. choice() is read only
// once the dialog was accepted.
std::optional<SixFundReportChoice> QtUserInterface::chooseSixFundReport(const FileDialogRequest& request,
                                                                       const std::string& searched) {
    redraw();
    SixFundReportDialog dialog(
        request, searched, [this, request] { return chooseSaveFile(request); },
        [this](const std::filesystem::path& file) { return confirmReplace(file); }, window_);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.choice();
}

// A name typed without an extension takes the filter's, so the file shows
// under that filter afterwards. Qt's dialog asked about replacing the name
// as typed; the name with its extension is asked about here, and the
// dialog opens again on it when the user would rather not replace it.
std::optional<std::filesystem::path> QtUserInterface::chooseSaveFile(const FileDialogRequest& request) {
    // Without kOverwritePrompt, Qt is told not to confirm, and the adjusted name is returned even
    // when that file exists.
    const bool askBeforeReplacing = request.flags & kOverwritePrompt;
    const auto options =
        askBeforeReplacing ? QFileDialog::Options() : QFileDialog::Options(QFileDialog::DontConfirmOverwrite);
    QString start = qtPath(request.initialDirectory);
    for (;;) {
        const QString chosen =
            QFileDialog::getSaveFileName(window_, QString(), start, qtFileFilter(request.filter), nullptr, options);
        if (chosen.isEmpty()) {
            return std::nullopt;
        }
        const std::filesystem::path typed = pathOf(chosen);
        const auto named = withFilterExtension(typed, request.filter);
        std::error_code error;
        // Asks only when the extension changed the name, prompts are wanted and the adjusted file
        // exists; an error from exists counts as absent. Example: "plan" with an .off filter
        // becomes "plan.off"; if that exists and the user answers No, the loop reopens the dialog.
        if (named == typed || !askBeforeReplacing || !std::filesystem::exists(named, error) || confirmReplace(named)) {
            return named;
        }
        // Reopen on the adjusted name so the user can pick another one from there.
        start = qtPath(named);
    }
}

// Shows only the file name, not its folder; No is the default, so pressing Enter does not replace
// the file.
bool QtUserInterface::confirmReplace(const std::filesystem::path& file) {
    const QString text =
        qtPath(file.filename()) + " already exists.\nDo you want to replace it?";
    return QMessageBox::warning(window_, kApplicationTitle, text, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

// Qt stacks override cursors, so every setBusy(true) needs a matching setBusy(false) to bring the
// normal cursor back.
void QtUserInterface::setBusy(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

// Does nothing until both a sink and a window are set.
void QtUserInterface::showProgress(const std::string& text, bool visible) {
    if (!progressSink_ || !window_) {
        return;
    }
    // Progress arrives on the window's thread: a worker posts it there first.
    redraw();
    progressSink_(qt(text), visible);
}

void QtUserInterface::processEvents() {
    // The worker thread of a search has nothing to process.
    if (window_ && QThread::currentThread() == window_->thread()) {
        QCoreApplication::processEvents();
    }
}

// On the window's thread, or with no window, the update runs at once; from any other thread it is
// queued to the window's event loop.
void QtUserInterface::postToWindow(std::function<void()> update) {
    if (!window_ || QThread::currentThread() == window_->thread()) {
        update();
        return;
    }
    QMetaObject::invokeMethod(window_, std::move(update), Qt::QueuedConnection);
}

// The caller blocks until the task ends, while the nested loop keeps the window handling events.
// The worker catches every exception so that it can still quit the loop; the exception is rethrown
// here, on the calling thread, after join. The quit is queued to the loop's thread, so it takes
// effect once exec runs even if the task finishes first.
void QtUserInterface::runTask(const std::function<void()>& task) {
    // What the command did up to here shows while the task computes.
    redraw();
    QEventLoop loop;
    std::exception_ptr failure;
    taskRunning_ = true;
    std::thread worker([&] {
        try {
            task();
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    // Cleared before any rethrow, so a failing task does not leave the window refusing commands.
    taskRunning_ = false;
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace marivelt
