#include "portfolio_risk.hpp"

namespace marivelt {

std::optional<RiskFigures> portfolioRisk(const MainState& state, double riskFreePercent) {
    const auto labels = state.text9.lines();
    if (!state.allSixLoaded || state.yearReturns.empty() || labels.size() != state.yearReturns.size()) {
        return std::nullopt;
    }
    std::vector<YearReturn> oldestFirst;
    for (std::size_t k = labels.size(); k-- > 0;) {
        oldestFirst.push_back({labels[k], state.yearReturns[k].first});
    }
    return riskFigures(oldestFirst, riskFreePercent);
}

}  // namespace marivelt
