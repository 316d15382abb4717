#pragma once

#include <functional>
#include <optional>

namespace marivelt {

// What the window says, at the control used, of a command it refused.
inline constexpr const char* kCommandRefusedText = "A search is running.  This can be done when it has finished.";

// Which commands of the main window and its dialogs may run, one at a time.
// A search spins the event loop, so a click, a new default list or a close
// can arrive while a command runs: a command is then refused, while the
// default list is read and the window closes once the running command ends.
class CommandGate {
public:
    // What waited for a command's end, to be done in this order: read the
    // default list again, read again the funds whose files were written
    // (each a command of its own), then close the window.
    struct AfterRun {
        bool readDefaultList = false;
        bool reloadFunds = false;
        bool close = false;
    };

    // Whether a command runs now.
    bool running() const { return running_; }

    // Whether a command, or anything that reads the state a command is
    // changing, may run now.
    bool mayRunNow() const { return !running_; }

    // Runs `command` unless another runs; nothing when it was refused, else
    // what waited for its end. The gate opens again when `command` throws.
    std::optional<AfterRun> run(const std::function<void()>& command);

    // A new default list was chosen: whether to read it now; while a
    // command runs it is read once that command ends.
    bool readDefaultListNow();

    // Fund data files were written: whether to read the funds loaded from
    // them again now; while a command runs they are read once it ends.
    bool reloadFundsNow();

    // The window is asked to close: whether it may close now; while a
    // command runs it closes once that command ends. The request stands
    // until the window closes, so it is asked again after every command.
    bool closeNow();

private:
    bool running_ = false;
    bool defaultListPending_ = false;
    bool reloadPending_ = false;
    bool closeRequested_ = false;
};

}  // namespace marivelt
