#pragma once

#include "app/comparison_choices.hpp"
#include "app/settings_store.hpp"

namespace marivelt {

// What the Charts window remembers between runs: the risk-free rate of its
// figures, the fund data files of its benchmark and inflation series and
// the growth chart's scale.
inline constexpr const char* kRiskFreeKey = "ChartsWindow/riskFreePercent";

// Whether the growth chart is drawn on a logarithmic scale: "true" or "false".
inline constexpr const char* kGrowthLogScaleKey = "ChartsWindow/growthLogScale";

// "ChartsWindow/benchmarkFile" or "ChartsWindow/inflationFile".
const char* comparisonKey(ComparisonChoices::Kind kind);

// The risk-free rate remembered, in percent a year; 0 when none is, or when
// what is stored is no number.
double rememberedRiskFree(const SettingsStore& settings);
// Stores the rate in the shortest text that reads back as the same number,
// with a period: "5", "2.5".
void rememberRiskFree(SettingsStore& settings, double percent);

// The growth chart's scale as last chosen: linear unless "true" is stored.
bool rememberedLogScale(const SettingsStore& settings);
void rememberLogScale(SettingsStore& settings, bool logarithmic);

// Takes the benchmark and the inflation series remembered into `choices`;
// a file that can no longer be read is left out without a word.
void restoreComparisons(ComparisonChoices& choices, const SettingsStore& settings);
// Remembers the file of the series `choices` has of that kind, or forgets
// the kind's file when it has none.
void rememberComparison(SettingsStore& settings, const ComparisonChoices& choices, ComparisonChoices::Kind kind);

}  // namespace marivelt
