#pragma once

#include <vector>

namespace marivelt {

// The funds' means, extremes, growth and covariances over the window.
struct FundStatistics {
    int count = 0;
    std::vector<double> mean;
    std::vector<double> largestSize;  // max |R|
    std::vector<double> largest;      // max R
    std::vector<double> smallest;     // min R
    std::vector<double> growth;       // mean of log(1 + R/100); -infinity after a year losing everything
    std::vector<double> covariance;   // count x count, population, from centred returns

    FundStatistics(const std::vector<std::vector<double>>& returns, int years);

    double deviation(int f) const;
};

}  // namespace marivelt
