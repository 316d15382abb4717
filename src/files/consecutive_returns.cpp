/*
 * Turns the years one CSV column gave a fund into ImportedReturns, and refuses a fund whose
 * returns skip a year between the oldest and the newest. yearList shortens the list of skipped
 * years for that message. checkReturnRange limits a single return on its own line.
 */
#include "consecutive_returns.hpp"

#include "files/file_error.hpp"
#include "files/fund_data_file.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace marivelt {
namespace {

// "2005", "2005 and 2006", "1990 to 1999, 2005 and 2007": years in order,
// a run of three or more as its ends; the first five items and a count of the rest.
std::string yearList(const std::vector<int>& years) {
    // Example: gaps 1990 to 1999, 2001, 2003 and 2004 give the items "1990 to 1999", "2001",
    // "2003" and "2004", joined as "1990 to 1999, 2001, 2003 and 2004".
    constexpr std::size_t kMostItems = 5;
    std::vector<std::string> items;
    std::size_t yearsShown = 0;
    for (std::size_t start = 0; start < years.size() && items.size() < kMostItems;) {
        std::size_t end = start + 1;
        while (end < years.size() && years[end] == years[end - 1] + 1) {
            ++end;
        }
        // A run of two does not count as a run: end is reset so only its first year becomes an
        // item. The next pass picks up the second year. yearsShown counts years, not items.
        if (end - start >= 3) {
            items.push_back(std::to_string(years[start]) + " to " + std::to_string(years[end - 1]));
        } else {
            end = start + 1;
            items.push_back(std::to_string(years[start]));
        }
        yearsShown += end - start;
        start = end;
    }
    // The loop stops at five items, so seven lone gap years give five items plus "2 more".
    if (yearsShown < years.size()) {
        items.push_back(std::to_string(years.size() - yearsShown) + " more");
    }
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The first item stands bare, the last follows " and ", and the others follow ", ".
        text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    }
    return text;
}

}  // namespace

ImportedReturns consecutiveReturns(const YearsFound& found, const std::function<std::string(int)>& whyGap,
                                   const std::filesystem::path& file, const std::string& where) {
    if (found.returns.empty()) {
        throw FileError(FileError::Kind::TooFewLines, file, 0, where + found.noYearAtAll);
    }
    // found.returns is a std::map ordered by year, so begin and rbegin hold the oldest and the
    // newest year.
    const int oldest = found.returns.begin()->first;
    const int newest = found.returns.rbegin()->first;
    std::vector<int> gaps;
    // Only years strictly between the two ends can be gaps. whyGap is asked about the first of
    // them only.
    for (int year = oldest + 1; year < newest; ++year) {
        if (found.returns.count(year) == 0) {
            gaps.push_back(year);
        }
    }
    if (!gaps.empty()) {
        throw FileError(FileError::Kind::BadValue, file, 0,
                        where + "no return for " + yearList(gaps) + ", between " + std::to_string(oldest) + " and " +
                            std::to_string(newest) + " (" + whyGap(gaps.front()) +
                            "): the years of a fund data file follow one another");
    }
    ImportedReturns imported;
    // Walking the map backwards puts the newest year first.
    for (auto year = found.returns.rbegin(); year != found.returns.rend(); ++year) {
        imported.years.push_back({year->first, year->second});
    }
    // Only years outside the span of returns are reported as left out. They are then sorted newest
    // first, like the returns.
    for (const auto& [year, why] : found.noReturn) {
        if (year < oldest || year > newest) {
            imported.leftOut.push_back({year, why});
        }
    }
    std::sort(imported.leftOut.begin(), imported.leftOut.end(),
              [](const LeftOutYear& a, const LeftOutYear& b) { return a.year > b.year; });
    return imported;
}

void checkReturnRange(double value, const std::filesystem::path& file, int line, const std::string& where) {
    // Written as a negated <=, so a NaN return fails too, since every comparison with NaN is
    // false.
    if (!(std::fabs(value) <= kLargestReturnPercent)) {
        throw FileError(FileError::Kind::BadValue, file, line,
                        where + " is out of range: returns are limited to \u00b11,000,000%");
    }
}

}  // namespace marivelt
