#pragma once

#include "engine/best_six_cuts.hpp"
#include "engine/best_six_query.hpp"
#include "engine/completion_hull.hpp"
#include "engine/fund_statistics.hpp"
#include "engine/last_fund_bounds.hpp"
#include "engine/search_rows.hpp"
#include "engine/subsets_of_six.hpp"

#include <array>
#include <unordered_map>
#include <vector>

namespace marivelt {

// A linear form sum(w c) with a coefficient c_f for every fund f of the
// list, and its largest value over the rows of every subset that starts
// with a given prefix: the subset's first k positions p1 < ... < pk, the
// other 6 - k funds any after pk.
//
// With weights of 0 or more, the largest sum(w c) over a subset's rows
// and over every order of its funds' coefficients grows with each
// coefficient. The coefficients of any completion, sorted, are each at
// most the same place of the 6 - k largest coefficients after pk (the
// completion is 6 - k of those funds), so SearchRows::largestLinear of the
// prefix's coefficients and those 6 - k bounds every row of every
// completion, and with it every row of every subset of the prefix.
class PrefixForm {
public:
    // usable[f] is 0 for a fund no subset may hold (it is left out).
    PrefixForm(std::vector<double> coefficients, const std::vector<char>& usable);

    double coefficient(int f) const { return coefficients_[f]; }
    // The bound above for the subsets that start with positions[0 .. k-1];
    // -infinity when too few usable funds follow for a subset of six.
    double largestOver(const SearchRows& rows, const SixPositions& positions, int k) const;

private:
    std::vector<double> coefficients_;
    // For each position p (and the end), the five largest coefficients of
    // the usable funds from p on, largest first, -infinity where fewer.
    std::vector<std::array<double, 5>> largestFrom_;
};

// A row of some subset, a point of the weights of every fund at which the
// bounds below are tight: the best rows found first.
struct TangentRow {
    SixPositions funds{};
    std::array<float, 6> weights{};
};

// Bounds on every row of every subset that starts with a prefix of one to
// six funds, with which whole branches of the subsets are skipped. The
// weights are taken as a point x of all N funds (0 for funds outside the
// subset); each bound is a PrefixForm over the subsets of the prefix, so
// it holds for any completion. Each holds in exact arithmetic; margins
// wider than the rounding of the exact figures, of the singles and of the
// bounds' own sums are added as SubsetBounds adds them, with the largest
// return of the list.
//
// - Mean: a row's average return (a geometric mean) is at most the mean of
//   its yearly returns, L(x) = sum(x m), m the funds' means.
// - Tangent: the mean log growth F(x) = mean over years of
//   log(1 + r_x / 100) is concave in x wherever every factor is above 0,
//   so F(x) <= F(x0) + g (x - x0), g_f = mean of (R_f / 100) / (1 + r_x0 / 100),
//   at each tangent row x0; the average return is 100 (exp F - 1).
// - Deviation: for any yearly pattern z of deviation sd(z) > 0, the
//   covariance of a row's returns with z is at most its deviation times
//   sd(z) (Cauchy-Schwarz), and the covariance is linear in x: so
//   deviation(x) >= sum(x b), b_f = cov(R_f, z) / sd(z). The patterns are
//   the tangent rows' returns (tight there), the list's equal mix, and
//   each fund a's own returns, taken for the prefixes that hold a (b_f is
//   then cov(R_a, R_f) / sd(R_a), and the bound is near a's weight times
//   its deviation when the others move apart from it).
// - Least variance: CompletionHull, the least variance over the hull
//   of the rows of every completion of a prefix of at most four funds;
//   for a subset, LastFundBounds.
// - Ratio: for a bar t > 0, the mean less t times the deviation is at
//   most sum(x (m - t b)) for each pattern above; where that, with the
//   return's margin and t times the deviation's, is below 0 for every
//   row, every row's return / deviation is below t. t is the bar less a
//   millionth of it, more than the singles' rounding moves a ratio.
//
// A branch is skipped only when its bound lies beyond the cuts
// (bestSixCuts): a return bound at or below the single below the K-th
// best return (so no row of it can tie), a variance bound above the
// square of the single above the K-th best deviation (varianceCut), a
// ratio bound below the bar. Until the first cuts are set, no branch is.
class PrefixBounds {
public:
    PrefixBounds(const FundStatistics& statistics, const std::vector<std::vector<double>>& returns, int years,
                 const SearchRows& rows, const BestSixQuery& query, const std::vector<TangentRow>& tangentRows);

    // Sets the cuts the prefixes are measured against (the ratio's forms
    // are made again when its bar rose by more than a thousandth). Cuts
    // may only tighten from one call to the next, as a search's bar only
    // rises: the ratio's forms of a higher bar would skip prefixes whose
    // rows reach a lower one.
    void setCuts(const BestSixCuts& cuts);
    // Whether every row of every subset that starts with
    // positions[0 .. k-1] surely lies beyond the cuts, so that none can be
    // among the best; for a subset, after settleLastFunds.
    bool fallsShort(const SixPositions& positions, int k);
    // For each fund f after prefix[4], whether the subset of prefix[0 .. 4]
    // and f surely falls short by LastFundBounds (settled[f], 1 or 0; an
    // entry for every fund of the list); false, with settled untouched,
    // when the search takes no such bounds.
    bool settleLastFunds(const SixPositions& prefix, std::vector<char>& settled);

    // The margin a variance bound of the search carries (as
    // SubsetBounds::varianceMargin, for the list's largest return).
    double varianceMargin() const { return varianceMargin_; }

private:
    struct TangentForm {
        PrefixForm form;
        double base;     // F(x0) - g x0
        double margin;   // of the logarithms
        double cut = 0;  // the sum(x g) at or below which the return is cut
    };

    // Whether the variance bounds put every row of the prefix's subsets
    // above the cut.
    bool varianceAbove(const SixPositions& positions, int k);
    // Whether the ratio bounds put every row's ratio below the bar.
    bool ratioBelow(const SixPositions& positions, int k);
    LastFundCuts lastFundCuts() const;
    void addPattern(const std::vector<double>& pattern);
    void addTangent(const TangentRow& row);
    void addFundPatterns(const FundStatistics& statistics);
    void makeRatioForms(double bar);

    const SearchRows& rows_;
    const std::vector<std::vector<double>>& returns_;
    int years_;
    bool hold_ = false;
    // The figures worth bounding: those a limit or the objective's bar cuts.
    bool boundsReturn_;
    bool boundsVariance_;
    bool boundsRatio_;
    std::vector<char> usable_;
    std::vector<double> means_;
    double returnMargin_ = 0;
    double varianceMargin_ = 0;
    double deviationMargin_ = 0;
    double scale_ = 1;
    double lowestFactor_ = 0;
    std::vector<PrefixForm> meanForm_;  // at most one
    std::vector<CompletionHull> completionHull_;  // at most one
    std::vector<LastFundBounds> lastFundBounds_;  // at most one
    std::vector<TangentForm> tangentForms_;
    std::vector<std::vector<double>> patternCoefficients_;  // b of each pattern
    std::vector<PrefixForm> negatedDeviationForms_;         // -b, whose largest is minus the least
    std::vector<PrefixForm> ratioForms_;
    // By fund, of the funds' own patterns: their b, their negated
    // deviation forms and their ratio forms.
    std::vector<std::vector<double>> fundPatterns_;
    std::unordered_map<int, PrefixForm> negatedFundDeviationForms_;
    std::unordered_map<int, PrefixForm> fundRatioForms_;
    double ratioFormsBar_ = 0;
    BestSixCuts cuts_{};
    double meanCut_ = 0;
};

}  // namespace marivelt
