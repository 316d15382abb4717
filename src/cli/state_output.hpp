#pragma once

#include "cli/json_writer.hpp"
#include "app/main_state.hpp"
#include "engine/risk_figures.hpp"

#include <string>
#include <vector>

namespace marivelt::cli {

// What the main window shows, as the members of a JSON object: "total",
// "years", "year_range" (the years the figures use, see yearRangeJson),
// "columns", "composite", "average", "deviation", "spread", "messages" and
// "grid".
JsonObject stateJson(const MainState& state, const std::vector<std::string>& messages);

// The "risk" member of the batch tool's figures: growth, max_drawdown,
// worst_year, best_year, sharpe, sortino (null when they have no value)
// and risk_free, numbers in full double precision.
std::string riskJson(const RiskFigures& risk);

// The same for a person to read.
std::string stateSummary(const MainState& state, const std::vector<std::string>& messages);

// The notices beside the figures (see year_notices.hpp), a line "Notice: ..." each.
std::string noticeLines(const std::vector<std::string>& notices);

}  // namespace marivelt::cli
