#pragma once

#include "engine/subsets_of_six.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marivelt {

// What the best six of many funds are best at.
enum class BestSixObjective {
    Return,     // the highest average return
    Deviation,  // the lowest deviation
    Ratio,      // the highest average return per unit of deviation
};

// A fund's asset class, from the type code of its file name: domestic
// s1-s9, international i1-i9, bond b1-b9, money mm, unknown it.
enum class FundClass { Domestic, International, Bond, Money, Unknown };
inline constexpr int kFundClasses = 5;

// "domestic", "international", "bond", "money" or "unknown".
const char* fundClassText(FundClass fundClass);
// The class of that name; nothing for any other text.
std::optional<FundClass> fundClassNamed(std::string_view name);

// The bounds of one class's share of a row, in percent, each inclusive.
struct ClassShareLimit {
    std::optional<double> atLeast;
    std::optional<double> atMost;

    friend bool operator==(const ClassShareLimit&, const ClassShareLimit&) = default;
};

// Limits a row must meet to be ranked at all; each is optional.
struct BestSixLimits {
    std::optional<double> maxDeviation;  // percent
    std::optional<double> minReturn;     // percent
    std::optional<double> maxWeight;     // percent, for every fund of the row
    // Indexed by FundClass: a class's share of a row is the sum of the
    // weights, in percent to one decimal, of the row's funds in that class.
    std::array<ClassShareLimit, kFundClasses> classShares{};
    std::vector<int> keptFunds{};     // list positions every row holds, ascending
    std::vector<int> leftOutFunds{};  // list positions no row holds, ascending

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

// Whether any class share is bounded.
bool hasClassLimits(const BestSixLimits& limits);

// Whether any limit at all is set.
bool hasAnyLimit(const BestSixLimits& limits);

// A weight in whole tenths of a percent, round(1000 w): 0.05f is 50.
long weightTenths(float weight);

// Whether every class share of a row is within its bounds: the share is
// (sum of weightTenths of the row's funds in the class) / 10, compared
// with the bounds inclusively. classes[k] is the class of the row's fund k.
bool classSharesWithinLimits(const std::array<float, 6>& weights, const std::array<FundClass, 6>& classes,
                             const BestSixLimits& limits);

// Why the class limits contradict each other, as a message naming the
// class; nothing when they do not. They contradict when a class's least
// share is above its largest, when the least shares add up to more than
// 100%, or when every class has a largest share and those add up to less
// than 100% (the weights of a row add up to 100%).
std::optional<std::string> classLimitsFault(const BestSixLimits& limits);

// A contradiction between the class limits and the kept or left-out funds
// of a list, known before any subset is searched.
struct FundLimitsConflict {
    enum class Kind {
        // The kept funds of the class take more than its largest share in
        // every allocation: `leastShare` is the least they take together.
        KeptAboveLargest,
        // The class has a least share above 0, but no fund of the class may
        // be chosen: the list holds none, or every one is left out.
        NoneLeftForLeast,
    };
    Kind kind = Kind::KeptAboveLargest;
    FundClass fundClass = FundClass::Unknown;
    // The class's kept funds, or its left-out ones (none when the list
    // holds no fund of the class), as list positions, ascending.
    std::vector<int> funds;
    double leastShare = 0;  // percent, as classSharesWithinLimits counts a share

    friend bool operator==(const FundLimitsConflict&, const FundLimitsConflict&) = default;
};

// The first conflict of the limits with the funds, class by class in the
// order of FundClass; nothing when there is none. fundClasses[f] is the
// class of the list's fund f. k kept funds of a class take together at
// least the least sum, over the allocations, of an allocation's k smallest
// weights (each in weightTenths), since every row places them in some k of
// its columns; when that is above the class's largest share, no row is
// within it.
std::optional<FundLimitsConflict> fundLimitsConflict(const BestSixLimits& limits,
                                                     const std::vector<FundClass>& fundClasses,
                                                     const std::vector<std::array<float, 6>>& allocations);

// Whether a row's figures are numbers that meet the deviation and return
// limits and, for an objective that needs a deviation above 0 (the ratio),
// have one and a key that is a number.
bool rowQualifies(float averageReturn, float deviation, const BestSixLimits& limits, BestSixObjective objective);

// The objective as one number, larger is better: the key of its record in
// kBestSixObjectives (best_six_objectives.hpp).
double objectiveKey(float averageReturn, float deviation, BestSixObjective objective);

// The ranking: the larger objective key first; among equal keys the lower
// deviation, then the higher return, then the lower subset number, then
// the lower allocation row.
bool ranksBefore(const BestSixRow& a, const BestSixRow& b, BestSixObjective objective);

}  // namespace marivelt
