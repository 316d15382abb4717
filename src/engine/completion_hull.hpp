#pragma once

#include "engine/fund_statistics.hpp"
#include "engine/search_rows.hpp"
#include "engine/subsets_of_six.hpp"

#include <array>
#include <vector>

namespace marivelt {

// Bounds on every row of every subset that starts with a prefix: its
// first k positions p1 < ... < pk, the other 6 - k funds any usable ones
// after pk. The rows are taken as points x of the weights of all N funds
// (0 outside the subset): their mean of yearly returns m x (m the funds'
// means) and their variance Q(x) = x'Cx (C the funds' covariances).
//
// A linear form c x, with weights of 0 or more, is least over the rows of
// every completion at SearchRows::smallestLinear of the prefix's
// coefficients and the 6 - k smallest of the usable funds after pk (as
// PrefixForm shows for the largest); so is the least at or below c x of
// every row. Each bound below is such a form.
//
// - Variance: Q is convex, so above its tangent plane at any point x0 of
//   R^N: Q(x) >= Q(x0) + 2 Cx0 (x - x0) = 2 Cx0 x - Q(x0). The plane's
//   least, less Q(x0), bounds every row from below, whatever x0 is.
// - Ratio: for t > 0, h(x) = m x - t sqrt(Q(x)) is concave (sqrt(Q) is a
//   norm) and h(a x) = a h(x), so h(x) <= h(x0) + grad h(x0) (x - x0) =
//   grad h(x0) x, grad h(x0) = m - t Cx0 / sqrt(Q(x0)). Where its largest
//   over the rows, with the margins of the return and t times those of
//   the deviation, is below 0, no row's return / deviation reaches t.
//
// x0 is found by conditional gradient steps on the hull of those rows:
// each step moves towards the corner of the plane's least (for the ratio,
// largest), for the variance from the corner that the plane at equal
// weights on the prefix picks, as far as Q falls; for the ratio from the
// corner of the largest mean, as far as h rises.
// The bounds so approach the least variance, or the largest h, over that
// hull, which is at least as low, or high, as that of any row. The steps
// end once a bound is beyond its cut, or x0 itself is within it (then no
// bound from the hull can be).
//
// Each prefix's last plane of the variance holds for every longer prefix
// too, whose search starts with the walk through it: so a longer prefix,
// or a subset, is first measured against the planes of its shorter
// prefixes, each with the prefix's coefficients and the smallest later
// ones; and a prefix measured again against the same cut falls short
// again.
//
// Margins of the variance: twice SubsetBounds::varianceMargin (of the
// list's largest return), as for a subset's least variance, for the
// rounding of the exact figures and of C; and for the bound's own sums,
// each of at most N + 64 products of weights (their sum at most the
// table's largest) and covariances (at most the largest variance of a
// fund), a few units in the last place of each. Of the ratio: the
// caller's, and a trillionth of the sizes of the plane's sum.
class CompletionHull {
public:
    CompletionHull(const FundStatistics& statistics, const SearchRows& rows, const std::vector<char>& usable,
                   double varianceMargin);

    // Whether every row of every subset that starts with positions[0 .. k-1]
    // (1 <= k <= 6) surely has a variance above `varianceAbove`: by the
    // planes last found for the shorter prefixes of it, else (k < 6) by
    // the steps above.
    bool above(const SixPositions& positions, int k, double varianceAbove);
    // Whether every row of every subset that starts with positions[0 .. k-1]
    // (1 <= k <= 5) surely has a mean m x less t deviations below
    // -margin: then no row's return / deviation, with the return and the
    // deviation of the row within `margin` of m x and sqrt(Q), reaches t.
    bool ratioBelow(const SixPositions& positions, int k, double t, double margin);

private:
    // The corner of the least sum(w c) for the prefix's coefficients and
    // the smallest later ones: its funds, weights and that least.
    struct Corner {
        std::array<int, 6> funds{};
        std::array<double, 6> weights{};
        double least = 0;
    };
    Corner leastCorner(const std::vector<double>& coefficients, const SixPositions& positions, int k) const;

    // The last plane found for a prefix of each length: the prefix, Cx0
    // and Q(x0), and for each position p the five smallest coefficients
    // of the usable funds from p on, ascending (infinity where fewer).
    struct Plane {
        int length = 0;  // 0 for none
        SixPositions prefix{};
        std::vector<double> coefficients;
        std::vector<std::array<double, 5>> smallestFrom;
        double variance = 0;
        double cut = 0;  // the cut it fell short of
    };
    bool aboveByPlanes(const SixPositions& positions, int k, double varianceAbove) const;
    void keepPlane(const SixPositions& positions, int k, double variance, double cut);
    // The length of the step from x0 (of mean `mean` and variance Q)
    // towards the corner v that most raises m x - t sqrt(Q); 0 when none does.
    double ratioStep(const Corner& corner, double mean, double variance, double t) const;
    // Cv over the prefix and the later usable funds, for the corner v.
    void timesCorner(const Corner& corner, const SixPositions& positions, int k);
    // x0 becomes the corner v, and Cx0 its Cv.
    void startAt(const Corner& corner, const SixPositions& positions, int k);
    // x0 becomes (1 - length) x0 + length v, and Cx0 with it (by Cv).
    void stepTowards(const Corner& corner, const SixPositions& positions, int k, double length);

    const std::vector<double>& covariance_;
    const std::vector<double>& means_;
    const SearchRows& rows_;
    int funds_;
    std::vector<char> usable_;
    double margin_;
    // For the prefix at hand: x0 over every fund, its Cx0, the corner's Cv
    // and the funds where x0 is not 0.
    std::vector<double> x_;
    std::vector<double> cx_;
    std::vector<double> cv_;
    std::vector<double> slopes_;  // the coefficients of a plane
    std::vector<int> support_;
    std::array<Plane, 6> planes_;  // by the prefix's length, 1 to 5
};

}  // namespace marivelt
