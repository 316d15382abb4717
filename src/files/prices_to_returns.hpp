#pragma once

#include "files/csv_columns.hpp"
#include "files/csv_layout.hpp"
#include "files/return_dates.hpp"
#include "files/yearly_returns_csv.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace marivelt {

// The yearly returns of the prices in column `price` of the dated rows, by
// the rule readYearlyReturnsCsv states: R(Y) = (P(Y) / P(Y - 1) - 1) x 100,
// P(Y) the last price dated in Y, when P(Y) and P(Y - 1) are both dated in
// December; other years are left out, each with the reason. A price empty
// or "null" is skipped. `where` starts the faults that name no line (see
// consecutiveReturns). Throws FileError naming the line of a price that is
// not a number, not above zero or above kLargestPrice, or of a return out
// of range, and as consecutiveReturns does.
ImportedReturns returnsFromPrices(const CsvTable& table, const std::vector<DatedRow>& rows, const CsvColumn& price,
                                  const std::filesystem::path& file, const std::string& where);

}  // namespace marivelt
