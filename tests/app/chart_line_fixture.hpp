#pragma once

#include "app/chart_series.hpp"

#include <string>
#include <vector>

namespace marivelt::testing {

// A chart's line of these yearly returns, with its risk figures at a
// risk-free rate of 0.
inline ChartLine lineOf(const std::string& name, const std::vector<YearReturn>& years) {
    std::vector<double> returns;
    for (const auto& year : years) {
        returns.push_back(year.returnPercent);
    }
    return {name, returns, riskFigures(years, 0)};
}

}  // namespace marivelt::testing
