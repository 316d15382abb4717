#pragma once

#include "app/analyzer.hpp"
#include "app/kept_allocations.hpp"

#include <array>
#include <string>
#include <vector>

namespace marivelt {

// The commands on kept allocations: Keep for Comparison in the main
// window, and Apply and Remove in the Compare window.

// What a warning says when kMostKeptAllocations are kept and another is to be.
inline constexpr const char* kKeptLimitText =
    "Four allocations are kept, the most there can be.  Remove one in the Compare window "
    "(Optimize > Compare Kept Allocations...) before keeping another.";

// The question that asks for a kept allocation's name.
inline constexpr const char* kKeptNamePrompt = "Keep this allocation for comparison as:";

// The name suggested for the next allocation kept: "Candidate n" for the
// smallest n from 1 that no kept allocation is called.
std::string suggestedKeptName(const std::vector<KeptAllocation>& kept);

// Why the main window's allocation cannot be kept, as a warning says it;
// empty when it can be:
//   - until six funds are loaded: "Load six funds before keeping ...";
//   - funds paired line by line, whose lines are not all calendar years,
//     as kept allocations are lined up by calendar year;
//   - funds that share no year, which have no figures.
std::string whyNotKeepable(const MainState& state);

// The main window's allocation under `name`: each slot's file
// (`loadedFundFiles`), its selector's text and the fingerprint of the years
// loaded in it, the shares in whole percents (100 w) and the years its
// figures use (the common window's oldest and newest). Only for a state
// whyNotKeepable accepts.
KeptAllocation currentAllocation(const MainState& state, const std::array<std::string, 6>& loadedFundFiles,
                                 std::string name);

// Optimize menu: "Keep for Comparison". Keeps the main window's allocation
// in the analyzer's settings after those kept before, under a name asked
// for (kKeptNamePrompt, suggestedKeptName to start with). A warning instead
// when whyNotKeepable names a reason, or when kMostKeptAllocations are kept
// (kKeptLimitText); a name already kept is refused with a warning and asked
// for again. Returns whether it kept one; a cancelled question keeps none.
bool keepForComparison(const Analyzer& analyzer);

// The Compare window's Remove: asks whether to remove the kept allocation
// called `name` and, on Yes, forgets it. Returns whether it was removed.
bool removeKeptAllocation(UserInterface& ui, SettingsStore& settings, const std::string& name);

// The name of the Undo step of the Compare window's Apply:
// "Apply kept allocation Candidate 1".
std::string keptApplyStepName(const std::string& name);

// The fund list and the positions in it that put a kept allocation's funds
// in the six slots: `fundList` as it is, with each file it lacks added at
// its end, so that the selectors go on offering the user's list.
struct FundsToApply {
    std::vector<std::string> fundList;
    std::array<int, 6> positions{};
};
FundsToApply fundsToApply(const std::vector<std::string>& fundList, const KeptAllocation& kept);

// The Compare window's Apply: puts the kept funds, their shares and their
// years into the main window (Analyzer::applyChosenRow with fundsToApply).
// When a fund's file changed or went since it was kept, nothing changes
// and a warning names each such file.
void applyKeptAllocation(Analyzer& analyzer, const KeptAllocation& kept);

}  // namespace marivelt
