#include "completion_hull.hpp"

#include "engine/float_limits.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace marivelt {
namespace {

// Steps towards the least variance of a prefix's hull; more seldom turn a
// bound that falls short into one beyond the cut.
constexpr int kSteps = 300;
// Prefixes of five funds are the most, each with few subsets left to
// bound one by one: fewer steps pay there.
constexpr int kStepsOfFive = 40;
// Steps towards the largest mean less t deviations.
constexpr int kRatioSteps = 150;

// Applies `apply` to the funds of the prefix's first k positions, then to
// every fund after its last, up to `funds`.
template <typename Apply>
void forPrefixAndLaterFunds(const SixPositions& positions, int k, int funds, Apply&& apply) {
    for (int j = 0; j < k; ++j) {
        apply(positions[j]);
    }
    for (int f = positions[k - 1] + 1; f < funds; ++f) {
        apply(f);
    }
}

}  // namespace

CompletionHull::CompletionHull(const FundStatistics& statistics, const SearchRows& rows,
                               const std::vector<char>& usable, double varianceMargin)
    : covariance_(statistics.covariance),
      means_(statistics.mean),
      rows_(rows),
      funds_(statistics.count),
      usable_(usable),
      x_(statistics.count, 0.0),
      cx_(statistics.count, 0.0),
      cv_(statistics.count, 0.0),
      slopes_(statistics.count, 0.0) {
    double largestVariance = 0;
    for (int f = 0; f < funds_; ++f) {
        largestVariance = std::max(largestVariance, covariance_[static_cast<std::size_t>(f) * funds_ + f]);
    }
    const double weights = 2 * std::max(1.0, rows.largestSum);
    margin_ = 2 * varianceMargin + 64 * (funds_ + 64) * kEpsilon * largestVariance * weights * weights;
}

CompletionHull::Corner CompletionHull::leastCorner(const std::vector<double>& coefficients,
                                                   const SixPositions& positions, int k) const {
    Corner corner;
    std::array<double, 6> c{};
    for (int j = 0; j < k; ++j) {
        corner.funds[j] = positions[j];
        c[j] = coefficients[positions[j]];
    }
    // The 6 - k smallest coefficients of the usable later funds, ascending.
    const int later = 6 - k;
    int found = 0;
    for (int f = positions[k - 1] + 1; f < funds_; ++f) {
        if (!usable_[f] || (found == later && coefficients[f] >= c[5])) {
            continue;
        }
        int place = std::min(found, later - 1);
        while (place > 0 && coefficients[f] < c[k + place - 1]) {
            c[k + place] = c[k + place - 1];
            corner.funds[k + place] = corner.funds[k + place - 1];
            --place;
        }
        c[k + place] = coefficients[f];
        corner.funds[k + place] = f;
        found = std::min(found + 1, later);
    }
    if (found < later) {
        corner.least = std::numeric_limits<double>::infinity();
        return corner;
    }
    // The least over the rows, by parts as SearchRows::smallestLinear
    // takes it, here as the sum over its corner.
    corner.weights = rows_.smallestLinearCorner(c);
    corner.least = 0;
    for (int j = 0; j < 6; ++j) {
        corner.least += corner.weights[j] * c[j];
    }
    return corner;
}

void CompletionHull::timesCorner(const Corner& corner, const SixPositions& positions, int k) {
    for (int j = 0; j < k; ++j) {
        const double* row = &covariance_[static_cast<std::size_t>(positions[j]) * funds_];
        double sum = 0;
        for (int i = 0; i < 6; ++i) {
            sum += corner.weights[i] * row[corner.funds[i]];
        }
        cv_[positions[j]] = sum;
    }
    // C is symmetric: the later funds' entries, column by column of the
    // corner's funds, in the same order of the sum.
    const int firstLater = positions[k - 1] + 1;
    std::fill(cv_.begin() + firstLater, cv_.end(), 0.0);
    for (int i = 0; i < 6; ++i) {
        const double* column = &covariance_[static_cast<std::size_t>(corner.funds[i]) * funds_];
        const double w = corner.weights[i];
        for (int f = firstLater; f < funds_; ++f) {
            cv_[f] += w * column[f];
        }
    }
}

bool CompletionHull::aboveByPlanes(const SixPositions& positions, int k, double varianceAbove) const {
    for (int length = k - 1; length >= 1; --length) {
        const Plane& plane = planes_[length];
        if (plane.length != length ||
            !std::equal(positions.begin(), positions.begin() + length, plane.prefix.begin())) {
            continue;
        }
        std::array<double, 6> c{};
        for (int j = 0; j < k; ++j) {
            c[j] = plane.coefficients[positions[j]];
        }
        if (k < 6) {
            const auto& smallest = plane.smallestFrom[positions[k - 1] + 1];
            if (!(smallest[5 - k] < std::numeric_limits<double>::infinity())) {
                continue;
            }
            std::copy(smallest.begin(), smallest.begin() + (6 - k), c.begin() + k);
        }
        if (2 * rows_.smallestLinear(c) - plane.variance - margin_ > varianceAbove) {
            return true;
        }
    }
    return false;
}

void CompletionHull::keepPlane(const SixPositions& positions, int k, double variance, double cut) {
    Plane& plane = planes_[k];
    plane.cut = cut;
    plane.length = k;
    plane.prefix = positions;
    plane.variance = variance;
    plane.coefficients = cx_;
    plane.smallestFrom.resize(funds_ + 1);
    std::array<double, 5> smallest{};
    smallest.fill(std::numeric_limits<double>::infinity());
    plane.smallestFrom[funds_] = smallest;
    for (int f = funds_ - 1; f > positions[k - 1]; --f) {
        if (usable_[f]) {
            double value = cx_[f];
            for (double& place : smallest) {
                if (value < place) {
                    std::swap(value, place);
                }
            }
        }
        plane.smallestFrom[f] = smallest;
    }
}

bool CompletionHull::above(const SixPositions& positions, int k, double varianceAbove) {
    if (!(varianceAbove < std::numeric_limits<double>::infinity())) {
        return false;
    }
    if (aboveByPlanes(positions, k, varianceAbove)) {
        return true;
    }
    if (k == 6) {
        return false;
    }
    Plane& same = planes_[k];
    if (same.length == k && same.cut == varianceAbove &&
        std::equal(positions.begin(), positions.begin() + k, same.prefix.begin())) {
        return false;
    }
    same.length = 0;
    for (const int f : support_) {
        x_[f] = 0;
    }
    support_.clear();
    // Applies to each fund of the prefix and each later one.
    const auto eachFund = [&](auto&& apply) { forPrefixAndLaterFunds(positions, k, funds_, apply); };
    // The plane at equal weights on the prefix picks the first corner.
    eachFund([&](int f) { cx_[f] = 0; });
    for (int j = 0; j < k; ++j) {
        const double* column = &covariance_[static_cast<std::size_t>(positions[j]) * funds_];
        eachFund([&](int f) { cx_[f] += column[f] / 6; });
    }
    Corner corner = leastCorner(cx_, positions, k);
    if (!(corner.least < std::numeric_limits<double>::infinity())) {
        return false;
    }
    startAt(corner, positions, k);
    for (int step = 0;; ++step) {
        double variance = 0;
        for (const int f : support_) {
            variance += x_[f] * cx_[f];
        }
        if (variance - margin_ <= varianceAbove || step == (k == 5 ? kStepsOfFive : kSteps)) {
            keepPlane(positions, k, variance, varianceAbove);
            return false;
        }
        corner = leastCorner(cx_, positions, k);
        if (2 * corner.least - variance - margin_ > varianceAbove) {
            return true;
        }
        timesCorner(corner, positions, k);
        double vcx = 0;
        double vcv = 0;
        for (int j = 0; j < 6; ++j) {
            vcx += corner.weights[j] * cx_[corner.funds[j]];
            vcv += corner.weights[j] * cv_[corner.funds[j]];
        }
        // Along d = v - x0: Q falls by 2 t (Q - v Cx0) - t^2 d'Cd.
        const double curve = vcv - 2 * vcx + variance;
        const double slope = variance - vcx;
        if (!(curve > 0) || !(slope > 0)) {
            keepPlane(positions, k, variance, varianceAbove);
            return false;
        }
        const double length = std::min(1.0, slope / curve);
        stepTowards(corner, positions, k, length);
    }
}

double CompletionHull::ratioStep(const Corner& corner, double mean, double variance, double t) const {
    double vm = 0;
    double vcx = 0;
    double vcv = 0;
    for (int j = 0; j < 6; ++j) {
        vm += corner.weights[j] * means_[corner.funds[j]];
        vcx += corner.weights[j] * cx_[corner.funds[j]];
        vcv += corner.weights[j] * cv_[corner.funds[j]];
    }
    // Along d = v - x0, h(x0 + s d) = m x0 + s m d - t sqrt(Q + 2 s a + s^2 b),
    // concave in s. Its slope m d - t (a + s b) / sqrt(...) is 0 where
    // (m d)^2 (Q + 2 s a + s^2 b) = t^2 (a + s b)^2, a + s b > 0: at
    // s = (m d sqrt((b Q - a^2) / (t^2 b - (m d)^2)) - a) / b when
    // t^2 b > (m d)^2; else h rises all the way to v.
    const double md = vm - mean;
    const double a = vcx - variance;
    const double b = vcv - 2 * vcx + variance;
    if (!(md - t * a / std::sqrt(variance) > 0)) {
        return 0;
    }
    const double rest = t * t * b - md * md;
    if (!(b > 0) || !(rest > 0)) {
        return 1;
    }
    const double length = (md * std::sqrt(std::max(0.0, b * variance - a * a) / rest) - a) / b;
    return std::clamp(length, 0.0, 1.0);
}

bool CompletionHull::ratioBelow(const SixPositions& positions, int k, double t, double margin) {
    if (k == 6 || !(t > 0)) {
        return false;
    }
    for (const int f : support_) {
        x_[f] = 0;
    }
    support_.clear();
    // Applies to each fund of the prefix and each later one.
    const auto eachFund = [&](auto&& apply) { forPrefixAndLaterFunds(positions, k, funds_, apply); };
    // From the corner of the largest mean.
    eachFund([&](int f) { slopes_[f] = -means_[f]; });
    Corner corner = leastCorner(slopes_, positions, k);
    if (!(corner.least < std::numeric_limits<double>::infinity())) {
        return false;
    }
    startAt(corner, positions, k);
    for (int step = 0; step < kRatioSteps; ++step) {
        double variance = 0;
        double mean = 0;
        for (const int f : support_) {
            variance += x_[f] * cx_[f];
            mean += x_[f] * means_[f];
        }
        // A deviation near 0 gives no usable plane; a point of the hull
        // at the bar, no bound below it.
        if (!(variance > 1e6 * margin_)) {
            return false;
        }
        const double deviation = std::sqrt(variance);
        if (mean - t * deviation + margin >= 0) {
            return false;
        }
        // h = mean - t deviation is concave and of degree 1, so
        // h(y) <= h(x0) + slope (y - x0) = slope y, slope = m - t Cx0 / dev.
        double slopeSize = 0;
        const double perDeviation = t / deviation;
        eachFund([&](int f) {
            slopes_[f] = perDeviation * cx_[f] - means_[f];
            slopeSize = std::max(slopeSize, std::fabs(slopes_[f]));
        });
        corner = leastCorner(slopes_, positions, k);
        const double largest = -corner.least;
        if (largest + margin + 1e-12 * (std::fabs(largest) + slopeSize + 1) < 0) {
            return true;
        }
        timesCorner(corner, positions, k);
        const double length = ratioStep(corner, mean, variance, t);
        if (!(length > 0)) {
            return false;
        }
        stepTowards(corner, positions, k, length);
    }
    return false;
}

void CompletionHull::startAt(const Corner& corner, const SixPositions& positions, int k) {
    timesCorner(corner, positions, k);
    for (int j = 0; j < 6; ++j) {
        x_[corner.funds[j]] = corner.weights[j];
        support_.push_back(corner.funds[j]);
    }
    forPrefixAndLaterFunds(positions, k, funds_, [&](int f) { cx_[f] = cv_[f]; });
}

void CompletionHull::stepTowards(const Corner& corner, const SixPositions& positions, int k, double length) {
    for (const int f : support_) {
        x_[f] *= 1 - length;
    }
    for (int j = 0; j < 6; ++j) {
        const int f = corner.funds[j];
        if (x_[f] == 0 && std::find(support_.begin(), support_.end(), f) == support_.end()) {
            support_.push_back(f);
        }
        x_[f] += length * corner.weights[j];
    }
    forPrefixAndLaterFunds(positions, k, funds_, [&](int f) { cx_[f] = (1 - length) * cx_[f] + length * cv_[f]; });
}

}  // namespace marivelt
