#include "remembered_comparisons.hpp"

#include <charconv>

namespace marivelt {

const char* comparisonKey(ComparisonChoices::Kind kind) {
    return kind == ComparisonChoices::Kind::Benchmark ? "ChartsWindow/benchmarkFile" : "ChartsWindow/inflationFile";
}

double rememberedRiskFree(const SettingsStore& settings) {
    const auto stored = settings.value(kRiskFreeKey);
    if (!stored) {
        return 0;
    }
    double percent = 0;
    const char* end = stored->data() + stored->size();
    const auto [stop, error] = std::from_chars(stored->data(), end, percent);
    return error == std::errc() && stop == end ? percent : 0;
}

bool rememberedLogScale(const SettingsStore& settings) { return settings.value(kGrowthLogScaleKey) == "true"; }

void rememberLogScale(SettingsStore& settings, bool logarithmic) {
    settings.setValue(kGrowthLogScaleKey, logarithmic ? "true" : "false");
}

void restoreComparisons(ComparisonChoices& choices, const SettingsStore& settings) {
    for (const auto kind : {ComparisonChoices::Kind::Benchmark, ComparisonChoices::Kind::Inflation}) {
        const auto stored = settings.value(comparisonKey(kind));
        // Settings hold UTF-8.
        if (stored && !stored->empty()) {
            choices.restore(kind, std::filesystem::path(std::u8string(stored->begin(), stored->end())));
        }
    }
}

}  // namespace marivelt
