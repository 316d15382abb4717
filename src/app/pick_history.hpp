#pragma once

#include "app/analyzer.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace marivelt {

// Runs a command as the main window runs its own: one at a time, undone
// when it fails, and one step of Undo, called `step`, when it changes the
// picks. Returns whether it ran.
using CommandRunner = std::function<bool(const std::string& step, const std::function<void()>& command)>;

// How many steps Undo goes back at most.
inline constexpr std::size_t kUndoSteps = 100;

// Whether two picks show the same funds, allocation and years: the fund
// list, the selectors, the files in the slots, the weights and the years
// chosen. Figures that follow from them are not compared; a file read
// again changes no pick.
bool samePicks(const Analyzer::Picks& a, const Analyzer::Picks& b);

// Undo and Redo of the main window without the window: every command that
// changes the picks (a fund or allocation picked, the years chosen, a
// search's row applied, a list opened) is one step, named for the menu,
// with the picks before and after it. Undo puts back those before the
// newest step done, Redo those after the next step undone; a new step
// drops the steps undone.
class PickHistory {
public:
    explicit PickHistory(Analyzer& analyzer) : analyzer_(analyzer) {}

    // Runs `command` through Analyzer::runOrUndo. Returns whether it became
    // a step: it ended without failing and changed the picks. The oldest
    // step goes once there are more than kUndoSteps.
    bool run(const std::string& name, const std::function<void()>& command);

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }
    // The names of the steps Undo and Redo would take; empty when there is none.
    std::string undoName() const;
    std::string redoName() const;

    void undo();
    void redo();

private:
    struct Step {
        std::string name;
        Analyzer::Picks before;
        Analyzer::Picks after;
    };

    Analyzer& analyzer_;
    std::vector<Step> steps_;
    std::size_t done_ = 0;  // the steps done; those after them were undone
};

// The steps' names, as the Edit menu shows them after "Undo" and "Redo".
// "Pick gold as First Fund": fund `position` of the list in selector `selector` (0-5).
std::string fundPickStepName(const MainState& state, int selector, int position);
// "Allocate 25% to First Fund": entry `position` of allocation selector `selector`.
std::string allocationStepName(int selector, int position);
// "Show years 1985–1998": the year choosers set to these years.
std::string yearsStepName(YearSpan years);
// "Apply Best Six row 3": row `rank` (from 0) of a results table.
std::string appliedRowStepName(const std::string& table, int rank);
// What applying the six-fund search's best row is called.
inline constexpr const char* kSixFundBestRowStep = "Apply Optimize Six Funds best row";
// Reading the funds again after their files were written: never a step,
// as it changes no pick, but run as a command as every change of the state.
inline constexpr const char* kReadChangedFundsStep = "Read changed fund files";
// What applying a point of the risk and return map is called.
inline constexpr const char* kMapPointStep = "Apply risk and return map point";

}  // namespace marivelt
