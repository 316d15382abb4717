#pragma once

#include "engine/common_years.hpp"

#include <optional>
#include <string>
#include <vector>

namespace marivelt {

// Fewer years than this behind a figure are too few to judge a fund by:
// one bad or good year moves a short average more than any skill does.
inline constexpr int kFewestYearsToJudge = 5;

// The calendar years a window covers; nothing when its funds are paired
// line by line or share no year.
std::optional<YearSpan> spanOf(const CommonYears& window);

// The part of `shared` that the user's choice of years keeps: the years of
// `chosen` that lie in `shared`. Every year of `shared` when nothing is
// chosen, when no chosen year lies in it, or when its funds are paired line
// by line.
CommonYears windowOfChosenYears(const CommonYears& shared, const std::optional<YearSpan>& chosen);

// What a chooser of the first or of the last year makes of the span shown:
// the picked end, and the other end moved with it where the span would
// otherwise run backwards.
YearSpan withOldestYear(YearSpan shown, int year);
YearSpan withNewestYear(YearSpan shown, int year);

// "1985–1998", the first and last years joined by an en dash.
std::string spanText(YearSpan span);

// "1985–1998, 14 years" ("1998, 1 year" for one year).
std::string yearsPhrase(YearSpan span);

// When fewer than kFewestYearsToJudge years stand behind a figure: "only 4
// years: too few to judge a fund by"; empty for more years, or for none.
std::string fewYearsPhrase(int years);
// What a search tells of the years it searched: "Searched over
// 1985–1998, 14 years." for funds paired by year (`span`), "Searched over
// 12 lines paired newest first." otherwise; then "Only 4 years: too few to
// judge a fund by." below five years.
std::string searchedYearsSentence(const std::optional<YearSpan>& span, int years);

// The phrase as a sentence of its own: "These figures rest on only 4
// years: too few to judge a fund by."
std::string fewYearsSentence(const std::string& phrase);

}  // namespace marivelt
