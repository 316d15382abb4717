/*
 * Sets up and guards the main window's state. start puts the window in its opening state.
 * runOrUndo wraps a command so that a throw restores the state, the default list's funds and the
 * loaded files. The path helpers resolve names against the working directory and the table
 * folders.
 */
#include "analyzer.hpp"

#include "app/allocation_entries.hpp"
#include "app/messages.hpp"
#include "app/remembered_choices.hpp"
#include "files/file_error.hpp"

namespace marivelt {
namespace {

constexpr const char* kWelcomeText =
    "Welcome to Marivelt\r\n\r\n"
    "Select the Setup menu item to select the funds you wish to analyze.  We recommend you accept these as your "
    "default when prompted.  Either run 'Optimize Six Funds' to determine the average return for the six funds you "
    "choose or select the allocation for each fund as you see fit.  Or select 'Optimize Ten Funds - Six at a "
    "Time'.\r\n\r\n"
    "All returns are before taxes.";

}  // namespace

Analyzer::Analyzer(UserInterface& ui, std::filesystem::path workingDirectory, NumberFormat numberFormat)
    : ui_(ui), workingDirectory_(std::move(workingDirectory)), numberFormat_(std::move(numberFormat)) {}

// Every selector gets entries 0%, 5%, ..., 75%, 16 in all, so entry k names 5k percent, as
// typedAllocationPosition counts.
void Analyzer::start(DefaultList defaultList) {
    state_.resultPending = false;
    state_.report = {kWelcomeText, kWelcomeFormat};
    for (auto& column : state_.returnColumns) {
        column.setText("");
    }
    state_.allocationTotalText.setText("");
    state_.yearColumn.setText("");
    state_.compositeColumn.setText("");
    for (auto& selector : state_.allocationSelectors) {
        selector.entries.clear();
        for (int percent = 0; percent <= kLargestAllocationPercent; percent += kAllocationStepPercent) {
            selector.entries.push_back(std::to_string(percent) + "%");
        }
    }
    state_.allocation = {};
    // Counts and names are cleared, so no fund from an earlier start stays in the slots.
    state_.yearCounts = {};
    state_.loadedFundNames = {};
    // Set before openDefaultList runs, so the chosen years are already in place when it loads
    // funds.
    state_.chosenYears = rememberedYears(settings());
    if (defaultList == DefaultList::Read) {
        openDefaultList();
    }
}

bool Analyzer::runOrUndo(const std::function<void()>& command) {
    // These three copies are all that is put back; any other member keeps whatever the command
    // changed.
    MainState state = state_;
    auto defaultListFunds = defaultListFunds_;
    auto loadedFundFiles = loadedFundFiles_;
    try {
        command();
        return true;
    } catch (...) {
        state_ = std::move(state);
        defaultListFunds_ = std::move(defaultListFunds);
        loadedFundFiles_ = std::move(loadedFundFiles);
        // The message box draws the window, which then shows the state as it was.
        showCommandFailure(ui_, std::current_exception());
        return false;
    }
}

void Analyzer::clearReport() {
    // A blank set as the text and a blank inserted at the caret before it.
    state_.report = {"  ", kPlainFormat};
}

std::filesystem::path Analyzer::inWorkingDirectory(const std::string& name) const {
    return workingDirectory_ / name;
}

std::filesystem::path Analyzer::tablePath(const std::string& name) const {
    return findTable(name, workingDirectory_, tableDirectories_);
}

}  // namespace marivelt
