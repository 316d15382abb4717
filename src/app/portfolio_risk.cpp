/*
 * Gives the engine's risk figures the composite returns the main window computed, turned oldest
 * first with their year labels.
 */
#include "portfolio_risk.hpp"

namespace marivelt {

std::optional<RiskFigures> portfolioRisk(const MainState& state, double riskFreePercent) {
    const auto labels = state.yearColumn.lines();
    // A composite return is needed for each year label, else nothing is given.
    if (!state.allSixLoaded || state.compositeReturns.empty() || labels.size() != state.compositeReturns.size()) {
        return std::nullopt;
    }
    std::vector<YearReturn> oldestFirst;
    for (std::size_t k = labels.size(); k-- > 0;) {
        oldestFirst.push_back({labels[k], state.compositeReturns[k]});
    }
    return riskFigures(oldestFirst, riskFreePercent);
}

}  // namespace marivelt
