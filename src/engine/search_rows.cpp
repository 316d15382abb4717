/*
 * Builds the rows a search ranks and the bounds that let it skip them. The constructor keeps the
 * allocations themselves or a filtered copy, then sorts each row's weights descending to get the
 * largest sum of its top k weights and the range of whole sums. The linear-bound methods sort a
 * coefficient vector with the same twelve-exchange network and combine it with those sums, so a
 * bound over all rows costs a few operations, not a pass over them.
 */
#include "search_rows.hpp"

#include "engine/float_limits.hpp"
#include "engine/six_order.hpp"

#include <algorithm>
#include <limits>

namespace marivelt {
namespace {

bool allWithinLimit(const std::vector<std::array<float, 6>>& allocations, const BestSixLimits& limits) {
    return std::all_of(allocations.begin(), allocations.end(),
                       [&limits](const std::array<float, 6>& weights) { return weightsWithinLimit(weights, limits); });
}

std::vector<int> rowsWithinLimit(const std::vector<std::array<float, 6>>& allocations, const BestSixLimits& limits) {
    std::vector<int> within;
    for (std::size_t r = 0; r < allocations.size(); ++r) {
        if (weightsWithinLimit(allocations[r], limits)) {
            within.push_back(static_cast<int>(r));
        }
    }
    return within;
}

std::vector<std::array<float, 6>> weightsOf(const std::vector<std::array<float, 6>>& allocations,
                                            const std::vector<int>& rows) {
    std::vector<std::array<float, 6>> weights;
    weights.reserve(rows.size());
    for (const int r : rows) {
        weights.push_back(allocations[r]);
    }
    return weights;
}

// The six weights in descending order, by a fixed network of exchanges:
// every row of a table passes through here.
std::array<double, 6> descending(const std::array<float, 6>& weights) {
    std::array<double, 6> w{};
    std::copy(weights.begin(), weights.end(), w.begin());
    auto order = [&w](int a, int b) {
        const double larger = std::max(w[a], w[b]);
        w[b] = std::min(w[a], w[b]);
        w[a] = larger;
    };
    sortingNetworkOfSix(order);
    return w;
}

}  // namespace

// Initialisers run in declaration order: weightsWithinLimit_ is filled before weights_ points at
// it, and layout reads through weights_.
SearchRows::SearchRows(const std::vector<std::array<float, 6>>& allocations, const BestSixLimits& limits)
    : allWithinLimit_(allWithinLimit(allocations, limits)),
      rowsWithinLimit_(allWithinLimit_ ? std::vector<int>() : rowsWithinLimit(allocations, limits)),
      weightsWithinLimit_(weightsOf(allocations, rowsWithinLimit_)),
      weights_(allWithinLimit_ ? &allocations : &weightsWithinLimit_),
      layout(*weights_),
      smallestSum(kInfinity),
      largestSum(-kInfinity),
      smallestWeight(kInfinity) {
    const auto& weights = *weights_;
    largestTopSums.fill(-kInfinity);
    for (const auto& row : weights) {
        const auto sorted = descending(row);
        double sum = 0;
        for (int k = 0; k < 6; ++k) {
            sum += sorted[k];
            if (k < 5) {
                largestTopSums[k] = std::max(largestTopSums[k], sum);
            }
            weightsNonNegative = weightsNonNegative && sorted[k] >= 0;
            smallestWeight = std::min(smallestWeight, sorted[k]);
        }
        smallestSum = std::min(smallestSum, sum);
        largestSum = std::max(largestSum, sum);
    }
    // heaviestRow starts at row 0 in every column, and the strict comparison keeps the first row
    // on a tie.
    for (std::size_t r = 0; r < weights.size(); ++r) {
        for (int k = 0; k < 6; ++k) {
            if (weights[r][k] > weights[heaviestRow[k]][k]) {
                heaviestRow[k] = static_cast<int>(r);
            }
        }
    }
}

std::array<double, 6> SearchRows::smallestLinearCorner(const std::array<double, 6>& c) const {
    const std::array<int, 6> order = placesByIncreasingValue(c);
    std::array<double, 6> corner{};
    double before = 0;
    // Each of the five smallest coefficients, smallest first, takes the next top sum's increase:
    // with top sums 0.5 and 0.8, the smallest c gets 0.5 and the next 0.3.
    for (int rank = 0; rank < 5; ++rank) {
        corner[order[rank]] = largestTopSums[rank] - before;
        before = largestTopSums[rank];
    }
    // The largest coefficient takes the rest of the smallest sum when it is at least 0, and of the
    // largest sum otherwise.
    corner[order[5]] = (c[order[5]] >= 0 ? smallestSum : largestSum) - before;
    return corner;
}

// With largest weight 0.4 and largest sum 1, column k gets 0.4 and each other column 0.12.
std::array<double, 6> SearchRows::cornerOn(int k) const {
    std::array<double, 6> point{};
    point.fill((largestSum - largestTopSums[0]) / 5);
    point[k] = largestTopSums[0];
    return point;
}

double SearchRows::largestLinear(std::array<double, 6> c) const {
    // Six values: the fixed network of `descending`, without branches.
    auto order = [&c](int a, int b) {
        const double larger = c[a] < c[b] ? c[b] : c[a];
        c[b] = c[a] < c[b] ? c[a] : c[b];
        c[a] = larger;
    };
    sortingNetworkOfSix(order);
    // Summing by parts with c sorted to 3, 1, 0, 0, 0, 0 gives 2 x largestTopSums[0] + 1 x
    // largestTopSums[1], plus c6 times a whole sum. That sum is the largest when c6 is at least 0
    // and the smallest when c6 is negative.
    double bound = 0;
    for (int k = 0; k < 5; ++k) {
        bound += (c[k] - c[k + 1]) * largestTopSums[k];
    }
    return bound + c[5] * (c[5] >= 0 ? largestSum : smallestSum);
}

double SearchRows::smallestLinear(std::array<double, 6> c) const {
    // Negating reverses the order, so minus the largest of sum(w x -c) is the smallest of sum(w
    // c).
    for (double& value : c) {
        value = -value;
    }
    return -largestLinear(c);
}

}  // namespace marivelt
