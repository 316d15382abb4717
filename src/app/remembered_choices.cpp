/*
 * Keeps the user's allocation, the best-six dialog's choices and the main window's years in a
 * SettingsStore as text, and reads them back. Each remember function writes text that its matching
 * reader parses. Readers leave a value as the caller gave it when its key is missing or its text
 * cannot be parsed; the allocation and year readers give an empty result instead. An allocation is
 * stored next to the six fund file names joined with "|", and it is used only when the same six
 * files are loaded in the same order. Numbers pass through to_chars and from_chars, so the text
 * does not depend on the user's locale.
 */
#include "remembered_choices.hpp"

#include "app/allocation_entries.hpp"
#include "engine/best_six_objectives.hpp"
#include "files/file_error.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace marivelt {
namespace {

constexpr char kFundSeparator = '|';
constexpr char kPercentSeparator = ',';
// Kept and left-out fund names are stored one per line, and readNames splits the text at this
// character.
constexpr char kNameSeparator = '\n';

// Gives "A|B|C|D|E|F" with no leading separator. rememberedAllocation compares this string with
// the stored one to tell whether the same six files are loaded.
std::string joined(const SixFundFiles& funds) {
    std::string text;
    for (const auto& fund : funds) {
        text += (text.empty() ? "" : std::string(1, kFundSeparator)) + fund;
    }
    return text;
}

// The whole text must parse, so "12x" and "" give nothing. from_chars accepts "inf" and "nan", so
// isfinite is what rejects them.
std::optional<double> numberOf(const std::string& text) {
    double value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (fault != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Uses the shortest form that reads back as the same double. Gives an empty string if the buffer
// is too small.
std::string textOf(double value) {
    char buffer[32];
    const auto [end, fault] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return fault == std::errc() ? std::string(buffer, end) : std::string();
}

// A limit that is off is written as "off" so that readLimit can tell "switched off" apart from
// "never stored", which keeps the default.
void rememberLimit(SettingsStore& settings, const char* key, const std::optional<double>& limit) {
    settings.setValue(key, limit ? textOf(*limit) : "off");
}

// Has four outcomes: a missing key leaves `limit` as it is, "off" clears it, a number sets it, and
// unreadable text also leaves it as it is.
void readLimit(const SettingsStore& settings, const char* key, std::optional<double>& limit) {
    const auto stored = settings.value(key);
    if (!stored) {
        return;
    }
    if (*stored == "off") {
        limit.reset();
    } else if (const auto value = numberOf(*stored)) {
        limit = *value;
    }
}

// For example, {"A.MFD","B.MFD"} becomes "A.MFD\nB.MFD". An empty list stores "", and readNames
// reads that back as an empty list.
void rememberNames(SettingsStore& settings, const char* key, const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) {
        if (!text.empty()) {
            text.push_back(kNameSeparator);
        }
        text.append(name);
    }
    settings.setValue(key, text);
}

// A stored key replaces the whole list, even when its text is empty. A missing key leaves the
// defaults.
void readNames(const SettingsStore& settings, const char* key, std::vector<std::string>& names) {
    const auto stored = settings.value(key);
    if (!stored) {
        return;
    }
    names.clear();
    std::size_t start = 0;
    while (start < stored->size()) {
        // find gives npos for the last name, and min clamps it to the size so that the last name
        // runs to the end of the text.
        const std::size_t end = std::min(stored->find(kNameSeparator, start), stored->size());
        // Skips empty pieces from doubled or leading separators, so "A\n\nB" reads as {"A","B"}.
        if (end > start) {
            names.push_back(stored->substr(start, end - start));
        }
        start = end + 1;
    }
}

// Comparing a missing optional with a name is false, so a missing key or unknown text leaves
// `choice` unchanged.
template <typename Choice, std::size_t N>
void readNamed(const SettingsStore& settings, const char* key, const std::pair<const char*, Choice> (&names)[N],
               Choice& choice) {
    const auto stored = settings.value(key);
    for (const auto& [name, value] : names) {
        if (stored == name) {
            choice = value;
        }
    }
}

// Writes nothing for a value that has no entry in `names`.
template <typename Choice, std::size_t N>
void rememberNamed(SettingsStore& settings, const char* key, const std::pair<const char*, Choice> (&names)[N],
                   Choice choice) {
    for (const auto& [name, value] : names) {
        if (value == choice) {
            settings.setValue(key, name);
        }
    }
}

constexpr std::pair<const char*, AllocationRange> kTables[] = {{"wide", AllocationRange::Wide},
                                                               {"narrow", AllocationRange::Narrow}};

}  // namespace

// For example, a class that fundClassText names "bond" with atLeast true gives
// "BestSixDialog/bondAtLeast".
std::string bestSixClassShareKey(FundClass fundClass, bool atLeast) {
    std::string key = "BestSixDialog/";
    key.append(fundClassText(fundClass));
    key.append(atLeast ? "AtLeast" : "AtMost");
    return key;
}

// Weights are fractions and are stored as whole percents: 0.25 gives lround(25.0), so "25". The
// two keys are written separately.
void rememberAllocation(SettingsStore& settings, const SixFundFiles& funds, const Weights& weights) {
    std::string percents;
    for (const double weight : weights) {
        percents +=
            (percents.empty() ? "" : std::string(1, kPercentSeparator)) + std::to_string(std::lround(100.0 * weight));
    }
    settings.setValue(kAllocationFundsKey, joined(funds));
    settings.setValue(kAllocationPercentsKey, percents);
}

RememberedAllocation rememberedAllocation(const SettingsStore& settings, const SixFundFiles& funds) {
    const auto storedFunds = settings.value(kAllocationFundsKey);
    const auto storedPercents = settings.value(kAllocationPercentsKey);
    // A missing funds key compares unequal to any string. Another six files, or no percents, give
    // no weights and no message.
    if (storedFunds != joined(funds) || !storedPercents) {
        return {};
    }
    const RememberedAllocation unreadable{
        std::nullopt, "The allocation remembered for these six funds, " + quotedText(*storedPercents) +
                          ", is not six percents from 0% to 75% in steps of 5%, so it is not used."};
    std::array<float, 6> weights{};
    int total = 0;
    std::size_t start = 0;
    // Expects exactly six pieces: the first five end at a comma and the sixth runs to the end. So
    // "10,10,10,10,10,10,5" makes the sixth piece "10,5", which fails to parse.
    for (int k = 0; k < 6; ++k) {
        const std::size_t end = k < 5 ? storedPercents->find(kPercentSeparator, start) : storedPercents->size();
        // Fewer than five commas cannot give six pieces.
        if (end == std::string::npos) {
            return unreadable;
        }
        const std::string part = storedPercents->substr(start, end - start);
        int percent = -1;
        const auto [last, fault] = std::from_chars(part.data(), part.data() + part.size(), percent);
        // Each piece must be an integer with nothing after it, within 0 to
        // kLargestAllocationPercent, and a multiple of kAllocationStepPercent.
        if (fault != std::errc() || last != part.data() + part.size() || part.empty() || percent < 0 ||
            percent > kLargestAllocationPercent || percent % kAllocationStepPercent != 0) {
            return unreadable;
        }
        weights[k] = static_cast<float>(percent) / 100;
        total += percent;
        start = end + 1;
    }
    // A total below 100 is accepted. For example, "30,30,30,10,5,0" adds up to 105 and is refused.
    if (total > 100) {
        return {std::nullopt, "The allocation remembered for these six funds adds up to " + std::to_string(total) +
                                  "%, more than 100%, so it is not used."};
    }
    return {weights, {}};
}

// Writes empty text rather than removing the keys. Afterwards rememberedAllocation gives no
// weights.
void forgetAllocation(SettingsStore& settings) {
    settings.setValue(kAllocationFundsKey, "");
    settings.setValue(kAllocationPercentsKey, "");
}

// The list path is stored as its UTF-8 bytes and the objective by its settingsText. Each class
// gets two keys, one for its least share and one for its largest.
void rememberBestSixChoices(SettingsStore& settings, const BestSixChoices& choices) {
    const std::u8string list = choices.listFile.u8string();
    settings.setValue(kBestSixListKey, std::string(list.begin(), list.end()));
    rememberNamed(settings, kBestSixTableKey, kTables, choices.range);
    settings.setValue(kBestSixObjectiveKey, std::string(bestSixObjective(choices.objective).settingsText));
    rememberLimit(settings, kBestSixMaxDeviationKey, choices.limits.maxDeviation);
    rememberLimit(settings, kBestSixMinReturnKey, choices.limits.minReturn);
    rememberLimit(settings, kBestSixMaxWeightKey, choices.limits.maxWeight);
    for (int c = 0; c < kFundClasses; ++c) {
        const ClassShareLimit& share = choices.limits.classShares[c];
        rememberLimit(settings, bestSixClassShareKey(static_cast<FundClass>(c), true).c_str(), share.atLeast);
        rememberLimit(settings, bestSixClassShareKey(static_cast<FundClass>(c), false).c_str(), share.atMost);
    }
    rememberNames(settings, kBestSixKeptFundsKey, choices.keptFunds);
    rememberNames(settings, kBestSixLeftOutFundsKey, choices.leftOutFunds);
}

// Starts from `defaults`, and each step overwrites only what it can read.
BestSixChoices rememberedBestSixChoices(const SettingsStore& settings, BestSixChoices defaults) {
    BestSixChoices choices = std::move(defaults);
    if (const auto list = settings.value(kBestSixListKey)) {
        choices.listFile = std::filesystem::path(std::u8string(list->begin(), list->end()));
    }
    readNamed(settings, kBestSixTableKey, kTables, choices.range);
    if (const auto stored = settings.value(kBestSixObjectiveKey)) {
        // Objective text that is not recognised keeps the default objective.
        choices.objective = objectiveOfSettingsText(*stored).value_or(choices.objective);
    }
    readLimit(settings, kBestSixMaxDeviationKey, choices.limits.maxDeviation);
    readLimit(settings, kBestSixMinReturnKey, choices.limits.minReturn);
    readLimit(settings, kBestSixMaxWeightKey, choices.limits.maxWeight);
    for (int c = 0; c < kFundClasses; ++c) {
        ClassShareLimit& share = choices.limits.classShares[c];
        readLimit(settings, bestSixClassShareKey(static_cast<FundClass>(c), true).c_str(), share.atLeast);
        readLimit(settings, bestSixClassShareKey(static_cast<FundClass>(c), false).c_str(), share.atMost);
    }
    readNames(settings, kBestSixKeptFundsKey, choices.keptFunds);
    readNames(settings, kBestSixLeftOutFundsKey, choices.leftOutFunds);
    return choices;
}

void rememberYears(SettingsStore& settings, const std::optional<YearSpan>& years) {
    settings.setValue(kMainWindowYearsKey,
                      years ? std::to_string(years->oldest) + "-" + std::to_string(years->newest) : "all");
}

// "all" has no dash and so gives nothing, just as a missing or unreadable value does.
std::optional<YearSpan> rememberedYears(const SettingsStore& settings) {
    const auto stored = settings.value(kMainWindowYearsKey);
    if (!stored) {
        return std::nullopt;
    }
    const auto dash = stored->find('-');
    if (dash == std::string::npos) {
        return std::nullopt;
    }
    const auto oldest = numberOf(stored->substr(0, dash));
    const auto newest = numberOf(stored->substr(dash + 1));
    // numberOf parses floating point, so the floor checks reject "1985.5" while "1985.0" passes.
    // The span must lie within 0 to 9999 with oldest no later than newest.
    if (!oldest || !newest || *oldest != std::floor(*oldest) || *newest != std::floor(*newest) || *oldest > *newest ||
        *oldest < 0 || *newest > 9999) {
        return std::nullopt;
    }
    return YearSpan{static_cast<int>(*oldest), static_cast<int>(*newest)};
}

}  // namespace marivelt
