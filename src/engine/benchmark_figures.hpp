#pragma once

#include "engine/risk_figures.hpp"

#include <optional>
#include <vector>

namespace marivelt {

// The portfolio against a benchmark over the k years both hold (paired as
// pairedYears pairs them), with p_t the portfolio's and b_t the benchmark's
// return of year t in percent:
//
//   excess         e_t = p_t - b_t, each year
//   trackingError  sqrt(sum (e_t - mean e)^2 / (k - 1)); nothing below two years
//   beta           sum (p_t - mean p)(b_t - mean b) / sum (b_t - mean b)^2,
//                  the covariance over the benchmark's variance; nothing when
//                  the benchmark does not vary (or k < 2)
//   correlation    Pearson's, as between funds
//   upCapture      100 (Gp - 1) / (Gb - 1) over the years with b_t > 0, where
//                  G = (prod (1 + x / 100))^(1/u) over those u years (the
//                  geometric mean factor, 0 when money is lost over two years
//                  or more); nothing when there is no such year or Gb = 1
//   downCapture    the same over the years with b_t < 0
struct BenchmarkFigures {
    std::vector<YearReturn> benchmark;  // the benchmark's returns over the years, oldest first
    std::vector<YearReturn> excess;     // oldest first
    std::optional<double> trackingError;
    std::optional<double> beta;
    std::optional<double> correlation;
    std::optional<double> upCapture;
    std::optional<double> downCapture;
};

BenchmarkFigures benchmarkFigures(const std::vector<YearReturn>& portfolioOldestFirst,
                                  const std::vector<YearReturn>& benchmarkOldestFirst);

}  // namespace marivelt
