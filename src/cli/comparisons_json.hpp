#pragma once

#include "app/portfolio_comparisons.hpp"
#include "cli/json_writer.hpp"

#include <optional>
#include <string>
#include <vector>

namespace marivelt::cli {

// The comparisons' members of the batch tool's figures, in this order:
//   "funds"         [{"file", "average_return", "deviation", "worst_year",
//                   "best_year", "max_drawdown"}, ...] in slot order
//   "correlation"   6 x 6, null where it has no value
//   "buy_and_hold"  {"growth": [{"year", "value"}, ...], "average_return"}
//   "benchmark"     {"file", "years", "excess": [{"year", "value"}, ...],
//                   "tracking_error", "beta", "correlation", "up_capture",
//                   "down_capture"}, only with a benchmark
//   "real"          {"growth", "average_return"}, only with inflation
// Numbers in full double precision, null for a figure without a value;
// lists oldest year first. `fundFiles` and `benchmarkFile` are file names.
void addComparisons(JsonObject& object, const PortfolioComparisons& comparisons,
                    const std::vector<std::string>& fundFiles, const std::string& benchmarkFile);

}  // namespace marivelt::cli
