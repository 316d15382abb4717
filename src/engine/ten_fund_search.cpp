#include "ten_fund_search.hpp"

#include "engine/precision.hpp"
#include "engine/processor_threads.hpp"
#include "engine/row_figures.hpp"
#include "engine/subset_bounds.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace marivelt {
namespace {

float returnKey(float averageReturn) {
    // The product of a single and 10000 is exact in double precision.
    return static_cast<float>(floorToWhole(static_cast<double>(averageReturn) * 10000));
}

// The rows of one subset that can have neither the largest growth nor
// the largest key, because their return bounds fall short of a return
// that another row reaches. The bounds (see SubsetBounds) are linear in
// the weights, sum(w m) of the means and sum(w g) of the tangent's slopes,
// and are summed along the walk of the layout like the yearly returns.
//
// A whole subtree falls short when even its best row would: with weights
// of 0 or more, the weights after a node's column add at most their sum
// times the largest of the later columns' m (or g).
//
// As the walk finds larger growth the cut rises: a row whose return falls
// more than a key step (and the candidates' allowance) below that growth's
// cannot be a candidate either.
class ShortRows {
public:
    ShortRows() = default;  // cuts nothing

    ShortRows(const SubsetBounds& bounds, const AllocationLayout& layout, double returnAtMost)
        : bounds_(&bounds), layout_(&layout), cuts_(true) {
        linear_.terms = termsOf(bounds.means());
        linear_.laterMost = laterMost(bounds.means());
        if (bounds.hasTangent()) {
            tangent_.terms = termsOf(bounds.gradient());
            tangent_.laterMost = laterMost(bounds.gradient());
        }
        cutAt(returnAtMost);
    }

    // Steps the walk onto a node; whether its whole subtree falls short.
    bool enterFallsShort(int node) {
        if (!cuts_) {
            return false;
        }
        const auto& n = layout_->nodes[node];
        const std::size_t term = n.column * layout_->weightValues.size() + n.weight;
        // A subtree left out needs no sums: the walk resumes at a node whose
        // parent's sums are made.
        return linear_.enterFallsShort(*layout_, node, term) ||
               (!tangent_.terms.empty() && tangent_.enterFallsShort(*layout_, node, term));
    }

    // For a row of the node entered last.
    bool rowFallsShort(const AllocationLayout::Row& row) const {
        if (!cuts_) {
            return false;
        }
        const std::size_t values = layout_->weightValues.size();
        return linear_.rowFallsShort(row, values) || (!tangent_.terms.empty() && tangent_.rowFallsShort(row, values));
    }

    // The allowance of SubsetEvaluator::best below the largest growth's
    // return, and as much again for the growth's approximation.
    void raise(double largestGrowth, int years) {
        if (!cuts_ || !(largestGrowth > 0) || !std::isfinite(largestGrowth)) {
            return;
        }
        const double best = 100 * (std::pow(largestGrowth, 1.0 / years) - 1);
        const double cut = best - 1e-4 - 1e-6 * (1 + std::fabs(best)) - 1e-5 * (1 + std::fabs(best));
        if (cut > returnAtMost_) {
            cutAt(cut);
        }
    }

private:
    // One linear bound: its terms (each weight value times c, column by
    // column), the largest c after each of the first four columns, the
    // walk's partial sums and the sum at or below which a row falls short.
    struct Linear {
        std::vector<double> terms;
        std::array<double, 4> laterMost{};
        std::array<double, 4> sums{};
        double atMost = -INFINITY;

        bool enterFallsShort(const AllocationLayout& layout, int node, std::size_t term) {
            const int column = layout.nodes[node].column;
            sums[column] = (column == 0 ? 0.0 : sums[column - 1]) + terms[term];
            const double later =
                laterMost[column] >= 0 ? layout.laterWeightsMost[node] : layout.laterWeightsLeast[node];
            return sums[column] + laterMost[column] * later <= atMost;
        }

        bool rowFallsShort(const AllocationLayout::Row& row, std::size_t values) const {
            return sums[3] + terms[4 * values + row.weight5] + terms[5 * values + row.weight6] <= atMost;
        }
    };

    std::vector<double> termsOf(const std::array<double, 6>& c) const {
        const std::size_t values = layout_->weightValues.size();
        std::vector<double> terms(6 * values);
        for (int column = 0; column < 6; ++column) {
            for (std::size_t q = 0; q < values; ++q) {
                terms[column * values + q] = layout_->weightValues[q] * c[column];
            }
        }
        return terms;
    }

    static std::array<double, 4> laterMost(const std::array<double, 6>& c) {
        std::array<double, 4> most{};
        most[3] = std::max(c[4], c[5]);
        for (int column = 2; column >= 0; --column) {
            most[column] = std::max(most[column + 1], c[column + 1]);
        }
        return most;
    }

    void cutAt(double returnAtMost) {
        returnAtMost_ = returnAtMost;
        linear_.atMost = bounds_->linearCut(returnAtMost);
        if (!tangent_.terms.empty()) {
            tangent_.atMost = bounds_->tangentCut(returnAtMost);
        }
    }

    const SubsetBounds* bounds_ = nullptr;
    const AllocationLayout* layout_ = nullptr;
    bool cuts_ = false;
    double returnAtMost_ = -INFINITY;
    Linear linear_;
    Linear tangent_;  // without terms when there is no tangent
};

// The growth estimate is compiled twice, for AVX2 and for any x86-64, and
// the loader picks one. ThreadSanitizer cannot start a program whose
// loader runs such a choice before it, so its builds take the plain one.
#if defined(__SANITIZE_THREAD__)
#define MARIVELT_VECTOR_CLONES
#else
#define MARIVELT_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#endif

// Where approximate growths are trusted to tell keys apart: every year's
// growth factor at least 0.01, so that it has the sign of the exact one,
// and growths far inside the range of doubles.
constexpr double kLowestTrustedFactor = 0.01;
constexpr double kSmallestTrustedGrowth = 1e-250;
constexpr double kLargestTrustedGrowth = 1e250;

constexpr int kLanes = 4;
using Lanes = double __attribute__((vector_size(kLanes * sizeof(double))));

// A row's growth and its position in the table.
struct RowGrowth {
    double growth;
    int row;
};

// The growth of each row's money over the years, near enough to tell which
// rows can reach the largest key: the yearly returns summed exactly, but
// multiplied by 0.01 instead of divided by 100 and multiplied four years
// at a time. Years are padded with zero returns, which grow by exactly 1.
// A row with a year that loses everything (a factor of 0 or below) grows
// to 0, as its average return is -100% however many such years it has.
//
// `terms` holds each weight times each fund's yearly returns, column by
// column. The walk goes depth-first through the layout; each node's sums
// of the years are made in `levels` (a row of years for each column) when
// a row or a later column needs them, so they stay at hand for its rows.
// Rows that fall short are left out. The growth of the rows worked out
// goes into `growth`, in no set order; returns their number and sets the
// largest growth.
MARIVELT_VECTOR_CLONES std::size_t approximateGrowth(const AllocationLayout& layout, const double* terms, int years,
                                                     int paddedYears, ShortRows& shortRows, double* levels,
                                                     RowGrowth* growth, double& largest) {
    const std::size_t stride = static_cast<std::size_t>(paddedYears);
    const std::size_t values = layout.weightValues.size();
    const double* fifthTerms = terms + 4 * values * stride;
    const double* sixthTerms = terms + 5 * values * stride;
    std::size_t grown = 0;
    largest = -INFINITY;
    for (std::size_t position = 0; position < layout.depthFirst.size(); ++position) {
        const int n = layout.depthFirst[position];
        if (shortRows.enterFallsShort(n)) {
            position = layout.subtreeEnd[n] - 1;
            continue;
        }
        const auto& node = layout.nodes[n];
        double* prefix = levels + node.column * stride;
        bool summed = false;
        auto sumYears = [&] {
            const double* added = terms + (node.column * values + node.weight) * stride;
            for (std::size_t y = 0; y < stride; y += kLanes) {
                Lanes sum;
                std::memcpy(&sum, added + y, sizeof sum);
                if (node.column > 0) {
                    Lanes parent;
                    std::memcpy(&parent, prefix - stride + y, sizeof parent);
                    sum = parent + sum;
                }
                std::memcpy(prefix + y, &sum, sizeof sum);
            }
            summed = true;
        };
        if (node.column < 3) {
            sumYears();
        }
        for (int k = layout.rowStart[n]; k < layout.rowStart[n + 1]; ++k) {
            const int i = layout.rowsByPrefix[k];
            const auto& row = layout.rows[i];
            if (shortRows.rowFallsShort(row)) {
                continue;
            }
            if (!summed) {
                sumYears();
            }
            const double* fifth = fifthTerms + row.weight5 * stride;
            const double* sixth = sixthTerms + row.weight6 * stride;
            Lanes product = {1, 1, 1, 1};
            Lanes smallestFactor = {1, 1, 1, 1};
            for (std::size_t y = 0; y < stride; y += kLanes) {
                Lanes p;
                Lanes a;
                Lanes b;
                std::memcpy(&p, prefix + y, sizeof p);
                std::memcpy(&a, fifth + y, sizeof a);
                std::memcpy(&b, sixth + y, sizeof b);
                const Lanes factor = 1 + ((p + a) + b) * 0.01;
                smallestFactor = factor < smallestFactor ? factor : smallestFactor;
                product *= factor;
            }
            const bool lostEverything = std::min(std::min(smallestFactor[0], smallestFactor[1]),
                                                 std::min(smallestFactor[2], smallestFactor[3])) <= 0;
            growth[grown] = {lostEverything ? 0.0 : (product[0] * product[1]) * (product[2] * product[3]), i};
            if (growth[grown].growth > largest) {
                largest = growth[grown].growth;
                shortRows.raise(largest, years);
            }
            ++grown;
        }
    }
    return grown;
}

// One thread's work on one subset after another, reusing its tables.
class SubsetEvaluator {
public:
    SubsetEvaluator(const SearchRows& rows, const FundStatistics& statistics,
                    const std::vector<std::vector<double>>& returns, int years)
        : rows_(rows),
          layout_(rows.layout),
          allocations_(rows.weights()),
          statistics_(statistics),
          returns_(returns),
          years_(years),
          paddedYears_((years + kLanes - 1) / kLanes * kLanes),
          values_(layout_.weightValues.size()),
          terms_(6 * values_ * paddedYears_),
          levels_(4 * paddedYears_),
          growth_(std::make_unique_for_overwrite<RowGrowth[]>(layout_.rows.size())),
          yearly_(years) {}

    // The subset's best row. The row with the largest key is found among the
    // few rows whose approximate growth lies near the largest; only when
    // several rows share that key does the order of QuickSort decide, and
    // then its partitions are taken step by step as the literal search
    // would take them.
    SubsetBest best(const FundSubset& subset) {
        load(subset);
        SixPositions positions{};
        for (int k = 0; k < 6; ++k) {
            positions[k] = subset[k] - 1;
        }
        SubsetBounds bounds(statistics_, rows_, returns_, years_, positions, false);
        ShortRows shortRows = shortRowsOf(bounds);
        double largest = 0;
        const std::size_t grown = approximateGrowth(layout_, terms_.data(), years_, paddedYears_, shortRows,
                                                    levels_.data(), growth_.get(), largest);
        if (!(largest > 0) || !std::isfinite(largest)) {
            return bestBySorting();
        }
        // Every row whose key could equal the largest: a return within 0.0001
        // (one key step) of the best, with room for the approximation and for
        // rounding the return to single precision.
        const double bestReturn = 100 * (std::pow(largest, 1.0 / years_) - 1);
        const double lowestReturn = bestReturn - 1e-4 - 1e-6 * (1 + std::fabs(bestReturn));
        const double base = 1 + lowestReturn / 100;
        // Near -100% the approximate and exact factors may differ in sign.
        if (!(base > 0.01)) {
            return bestBySorting();
        }
        const double threshold = std::pow(base, years_) * (1 - 1e-9);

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

private:
    double* term(int column, int weight) {
        return &terms_[(static_cast<std::size_t>(column) * values_ + weight) * paddedYears_];
    }

    // The best row usually has the largest weight on one fund. Of the rows
    // that do, the one of the largest key sets the key every candidate must
    // reach. The tangent plane of growth is placed near the largest growth
    // of any weights, found from there: tight near the best rows.
    ShortRows shortRowsOf(SubsetBounds& bounds) {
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
    void load(const FundSubset& subset) {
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
    RowFigures exactFigures(std::size_t i) {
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
    SubsetBest bestByPartitions(const SubsetBounds& bounds) {
        if (!bounds.factorsAtLeast(kLowestTrustedFactor)) {
            return bestBySorting();
        }
        ShortRows none;
        double largest = 0;
        const std::size_t count = layout_.rows.size();
        const std::size_t grown = approximateGrowth(layout_, terms_.data(), years_, paddedYears_, none, levels_.data(),
                                                    growth_.get(), largest);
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

    // Growths below `keyAtMost` surely give keys at most k, and growths
    // above `keyAbove` keys above k; those between may give either.
    struct GrowthBand {
        double keyAtMost = -INFINITY;
        double keyAbove = INFINITY;
    };

    // A key above k needs a return r whose single, times 10000, reaches
    // k + 1: r lies within a few parts in 10^8 of (k + 1) / 10000 or above
    // it. The band takes the growths (1 + r / 100)^N of returns 10^-6 either
    // side of that, and 10^-9 more for the approximation, as best() does.
    GrowthBand bandAround(float key) const {
        if (!std::isfinite(key)) {
            return {};
        }
        const double boundary = (static_cast<double>(key) + 1) / 10000;
        const double margin = 1e-6 * (1 + std::fabs(boundary));
        const double low = 1 + (boundary - margin) / 100;
        if (!(low > kLowestTrustedFactor)) {
            return {};
        }
        const double high = 1 + (boundary + margin) / 100;
        return {std::pow(low, years_) * (1 - 1e-9), std::pow(high, years_) * (1 + 1e-9)};
    }

    // A row's key, worked out once.
    float keyOf(int row) {
        auto& key = keys_[row];
        if (!key) {
            key = returnKey(static_cast<float>(exactFigures(row).averageReturn));
        }
        return *key;
    }

    SubsetBest bestBySorting() {
        const std::size_t count = layout_.rows.size();
        buffer_.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            buffer_[i] = {returnKey(static_cast<float>(exactFigures(i).averageReturn)), static_cast<float>(i + 1)};
        }
        const int best = static_cast<int>(lastAfterQuickSort(buffer_).index) - 1;
        const RowFigures figures = exactFigures(best);
        return {static_cast<float>(figures.averageReturn), static_cast<float>(figures.deviation), best};
    }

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

}  // namespace

std::vector<SubsetBest> bestAllocationPerSubset(const TenFundReturns& returns, int years,
                                                const std::vector<std::array<float, 6>>& allocations,
                                                const std::vector<FundSubset>& subsets,
                                                const std::function<void(int)>& progress, int threads) {
    const SearchRows rows(allocations, {});
    const std::vector<std::vector<double>> fundReturns(returns.begin(), returns.end());
    const FundStatistics statistics(fundReturns, years);
    std::vector<SubsetBest> best(subsets.size());
    std::atomic<std::size_t> next{0};
    std::mutex progressMutex;
    int done = 0;
    // Each thread's evaluator is made here: its tables then take memory
    // this thread has freed already, not fresh pages in a thread's own.
    std::vector<SubsetEvaluator> evaluators;
    evaluators.reserve(std::max(threads, 1));
    for (int t = 0; t < std::max(threads, 1); ++t) {
        evaluators.emplace_back(rows, statistics, fundReturns, years);
    }
    auto work = [&](SubsetEvaluator& evaluator) {
        for (std::size_t s = next++; s < subsets.size(); s = next++) {
            best[s] = evaluator.best(subsets[s]);
            const std::lock_guard lock(progressMutex);
            progress(++done);
        }
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) {
        helpers.push_back(threadOnAnotherProcessor([&work, &evaluators, t] { work(evaluators[t]); }));
    }
    work(evaluators[0]);
    for (auto& helper : helpers) {
        helper.join();
    }
    return best;
}

std::vector<int> rankSubsets(const std::vector<SubsetBest>& best, const std::function<void()>& yield) {
    const int count = static_cast<int>(best.size());
    SortBuffer buffer(count);
    for (int s = 0; s < count; ++s) {
        const float product = best[s].averageReturn * 10000.0f;
        buffer[s] = {static_cast<float>(floorToWhole(product)), static_cast<float>(s + 1)};
    }
    QuickSort(buffer, 1.0f, static_cast<float>(count), yield);
    std::vector<int> order;
    order.reserve(count);
    for (int r = count - 1; r >= 0; --r) {
        order.push_back(static_cast<int>(buffer[r].index) - 1);
    }
    return order;
}

}  // namespace marivelt
