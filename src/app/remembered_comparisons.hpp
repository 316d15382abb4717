#pragma once

#include "app/comparison_choices.hpp"
#include "app/settings_store.hpp"

namespace marivelt {

// What the Charts window remembers between runs: the risk-free rate of its
// figures and the fund data files of its benchmark and inflation series.
inline constexpr const char* kRiskFreeKey = "ChartsWindow/riskFreePercent";

// "ChartsWindow/benchmarkFile" or "ChartsWindow/inflationFile".
const char* comparisonKey(ComparisonChoices::Kind kind);

// The risk-free rate remembered, in percent a year; 0 when none is, or when
// what is stored is no number.
double rememberedRiskFree(const SettingsStore& settings);

// Takes the benchmark and the inflation series remembered into `choices`;
// a file that can no longer be read is left out without a word.
void restoreComparisons(ComparisonChoices& choices, const SettingsStore& settings);

}  // namespace marivelt
