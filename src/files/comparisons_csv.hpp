#pragma once

#include "engine/fund_alone.hpp"

#include <string>
#include <vector>

namespace marivelt {

// Each fund alone and how the funds move together, as CSV (see
// csv_writer.hpp), two tables with an empty line between them, every figure
// in the shortest text that reads back as the same double and an empty
// field where a figure has no value:
//
//   Fund,Average return %,Standard deviation,Worst year,Worst return %,
//       Best year,Best return %,Max drawdown %      a row per fund
//   Correlation,<fund 1>,...,<fund 6>              a row per fund
std::string comparisonsCsv(const std::vector<std::string>& fundNames, const std::vector<FundAloneFigures>& funds,
                           const CorrelationMatrix& correlation);

}  // namespace marivelt
