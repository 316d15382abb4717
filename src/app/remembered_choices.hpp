#pragma once

#include "app/best_six_finder.hpp"
#include "app/settings_store.hpp"
#include "engine/common_years.hpp"
#include "engine/portfolio_statistics.hpp"

#include <array>
#include <optional>
#include <string>

namespace marivelt {

// The keys under which the user's choices are kept between runs.
inline constexpr const char* kAllocationFundsKey = "Allocation/funds";
inline constexpr const char* kAllocationPercentsKey = "Allocation/percents";
inline constexpr const char* kMainWindowYearsKey = "MainWindow/years";
inline constexpr const char* kBestSixListKey = "BestSixDialog/list";
inline constexpr const char* kBestSixTableKey = "BestSixDialog/table";
inline constexpr const char* kBestSixObjectiveKey = "BestSixDialog/objective";
inline constexpr const char* kBestSixMaxDeviationKey = "BestSixDialog/maxDeviation";
inline constexpr const char* kBestSixMinReturnKey = "BestSixDialog/minReturn";
inline constexpr const char* kBestSixMaxWeightKey = "BestSixDialog/maxWeight";
inline constexpr const char* kBestSixKeptFundsKey = "BestSixDialog/keptFunds";
inline constexpr const char* kBestSixLeftOutFundsKey = "BestSixDialog/leftOutFunds";

// The key of a class's least ("BestSixDialog/bondAtLeast") or largest
// ("BestSixDialog/bondAtMost") share in the best-six dialog, the class
// named as fundClassText names it.
std::string bestSixClassShareKey(FundClass fundClass, bool atLeast);

using SixFundFiles = std::array<std::string, 6>;

// The allocation of the default list's six funds, kept with their file
// names ("A.MFD|B.MFD|...", in slot order) and whole percents
// ("25,25,20,10,10,10").
void rememberAllocation(SettingsStore& settings, const SixFundFiles& funds, const Weights& weights);

// The allocation kept for exactly these six files in this order.
struct RememberedAllocation {
    // As fractions of 1; nothing when another six were kept, or none, or
    // the one kept breaks a rule.
    std::optional<std::array<float, 6>> weights;
    // When the one kept for these six breaks a rule, a sentence that says
    // which and that it is not used: its percents are not six multiples of
    // 5 from 0 to 75, or they add up to more than 100. Empty otherwise.
    std::string broken;
};
RememberedAllocation rememberedAllocation(const SettingsStore& settings, const SixFundFiles& funds);

// Forgets the allocation kept, so that one that breaks a rule is told of
// once, not at every start.
void forgetAllocation(SettingsStore& settings);

// The main window's choice of years, as "1985-1998"; "all" for every year
// the six funds share.
void rememberYears(SettingsStore& settings, const std::optional<YearSpan>& years);
// The choice kept; nothing for every year, or when none is kept or it is unreadable.
std::optional<YearSpan> rememberedYears(const SettingsStore& settings);

// The best-six dialog's list, table, objective and limits, each class's
// bounds among them; a limit that is off is stored as "off". The kept and
// the left-out funds are each stored as their file names, one a line (a
// list's line holds no line break). The rows kept are not remembered.
void rememberBestSixChoices(SettingsStore& settings, const BestSixChoices& choices);

// The choices kept, each item that is missing or unreadable left as in `defaults`.
BestSixChoices rememberedBestSixChoices(const SettingsStore& settings, BestSixChoices defaults);

}  // namespace marivelt
