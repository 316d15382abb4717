/*
 * Implements the fund-class names, the weight rounding the limits share, the checks of the class
 * and fund limits, and the row ranking. Weights are counted in whole tenths of a percent through
 * weightTenths, so classSharesWithinLimits and fundLimitsConflict measure a share the same way.
 * classLimitsFault and fundLimitsConflict test the limits before any subset is searched.
 * rowQualifies, weightsWithinLimit, classSharesWithinLimits and ranksBefore apply to single rows,
 * and objectiveKey switches on the objective instead of calling the table's function pointer.
 */
#include "best_six_ranking.hpp"

#include "engine/best_six_objectives.hpp"

#include <algorithm>
#include <cmath>
#include <locale>
#include <numeric>
#include <sstream>

namespace marivelt {

namespace {

// Listed in FundClass order, so an enum value indexes its name and fundClassNamed's position is
// the enum value.
constexpr std::array<const char*, kFundClasses> kClassNames = {"domestic", "international", "bond", "money", "unknown"};

std::string percentText(double percent) {
    // Six significant digits as "%g" gives them, with a period in every locale.
    std::ostringstream text;
    // The classic locale keeps a period as the decimal mark whatever the global locale is; the
    // default precision of 6 writes 33.333333 as 33.3333%.
    text.imbue(std::locale::classic());
    text << percent << '%';
    return text.str();
}

// The least, over the allocations, of the sum of an allocation's `count`
// smallest weights, in weightTenths.
long leastTenthsOfSmallest(const std::vector<std::array<float, 6>>& allocations, int count) {
    // Each allocation's weights are turned into tenths and sorted ascending, so the first `count`
    // entries are its smallest; row 0 seeds the minimum. With no allocations the result stays 0.
    // Example: 0.05, 0.1, 0.15, 0.2, 0.2, 0.3 give 50, 100, 150, 200, 200, 300, and a count of 2
    // sums to 150.
    long least = 0;
    for (std::size_t row = 0; row < allocations.size(); ++row) {
        std::array<long, 6> tenths{};
        std::transform(allocations[row].begin(), allocations[row].end(), tenths.begin(), weightTenths);
        std::sort(tenths.begin(), tenths.end());
        const long sum = std::accumulate(tenths.begin(), tenths.begin() + count, 0L);
        least = row == 0 ? sum : std::min(least, sum);
    }
    return least;
}

}  // namespace

const char* fundClassText(FundClass fundClass) { return kClassNames[static_cast<int>(fundClass)]; }

std::optional<FundClass> fundClassNamed(std::string_view name) {
    for (int c = 0; c < kFundClasses; ++c) {
        if (name == kClassNames[c]) {
            return static_cast<FundClass>(c);
        }
    }
    return std::nullopt;
}

bool hasClassLimits(const BestSixLimits& limits) {
    return std::any_of(limits.classShares.begin(), limits.classShares.end(),
                       [](const ClassShareLimit& c) { return c.atLeast || c.atMost; });
}

bool hasAnyLimit(const BestSixLimits& limits) {
    return limits.maxDeviation || limits.minReturn || limits.maxWeight || hasClassLimits(limits) ||
           !limits.keptFunds.empty() || !limits.leftOutFunds.empty();
}

// Rounds half away from zero: 0.1234f gives about 123.4, so 123.
long weightTenths(float weight) { return std::lround(static_cast<double>(weight) * 1000); }

bool classSharesWithinLimits(const std::array<float, 6>& weights, const std::array<FundClass, 6>& classes,
                             const BestSixLimits& limits) {
    for (int c = 0; c < kFundClasses; ++c) {
        const ClassShareLimit& limit = limits.classShares[c];
        if (!limit.atLeast && !limit.atMost) {
            continue;
        }
        // Rounded tenths are summed before dividing by 10, so the share is exact to one decimal,
        // the same as fundLimitsConflict's leastShare. The negated comparisons make a NaN bound
        // fail.
        long tenths = 0;
        for (int k = 0; k < 6; ++k) {
            if (static_cast<int>(classes[k]) == c) {
                tenths += weightTenths(weights[k]);
            }
        }
        const double share = static_cast<double>(tenths) / 10;
        if ((limit.atLeast && !(share >= *limit.atLeast)) || (limit.atMost && !(share <= *limit.atMost))) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> classLimitsFault(const BestSixLimits& limits) {
    // Negative least shares count as 0, so they cannot offset another class. The largest shares
    // only contradict when every class has one, because an unbounded class could take the rest of
    // 100%.
    double leastSum = 0;
    double mostSum = 0;
    bool everyMost = true;
    for (int c = 0; c < kFundClasses; ++c) {
        const ClassShareLimit& limit = limits.classShares[c];
        // Example: a least share of 40 with a largest of 30 is reported at once, before any sums
        // are checked.
        if (limit.atLeast && limit.atMost && *limit.atLeast > *limit.atMost) {
            return std::string("the least share of ") + kClassNames[c] + ", " + percentText(*limit.atLeast) +
                   ", is above its largest share, " + percentText(*limit.atMost);
        }
        leastSum += std::max(0.0, limit.atLeast.value_or(0));
        everyMost = everyMost && limit.atMost;
        mostSum += limit.atMost.value_or(0);
    }
    // A millionth of a percent either way: decimal bounds such as 33.3 add
    // up to 100 only within the rounding of their sum.
    if (leastSum > 100 + 1e-6) {
        return "the least shares of the classes add up to " + percentText(leastSum) + ", more than 100%";
    }
    if (everyMost && mostSum < 100 - 1e-6) {
        return "the largest shares of the classes add up to " + percentText(mostSum) + ", less than 100%";
    }
    return std::nullopt;
}

std::optional<FundLimitsConflict> fundLimitsConflict(const BestSixLimits& limits,
                                                     const std::vector<FundClass>& fundClasses,
                                                     const std::vector<std::array<float, 6>>& allocations) {
    // Relies on leftOutFunds being ascending, as checkBestSixArguments requires.
    const auto isLeftOut = [&limits](int fund) {
        return std::binary_search(limits.leftOutFunds.begin(), limits.leftOutFunds.end(), fund);
    };
    for (int c = 0; c < kFundClasses; ++c) {
        const ClassShareLimit& limit = limits.classShares[c];
        const auto fundClass = static_cast<FundClass>(c);
        std::vector<int> kept;
        for (const int fund : limits.keptFunds) {
            // fundClasses is expected to hold an entry for each kept position.
            if (fundClasses[fund] == fundClass) {
                kept.push_back(fund);
            }
        }
        // Only 1 to 6 kept funds of a class are tested, since a row holds six weights. Example:
        // two kept bond funds whose two smallest weights sum to at least 15% in every allocation,
        // with a bond largest share of 10, give KeptAboveLargest with a leastShare of 15.
        if (limit.atMost && !kept.empty() && kept.size() <= 6) {
            const double leastShare =
                static_cast<double>(leastTenthsOfSmallest(allocations, static_cast<int>(kept.size()))) / 10;
            if (!(leastShare <= *limit.atMost)) {
                return FundLimitsConflict{FundLimitsConflict::Kind::KeptAboveLargest, fundClass, kept, leastShare};
            }
        }
        // A least share of 0 or below needs no fund. If every fund of the class is left out, or
        // the list holds none, no row can reach the share; leftOut is gathered in ascending
        // position order.
        if (limit.atLeast && *limit.atLeast > 0) {
            std::vector<int> leftOut;
            bool anyLeft = false;
            for (int fund = 0; fund < static_cast<int>(fundClasses.size()); ++fund) {
                if (fundClasses[fund] != fundClass) {
                    continue;
                }
                if (isLeftOut(fund)) {
                    leftOut.push_back(fund);
                } else {
                    anyLeft = true;
                }
            }
            if (!anyLeft) {
                return FundLimitsConflict{FundLimitsConflict::Kind::NoneLeftForLeast, fundClass, leftOut, 0};
            }
        }
    }
    return std::nullopt;
}

// Rounds the percent to one decimal: 0.1234f becomes 123 tenths, so 12.3.
double weightPercent(float weight) { return std::round(static_cast<double>(weight) * 1000) / 10; }

bool weightsWithinLimit(const std::array<float, 6>& weights, const BestSixLimits& limits) {
    if (!limits.maxWeight) {
        return true;
    }
    for (const float w : weights) {
        // Negated, so a NaN weight or bound fails the limit.
        if (!(weightPercent(w) <= *limits.maxWeight)) {
            return false;
        }
    }
    return true;
}

bool rowQualifies(float averageReturn, float deviation, const BestSixLimits& limits, BestSixObjective objective) {
    if (std::isnan(averageReturn) || std::isnan(deviation)) {
        return false;
    }
    if (limits.maxDeviation && !(deviation <= *limits.maxDeviation)) {
        return false;
    }
    if (limits.minReturn && !(averageReturn >= *limits.minReturn)) {
        return false;
    }
    // Only the ratio needs a positive deviation and a key that is a number; the return and
    // deviation objectives also accept a deviation of 0.
    return !bestSixObjective(objective).needsDeviationAboveZero ||
           (deviation > 0 && !std::isnan(objectiveKey(averageReturn, deviation, objective)));
}

// The table's key, called directly rather than through its pointer: the
// ranking compares keys millions of times, and a direct call inlines.
double objectiveKey(float averageReturn, float deviation, BestSixObjective objective) {
    // The ratio leaves the switch and reaches the final return, so every enumerator yields a key
    // without a default label.
    switch (objective) {
        case BestSixObjective::Return:
            return returnKey(averageReturn, deviation);
        case BestSixObjective::Deviation:
            return deviationKey(averageReturn, deviation);
        case BestSixObjective::Ratio:
            break;
    }
    return ratioKey(averageReturn, deviation);
}

bool ranksBefore(const BestSixRow& a, const BestSixRow& b, BestSixObjective objective) {
    const double keyA = objectiveKey(a.averageReturn, a.deviation, objective);
    const double keyB = objectiveKey(b.averageReturn, b.deviation, objective);
    // The tie-breaks end on subset and allocation row, so two rows rank equal only when they share
    // both.
    if (keyA != keyB) {
        return keyA > keyB;
    }
    if (a.deviation != b.deviation) {
        return a.deviation < b.deviation;
    }
    if (a.averageReturn != b.averageReturn) {
        return a.averageReturn > b.averageReturn;
    }
    if (a.subset != b.subset) {
        return a.subset < b.subset;
    }
    return a.allocationRow < b.allocationRow;
}

}  // namespace marivelt
