#pragma once

#include <array>

namespace marivelt {

using SixWeights = std::array<double, 6>;
using SixBySix = std::array<std::array<double, 6>, 6>;

// The product c w of a six-by-six matrix and six weights, each entry summed
// in the order of k: (c w)_j = sum_k c_jk w_k.
inline SixWeights matrixTimes(const SixBySix& c, const SixWeights& w) {
    SixWeights product{};
    for (int j = 0; j < 6; ++j) {
        for (int k = 0; k < 6; ++k) {
            product[j] += c[j][k] * w[k];
        }
    }
    return product;
}

// The weights w of least variance w'Cw on the box low <= w_k <= high with
// sum(w) = 1 (needs 6 low <= 1 <= 6 high), C a covariance matrix of six
// funds, by a primal active-set method: from equal weights, each step
// solves for the least of w'Cw with the weights at their bounds held and
// the others free, their sum kept, and moves towards it until a free
// weight meets its bound (which then is held); at the least, a held weight
// whose multiplier g_k - mu (g = Cw, mu the sum's multiplier) has the
// wrong sign is freed. A singular C (funds that return alike) is solved
// with a diagonal of a trillionth of its largest entry added.
//
// The weights are as near the least as rounding lets them be, not a
// proof of it: a bound on the least variance takes the tangent plane of
// the convex w'Cw at them (SubsetBounds).
SixWeights leastVarianceWeights(const SixBySix& covariance, double low, double high);

}  // namespace marivelt
