#include "best_six_ranking.hpp"

#include <cmath>

namespace marivelt {

double weightPercent(float weight) { return std::round(static_cast<double>(weight) * 1000) / 10; }

bool weightsWithinLimit(const std::array<float, 6>& weights, const BestSixLimits& limits) {
    if (!limits.maxWeight) {
        return true;
    }
    for (const float w : weights) {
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
    return objective != BestSixObjective::Ratio ||
           (deviation > 0 && !std::isnan(objectiveKey(averageReturn, deviation, objective)));
}

double objectiveKey(float averageReturn, float deviation, BestSixObjective objective) {
    switch (objective) {
    case BestSixObjective::Return: return averageReturn;
    case BestSixObjective::Deviation: return -static_cast<double>(deviation);
    case BestSixObjective::Ratio: return static_cast<double>(averageReturn) / static_cast<double>(deviation);
    }
    return 0;
}

bool ranksBefore(const BestSixRow& a, const BestSixRow& b, BestSixObjective objective) {
    const double keyA = objectiveKey(a.averageReturn, a.deviation, objective);
    const double keyB = objectiveKey(b.averageReturn, b.deviation, objective);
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
