#pragma once

#include "app/main_state.hpp"
#include "engine/risk_figures.hpp"

#include <optional>

namespace marivelt {

// The risk figures of the portfolio the main window shows: its yearly
// returns over the common window, oldest first, as computed (not as the
// rounded column shows them). Nothing until six funds are loaded.
std::optional<RiskFigures> portfolioRisk(const MainState& state, double riskFreePercent);

}  // namespace marivelt
