/*
 * Lets one command run at a time. While a command runs, it holds back default-list reads, fund
 * reloads and closing, and run reports them in an AfterRun once the command ends.
 */
#include "command_gate.hpp"

namespace marivelt {

std::optional<CommandGate::AfterRun> CommandGate::run(const std::function<void()>& command) {
    if (running_) {
        return std::nullopt;
    }
    // The guard's destructor clears running_ even when the command throws, so the gate opens
    // again.
    struct Open {
        bool& running;
        ~Open() { running = false; }
    } open{running_};
    running_ = true;
    command();
    // The pending read and reload flags are cleared once reported, but the close request is not,
    // so it is reported again after every later command.
    const AfterRun after{defaultListPending_, reloadPending_, closeRequested_};
    defaultListPending_ = false;
    reloadPending_ = false;
    return after;
}

bool CommandGate::reloadFundsNow() {
    if (running_) {
        reloadPending_ = true;
        return false;
    }
    return true;
}

bool CommandGate::readDefaultListNow() {
    if (running_) {
        defaultListPending_ = true;
        return false;
    }
    return true;
}

bool CommandGate::closeNow() {
    if (running_) {
        closeRequested_ = true;
        return false;
    }
    return true;
}

}  // namespace marivelt
