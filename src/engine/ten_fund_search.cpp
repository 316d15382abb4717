#include "ten_fund_search.hpp"

#include "precision.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <thread>

namespace marivelt {
namespace {

float returnKey(float averageReturn) {
    // The product of a single and 10000 is exact in double precision.
    return static_cast<float>(intPart(static_cast<double>(averageReturn) * 10000));
}

// The allocations as indices into their distinct weight values, with the
// shared prefixes (w1), (w1, w2), (w1, w2, w3), (w1, w2, w3, w4) as nodes
// of a tree: a year's return is summed left to right, so rows that share a
// prefix share its partial sums exactly.
struct AllocationLayout {
    std::vector<float> weightValues;
    struct Node {
        int parent;  // -1 at the first level
        int column;
        int weight;  // index into weightValues
    };
    std::vector<Node> nodes;  // parents before children
    struct Row {
        int prefix;  // the node of (w1, w2, w3, w4)
        int weight5;
        int weight6;
    };
    std::vector<Row> rows;

    explicit AllocationLayout(const std::vector<std::array<float, 6>>& allocations) {
        std::map<float, int> valueIndex;
        for (const auto& weights : allocations) {
            for (const float w : weights) {
                valueIndex.emplace(w, 0);
            }
        }
        for (auto& [value, index] : valueIndex) {
            index = static_cast<int>(weightValues.size());
            weightValues.push_back(value);
        }
        std::map<std::pair<int, int>, int> children;  // (parent, weight) -> node
        for (const auto& weights : allocations) {
            int node = -1;
            for (int column = 0; column < 4; ++column) {
                const int weight = valueIndex[weights[column]];
                const auto [found, added] = children.try_emplace({node, weight}, static_cast<int>(nodes.size()));
                if (added) {
                    nodes.push_back({node, column, weight});
                }
                node = found->second;
            }
            rows.push_back({node, valueIndex[weights[4]], valueIndex[weights[5]]});
        }
    }
};

// The exact partial sums of one subset, year by year.
class SubsetSums {
public:
    SubsetSums(const AllocationLayout& layout, const TenFundReturns& returns, int years, const FundSubset& subset)
        : years_(years), values_(layout.weightValues.size()) {
        // Each weight times each fund's return, exactly as the yearly sum takes it.
        products_.resize(6 * values_ * years);
        for (int column = 0; column < 6; ++column) {
            const auto& fund = returns[subset[column] - 1];
            for (std::size_t q = 0; q < values_; ++q) {
                const double w = layout.weightValues[q];
                double* out = product(column, static_cast<int>(q));
                for (int y = 0; y < years; ++y) {
                    out[y] = w * fund[y];
                }
            }
        }
        prefixes_.resize(layout.nodes.size() * years);
        for (std::size_t n = 0; n < layout.nodes.size(); ++n) {
            const auto& node = layout.nodes[n];
            const double* term = product(node.column, node.weight);
            double* out = &prefixes_[n * years];
            if (node.parent < 0) {
                std::copy(term, term + years, out);
            } else {
                const double* parent = &prefixes_[static_cast<std::size_t>(node.parent) * years];
                for (int y = 0; y < years; ++y) {
                    out[y] = parent[y] + term[y];
                }
            }
        }
    }

    // The row's yearly returns, exactly: ((prefix + w5 R5) + w6 R6).
    void yearlyReturns(const AllocationLayout::Row& row, double* out) const {
        const double* prefix = &prefixes_[static_cast<std::size_t>(row.prefix) * years_];
        const double* fifth = product(4, row.weight5);
        const double* sixth = product(5, row.weight6);
        for (int y = 0; y < years_; ++y) {
            out[y] = (prefix[y] + fifth[y]) + sixth[y];
        }
    }

private:
    double* product(int column, int weight) {
        return &products_[(static_cast<std::size_t>(column) * values_ + weight) * years_];
    }
    const double* product(int column, int weight) const {
        return &products_[(static_cast<std::size_t>(column) * values_ + weight) * years_];
    }

    int years_;
    std::size_t values_;
    std::vector<double> products_;
    std::vector<double> prefixes_;
};

AllocationFigures figuresOfYearlyReturns(const double* yearly, int years) {
    double product = 1;
    double sum = 0;
    double sumOfSquares = 0;
    for (int y = 0; y < years; ++y) {
        product = product * (1 + yearly[y] / 100);
        sum = sum + yearly[y];
        sumOfSquares = sumOfSquares + yearly[y] * yearly[y];
    }
    AllocationFigures figures;
    figures.averageReturn = product > 0 || years == 1 ? 100 * (std::pow(product, 1.0 / years) - 1) : -100.0;
    const double mean = sum / years;
    const double variance = sumOfSquares / years - mean * mean;
    figures.deviation = variance > 0 ? std::sqrt(variance) : 0.0;
    return figures;
}

// The growth of the row's money over the years, near enough to tell which
// rows can reach the largest key: no division, and four products in turn.
double approximateGrowth(const double* yearly, int years) {
    double lanes[4] = {1, 1, 1, 1};
    int y = 0;
    for (; y + 4 <= years; y += 4) {
        for (int j = 0; j < 4; ++j) {
            lanes[j] *= 1 + yearly[y + j] * 0.01;
        }
    }
    for (; y < years; ++y) {
        lanes[0] *= 1 + yearly[y] * 0.01;
    }
    return (lanes[0] * lanes[1]) * (lanes[2] * lanes[3]);
}

SubsetBest bestBySorting(const SubsetSums& sums, const AllocationLayout& layout, int years) {
    const int count = static_cast<int>(layout.rows.size());
    std::vector<double> yearly(years);
    std::vector<AllocationFigures> figures(count);
    SortBuffer buffer(count);
    for (int i = 0; i < count; ++i) {
        sums.yearlyReturns(layout.rows[i], yearly.data());
        figures[i] = figuresOfYearlyReturns(yearly.data(), years);
        buffer[i] = {returnKey(static_cast<float>(figures[i].averageReturn)), static_cast<float>(i + 1)};
    }
    QuickSort(buffer, 1.0f, static_cast<float>(count));
    const int best = static_cast<int>(buffer.back().index) - 1;
    return {static_cast<float>(figures[best].averageReturn), static_cast<float>(figures[best].deviation), best};
}

// The best row of one subset. The row with the largest key is found among
// the few rows whose approximate growth lies near the largest; only when
// several rows share that key does the order of QuickSort decide, and then
// every row is sorted as the literal search would.
SubsetBest bestOfSubset(const AllocationLayout& layout, const TenFundReturns& returns, int years,
                        const FundSubset& subset) {
    const SubsetSums sums(layout, returns, years, subset);
    const int count = static_cast<int>(layout.rows.size());
    std::vector<double> yearly(years);
    std::vector<double> growth(count);
    double largest = -INFINITY;
    for (int i = 0; i < count; ++i) {
        sums.yearlyReturns(layout.rows[i], yearly.data());
        growth[i] = approximateGrowth(yearly.data(), years);
        largest = std::max(largest, growth[i]);
    }
    if (!(largest > 0) || !std::isfinite(largest)) {
        return bestBySorting(sums, layout, years);
    }
    // Every row whose key could equal the largest: a return within 0.0001
    // (one key step) of the best, with room for the approximation and for
    // rounding the return to single precision.
    const double bestReturn = 100 * (std::pow(largest, 1.0 / years) - 1);
    const double lowestReturn = bestReturn - 1e-4 - 1e-6 * (1 + std::fabs(bestReturn));
    const double base = 1 + lowestReturn / 100;
    if (!(base > 0)) {
        return bestBySorting(sums, layout, years);
    }
    const double threshold = std::pow(base, years) * (1 - 1e-9);

    float bestKey = -INFINITY;
    int bestRow = -1;
    int rowsWithBestKey = 0;
    AllocationFigures bestFigures;
    for (int i = 0; i < count; ++i) {
        if (growth[i] < threshold) {
            continue;
        }
        sums.yearlyReturns(layout.rows[i], yearly.data());
        const AllocationFigures figures = figuresOfYearlyReturns(yearly.data(), years);
        const float key = returnKey(static_cast<float>(figures.averageReturn));
        if (key > bestKey) {
            bestKey = key;
            bestRow = i;
            bestFigures = figures;
            rowsWithBestKey = 1;
        } else if (key == bestKey) {
            ++rowsWithBestKey;
        }
    }
    if (rowsWithBestKey != 1) {
        return bestBySorting(sums, layout, years);
    }
    return {static_cast<float>(bestFigures.averageReturn), static_cast<float>(bestFigures.deviation), bestRow};
}

}  // namespace

AllocationFigures evaluateSubsetAllocation(const TenFundReturns& returns, int years, const FundSubset& subset,
                                           const std::array<float, 6>& weights) {
    std::vector<double> yearly(years);
    for (int y = 0; y < years; ++y) {
        double r = static_cast<double>(weights[0]) * returns[subset[0] - 1][y];
        for (int k = 1; k < 6; ++k) {
            r = r + static_cast<double>(weights[k]) * returns[subset[k] - 1][y];
        }
        yearly[y] = r;
    }
    return figuresOfYearlyReturns(yearly.data(), years);
}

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
        for (std::size_t s = next++; s < subsets.size(); s = next++) {
            best[s] = bestOfSubset(layout, returns, years, subsets[s]);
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
