#pragma once

#include "engine/risk_figures.hpp"

#include <optional>
#include <vector>

namespace marivelt {

// The portfolio after inflation over the years both it and the inflation
// series hold (paired as pairedYears pairs them), with r_t the portfolio's
// return and i_t the inflation of year t, both in percent:
//
//   returns        ((1 + r_t / 100) / (1 + i_t / 100) - 1) x 100, each year
//   growth         its growth of 10,000, clamped at 0 as the portfolio's
//   averageReturn  its compounded average, (prod (1 + real_t / 100))^(1/n) - 1
//                  in percent, -100 when money is lost over two years or
//                  more; nothing when no year is shared
struct RealReturns {
    std::vector<YearReturn> returns;  // oldest first
    std::vector<GrowthPoint> growth;  // oldest first
    std::optional<double> averageReturn;
};

RealReturns realReturns(const std::vector<YearReturn>& portfolioOldestFirst,
                        const std::vector<YearReturn>& inflationOldestFirst);

}  // namespace marivelt
