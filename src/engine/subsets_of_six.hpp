#pragma once

#include <array>
#include <cstdint>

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

}  // namespace marivelt
