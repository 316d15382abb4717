/*
 * Turns shared-year windows into calendar spans and writes the year phrases and sentences that the
 * notices and the ten-fund summary use.
 */
#include "year_range.hpp"

#include <algorithm>

namespace marivelt {

std::optional<YearSpan> spanOf(const CommonYears& window) {
    // A window paired line by line, or one with no years, has no calendar span.
    if (window.pairing != CommonYears::Pairing::ByYear || window.years == 0) {
        return std::nullopt;
    }
    return YearSpan{window.oldestYear, window.newestYear};
}

CommonYears windowOfChosenYears(const CommonYears& shared, const std::optional<YearSpan>& chosen) {
    if (!chosen) {
        return shared;
    }
    const CommonYears kept = limitedToYears(shared, chosen->oldest, chosen->newest);
    // When the chosen span keeps no year of the shared window, the whole shared window is returned
    // rather than an empty one.
    return kept.years > 0 ? kept : shared;
}

// Moving the oldest year past the newest drags the newest along: 1990–1995 with an oldest year of
// 1998 becomes 1998–1998.
YearSpan withOldestYear(YearSpan shown, int year) { return {year, std::max(year, shown.newest)}; }

// Likewise, 1990–1995 with a newest year of 1985 becomes 1985–1985.
YearSpan withNewestYear(YearSpan shown, int year) { return {std::min(year, shown.oldest), year}; }

std::string spanText(YearSpan span) {
    return std::to_string(span.oldest) + "\u2013" + std::to_string(span.newest);
}

std::string yearsPhrase(YearSpan span) {
    const int years = span.years();
    const std::string count = std::to_string(years) + (years == 1 ? " year" : " years");
    // A single year is named alone, so a span of 2005–2005 gives "2005, 1 year".
    if (years == 1) {
        return std::to_string(span.newest) + ", " + count;
    }
    return spanText(span) + ", " + count;
}

std::string fewYearsPhrase(int years) {
    // Zero or negative counts, and counts of kFewestYearsToJudge or more, give no phrase.
    if (years <= 0 || years >= kFewestYearsToJudge) {
        return {};
    }
    return "only " + std::to_string(years) + (years == 1 ? " year" : " years") + ": too few to judge a fund by";
}

std::string fewYearsSentence(const std::string& phrase) { return "These figures rest on " + phrase + "."; }

std::string searchedYearsSentence(const std::optional<YearSpan>& span, int years) {
    std::string text = span ? "Searched over " + yearsPhrase(*span) + "."
                            : "Searched over " + std::to_string(years) + " lines paired newest first.";
    if (const auto few = fewYearsPhrase(years); !few.empty()) {
        // The phrase begins with a lowercase "only", so its first letter is replaced to start a
        // sentence: 3 years add " Only 3 years: too few to judge a fund by."
        text += " O" + few.substr(1) + ".";
    }
    return text;
}

}  // namespace marivelt
