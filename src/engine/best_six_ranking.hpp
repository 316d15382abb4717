#pragma once

#include "engine/subsets_of_six.hpp"

#include <array>
#include <cstdint>
#include <optional>

namespace marivelt {

// What the best six of many funds are best at.
enum class BestSixObjective {
    Return,     // the highest average return
    Deviation,  // the lowest deviation
    Ratio,      // the highest average return per unit of deviation
};

// Limits a row must meet to be ranked at all; each is optional.
struct BestSixLimits {
    std::optional<double> maxDeviation;  // percent
    std::optional<double> minReturn;     // percent
    std::optional<double> maxWeight;     // percent, for every fund of the row

    friend bool operator==(const BestSixLimits&, const BestSixLimits&) = default;
};

// One allocation of one subset of six funds, with its figures as singles.
struct BestSixRow {
    std::uint64_t subset = 0;  // the subset's lexicographic number
    SixPositions funds{};      // the subset's positions in the list
    int allocationRow = 0;     // in the allocation table, from 0
    float averageReturn = 0;
    float deviation = 0;

    friend bool operator==(const BestSixRow&, const BestSixRow&) = default;
};

// A weight (a fraction of 1) in percent to one decimal: 0.05f is 5.
double weightPercent(float weight);

// Whether every weight of an allocation, in percent, is within the limit.
bool weightsWithinLimit(const std::array<float, 6>& weights, const BestSixLimits& limits);

// Whether a row's figures are numbers that meet the deviation and return
// limits and, for the ratio, have a ratio: a deviation above 0 and a
// quotient that is a number.
bool rowQualifies(float averageReturn, float deviation, const BestSixLimits& limits, BestSixObjective objective);

// The objective as one number, larger is better: the return, the negated
// deviation, or the ratio return / deviation in double from the two singles.
double objectiveKey(float averageReturn, float deviation, BestSixObjective objective);

// The ranking: the larger objective key first; among equal keys the lower
// deviation, then the higher return, then the lower subset number, then
// the lower allocation row.
bool ranksBefore(const BestSixRow& a, const BestSixRow& b, BestSixObjective objective);

}  // namespace marivelt
