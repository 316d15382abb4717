#include "ten_fund_search.hpp"

#include "allocation_layout.hpp"
#include "precision.hpp"
#include "row_figures.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

namespace marivelt {
namespace {

float returnKey(float averageReturn) {
    // The product of a single and 10000 is exact in double precision.
    return static_cast<float>(intPart(static_cast<double>(averageReturn) * 10000));
}

constexpr int kLanes = 4;
using Lanes = double __attribute__((vector_size(kLanes * sizeof(double))));

// The growth of each row's money over the years, near enough to tell which
// rows can reach the largest key: the yearly returns summed exactly, but
// multiplied by 0.01 instead of divided by 100 and multiplied four years
// at a time. Years are padded with zero returns, which grow by exactly 1.
// A row with a year that loses everything (a factor of 0 or below) grows
// to 0, as its average return is -100% however many such years it has.
// Returns the largest growth.
__attribute__((target_clones("avx2", "default"))) double approximateGrowth(
    const AllocationLayout& layout, const double* prefixes, const double* fifthTerms, const double* sixthTerms,
    int paddedYears, std::size_t termStride, double* growth) {
    double largest = -INFINITY;
    for (std::size_t i = 0; i < layout.rows.size(); ++i) {
        const auto& row = layout.rows[i];
        const double* prefix = prefixes + static_cast<std::size_t>(row.prefix) * paddedYears;
        const double* fifth = fifthTerms + row.weight5 * termStride;
        const double* sixth = sixthTerms + row.weight6 * termStride;
        Lanes product = {1, 1, 1, 1};
        Lanes smallestFactor = {1, 1, 1, 1};
        for (int y = 0; y < paddedYears; y += kLanes) {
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
        growth[i] = lostEverything ? 0.0 : (product[0] * product[1]) * (product[2] * product[3]);
        largest = std::max(largest, growth[i]);
    }
    return largest;
}

// One thread's work on one subset after another, reusing its tables.
class SubsetEvaluator {
public:
    SubsetEvaluator(const AllocationLayout& layout, const TenFundReturns& returns, int years)
        : layout_(layout),
          returns_(returns),
          years_(years),
          paddedYears_((years + kLanes - 1) / kLanes * kLanes),
          values_(layout.weightValues.size()),
          terms_(6 * values_ * paddedYears_),
          prefixes_(layout.nodes.size() * paddedYears_),
          growth_(layout.rows.size()),
          yearly_(years) {}

    // The subset's best row. The row with the largest key is found among the
    // few rows whose approximate growth lies near the largest; only when
    // several rows share that key does the order of QuickSort decide, and
    // then every row is sorted as the literal search would.
    SubsetBest best(const FundSubset& subset) {
        load(subset);
        const double largest = approximateGrowth(layout_, prefixes_.data(), term(4, 0), term(5, 0), paddedYears_,
                                                 static_cast<std::size_t>(paddedYears_), growth_.data());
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
        for (std::size_t i = 0; i < layout_.rows.size(); ++i) {
            if (growth_[i] < threshold) {
                continue;
            }
            const RowFigures figures = exactFigures(i);
            const float key = returnKey(static_cast<float>(figures.averageReturn));
            const SubsetBest row{static_cast<float>(figures.averageReturn), static_cast<float>(figures.deviation),
                                 static_cast<int>(i)};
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
        return bestBySorting();
    }

private:
    double* term(int column, int weight) {
        return &terms_[(static_cast<std::size_t>(column) * values_ + weight) * paddedYears_];
    }

    // Each weight times each fund's return, exactly as the yearly sum takes
    // it, and the partial sums of every shared prefix; padded years stay 0.
    void load(const FundSubset& subset) {
        for (int column = 0; column < 6; ++column) {
            const auto& fund = returns_[subset[column] - 1];
            for (std::size_t q = 0; q < values_; ++q) {
                const double w = layout_.weightValues[q];
                double* out = term(column, static_cast<int>(q));
                for (int y = 0; y < years_; ++y) {
                    out[y] = w * fund[y];
                }
            }
        }
        for (std::size_t n = 0; n < layout_.nodes.size(); ++n) {
            const auto& node = layout_.nodes[n];
            const double* added = term(node.column, node.weight);
            double* out = &prefixes_[n * paddedYears_];
            if (node.parent < 0) {
                std::copy(added, added + paddedYears_, out);
            } else {
                const double* parent = &prefixes_[static_cast<std::size_t>(node.parent) * paddedYears_];
                for (int y = 0; y < paddedYears_; ++y) {
                    out[y] = parent[y] + added[y];
                }
            }
        }
    }

    // The row's figures with every step of the search: ((prefix + w5 R5) + w6 R6).
    RowFigures exactFigures(std::size_t i) {
        const auto& row = layout_.rows[i];
        const double* prefix = &prefixes_[static_cast<std::size_t>(row.prefix) * paddedYears_];
        const double* fifth = term(4, row.weight5);
        const double* sixth = term(5, row.weight6);
        for (int y = 0; y < years_; ++y) {
            yearly_[y] = (prefix[y] + fifth[y]) + sixth[y];
        }
        return figuresOfYearlyReturns(yearly_.data(), years_);
    }

    SubsetBest bestBySorting() {
        const std::size_t count = layout_.rows.size();
        std::vector<RowFigures> figures(count);
        SortBuffer buffer(count);
        for (std::size_t i = 0; i < count; ++i) {
            figures[i] = exactFigures(i);
            buffer[i] = {returnKey(static_cast<float>(figures[i].averageReturn)), static_cast<float>(i + 1)};
        }
        const int best = static_cast<int>(lastAfterQuickSort(buffer).index) - 1;
        return {static_cast<float>(figures[best].averageReturn), static_cast<float>(figures[best].deviation), best};
    }

    const AllocationLayout& layout_;
    const TenFundReturns& returns_;
    int years_;
    int paddedYears_;
    std::size_t values_;
    std::vector<double> terms_;
    std::vector<double> prefixes_;
    std::vector<double> growth_;
    std::vector<double> yearly_;
};

}  // namespace

std::vector<SubsetBest> bestAllocationPerSubset(const TenFundReturns& returns, int years,
                                                const std::vector<std::array<float, 6>>& allocations,
                                                const std::vector<FundSubset>& subsets,
                                                const std::function<void(int)>& progress, int threads) {
    const AllocationLayout layout(allocations);
    std::vector<SubsetBest> best(subsets.size());
    std::atomic<std::size_t> next{0};
    std::mutex progressMutex;
    int done = 0;
    auto work = [&] {
        SubsetEvaluator evaluator(layout, returns, years);
        for (std::size_t s = next++; s < subsets.size(); s = next++) {
            best[s] = evaluator.best(subsets[s]);
            const std::lock_guard lock(progressMutex);
            progress(++done);
        }
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) {
        helpers.emplace_back(work);
    }
    work();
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
        buffer[s] = {static_cast<float>(intPart(product)), static_cast<float>(s + 1)};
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
