/*
 * Keeps Undo and Redo as a list of steps, each with the picks before and after a command, and a
 * count of the steps in force. Undo and Redo do not run commands again: they hand saved picks back
 * to the analyzer. Also builds the names the menu shows for steps.
 */
#include "pick_history.hpp"

#include "app/allocation_entries.hpp"
#include "app/year_range.hpp"

namespace marivelt {

// Any state outside the loaded files and these five fields is ignored, so picks differing only
// there count as the same.
bool samePicks(const Analyzer::Picks& a, const Analyzer::Picks& b) {
    return a.loadedFundFiles == b.loadedFundFiles && a.state.fundList == b.state.fundList &&
           a.state.fundSelectors == b.state.fundSelectors &&
           a.state.allocationSelectors == b.state.allocationSelectors && a.state.allocation == b.state.allocation &&
           a.state.chosenYears == b.state.chosenYears;
}

bool PickHistory::run(const std::string& name, const std::function<void()>& command) {
    Analyzer::Picks before = analyzer_.picks();
    // A command that fails leaves no step.
    if (!analyzer_.runOrUndo(command)) {
        return false;
    }
    Analyzer::Picks after = analyzer_.picks();
    // A command that changes no pick leaves both the steps done and those undone as they were.
    if (samePicks(before, after)) {
        return false;
    }
    // Steps undone are dropped before the new one: with 5 steps and 3 done, the list shrinks to 3
    // and the new step is the 4th.
    steps_.resize(done_);
    steps_.push_back({name, std::move(before), std::move(after)});
    // On the 101st step the oldest goes, and done_ becomes 100.
    if (steps_.size() > kUndoSteps) {
        steps_.erase(steps_.begin());
    }
    done_ = steps_.size();
    return true;
}

std::string PickHistory::undoName() const { return canUndo() ? steps_[done_ - 1].name : std::string(); }

std::string PickHistory::redoName() const { return canRedo() ? steps_[done_].name : std::string(); }

void PickHistory::undo() {
    if (canUndo()) {
        // done_ - 1 is the newest step in force; its before picks undo it.
        analyzer_.restorePicks(steps_[done_ - 1].before);
        --done_;
    }
}

void PickHistory::redo() {
    if (canRedo()) {
        // done_ indexes the first step undone; its after picks redo it.
        analyzer_.restorePicks(steps_[done_].after);
        ++done_;
    }
}

std::string fundPickStepName(const MainState& state, int selector, int position) {
    const auto& entries = state.fundSelectors[selector].entries;
    // A position outside the selector's list is named "no fund".
    const std::string fund =
        position >= 0 && position < static_cast<int>(entries.size()) ? entries[position] : std::string("no fund");
    return "Pick " + fund + " as " + kFundSelectorPlaceholders[selector];
}

std::string allocationStepName(int selector, int position) {
    // The percent is entry position times kAllocationStepPercent.
    return "Allocate " + std::to_string(kAllocationStepPercent * position) + "% to " +
           kFundSelectorPlaceholders[selector];
}

std::string appliedRowStepName(const std::string& table, int rank) {
    // Ranks count from 0 but rows are shown from 1: rank 2 reads "row 3".
    return "Apply " + table + " row " + std::to_string(rank + 1);
}

std::string yearsStepName(YearSpan years) {
    return "Show years " + spanText(years);
}

}  // namespace marivelt
