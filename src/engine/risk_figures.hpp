#pragma once

#include <optional>
#include <string>
#include <vector>

namespace marivelt {

// One year of the portfolio: its label and its return in percent, as the
// composite column computes it (double precision, not the rounded text).
struct YearReturn {
    std::string year;
    double returnPercent = 0;
};

// The value of the money invested at the end of a year.
struct GrowthPoint {
    std::string year;
    double value = 0;
};

// The downside and risk-adjusted figures investors compare, over the years
// of the common window. With c_t the return of year t in percent (oldest
// first, t = 1..n) and rf the risk-free rate in percent a year:
//
//   growth        V_0 = 10,000; V_t = V_{t-1} (1 + c_t / 100), and 0 from the
//                 first year V_t reaches 0 or below (nothing is left).
//   maxDrawdown   max over t of (P_t - V_t) / P_t x 100, P_t = max(V_0..V_t);
//                 0 when the value never falls.
//   worstYear     the lowest and highest c_t with its year; on a tie the
//   bestYear      newer year.
//   sharpe        mean(e) / sd(e), e_t = c_t - rf, sd with n - 1 (sample);
//                 none below two years or when sd is 0.
//   sortino       mean(e) / sqrt(sum of min(e_t, 0)^2 / n); none when no
//                 year falls below rf.
struct RiskFigures {
    std::vector<GrowthPoint> growth;  // oldest first, one point a year
    double maxDrawdown = 0;           // percent of the peak
    YearReturn worstYear;
    YearReturn bestYear;
    std::optional<double> sharpe;
    std::optional<double> sortino;
    double riskFree = 0;  // percent a year
};

// The value every growth curve starts from.
inline constexpr double kGrowthStart = 10'000;

// The figures of these years, given oldest first; at least one year.
RiskFigures riskFigures(const std::vector<YearReturn>& oldestFirst, double riskFreePercent);

}  // namespace marivelt
