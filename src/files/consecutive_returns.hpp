#pragma once

#include "files/yearly_returns_csv.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace marivelt {

// What a column of an imported CSV file gives a fund each year it covers:
// a return, or why it has none.
struct YearsFound {
    std::map<int, double> returns;
    std::map<int, std::string> noReturn;  // the years left out and why
    std::string noYearAtAll;              // the fault when no year has a return
};

// The returns found, newest first, which must be of consecutive years, and
// the years left out before and after them, newest first. `where` starts
// the faults, which name no line: empty for a file of one fund, "column
// \"X\": " for a fund of a wide file. `whyGap` says why a year inside the
// returns has none. Throws FileError: TooFewLines when no year has a
// return, BadValue naming the years missing between the oldest and the
// newest return.
ImportedReturns consecutiveReturns(const YearsFound& found, const std::function<std::string(int)>& whyGap,
                                   const std::filesystem::path& file, const std::string& where);

// Throws FileError (BadValue) at `line` for a return beyond
// kLargestReturnPercent either way; `where` names the return.
void checkReturnRange(double value, const std::filesystem::path& file, int line, const std::string& where);

}  // namespace marivelt
