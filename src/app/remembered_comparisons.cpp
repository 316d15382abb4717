/*
 * Keeps the Charts window's risk-free rate, growth-chart scale and benchmark and inflation files
 * in a SettingsStore, and reads them back. Paths are stored as UTF-8 bytes. A missing or
 * unreadable value falls back to 0, a linear scale, or no file.
 */
#include "remembered_comparisons.hpp"

#include <array>
#include <charconv>
#include <string>

namespace marivelt {

// Benchmark has its own key, and every other kind uses the inflation key.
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
    // from_chars must consume the whole text: "5%" stops at '%' and gives 0, and so does "".
    return error == std::errc() && stop == end ? percent : 0;
}

void rememberRiskFree(SettingsStore& settings, double percent) {
    // to_chars keeps a period whatever the user's language, and its
    // shortest form reads back as the same number.
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), percent);
    settings.setValue(kRiskFreeKey, std::string(text.data(), written.ptr));
}

// A missing key compares unequal to "true", so the scale is linear.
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

void rememberComparison(SettingsStore& settings, const ComparisonChoices& choices, ComparisonChoices::Kind kind) {
    const std::filesystem::path file = choices.file(kind);
    // Removes the key rather than storing "", so restoreComparisons then finds no file for that
    // kind.
    if (file.empty()) {
        settings.remove(comparisonKey(kind));
        return;
    }
    const std::u8string text = file.u8string();
    settings.setValue(comparisonKey(kind), std::string(text.begin(), text.end()));
}

}  // namespace marivelt
