#pragma once

#include <vector>

namespace marivelt::bench {

// `count` funds of real yearly returns over `years` years, newest first,
// from the sample fund files of the repository: each sample fund of
// `years` years or more, its newest `years` years, in the order of the
// files' names. Beyond those, the same funds again, each round with its
// years turned by one more: the newest years move to the end. So fund k is
// sample k mod S, turned by k / S years.
std::vector<std::vector<double>> realReturns(int count, int years);

}  // namespace marivelt::bench
