#pragma once

#include "engine/fund_statistics.hpp"
#include "engine/search_rows.hpp"
#include "engine/subsets_of_six.hpp"

#include <array>
#include <vector>

namespace marivelt {

// The cuts a subset is measured against: a variance above `varianceAbove`
// (infinity for none); a mean less t deviations below -margin (t > 0;
// 0 for none).
struct LastFundCuts {
    double varianceAbove;
    double t;
    double margin;
};

// Bounds on the rows of the subsets that share a prefix of five funds P
// and differ in their sixth fund f: a few dozen operations for each f
// once the prefix's covariances A = C_PP are inverted, and on lists of
// funds that move apart nearly as tight as each subset's own bounds.
// With b = C_Pf and v = C_ff, the sixth fund's variance left over after
// the prefix's funds is v - b'A^-1 b (> 0 for funds apart).
//
// Least variance. A row's weights x (x_P on the prefix, t on f) sum to 1
// and t lies in the table's range [lo, hi]. Freeing x_P of its box lowers
// the least of Q(x) = x'Cx; the least over x_P summing to 1 - t is at
//     x_P = mu A^-1 1 - t A^-1 b,  mu = (1 + t (beta - 1)) / alpha,
// alpha = 1'A^-1 1, beta = 1'A^-1 b, gamma = b'A^-1 b, and is
//     g(t) = (1 + t (beta - 1))^2 / alpha + t^2 (v - gamma),
// a convex quadratic; the point x0 of its least over [lo, hi] is taken.
// The bound itself is the tangent plane of the convex Q at x0, which
// holds for any x0: Q(x) >= 2 s'x - Q(x0), s = C x0. With M any symmetric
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
//
// Ratio. For any z, Cauchy-Schwarz in the product of the positive
// semidefinite C gives, for every row x,
//     m'x = z'Cx + (m - Cz)'x <= sqrt(z'Cz) sqrt(Q(x)) + |m - Cz| sum(x),
// m the funds' means; z is near C^-1 m (the subset's covariances inverted
// through the prefix's M), where sqrt(z'Cz) is the largest mean per
// deviation of any weights, of any sign. The residual m - Cz is bounded
// through rho as above, and z'Cz = z'm - z'(m - Cz). With sz that bound
// and r the residual's, m'x - t sqrt(Q(x)) <= r - (t - sz) sqrt(Q(x)),
// below -margin for every row when sz < t and (t - sz) times the least
// deviation above exceeds r + margin. C as computed differs from the exact
// covariances by at most the search's variance margin an entry, which
// widens sz and r by that margin times sum(|z|) and its square.
class LastFundBounds {
public:
    LastFundBounds(const FundStatistics& statistics, const SearchRows& rows, double varianceMargin);

    // Whether every row of the subset of positions[0 .. 5] surely has a
    // variance above `varianceAbove` (false when the bound does not hold:
    // weights below 0, or the prefix's covariances nearly singular).
    bool varianceAbove(const SixPositions& positions, double varianceAbove);
    // Whether every row of the subset surely has a mean m x less t
    // deviations below -margin (then no row's return / deviation, with the
    // return and the deviation of the row within `margin` of m x and
    // sqrt(Q), reaches t > 0).
    bool ratioBelow(const SixPositions& positions, double t, double margin);
    // For each fund f after prefix[4], whether the subset of prefix[0 .. 4]
    // and f surely falls short of the cuts by either bound: settled[f] is
    // 1 then, else 0 (settled holds an entry for every fund of the list).
    void settle(const SixPositions& prefix, const LastFundCuts& cuts, std::vector<char>& settled);

    static constexpr double kLargestPointSize = 4;

    // What the bounds take of the prefix (its inverse and the bounds on
    // its rounding) and of the table, for every later fund alike.
    struct PrefixTerms {
        std::array<std::array<double, 5>, 5> inverse{};  // M
        std::array<double, 5> h{};                        // M 1
        double alpha = 0;                                 // 1'h
        double inverseOfAlpha = 0;
        double inverseSize = 0;  // sum |M|
        double hSize = 0;        // sum |h|
        double residual = 0;     // rho
        double hResidual = 0;    // rho_h
        std::array<double, 5> means{};         // m_P
        std::array<double, 5> inverseMeans{};  // M m_P
        double meanSize = 0;                   // max |m_P|
        double largestRowSum = 0;              // of |A|
        double inverseMeansError = 0;          // of M m_P's rounding
        double low = 0;
        double high = 0;
        double smallestSum = 0;
        double largestSum = 0;
        double margin = 0;  // the search's variance margin
    };

private:
    // Inverts the prefix's covariances when the first five positions
    // changed; whether they are invertible.
    bool takePrefix(const SixPositions& positions);
    // settles_[f] for the funds from `from` up to `to`: 1 when the subset
    // of the prefix and f surely falls short of the cuts, else 0; one pass
    // over the funds, two at a time where the processor can.
    template <bool Ratio>
    void boundLastFunds(int from, int to, const LastFundCuts& cuts);
    bool settlesOne(const SixPositions& positions, const LastFundCuts& cuts);

    const FundStatistics& statistics_;
    bool hold_;
    bool prefixTaken_ = false;
    bool prefixHolds_ = false;
    std::array<int, 5> prefix_{};
    std::array<const double*, 5> prefixRows_{};  // the prefix's rows of C
    PrefixTerms terms_;
    std::vector<double> variances_;  // the funds' own, C_ff
    std::vector<double> settles_;
};

}  // namespace marivelt
