#pragma once

#include "engine/fund_statistics.hpp"
#include "engine/quick_sort.hpp"
#include "engine/row_figures.hpp"
#include "engine/search_rows.hpp"
#include "engine/subset_bounds.hpp"
#include "engine/ten_fund_growth.hpp"
#include "engine/ten_fund_search.hpp"
#include "engine/ten_fund_short_rows.hpp"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace marivelt {

// One thread's work on one subset after another, reusing its tables.
class SubsetEvaluator {
public:
    SubsetEvaluator(const SearchRows& rows, const FundStatistics& statistics,
                    const std::vector<std::vector<double>>& returns, int years);

    // The subset's best row. The row with the largest key is found among the
    // few rows whose approximate growth lies near the largest; only when
    // several rows share that key does the order of QuickSort decide, and
    // then its partitions are taken step by step as the literal search
    // would take them.
    SubsetBest best(const FundSubset& subset);

private:
    double* term(int column, int weight) {
        return &terms_[(static_cast<std::size_t>(column) * values_ + weight) * paddedYears_];
    }

    ShortRows shortRowsOf(SubsetBounds& bounds);
    void load(const FundSubset& subset);
    RowFigures exactFigures(std::size_t i);
    SubsetBest bestByPartitions(const SubsetBounds& bounds);

    // Growths below `keyAtMost` surely give keys at most k, and growths
    // above `keyAbove` keys above k; those between may give either.
    struct GrowthBand {
        double keyAtMost = -INFINITY;
        double keyAbove = INFINITY;
    };
    GrowthBand bandAround(float key) const;

    float keyOf(int row);
    SubsetBest bestBySorting();

    const SearchRows& rows_;
    const AllocationLayout& layout_;
    const std::vector<std::array<float, 6>>& allocations_;
    const FundStatistics& statistics_;
    const std::vector<std::vector<double>>& returns_;
    int years_;
    int paddedYears_;
    std::size_t values_;
    std::vector<double> terms_;
    std::vector<double> levels_;
    // Left unset: a subset's walk sets only the rows it works out, which
    // are usually a few of them.
    std::unique_ptr<RowGrowth[]> growth_;
    std::vector<double> yearly_;
    std::array<const double*, 6> funds_{};
    SortBuffer buffer_;  // every row's key, when sorting decides
    // When partitions decide: each row's approximate growth, its key once
    // worked out, and the rows' order.
    std::vector<double> approximate_;
    std::vector<std::optional<float>> keys_;
    std::vector<int> order_;
};

}  // namespace marivelt
