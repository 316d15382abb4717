#pragma once

#include "engine/best_six_query.hpp"
#include "engine/float_limits.hpp"
#include "engine/fund_limits.hpp"
#include "engine/fund_statistics.hpp"
#include "engine/repeated_funds.hpp"
#include "engine/search_rows.hpp"

#include <atomic>
#include <cstdint>
#include <vector>

namespace marivelt {

// The part of a best-six search that every thread shares: its inputs, the
// bar the rows found so far set, and the count of subsets done.
struct SharedSearch {
    const std::vector<std::vector<double>>& returns;
    int years;
    const SearchRows& rows;
    const FundStatistics& statistics;
    const BestSixQuery& query;
    const FundLimits& fundLimits;
    const RepeatedFunds& repeated;
    const std::atomic<bool>* cancel;
    // The largest objective key that `top` rows found so far reach or beat:
    // no row with a smaller key can be among the best.
    std::atomic<double> bar{-kInfinity};
    std::atomic<std::uint64_t> subsetsDone{0};

    bool cancelled() const { return cancel != nullptr && cancel->load(std::memory_order_relaxed); }

    void raiseBar(double key) {
        double current = bar.load(std::memory_order_relaxed);
        while (key > current && !bar.compare_exchange_weak(current, key, std::memory_order_relaxed)) {
        }
    }
};

}  // namespace marivelt
