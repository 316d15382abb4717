#include "subsets_of_six.hpp"

namespace marivelt {
namespace {

// n choose k, exact for every n and k the searches use (n <= 64).
std::uint64_t choose(int n, int k) {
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

std::uint64_t subsetsOfSix(int n) { return choose(n, 6); }

// Subsets that start with the positions before slot k and then p at slot k
// number choose(n - p - 1, 5 - k): the choices of the later slots above p.
SixPositions subsetOfSixAt(std::uint64_t index, int n) {
    SixPositions positions{};
    int p = 0;
    for (int k = 0; k < 6; ++k) {
        for (;; ++p) {
            const std::uint64_t following = choose(n - p - 1, 5 - k);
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
            index += choose(n - p - 1, 5 - k);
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
