/*
 * Carries out the commands on kept allocations: keeping the main window's allocation, removing a
 * kept one and applying one back. Each command reads the whole list from the settings, changes its
 * own copy and writes it all back with rememberKeptAllocations, so the settings are the only state
 * the commands share. Keeping checks the state with whyNotKeepable, then the limit, then asks for
 * a name until it gets an unused one or the box is cancelled. Applying first checks that every
 * kept fund's file is unchanged, and only then merges the files into the fund list and hands the
 * result to the analyzer.
 */
#include "kept_allocation_commands.hpp"

#include "app/messages.hpp"

#include <algorithm>
#include <cmath>

namespace marivelt {
namespace {

// The names must match exactly, case included, so "candidate 1" does not block "Candidate 1".
bool keptNameTaken(const std::vector<KeptAllocation>& kept, const std::string& name) {
    return std::any_of(kept.begin(), kept.end(), [&](const KeptAllocation& one) { return one.name == name; });
}

// The years loaded in a slot, newest first, as its file gave them.
std::vector<FundYear> loadedYears(const MainState& state, int slot) {
    std::vector<FundYear> years;
    // Only the lines loaded into the slot are read, yearCounts[slot] of them, so the fingerprint
    // covers the whole file as loaded and not just the common window.
    for (int k = 0; k < state.yearCounts[slot]; ++k) {
        const FundCell& cell = state.fundTable.at(slot, k);
        years.push_back({cell.yearLabel, cell.returnOrZero()});
    }
    return years;
}

}  // namespace

std::string suggestedKeptName(const std::vector<KeptAllocation>& kept) {
    // The loop always ends, because each kept name can block only one n. For example, with
    // "Candidate 1" and "Candidate 3" kept, n=1 is taken and n=2 is free, so the result is
    // "Candidate 2".
    for (int n = 1;; ++n) {
        std::string name = "Candidate " + std::to_string(n);
        if (!keptNameTaken(kept, name)) {
            return name;
        }
    }
}

std::string whyNotKeepable(const MainState& state) {
    // The checks run in this order and the first one that fails gives the text, so a state with
    // fewer than six funds never reaches the pairing test.
    if (!state.allSixLoaded) {
        return "Load six funds before keeping an allocation for comparison.";
    }
    if (state.commonWindow.pairing != CommonYears::Pairing::ByYear) {
        return "This allocation cannot be kept for comparison: kept allocations are compared by calendar year, "
               "and the lines of its funds are not all calendar years.";
    }
    if (state.commonYears == 0) {
        return "This allocation cannot be kept for comparison: its funds share no year, so it has no figures.";
    }
    return "";
}

KeptAllocation currentAllocation(const MainState& state, const std::array<std::string, 6>& loadedFundFiles,
                                 std::string name) {
    // The years come from commonWindow, the part the user chose, not from sharedWindow. So a kept
    // allocation records the span its figures were computed on.
    KeptAllocation kept{std::move(name), {}, {}, {state.commonWindow.oldestYear, state.commonWindow.newestYear}};
    for (int k = 0; k < 6; ++k) {
        kept.funds[k] = {loadedFundFiles[k], state.loadedFundNames[k], fundFingerprint(loadedYears(state, k))};
        // Rounding, not truncating, turns a fraction held inexactly into its whole percent. For
        // example, 0.2 that comes out as 19.9999 gives 20, not 19.
        kept.percents[k] = static_cast<int>(std::lround(state.allocation[k] * 100));
    }
    return kept;
}

bool keepForComparison(const Analyzer& analyzer) {
    UserInterface& ui = analyzer.userInterface();
    // This check comes before the settings are read, so a state that cannot be kept never touches
    // the stored list.
    if (const std::string why = whyNotKeepable(analyzer.state()); !why.empty()) {
        showWarning(ui, why);
        return false;
    }
    auto kept = rememberedKeptAllocations(analyzer.settings());
    if (kept.size() >= kMostKeptAllocations) {
        showWarning(ui, kKeptLimitText);
        return false;
    }
    std::string suggested = suggestedKeptName(kept);
    for (;;) {
        const auto name = askForName(ui, kKeptNamePrompt, suggested);
        if (!name) {
            return false;
        }
        // After a duplicate, the refused name is put back in the box, so the user can edit it
        // instead of retyping it.
        if (!keptNameTaken(kept, *name)) {
            // The new allocation goes after the earlier ones, and the whole list is then written
            // back in order.
            kept.push_back(currentAllocation(analyzer.state(), analyzer.picks().loadedFundFiles, *name));
            rememberKeptAllocations(analyzer.settings(), kept);
            return true;
        }
        showWarning(ui, "An allocation is kept as \"" + *name + "\" already.  Give this one another name.");
        suggested = *name;
    }
}

bool removeKeptAllocation(UserInterface& ui, SettingsStore& settings, const std::string& name) {
    auto kept = rememberedKeptAllocations(settings);
    const auto found =
        std::find_if(kept.begin(), kept.end(), [&](const KeptAllocation& one) { return one.name == name; });
    // A name that is not stored is never asked about: the short-circuit returns false before the
    // question.
    if (found == kept.end() || !askYesNo(ui, "Remove the kept allocation \"" + name + "\"?")) {
        return false;
    }
    // Erasing shifts the later allocations up one key, and rememberKeptAllocations empties the key
    // they leave behind.
    kept.erase(found);
    rememberKeptAllocations(settings, kept);
    return true;
}

std::string keptApplyStepName(const std::string& name) { return "Apply kept allocation " + name; }

FundsToApply fundsToApply(const std::vector<std::string>& fundList, const KeptAllocation& kept) {
    FundsToApply funds{fundList, {}};
    for (int k = 0; k < 6; ++k) {
        const std::string& file = kept.funds[k].file;
        // A file already in the list is found at its first match. A file the list lacks is
        // appended once, so a later slot with the same file finds the copy already added. For
        // example, the list {a,b} with kept files {a,c,c,b,d,a} becomes {a,b,c,d}, with positions
        // {0,2,2,1,3,0}.
        auto at = std::find(funds.fundList.begin(), funds.fundList.end(), file);
        if (at == funds.fundList.end()) {
            funds.fundList.push_back(file);
            at = funds.fundList.end() - 1;
        }
        funds.positions[k] = static_cast<int>(at - funds.fundList.begin());
    }
    return funds;
}

void applyKeptAllocation(Analyzer& analyzer, const KeptAllocation& kept) {
    std::string problems;
    // Every fund is read before refusing, so one warning names all the changed or missing files,
    // joined by "; ".
    for (const KeptFund& fund : kept.funds) {
        const auto state = readKeptFund(analyzer.workingDirectory(), fund).state;
        if (state != KeptFundNow::State::Unchanged) {
            problems += (problems.empty() ? "" : "; ") + keptFundSentence(fund, state);
        }
    }
    if (!problems.empty()) {
        showWarning(analyzer.userInterface(), "\"" + kept.name + "\" cannot be applied: " + problems + ".");
        return;
    }
    const FundsToApply funds = fundsToApply(analyzer.state().fundList, kept);
    std::array<float, 6> weights{};
    for (int k = 0; k < 6; ++k) {
        // A whole percent becomes a fraction again: 25 gives 0.25.
        weights[k] = static_cast<float>(kept.percents[k]) / 100;
    }
    analyzer.applyChosenRow(funds.fundList, funds.positions, weights, kept.years);
}

}  // namespace marivelt
