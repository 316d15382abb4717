#pragma once

#include <vector>

namespace marivelt::testing {

// A fund of 8 years that follows one pattern of years with an amplitude.
struct PatternFund {
    int pattern;  // 1 to 7
    double amplitude;
};

// Funds whose return in year y is 5 + amplitude x H[y][pattern], H the
// 8 x 8 Hadamard matrix of Sylvester, H[y][p] = (-1)^(bits of y and p in
// common). Its columns 1 to 7 are +1 and -1 four times each and at right
// angles to each other, so over the 8 years every fund's mean is 5, its
// variance amplitude^2, and two funds of different patterns have a
// covariance of 0; of one pattern, the product of their amplitudes (a
// negative amplitude offsets a positive one). Every figure is exact in
// binary for whole or half amplitudes.
std::vector<std::vector<double>> patternFunds(const std::vector<PatternFund>& funds);

}  // namespace marivelt::testing
