#include "prefix_bounds.hpp"

#include "engine/best_six_objectives.hpp"
#include "engine/bound_limits.hpp"
#include "engine/float_limits.hpp"
#include "engine/row_figures.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace marivelt {
namespace {

// A pattern whose deviation is below this share of the list's scale bounds nothing.
constexpr double kSmallestPatternShare = 1e-6;
// The completion hull of a longer prefix costs more than bounding its
// subsets one by one (LastFundBounds) saves.
constexpr int kLongestHullPrefix = 4;

}  // namespace

PrefixForm::PrefixForm(std::vector<double> coefficients, const std::vector<char>& usable)
    : coefficients_(std::move(coefficients)), largestFrom_(coefficients_.size() + 1) {
    largestFrom_.back().fill(-kInfinity);
    for (int f = static_cast<int>(coefficients_.size()) - 1; f >= 0; --f) {
        auto largest = largestFrom_[f + 1];
        if (usable[f]) {
            double value = coefficients_[f];
            for (double& place : largest) {
                if (value > place) {
                    std::swap(value, place);
                }
            }
        }
        largestFrom_[f] = largest;
    }
}

double PrefixForm::largestOver(const SearchRows& rows, const SixPositions& positions, int k) const {
    std::array<double, 6> c{};
    for (int j = 0; j < k; ++j) {
        c[j] = coefficients_[positions[j]];
    }
    if (k < 6) {
        const auto& largest = largestFrom_[positions[k - 1] + 1];
        if (largest[5 - k] == -kInfinity) {
            return -kInfinity;
        }
        for (int j = k; j < 6; ++j) {
            c[j] = largest[j - k];
        }
    }
    return rows.largestLinear(c);
}

namespace {

// Whether the test holds for the form of some fund of the prefix.
template <typename Test>
bool anyPrefixFundForm(const std::unordered_map<int, PrefixForm>& forms, const SixPositions& positions, int k,
                       const Test& test) {
    for (int j = 0; j < k; ++j) {
        const auto form = forms.find(positions[j]);
        if (form != forms.end() && test(form->second)) {
            return true;
        }
    }
    return false;
}

}  // namespace

PrefixBounds::PrefixBounds(const FundStatistics& statistics, const std::vector<std::vector<double>>& returns, int years,
                           const SearchRows& rows, const BestSixQuery& query,
                           const std::vector<TangentRow>& tangentRows)
    : rows_(rows),
      returns_(returns),
      years_(years),
      boundsReturn_(bestSixObjective(query.objective).barCut == BestSixBarCut::Return ||
                    query.limits.minReturn.has_value()),
      boundsVariance_(bestSixObjective(query.objective).barCut == BestSixBarCut::Variance ||
                      query.limits.maxDeviation.has_value()),
      boundsRatio_(bestSixObjective(query.objective).barCut == BestSixBarCut::Ratio),
      usable_(returns.size(), 1),
      means_(statistics.mean) {
    for (const int f : query.limits.leftOutFunds) {
        usable_[f] = 0;
    }
    double largestSize = 0;
    double smallest = 0;
    for (int f = 0; f < statistics.count; ++f) {
        largestSize = std::max(largestSize, statistics.largestSize[f]);
        smallest = std::min(smallest, statistics.smallest[f]);
    }
    hold_ = rows.size() > 0 && rows.weightsNonNegative && largestSize <= kLargestBoundedReturn;
    if (!hold_) {
        return;
    }
    // The margins of SubsetBounds for a subset of the list's largest
    // return, which are at least those of every subset.
    const double n = years;
    scale_ = 1 + largestSize * std::max(1.0, rows.largestSum);
    returnMargin_ = 64 * (n + 16) * kEpsilon * (100 + 2 * scale_);
    varianceMargin_ = 64 * (n + 32) * kEpsilon * scale_ * scale_ + kNoiseVarianceShare * scale_ * scale_;
    // A coefficient b_f is a sum of n products of returns and pattern
    // values over sd(z); each pattern value is at most sqrt(n) sd(z), so
    // each b_f, and the sum over a row's weights, is off by a few units in
    // the last place of n sqrt(n) scale.
    deviationMargin_ = 64 * (n + 16) * kEpsilon * (1 + std::sqrt(n)) * scale_ * std::max(1.0, rows.largestSum);
    // With weights of 0 or more a year's growth factor is at least
    // 1 + (smallest return) (sum of weights) / 100.
    lowestFactor_ = (1 + smallest * rows.largestSum / 100) * (1 - 1e-9);
    if (boundsReturn_) {
        meanForm_.emplace_back(means_, usable_);
        if (lowestFactor_ >= kLowestTangentFactor) {
            for (const auto& row : tangentRows) {
                addTangent(row);
            }
        }
    }
    if (boundsVariance_ || boundsRatio_) {
        for (const auto& row : tangentRows) {
            std::vector<double> pattern(years, 0.0);
            for (int y = 0; y < years; ++y) {
                for (int k = 0; k < 6; ++k) {
                    pattern[y] += row.weights[k] * returns[row.funds[k]][y];
                }
            }
            addPattern(pattern);
        }
        std::vector<double> mix(years, 0.0);
        for (const auto& fund : returns) {
            for (int y = 0; y < years; ++y) {
                mix[y] += fund[y];
            }
        }
        addPattern(mix);
        addFundPatterns(statistics);
        completionHull_.emplace_back(statistics, rows, usable_, varianceMargin_);
        lastFundBounds_.emplace_back(statistics, rows, varianceMargin_);
    }
}

void PrefixBounds::addFundPatterns(const FundStatistics& statistics) {
    const int funds = statistics.count;
    fundPatterns_.resize(funds);
    for (int a = 0; a < funds; ++a) {
        const double deviation = statistics.deviation(a);
        if (!(deviation > kSmallestPatternShare * std::max(1.0, statistics.largestSize[a]))) {
            continue;
        }
        std::vector<double> b(funds);
        for (int f = 0; f < funds; ++f) {
            b[f] = statistics.covariance[static_cast<std::size_t>(a) * funds + f] / deviation;
        }
        if (boundsVariance_) {
            std::vector<double> negated(b);
            for (double& value : negated) {
                value = -value;
            }
            negatedFundDeviationForms_.emplace(a, PrefixForm(std::move(negated), usable_));
        }
        fundPatterns_[a] = std::move(b);
    }
}

void PrefixBounds::addPattern(const std::vector<double>& pattern) {
    const int funds = static_cast<int>(returns_.size());
    double mean = 0;
    for (const double v : pattern) {
        mean += v;
    }
    mean /= years_;
    std::vector<double> z(pattern.size());
    double sumOfSquares = 0;
    double largestSize = 0;
    for (int y = 0; y < years_; ++y) {
        z[y] = pattern[y] - mean;
        sumOfSquares += z[y] * z[y];
        largestSize = std::max(largestSize, std::fabs(pattern[y]));
    }
    const double deviation = std::sqrt(sumOfSquares / years_);
    if (!(deviation > kSmallestPatternShare * std::max(1.0, largestSize))) {
        return;
    }
    // Each z_y over sd(z) is at most sqrt(n) in size, so the coefficients
    // stay near the returns' scale.
    std::vector<double> b(funds);
    for (int f = 0; f < funds; ++f) {
        double sum = 0;
        for (int y = 0; y < years_; ++y) {
            sum += (returns_[f][y] - means_[f]) * (z[y] / deviation);
        }
        b[f] = sum / years_;
    }
    std::vector<double> negated(b);
    for (double& value : negated) {
        value = -value;
    }
    negatedDeviationForms_.emplace_back(std::move(negated), usable_);
    patternCoefficients_.push_back(std::move(b));
}

void PrefixBounds::addTangent(const TangentRow& row) {
    const int funds = static_cast<int>(returns_.size());
    std::vector<double> g(funds, 0.0);
    double sumOfLogs = 0;
    double sumOfLogSizes = 0;
    for (int y = 0; y < years_; ++y) {
        double r = 0;
        for (int k = 0; k < 6; ++k) {
            r += row.weights[k] * returns_[row.funds[k]][y];
        }
        const double factor = 1 + r / 100;
        if (!(factor > 0)) {
            return;
        }
        const double logFactor = std::log(factor);
        sumOfLogs += logFactor;
        sumOfLogSizes += std::fabs(logFactor);
        for (int f = 0; f < funds; ++f) {
            g[f] += returns_[f][y] / 100 / factor;
        }
    }
    double largestSize = 0;
    for (double& value : g) {
        value /= years_;
        largestSize = std::max(largestSize, std::fabs(value));
    }
    double base = sumOfLogs / years_;
    for (int k = 0; k < 6; ++k) {
        base -= g[row.funds[k]] * row.weights[k];
    }
    // As SubsetBounds::placeTangent, with every fund's coefficient: the
    // sums above, the row sums of at most largestSum times the largest
    // coefficient, and the logarithms of factors no smaller than the least.
    const double n = years_;
    const double sizes =
        1 + sumOfLogSizes / n + 2 * 6 * largestSize * std::max(1.0, rows_.largestSum) + std::fabs(base);
    const double margin = 64 * (n + 16) * kEpsilon * (sizes + (1 + scale_ / 100) / lowestFactor_);
    tangentForms_.push_back({PrefixForm(std::move(g), usable_), base, margin});
}

void PrefixBounds::makeRatioForms(double bar) {
    ratioForms_.clear();
    ratioFormsBar_ = bar;
    // The singles' rounding moves a ratio by under 3 parts in 10^7.
    const double t = bar * (1 - 1e-6);
    for (const auto& b : patternCoefficients_) {
        std::vector<double> c(means_.size());
        for (std::size_t f = 0; f < c.size(); ++f) {
            c[f] = means_[f] - t * b[f];
        }
        ratioForms_.emplace_back(std::move(c), usable_);
    }
    fundRatioForms_.clear();
    for (std::size_t a = 0; a < fundPatterns_.size(); ++a) {
        const auto& b = fundPatterns_[a];
        if (b.empty()) {
            continue;
        }
        std::vector<double> c(means_.size());
        for (std::size_t f = 0; f < c.size(); ++f) {
            c[f] = means_[f] - t * b[f];
        }
        fundRatioForms_.emplace(static_cast<int>(a), PrefixForm(std::move(c), usable_));
    }
}

void PrefixBounds::setCuts(const BestSixCuts& cuts) {
    cuts_ = cuts;
    if (!hold_) {
        return;
    }
    // As SubsetBounds::linearCut and tangentCut.
    const double returnAtMost = cuts.returnAtMost;
    meanCut_ = years_ > 1 && !(returnAtMost >= -100)
                   ? -kInfinity
                   : returnAtMost - returnMargin_ - 4 * kEpsilon * (std::fabs(returnAtMost) + returnMargin_);
    const double growth = (returnAtMost - returnMargin_) / 100;
    for (auto& tangent : tangentForms_) {
        if (!(growth > -1)) {
            tangent.cut = -kInfinity;
            continue;
        }
        const double logGrowth = std::log1p(growth);
        tangent.cut = logGrowth - tangent.base - tangent.margin -
                      4 * kEpsilon * (std::fabs(logGrowth) + std::fabs(tangent.base) + 1);
    }
    if (boundsRatio_ && cuts.ratioBelow > 0 && cuts.ratioBelow > ratioFormsBar_ * (1 + 1e-3)) {
        makeRatioForms(cuts.ratioBelow);
    }
}

bool PrefixBounds::varianceAbove(const SixPositions& positions, int k) {
    // Subsets are settled first by settleLastFunds; at five funds the
    // forms settle too few prefixes to pay for themselves, and at six they
    // settle some of the rest (nearly singular prefixes).
    const auto deviationAbove = [&](const PrefixForm& negated) {
        const double deviationAtLeast = -negated.largestOver(rows_, positions, k) - deviationMargin_;
        return deviationAtLeast > 0 && deviationAtLeast * deviationAtLeast > cuts_.varianceAbove;
    };
    if (k != 5 && (std::any_of(negatedDeviationForms_.begin(), negatedDeviationForms_.end(), deviationAbove) ||
                   anyPrefixFundForm(negatedFundDeviationForms_, positions, k, deviationAbove))) {
        return true;
    }
    return k <= kLongestHullPrefix && completionHull_.front().above(positions, k, cuts_.varianceAbove);
}

bool PrefixBounds::ratioBelow(const SixPositions& positions, int k) {
    // As for the variance: subsets settled first, no forms or hull at five funds.
    if (k != 5 && !ratioForms_.empty()) {
        // The mean's and the deviation's margins, the latter t times as large.
        const double formsT = ratioFormsBar_;
        const double formsMargin = returnMargin_ + formsT * (std::sqrt(varianceMargin_) + deviationMargin_);
        const auto formBelow = [&](const PrefixForm& form) {
            const double largest = form.largestOver(rows_, positions, k);
            return largest + formsMargin + 1e-12 * (std::fabs(largest) + 1) < 0;
        };
        if (std::any_of(ratioForms_.begin(), ratioForms_.end(), formBelow) ||
            anyPrefixFundForm(fundRatioForms_, positions, k, formBelow)) {
            return true;
        }
    }
    const LastFundCuts cuts = lastFundCuts();
    return k <= kLongestHullPrefix && completionHull_.front().ratioBelow(positions, k, cuts.t, cuts.margin);
}

LastFundCuts PrefixBounds::lastFundCuts() const {
    LastFundCuts cuts{kInfinity, 0, 0};
    if (boundsVariance_) {
        cuts.varianceAbove = cuts_.varianceAbove;
    }
    if (boundsRatio_ && cuts_.ratioBelow > 0) {
        // The singles' rounding moves a ratio by under 3 parts in 10^7.
        cuts.t = cuts_.ratioBelow * (1 - 1e-6);
        cuts.margin = returnMargin_ + cuts.t * std::sqrt(varianceMargin_);
    }
    return cuts;
}

bool PrefixBounds::settleLastFunds(const SixPositions& prefix, std::vector<char>& settled) {
    if (!hold_ || lastFundBounds_.empty()) {
        return false;
    }
    lastFundBounds_.front().settle(prefix, lastFundCuts(), settled);
    return true;
}

bool PrefixBounds::fallsShort(const SixPositions& positions, int k) {
    if (!hold_) {
        return false;
    }
    if (boundsReturn_ && cuts_.returnAtMost > -kInfinity) {
        for (const auto& form : meanForm_) {
            if (form.largestOver(rows_, positions, k) <= meanCut_) {
                return true;
            }
        }
        for (const auto& tangent : tangentForms_) {
            if (tangent.form.largestOver(rows_, positions, k) <= tangent.cut) {
                return true;
            }
        }
    }
    if (boundsVariance_ && cuts_.varianceAbove < kInfinity && varianceAbove(positions, k)) {
        return true;
    }
    return boundsRatio_ && cuts_.ratioBelow > 0 && ratioBelow(positions, k);
}

}  // namespace marivelt
