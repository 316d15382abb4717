#include "qt_user_interface.hpp"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QThread>

#include <exception>
#include <thread>

namespace marivelt {

QString qtFileFilter(const std::string& filter) {
    const auto bar = filter.find('|');
    if (bar == std::string::npos) {
        return QString::fromStdString(filter);
    }
    const QString description = QString::fromStdString(filter.substr(0, bar)).trimmed();
    const QString pattern = QString::fromStdString(filter.substr(bar + 1)).trimmed();
    // The description usually names the pattern already: "Fund List Files (*.lst)".
    return description.contains(pattern) ? description : description + " (" + pattern + ")";
}

MessageAnswer QtUserInterface::showMessage(const MessageRequest& message) {
    QMessageBox box(window_);
    box.setWindowTitle(QString::fromStdString(message.title.empty() ? kApplicationTitle : message.title));
    box.setText(QString::fromStdString(message.text));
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
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MessageAnswer::Ok;
}

std::optional<std::filesystem::path> QtUserInterface::chooseFile(const FileDialogRequest& request) {
    const QString directory = QString::fromStdString(request.initialDirectory.string());
    const QString filter = qtFileFilter(request.filter);
    QString chosen;
    if (request.mode == FileDialogMode::Save) {
        // Qt's save dialog asks before replacing a file unless told not to.
        const auto options = (request.flags & kOverwritePrompt) ? QFileDialog::Options()
                                                                : QFileDialog::Options(QFileDialog::DontConfirmOverwrite);
        chosen = QFileDialog::getSaveFileName(window_, QString(), directory, filter, nullptr, options);
    } else {
        chosen = QFileDialog::getOpenFileName(window_, QString(), directory, filter);
    }
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(chosen.toStdString());
}

void QtUserInterface::setBusy(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void QtUserInterface::showProgress(const std::string& text, bool visible) {
    if (!progressSink_ || !window_) {
        return;
    }
    // Progress arrives on the window's thread: a worker posts it there first.
    progressSink_(QString::fromStdString(text), visible);
}

void QtUserInterface::processEvents() {
    // The worker thread of a search has nothing to process.
    if (window_ && QThread::currentThread() == window_->thread()) {
        QCoreApplication::processEvents();
    }
}

void QtUserInterface::postToWindow(std::function<void()> update) {
    if (!window_ || QThread::currentThread() == window_->thread()) {
        update();
        return;
    }
    QMetaObject::invokeMethod(window_, std::move(update), Qt::QueuedConnection);
}

void QtUserInterface::runTask(const std::function<void()>& task) {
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
    taskRunning_ = false;
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace marivelt
