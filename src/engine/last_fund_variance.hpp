#pragma once

#include "engine/fund_statistics.hpp"
#include "engine/search_rows.hpp"
#include "engine/subsets_of_six.hpp"

#include <array>

namespace marivelt {

// Lower bounds on the variance of every row of the subsets that share a
// prefix of five funds P and differ in their sixth fund f: a few dozen
// operations for each f, and nearly as tight as the subset's own least
// variance.
//
// A row's weights x (x_P on the prefix, t on f) sum to s and t lies in
// the table's range [lo, hi]. Freeing x_P of its box lowers the least
// variance Q(x) = x'Cx; with A = C_PP positive definite, b = C_Pf and
// v = C_ff, the least over x_P summing to 1 - t is at
//     x_P = mu A^-1 1 - t A^-1 b,  mu = (1 + t (beta - 1)) / alpha,
// alpha = 1'A^-1 1, beta = 1'A^-1 b, gamma = b'A^-1 b, where it is
//     g(t) = (1 + t (beta - 1))^2 / alpha + t^2 (v - gamma),
// a convex quadratic (v - gamma >= 0 is f's variance left over after the
// prefix's funds); the point x0 of its least over [lo, hi] is taken.
//
// The bound itself is the tangent plane of the convex Q at x0, which holds
// for any x0: Q(x) >= 2 s'x - Q(x0), s = C x0. With M any symmetric
// matrix (an inverse of A by Cholesky factors), h = M 1 as computed and
// x0 = (mu h - t M b, t), exactly
//     s_P = mu 1 + d,  d = mu (A h - 1) - t (A M - I) b,
//     s_f = mu b'h - t b'Mb + t v,
//     Q(x0) = mu^2 1'h - t^2 b'Mb + t^2 v + mu t (h - M 1)'b + y'd,
// so with rho >= |A M - I| and rho_h >= |A h - 1| (maximum row sums, each
// computed with a bound on its own rounding) |d| <= |mu| rho_h + t rho |b|,
// and every other term is a computed sum plus a bound on its rounding. The
// plane at a row is then at least
//     2 (mu - |d|) (s - x_f) + 2 s_f x_f - Q(x0),
// linear in the row's sum s and weight x_f, least at a corner of their
// ranges. Besides, as for a subset's least variance, twice the search's
// variance margin (for weights of size at most 1) times the square of
// x0's size sum(|x0|), which scales the rounding of C; x0 larger than
// kLargestPointSize (a nearly singular A) gives no bound.
class LastFundVariance {
public:
    LastFundVariance(const FundStatistics& statistics, const SearchRows& rows, double varianceMargin);

    // Whether every row of the subset of positions[0 .. 5] surely has a
    // variance above `varianceAbove` (false when the bound does not hold:
    // weights below 0, or the prefix's covariances nearly singular).
    bool above(const SixPositions& positions, double varianceAbove);

    static constexpr double kLargestPointSize = 4;

private:
    // Inverts the prefix's covariances when the first five positions changed.
    void takePrefix(const SixPositions& positions);

    const FundStatistics& statistics_;
    const SearchRows& rows_;
    double margin_;
    bool hold_;
    double low_;
    double high_;
    bool prefixTaken_ = false;
    bool prefixHolds_ = false;
    std::array<int, 5> prefix_{};
    // For the prefix: M, h = M 1, alpha = 1'h, the sums of |M| and |h|,
    // rho and rho_h.
    std::array<std::array<double, 5>, 5> inverse_{};
    std::array<double, 5> h_{};
    double alpha_ = 0;
    double inverseSize_ = 0;
    double hSize_ = 0;
    double residual_ = 0;
    double hResidual_ = 0;
};

}  // namespace marivelt
