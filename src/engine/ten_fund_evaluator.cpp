#include "ten_fund_evaluator.hpp"

#include "engine/nearest_singles.hpp"
#include "engine/precision.hpp"
#include "engine/ten_fund_margins.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace marivelt {
namespace {

// A row's key Int(return x 10000), of its return rounded to single. The
// product of a single and 10000 is exact in double precision.
float returnKey(float averageReturn) {
    return static_cast<float>(floorToWhole(static_cast<double>(averageReturn) * 10000));
}

}  // namespace

SubsetEvaluator::SubsetEvaluator(const SearchRows& rows, const FundStatistics& statistics,
                                 const std::vector<std::vector<double>>& returns, int years)
    : rows_(rows),
      layout_(rows.layout),
      allocations_(rows.weights()),
      statistics_(statistics),
      returns_(returns),
      years_(years),
      paddedYears_(paddedYearsOf(years)),
      values_(layout_.weightValues.size()),
      terms_(6 * values_ * paddedYears_),
      levels_(4 * paddedYears_),
      growth_(std::make_unique_for_overwrite<RowGrowth[]>(layout_.rows.size())),
      yearly_(years) {}

SubsetBest SubsetEvaluator::best(const FundSubset& subset) {
    load(subset);
    SixPositions positions{};
    for (int k = 0; k < 6; ++k) {
        positions[k] = subset[k] - 1;
    }
    SubsetBounds bounds(statistics_, rows_, returns_, years_, positions, false);
    ShortRows shortRows = shortRowsOf(bounds);
    double largest = 0;
    const std::size_t grown = approximateGrowth(layout_, terms_.data(), years_, paddedYears_, shortRows, levels_.data(),
                                                growth_.get(), largest);
    if (!(largest > 0) || !std::isfinite(largest)) {
        return bestBySorting();
    }
    // Every row whose key could equal the largest: a return within one key
    // step of the best, with room for rounding the return to single, and a
    // growth within the approximation's error of that return's.
    const double lowestReturn = lowestReturnOfSameKey(returnOfGrowth(largest, years_));
    const double base = 1 + lowestReturn / 100;
    // Near -100% the approximate and exact factors may differ in sign.
    if (!(base > kLowestTrustedFactor)) {
        return bestBySorting();
    }
    const double threshold = std::pow(base, years_) * (1 - kGrowthApproximationShare);

    float bestKey = -INFINITY;
    int rowsWithBestKey = 0;
    SubsetBest best;
    std::optional<std::pair<float, SubsetBest>> firstRow;  // its key and figures, when a candidate
    for (std::size_t g = 0; g < grown; ++g) {
        if (growth_[g].growth < threshold) {
            continue;
        }
        const int i = growth_[g].row;
        const RowFigures figures = exactFigures(i);
        const float key = returnKey(static_cast<float>(figures.averageReturn));
        const SubsetBest row{static_cast<float>(figures.averageReturn), static_cast<float>(figures.deviation), i};
        if (i == 0) {
            firstRow = {key, row};
        }
        if (key > bestKey) {
            bestKey = key;
            rowsWithBestKey = 1;
            best = row;
        } else if (key == bestKey) {
            ++rowsWithBestKey;
        }
    }
    if (rowsWithBestKey == 1) {
        return best;
    }
    // QuickSort's first partition takes the first row as its pivot; when
    // no key lies above it, that row ends last. Equal funds make every
    // key equal, and this spares them a sort of every row.
    if (firstRow && firstRow->first == bestKey) {
        return firstRow->second;
    }
    return bestByPartitions(bounds);
}

// The best row usually has the largest weight on one fund. Of the rows
// that do, the one of the largest key sets the key every candidate must
// reach. The tangent plane of growth is placed near the largest growth
// of any weights, found from there: tight near the best rows.
ShortRows SubsetEvaluator::shortRowsOf(SubsetBounds& bounds) {
    if (!bounds.hold() || !rows_.weightsNonNegative) {
        return {};
    }
    int lead = rows_.heaviestRow[0];
    float leadKey = -INFINITY;
    for (const int row : rows_.heaviestRow) {
        const float key = returnKey(static_cast<float>(exactFigures(row).averageReturn));
        if (key > leadKey) {
            leadKey = key;
            lead = row;
        }
    }
    std::array<double, 6> leadWeights{};
    std::copy(allocations_[lead].begin(), allocations_[lead].end(), leadWeights.begin());
    const auto point = bounds.nearLargestGrowth(leadWeights);
    bounds.placeTangent(point);
    leadKey = std::max(leadKey, returnKey(static_cast<float>(exactFigures(layout_.rowNear(point)).averageReturn)));
    // A key k needs a return of at least the least single at or above k / 10000.
    return ShortRows(bounds, layout_, floatBelow(floatAtOrAbove(leadKey / 10000.0)));
}

// Each weight times each fund's return, exactly as the yearly sum takes
// it; padded years stay 0.
void SubsetEvaluator::load(const FundSubset& subset) {
    for (int column = 0; column < 6; ++column) {
        funds_[column] = returns_[subset[column] - 1].data();
        for (std::size_t q = 0; q < values_; ++q) {
            const double w = layout_.weightValues[q];
            double* out = term(column, static_cast<int>(q));
            for (int y = 0; y < years_; ++y) {
                out[y] = w * funds_[column][y];
            }
        }
    }
}

// The row's figures with every step of the search: ((prefix + w5 R5) + w6 R6).
RowFigures SubsetEvaluator::exactFigures(std::size_t i) {
    for (int y = 0; y < years_; ++y) {
        yearly_[y] = yearlyReturnOfSix(allocations_[i].data(), funds_.data(), y);
    }
    return figuresOfYearlyReturns(yearly_.data(), years_);
}

// The row QuickSort would leave last of all rows, found by its
// partitions without every row's key: a row's approximate growth tells
// on which side of a pivot's key it lies, unless it lies within a key
// step's margin of the pivot's boundary, and only for those rows is the
// key worked out. The approximation is trusted only where every growth
// factor is well above 0; elsewhere every row is sorted.
SubsetBest SubsetEvaluator::bestByPartitions(const SubsetBounds& bounds) {
    if (!bounds.factorsAtLeast(kLowestTrustedFactor)) {
        return bestBySorting();
    }
    ShortRows none;
    double largest = 0;
    const std::size_t count = layout_.rows.size();
    const std::size_t grown =
        approximateGrowth(layout_, terms_.data(), years_, paddedYears_, none, levels_.data(), growth_.get(), largest);
    approximate_.resize(count);
    for (std::size_t g = 0; g < grown; ++g) {  // every row, as none is cut
        const RowGrowth& row = growth_[g];
        // Beyond the range of doubles the approximation says nothing.
        if (!(row.growth > kSmallestTrustedGrowth && row.growth < kLargestTrustedGrowth)) {
            return bestBySorting();
        }
        approximate_[row.row] = row.growth;
    }
    keys_.assign(count, std::nullopt);
    order_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        order_[i] = static_cast<int>(i);
    }
    const int best = lastAfterQuickSortBy(order_, [this](int pivot) {
        const float pivotKey = keyOf(pivot);
        const GrowthBand band = bandAround(pivotKey);
        return [this, pivot, pivotKey, band](int row) {
            if (row == pivot || approximate_[row] < band.keyAtMost) {
                return false;
            }
            return approximate_[row] > band.keyAbove || sortsAbove(keyOf(row), pivotKey);
        };
    });
    const RowFigures figures = exactFigures(best);
    return {static_cast<float>(figures.averageReturn), static_cast<float>(figures.deviation), best};
}

// A key above k needs a return r whose single, times 10000, reaches k + 1:
// r lies within the single's rounding of (k + 1) / 10000 or above it. The
// band takes the growths (1 + r / 100)^N of returns that allowance either
// side of that, widened by the approximation's error, as best() does.
SubsetEvaluator::GrowthBand SubsetEvaluator::bandAround(float key) const {
    if (!std::isfinite(key)) {
        return {};
    }
    const double boundary = (static_cast<double>(key) + 1) / 10000;
    const double margin = singleRoundingAllowance(boundary);
    const double low = 1 + (boundary - margin) / 100;
    if (!(low > kLowestTrustedFactor)) {
        return {};
    }
    const double high = 1 + (boundary + margin) / 100;
    return {std::pow(low, years_) * (1 - kGrowthApproximationShare),
            std::pow(high, years_) * (1 + kGrowthApproximationShare)};
}

// A row's key, worked out once.
float SubsetEvaluator::keyOf(int row) {
    auto& key = keys_[row];
    if (!key) {
        key = returnKey(static_cast<float>(exactFigures(row).averageReturn));
    }
    return *key;
}

SubsetBest SubsetEvaluator::bestBySorting() {
    const std::size_t count = layout_.rows.size();
    buffer_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        buffer_[i] = {returnKey(static_cast<float>(exactFigures(i).averageReturn)), static_cast<float>(i + 1)};
    }
    const int best = static_cast<int>(lastAfterQuickSort(buffer_).index) - 1;
    const RowFigures figures = exactFigures(best);
    return {static_cast<float>(figures.averageReturn), static_cast<float>(figures.deviation), best};
}

}  // namespace marivelt
