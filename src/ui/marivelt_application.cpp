#include "marivelt_application.hpp"

#include "app/messages.hpp"

namespace marivelt {

MariveltApplication::MariveltApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool MariveltApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (!ui_) {
            throw;
        }
        showFailure(std::current_exception());
        // The event reached its handler, which failed: no other is to take it.
        return true;
    }
}

void MariveltApplication::showFailure(const std::exception_ptr& failure) {
    // A handler that fails on every paint would fail again behind the open
    // message box, and stack box upon box: one is shown at a time.
    if (showingFailure_) {
        return;
    }
    showingFailure_ = true;
    try {
        showCommandFailure(*ui_, failure);
    } catch (...) {
        // The message could not be shown either: the program still goes on
        // rather than end on an error the user has not been told of anyway.
    }
    showingFailure_ = false;
}

}  // namespace marivelt
