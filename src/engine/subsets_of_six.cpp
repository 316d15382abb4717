#include "subsets_of_six.hpp"

namespace marivelt {
namespace {

// n choose k, exact for every n and k the searches use: for k <= 6 and
// n <= 500 each step's product is below C(n, 5) n < 2^47.
std::uint64_t binomial(int n, int k) {
    if (k < 0 || n < k) {
        return 0;
    }
    std::uint64_t result = 1;
    for (int i = 1; i <= k; ++i) {
        result = result * static_cast<std::uint64_t>(n - k + i) / static_cast<std::uint64_t>(i);
    }
    return result;
}

}  // namespace

std::uint64_t subsetsOfSix(int n) { return binomial(n, 6); }

SubsetPrefixes::SubsetPrefixes(int n) : n_(n), choose_(static_cast<std::size_t>(n + 1)) {
    for (int m = 0; m <= n; ++m) {
        for (int k = 0; k <= 6; ++k) {
            choose_[m][k] = binomial(m, k);
        }
    }
}

// The subsets below x in the share: x / parts whole rounds, and one more
// when the last, partial round reaches the share.
std::uint64_t subsetsInShare(std::uint64_t first, std::uint64_t count, int part, int parts) {
    const auto share = static_cast<std::uint64_t>(part - 1);
    const auto rounds = static_cast<std::uint64_t>(parts);
    const auto below = [&](std::uint64_t x) { return x / rounds + (x % rounds > share ? 1 : 0); };
    return below(first + count) - below(first);
}

// Subsets that start with the positions before slot k and then p at slot k
// number C(n - p - 1, 5 - k): the choices of the later slots above p.
SixPositions subsetOfSixAt(std::uint64_t index, int n) {
    SixPositions positions{};
    int p = 0;
    for (int k = 0; k < 6; ++k) {
        for (;; ++p) {
            const std::uint64_t following = binomial(n - p - 1, 5 - k);
            if (index < following) {
                break;
            }
            index -= following;
        }
        positions[k] = p++;
    }
    return positions;
}

std::uint64_t indexOfSubsetOfSix(const SixPositions& positions, int n) {
    std::uint64_t index = 0;
    int p = 0;
    for (int k = 0; k < 6; ++k) {
        for (; p < positions[k]; ++p) {
            index += binomial(n - p - 1, 5 - k);
        }
        ++p;
    }
    return index;
}

bool nextSubsetOfSix(SixPositions& positions, int n) {
    int k = 5;
    while (k >= 0 && positions[k] == n - 6 + k) {
        --k;
    }
    if (k < 0) {
        return false;
    }
    ++positions[k];
    for (int j = k + 1; j < 6; ++j) {
        positions[j] = positions[j - 1] + 1;
    }
    return true;
}

}  // namespace marivelt
