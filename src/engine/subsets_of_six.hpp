#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace marivelt {

// Six positions in a list of funds, from 0, ascending.
using SixPositions = std::array<int, 6>;

// The number of subsets of six of n positions: n! / (6! (n - 6)!).
std::uint64_t subsetsOfSix(int n);

// The subsets of six of n positions are numbered from 0 in lexicographic
// order: (0 1 2 3 4 5), (0 1 2 3 4 6), ..., (n-6 ... n-1).
SixPositions subsetOfSixAt(std::uint64_t index, int n);
std::uint64_t indexOfSubsetOfSix(const SixPositions& positions, int n);

// Moves to the next subset in that order; false after the last.
bool nextSubsetOfSix(SixPositions& positions, int n);

// The subsets that start with a prefix p1 < ... < pk are consecutive in
// that order: the C(n - 1 - pk, 6 - k) choices of the later positions.
// Among the subsets that start with the first k - 1 of them, those whose
// k-th position is below pk number C(n - 1 - p(k-1), 6 - k+1) - C(n - pk, 6 - k+1)
// (p0 = -1): the subsets of 7 - k later positions all above p(k-1), less
// those all at or above pk.
class SubsetPrefixes {
public:
    explicit SubsetPrefixes(int n);

    // n choose k, for k from 0 to 6.
    std::uint64_t choose(int n, int k) const { return choose_[n][k]; }
    // The subsets that start with a prefix of k positions whose last is `last`.
    std::uint64_t subsetsAfter(int last, int k) const { return choose_[n_ - 1 - last][6 - k]; }
    // The number of the first subset that starts with positions[0 .. k-1],
    // from that of positions[0 .. k-2] (0 for k = 1).
    std::uint64_t firstOf(std::uint64_t firstOfParent, const SixPositions& positions, int k) const {
        const int before = k > 1 ? positions[k - 2] : -1;
        return firstOfParent + choose_[n_ - 1 - before][7 - k] - choose_[n_ - positions[k - 1]][7 - k];
    }

private:
    int n_;
    std::vector<std::array<std::uint64_t, 7>> choose_;
};

// The subsets s from `first` to first + count - 1 with s mod parts = part - 1.
std::uint64_t subsetsInShare(std::uint64_t first, std::uint64_t count, int part, int parts);

}  // namespace marivelt
