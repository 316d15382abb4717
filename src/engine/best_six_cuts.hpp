#pragma once

#include "engine/best_six_query.hpp"
#include "engine/float_limits.hpp"

namespace marivelt {

// Values at or beyond which a row surely cannot be among the best: a
// return bound at or below `returnAtMost`, a variance bound above
// `varianceAbove`, a ratio bound below `ratioBelow`. The defaults cut
// nothing.
struct BestSixCuts {
    double returnAtMost = -kInfinity;
    double varianceAbove = kInfinity;
    double ratioBelow = -kInfinity;
};

// A variance above which a row's deviation, as a single, surely exceeds
// `d`. Rounding to a single is monotonic, so a deviation at or above
// a = floatAbove(d), the next single above d, rounds to a or more; the
// deviation is the square root of the exact variance, so an exact variance
// of a^2 or more is beyond d. A bound computed with an error up to
// `margin`, and a^2 with a relative rounding far below 10^-12, is beyond
// when above a^2 (1 + 10^-12) + margin.
double varianceCut(double d, double margin);

// The cuts of a search for `query` whose `top` best rows so far reach the
// objective key `bar` (-infinity before it has `top` rows), with variance
// bounds off by up to `varianceMargin`:
// - a minimum return R: returns at or below floatBelow(R), the single
//   below R, since a single return at most that is below R;
// - a maximum deviation D: variances above varianceCut(D, margin);
// - the bar b, by the objective's barCut (best_six_objectives.hpp), of
//   the return: returns at or below floatBelow(b): a row of
//   return b itself may tie with the worst row kept and rank before it
//   (the higher of this cut and the limit's);
// - the bar of the deviation, b = minus the worst kept deviation:
//   variances above varianceCut(-b, margin) (the lower of this cut and
//   the limit's);
// - the bar of the ratio: ratios below b, as a ratio of b may tie.
// Every row whose bound lies at or beyond a cut either fails a limit or
// ranks after the `top` rows found.
BestSixCuts bestSixCuts(const BestSixQuery& query, double bar, double varianceMargin);

}  // namespace marivelt
