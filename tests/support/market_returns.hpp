#pragma once

#include <vector>

namespace marivelt::testing {

// Made-up yearly returns of funds that move with one market, as the funds
// of a plan do: each year's return is a share (0.1 to 1.5) of the market's
// (mean 8%, deviation 18) plus a return of the fund's own (mean 1%,
// deviation 6), to the hundredth. The best rows of an objective then lie
// in many subsets near one another, which makes pruning hard.
// returns[f][y], the same for the same seed.
std::vector<std::vector<double>> marketReturns(unsigned seed, int funds, int years);

}  // namespace marivelt::testing
