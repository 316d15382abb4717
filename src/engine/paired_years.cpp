/*
 * Lines up two yearly return series, each oldest first, over the years they share. The labels of
 * each series are reversed to newest first and passed to commonYears. commonYears returns a count
 * of years and, for each series, the newest-first line where the shared run starts. windowOf cuts
 * that run out of each series, still oldest first, and the second window takes the first's labels.
 * With no shared year, both windows are empty.
 */
#include "paired_years.hpp"

#include "engine/common_years.hpp"

#include <string>

namespace marivelt {
namespace {

std::vector<std::string> labelsNewestFirst(const std::vector<YearReturn>& oldestFirst) {
    std::vector<std::string> labels;
    for (auto year = oldestFirst.rbegin(); year != oldestFirst.rend(); ++year) {
        labels.push_back(year->year);
    }
    return labels;
}

// The `years` lines from `firstLine` (counted newest first), oldest first.
std::vector<YearReturn> windowOf(const std::vector<YearReturn>& oldestFirst, int firstLine, int years) {
    // With 10 entries, firstLine 2 and 5 years, newest is index 7 and the window is indices 3 to
    // 7. firstLine plus years must not exceed the series' size.
    const auto newest = static_cast<int>(oldestFirst.size()) - 1 - firstLine;
    return {oldestFirst.begin() + (newest - years + 1), oldestFirst.begin() + newest + 1};
}

}  // namespace

PairedYears pairedYears(const std::vector<YearReturn>& firstOldestFirst,
                        const std::vector<YearReturn>& secondOldestFirst) {
    const CommonYears window = commonYears({labelsNewestFirst(firstOldestFirst), labelsNewestFirst(secondOldestFirst)});
    PairedYears paired;
    if (window.years == 0) {
        return paired;
    }
    paired.first = windowOf(firstOldestFirst, window.firstLine[0], window.years);
    paired.second = windowOf(secondOldestFirst, window.firstLine[1], window.years);
    // Both windows hold window.years entries, so index t is valid in each.
    for (std::size_t t = 0; t < paired.first.size(); ++t) {
        paired.second[t].year = paired.first[t].year;
    }
    return paired;
}

}  // namespace marivelt
