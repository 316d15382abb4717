#pragma once

#include "engine/number_format.hpp"

#include <optional>
#include <string_view>

namespace marivelt {

// The allocation selectors offer 0%, 5%, ..., 75%: entry k is 5k percent.
inline constexpr int kAllocationStepPercent = 5;
inline constexpr int kLargestAllocationPercent = 75;

// The entry a text typed into an allocation selector names: a whole number
// of percent from 0 to 75 in steps of 5, digits only, with or without zero
// decimals after the user's decimal separator or a period, with or without
// a "%" after it, blanks allowed around the number and the "%" ("25",
// " 25 % ", "05%", "25.0", "25,0" where the separator is a comma). Nothing
// for anything else ("", "%", "7", "80", "2.5", "25.5", "+5", "abc").
std::optional<int> typedAllocationPosition(std::string_view typed, const NumberFormat& format = {});

// Whether an allocation total (a fraction, 1 for 100%) is 100%. Six
// weights of 0.05 k each add up to exactly 1 on paper, but their sum in
// doubles can be off in the last digit (about 1e-16), so a total counts as
// 100% when |total - 1| < 1e-9; the nearest totals that are not, 95% and
// 105%, are 0.05 away.
bool isFullAllocation(double total);

}  // namespace marivelt
