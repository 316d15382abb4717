/*
 * Builds the benchmark funds from the sample fund files. It keeps each .mfd file of at least
 * `years` lines, reads `years` returns from each, then deals the samples out in turn, each later
 * round rotated by one more year.
 */
#include "real_returns.hpp"

#include "files/fund_data_file.hpp"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace marivelt::bench {

std::vector<std::vector<double>> realReturns(int count, int years) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(MARIVELT_SAMPLES_DIR)) {
        if (entry.path().extension() == ".mfd" && countLines(entry.path()) >= years) {
            files.push_back(entry.path());
        }
    }
    if (files.empty()) {
        throw std::runtime_error("no sample fund has enough years");
    }
    // Sorting by path makes the sample order, and so fund k, the same whatever order the directory
    // lists.
    std::sort(files.begin(), files.end());
    std::vector<std::vector<double>> samples;
    for (const auto& file : files) {
        auto& fund = samples.emplace_back();
        for (const auto& year : readFundFile(file, years)) {
            fund.push_back(year.returnPercent);
        }
    }
    std::vector<std::vector<double>> funds;
    for (int k = 0; k < count; ++k) {
        auto fund = samples[k % samples.size()];
        // Example with 3 samples: fund 5 is sample 2 turned by 1 year, and fund 6 is sample 0
        // turned by 2; the turn wraps at `years`.
        const int turn = static_cast<int>(k / samples.size()) % years;
        std::rotate(fund.begin(), fund.begin() + turn, fund.end());
        funds.push_back(std::move(fund));
    }
    return funds;
}

}  // namespace marivelt::bench
