#pragma once

#include "app/user_interface.hpp"

#include <QApplication>

#include <exception>

namespace marivelt {

// The program's QApplication, with the last net for errors: an exception
// that escapes an event handler (a control's command, a timer, a posted
// call) would otherwise unwind through Qt's event loop and end the program
// with nothing said and nothing saved. It is caught here and shown through
// the port (showCommandFailure); the program goes on with what the handler
// left. The main window's own commands are undone before they get here
// (Analyzer::runOrUndo).
class MariveltApplication : public QApplication {
public:
    MariveltApplication(int& argc, char** argv);

    // The port the failures are shown through. Until it is given, a failure
    // ends the program as it would without this net.
    void showFailuresThrough(UserInterface& ui) { ui_ = &ui; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void showFailure(const std::exception_ptr& failure);

    UserInterface* ui_ = nullptr;
    bool showingFailure_ = false;
};

}  // namespace marivelt
