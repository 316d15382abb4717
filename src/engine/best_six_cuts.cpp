/*
 * Turns a query's return and deviation limits, and the bar the best rows found so far have
 * reached, into bounds beyond which a row can be skipped. When a limit and the bar both cut the
 * same figure, bestSixCuts keeps whichever is stricter.
 */
#include "best_six_cuts.hpp"

#include "engine/best_six_objectives.hpp"
#include "engine/nearest_singles.hpp"

#include <algorithm>

namespace marivelt {

double varianceCut(double d, double margin) {
    const double above = floatAbove(d);
    return above * above * (1 + 1e-12) + margin;
}

BestSixCuts bestSixCuts(const BestSixQuery& query, double bar, double varianceMargin) {
    const BestSixLimits& limits = query.limits;
    BestSixCuts cuts;
    if (limits.minReturn) {
        cuts.returnAtMost = floatBelow(*limits.minReturn);
    }
    if (limits.maxDeviation) {
        cuts.varianceAbove = varianceCut(*limits.maxDeviation, varianceMargin);
    }
    // A bar of -infinity means fewer than top rows have been kept so far, so only the limits cut.
    if (bar > -kInfinity) {
        switch (bestSixObjective(query.objective).barCut) {
            case BestSixBarCut::Return:
                cuts.returnAtMost = std::max(cuts.returnAtMost, floatBelow(bar));
                break;
            case BestSixBarCut::Variance:
                cuts.varianceAbove = std::min(cuts.varianceAbove, varianceCut(-bar, varianceMargin));
                break;
            case BestSixBarCut::Ratio:
                cuts.ratioBelow = bar;
                break;
        }
    }
    return cuts;
}

}  // namespace marivelt
