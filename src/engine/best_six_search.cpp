#include "best_six_search.hpp"

#include "engine/float_limits.hpp"
#include "engine/fund_limits.hpp"
#include "engine/low_variance_climb.hpp"
#include "engine/prefix_bounds.hpp"
#include "engine/row_figures.hpp"
#include "engine/subset_bounds.hpp"
#include "engine/work_sharing.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <thread>

namespace marivelt {
namespace {

// The first subsets searched are those of this many funds most promising
// for the objective: their rows set a high bar for the rest early.
constexpr int kSeedFunds = 9;
// The best rows of the seeds, of this many different subsets, make the
// prefix bounds tight near them.
constexpr std::size_t kTangentRows = 3;
// For the deviation, this many subsets of low variance, found by climbing
// from the seeds' best ones, are searched right after the seeds.
constexpr std::size_t kClimbedSubsets = 48;
constexpr int kCountsPerFlush = 256;

// A variance above which a row's deviation, as a single, surely exceeds d:
// its square root is at least the next single above d.
double varianceCut(double d, double margin) {
    const double above = floatAbove(d);
    return above * above * (1 + 1e-12) + margin;
}

// A row's figures as singles (see bestSixRowFigures), with `yearly` room
// for the window's yearly returns.
BestSixFigures figuresOfRow(const double* const* funds, const std::array<float, 6>& weights, int years,
                            double* yearly) {
    for (int y = 0; y < years; ++y) {
        yearly[y] = yearlyReturnOfSix(weights.data(), funds, y);
    }
    const RowFigures figures = figuresOfYearlyReturns(yearly, years, kNoiseVarianceShare);
    return {static_cast<float>(figures.averageReturn), static_cast<float>(figures.deviation)};
}

// A subset of six by its number and positions.
struct Subset {
    std::uint64_t index = 0;
    SixPositions positions{};
};

// Funds that return alike, year by year over the window, give every
// subset in which they stand at the same positions the same figures, row
// by row, bit for bit; when the limits also treat them alike (FundLimits),
// the same rows of those subsets are ranked. Such a subset's rows rank just after those of the
// lower-numbered ones (the subset number breaks the tie), so only the
// first subset of each such family is evaluated, and each of its rows is
// offered once for every member of the family in the share, in the order
// of their numbers, until one is not kept: then none later can be. A list
// that repeats one fund so costs one subset, not every one.
class RepeatedFunds {
public:
    RepeatedFunds(const std::vector<std::vector<double>>& returns, int years, const BestSixQuery& query,
                  const FundLimits& fundLimits)
        : funds_(static_cast<int>(returns.size())),
          parts_(static_cast<std::uint64_t>(query.parts)),
          share_(static_cast<std::uint64_t>(query.part - 1)),
          top_(static_cast<std::size_t>(query.top)),
          previousAlike_(returns.size(), -1),
          nextAlike_(returns.size(), static_cast<int>(returns.size())) {
        for (int f = 0; f < funds_; ++f) {
            for (int g = f - 1; g >= 0; --g) {
                if (fundLimits.treatAlike(f, g) &&
                    std::equal(returns[f].begin(), returns[f].begin() + years, returns[g].begin())) {
                    previousAlike_[f] = g;
                    nextAlike_[g] = f;
                    any_ = true;
                    break;
                }
            }
        }
    }

    // Whether a subset whose k-th position is `position`, right after
    // `previous`, can be the first of its family, its earlier positions
    // being so: no fund between the two returns alike with it. A subset is
    // its family's first exactly when each of its positions is so.
    bool mayBeFirst(int previous, int position) const { return previousAlike_[position] <= previous; }

    bool inShare(std::uint64_t index) const { return index % parts_ == share_; }

    // Whether the subset is the first of its family, and its family may
    // have a member in the share.
    bool mayHaveMembers(const Subset& subset) const {
        if (!any_) {
            return inShare(subset.index);
        }
        for (int k = 0; k < 6; ++k) {
            if (!mayBeFirst(k > 0 ? subset.positions[k - 1] : -1, subset.positions[k])) {
                return false;
            }
        }
        return true;
    }

    // The subsets of the family of `subset`, its first, in the share, at
    // most `top`, by number.
    void familyOf(const Subset& subset, std::vector<Subset>& members) const {
        members.clear();
        if (!any_) {
            if (inShare(subset.index)) {
                members.push_back(subset);
            }
            return;
        }
        SixPositions chosen{};
        addMembers(subset.positions, 0, 0, chosen, members);
    }

private:
    // Members in increasing order of number: positions from `from` on, each
    // returning alike with the family's fund at position k.
    bool addMembers(const SixPositions& family, int k, int from, SixPositions& chosen,
                    std::vector<Subset>& members) const {
        if (k == 6) {
            const std::uint64_t index = indexOfSubsetOfSix(chosen, funds_);
            if (inShare(index)) {
                members.push_back({index, chosen});
            }
            return members.size() < top_;
        }
        for (int p = family[k]; p < funds_; p = nextAlike_[p]) {
            if (p >= from) {
                chosen[k] = p;
                if (!addMembers(family, k + 1, p + 1, chosen, members)) {
                    return false;
                }
            }
        }
        return true;
    }

    int funds_;
    bool any_ = false;
    std::uint64_t parts_;
    std::uint64_t share_;
    std::size_t top_;
    // The nearest earlier and later fund that returns alike with each, or
    // -1 and the list's length.
    std::vector<int> previousAlike_;
    std::vector<int> nextAlike_;
};

// The part of the search every thread shares.
struct SharedSearch {
    const std::vector<std::vector<double>>& returns;
    int years;
    const SearchRows& rows;
    const FundStatistics& statistics;
    const BestSixQuery& query;
    const FundLimits& fundLimits;
    const RepeatedFunds& repeated;
    const std::atomic<bool>* cancel;
    // The largest objective key that `top` rows found so far reach or beat:
    // no row with a smaller key can be among the best.
    std::atomic<double> bar{-kInfinity};
    std::atomic<std::uint64_t> subsetsDone{0};

    bool cancelled() const { return cancel != nullptr && cancel->load(std::memory_order_relaxed); }

    void raiseBar(double key) {
        double current = bar.load(std::memory_order_relaxed);
        while (key > current && !bar.compare_exchange_weak(current, key, std::memory_order_relaxed)) {
        }
    }
};

// One thread's search of one subset after another, keeping its best rows.
class SubsetScanner {
public:
    explicit SubsetScanner(SharedSearch& shared)
        : shared_(shared),
          objective_(shared.query.objective),
          limits_(shared.query.limits),
          needsVariance_(objective_ != BestSixObjective::Return || limits_.maxDeviation.has_value()),
          boundsReturn_(objective_ != BestSixObjective::Deviation || limits_.minReturn.has_value()),
          linear_(shared.rows.layout.nodes.size()),
          tangent_(boundsReturn_ ? shared.rows.layout.nodes.size() : 0),
          quadratic_(needsVariance_ ? shared.rows.layout.nodes.size() : 0),
          crossTerms_(needsVariance_ ? shared.rows.layout.nodes.size() : 0),
          yearly_(shared.years) {
        best_.reserve(shared.query.top + 1);
    }

    // Ranks the rows of the subset, the first of its family, that may be
    // among the best, and the same rows of the family's members in the
    // share (RepeatedFunds); the family is found once a row is offered.
    void scan(const Subset& subset) {
        subset_ = subset;
        familyFound_ = false;
        const SixPositions& positions = subset.positions;
        if (!shared_.fundLimits.allowsSubset(positions)) {
            return;
        }
        for (int k = 0; k < 6; ++k) {
            funds_[k] = shared_.returns[positions[k]].data();
        }
        SubsetBounds bounds(shared_.statistics, shared_.rows, shared_.returns, shared_.years, positions,
                            needsVariance_);
        if (boundsReturn_) {
            // The best returns lie near the largest growth; the best ratios
            // and the rows within a return limit only near the corner.
            const auto corner = shared_.rows.cornerOn(leadByGrowth(positions));
            bounds.placeTangent(objective_ == BestSixObjective::Return ? bounds.nearLargestGrowth(corner) : corner);
        }
        if (!bounds.hold()) {
            for (std::size_t r = 0; r < shared_.rows.size(); ++r) {
                evaluate(r);
            }
            return;
        }
        const Cuts cuts = currentCuts(bounds);
        if (subsetFallsShort(bounds, cuts)) {
            return;
        }
        computeNodes(bounds);
        scanRows(bounds, cuts);
    }

    std::vector<BestSixRow> takeRows() { return std::move(best_); }
    const std::vector<BestSixRow>& rowsSoFar() const { return best_; }

private:
    // The subset's fund of the best growth, on which the best returns
    // usually put the largest weight.
    int leadByGrowth(const SixPositions& positions) const {
        int lead = 0;
        for (int k = 1; k < 6; ++k) {
            if (shared_.statistics.growth[positions[k]] > shared_.statistics.growth[positions[lead]]) {
                lead = k;
            }
        }
        return lead;
    }

    // Values at or beyond which a row surely cannot be among the best: a
    // return bound at or below `returnAtMost` (a tangent sum at or below
    // `tangentAtMost`), a variance bound above `varianceAbove`, a ratio
    // bound below `ratioBelow`.
    struct Cuts {
        double returnAtMost = -kInfinity;
        double tangentAtMost = -kInfinity;
        double varianceAbove = kInfinity;
        double ratioBelow = -kInfinity;
    };

    // Whether no row of the subset can be among the best.
    bool subsetFallsShort(const SubsetBounds& bounds, const Cuts& cuts) const {
        if (bounds.subsetReturn() <= cuts.returnAtMost || bounds.subsetVariance() > cuts.varianceAbove) {
            return true;
        }
        return objective_ == BestSixObjective::Ratio &&
               (!ratioMayReach(bounds.subsetReturn(), bounds.subsetVariance(), kInfinity, cuts.ratioBelow) ||
                bounds.ratioBelowEverywhere(cuts.ratioBelow));
    }

    Cuts currentCuts(const SubsetBounds& bounds) const {
        const double bar = shared_.bar.load(std::memory_order_relaxed);
        Cuts cuts;
        if (limits_.minReturn) {
            cuts.returnAtMost = floatBelow(*limits_.minReturn);
        }
        if (limits_.maxDeviation) {
            cuts.varianceAbove = varianceCut(*limits_.maxDeviation, bounds.varianceMargin());
        }
        if (bar > -kInfinity) {
            switch (objective_) {
            case BestSixObjective::Return: cuts.returnAtMost = std::max(cuts.returnAtMost, floatBelow(bar)); break;
            case BestSixObjective::Deviation:
                cuts.varianceAbove = std::min(cuts.varianceAbove, varianceCut(-bar, bounds.varianceMargin()));
                break;
            case BestSixObjective::Ratio: cuts.ratioBelow = bar; break;
            }
        }
        if (bounds.hasTangent()) {
            cuts.tangentAtMost = bounds.tangentCut(cuts.returnAtMost);
        }
        return cuts;
    }

    // Each prefix node's partial sums sum(w m) and sum(w g) and, when
    // needed, its quadratic form w'Cw and the products (Cw)j of the later
    // columns.
    void computeNodes(const SubsetBounds& bounds) {
        const auto& layout = shared_.rows.layout;
        const auto& means = bounds.means();
        const auto& gradient = bounds.gradient();
        for (std::size_t n = 0; n < layout.nodes.size(); ++n) {
            const auto& node = layout.nodes[n];
            const double w = layout.weightValues[node.weight];
            const int c = node.column;
            const bool first = node.parent < 0;
            linear_[n] = (first ? 0.0 : linear_[node.parent]) + w * means[c];
            if (boundsReturn_) {
                tangent_[n] = (first ? 0.0 : tangent_[node.parent]) + w * gradient[c];
            }
            if (!needsVariance_) {
                continue;
            }
            static constexpr std::array<double, 6> kNone{};
            const auto& parentCross = first ? kNone : crossTerms_[node.parent];
            const double parentQuadratic = first ? 0.0 : quadratic_[node.parent];
            quadratic_[n] = parentQuadratic + w * (2 * parentCross[c] + w * bounds.covariance(c, c));
            for (int j = c + 1; j < 6; ++j) {
                crossTerms_[n][j] = parentCross[j] + w * bounds.covariance(c, j);
            }
        }
    }

    void scanRows(const SubsetBounds& bounds, const Cuts& cuts) {
        const auto& layout = shared_.rows.layout;
        const auto& means = bounds.means();
        const auto& gradient = bounds.gradient();
        const bool tangent = boundsReturn_ && bounds.hasTangent();
        const double c44 = bounds.covariance(4, 4);
        const double c45 = bounds.covariance(4, 5);
        const double c55 = bounds.covariance(5, 5);
        for (std::size_t r = 0; r < layout.rows.size(); ++r) {
            const auto& row = layout.rows[r];
            const double w5 = layout.weightValues[row.weight5];
            const double w6 = layout.weightValues[row.weight6];
            const double linear = linear_[row.prefix] + w5 * means[4] + w6 * means[5];
            const double tangentLinear = tangent ? tangent_[row.prefix] + w5 * gradient[4] + w6 * gradient[5] : 0.0;
            if (!needsVariance_) {
                if (bounds.returnFromMean(linear, 0) > cuts.returnAtMost &&
                    !(tangent && tangentLinear <= cuts.tangentAtMost)) {
                    evaluate(r);
                }
                continue;
            }
            const auto& cross = crossTerms_[row.prefix];
            const double variance = quadratic_[row.prefix] + w5 * (2 * cross[4] + w5 * c44) +
                                    w6 * (2 * cross[5] + 2 * w5 * c45 + w6 * c55);
            if (variance > cuts.varianceAbove) {
                continue;
            }
            const double varianceAtLeast = variance - bounds.varianceMargin();
            double returnAtMost = bounds.returnFromMean(linear, varianceAtLeast);
            if (returnAtMost <= cuts.returnAtMost || (tangent && tangentLinear <= cuts.tangentAtMost)) {
                continue;
            }
            if (objective_ == BestSixObjective::Ratio) {
                const double varianceAtMost = variance + bounds.varianceMargin();
                if (!ratioMayReach(returnAtMost, varianceAtLeast, varianceAtMost, cuts.ratioBelow)) {
                    continue;
                }
                if (tangent) {
                    returnAtMost = std::min(returnAtMost, bounds.returnFromTangent(tangentLinear));
                    if (!ratioMayReach(returnAtMost, varianceAtLeast, varianceAtMost, cuts.ratioBelow)) {
                        continue;
                    }
                }
            }
            evaluate(r);
        }
    }

    // Whether a row's ratio may reach the bar. Above a positive bar a test
    // in squares settles most rows at once: the singles r and d lie within
    // a few parts in 10^7 of the return and deviation bounds, far inside
    // the factor 1 + 10^-6.
    static bool ratioMayReach(double returnAtMost, double varianceAtLeast, double varianceAtMost, double bar) {
        if (bar > 0) {
            if (returnAtMost < 0) {
                return false;
            }
            const double r = returnAtMost + 1e-30;
            if (r * r * (1 + 1e-6) < bar * bar * varianceAtLeast) {
                return false;
            }
        }
        return !(ratioBound(returnAtMost, varianceAtLeast, varianceAtMost) < bar);
    }

    // The largest ratio of singles r / d with r at most the return bound
    // and d between the square roots of the variance bounds.
    static double ratioBound(double returnAtMost, double varianceAtLeast, double varianceAtMost) {
        const double r = floatAtOrAbove(returnAtMost);
        if (r >= 0) {
            const double d = varianceAtLeast > 0 ? floatAtOrBelow(std::sqrt(varianceAtLeast) * (1 - 1e-12)) : 0.0;
            return d > 0 ? r / d : kInfinity;
        }
        const double d = floatAtOrAbove(std::sqrt(varianceAtMost) * (1 + 1e-12));
        return d > 0 ? r / d : -kInfinity;
    }

    void evaluate(std::size_t layoutRow) {
        const auto& weights = shared_.rows.weights()[layoutRow];
        if (!shared_.fundLimits.allowsRow(subset_.positions, weights)) {
            return;
        }
        const auto [averageReturn, deviation] = figuresOfRow(funds_.data(), weights, shared_.years, yearly_.data());
        if (!rowQualifies(averageReturn, deviation, limits_, objective_)) {
            return;
        }
        if (!familyFound_) {
            shared_.repeated.familyOf(subset_, family_);
            familyFound_ = true;
        }
        for (const Subset& member : family_) {
            if (!offer({member.index, member.positions, shared_.rows.tableRow(layoutRow), averageReturn, deviation})) {
                return;
            }
        }
    }

    // Keeps the best `top` rows in a heap whose front is the worst of them;
    // whether the row was kept.
    bool offer(const BestSixRow& row) {
        const auto better = [this](const BestSixRow& a, const BestSixRow& b) { return ranksBefore(a, b, objective_); };
        const std::size_t top = static_cast<std::size_t>(shared_.query.top);
        if (best_.size() == top) {
            if (!ranksBefore(row, best_.front(), objective_)) {
                return false;
            }
            std::pop_heap(best_.begin(), best_.end(), better);
            best_.back() = row;
        } else {
            best_.push_back(row);
        }
        std::push_heap(best_.begin(), best_.end(), better);
        if (best_.size() == top) {
            shared_.raiseBar(objectiveKey(best_.front().averageReturn, best_.front().deviation, objective_));
        }
        return true;
    }

    SharedSearch& shared_;
    BestSixObjective objective_;
    const BestSixLimits& limits_;
    bool needsVariance_;
    bool boundsReturn_;  // whether return bounds can cut anything
    std::vector<double> linear_;
    std::vector<double> tangent_;
    std::vector<double> quadratic_;
    std::vector<std::array<double, 6>> crossTerms_;
    std::vector<double> yearly_;
    std::vector<BestSixRow> best_;
    std::array<const double*, 6> funds_{};
    Subset subset_;
    bool familyFound_ = false;
    std::vector<Subset> family_;
};

// One thread's walk through the subsets in lexicographic order, as a tree
// of prefixes: a prefix that no subset of which can pass the fund limits,
// or whose bounds fall short of the cuts, is skipped with every subset
// that starts with it, and those of the share count as done unvisited.
class PrefixWalk {
public:
    PrefixWalk(SharedSearch& shared, SubsetScanner& scanner, const RepeatedFunds& repeated,
               const SubsetPrefixes& prefixes, const std::vector<char>& seeds,
               const std::vector<std::uint64_t>& searchedFirst, PrefixBounds bounds)
        : shared_(shared),
          scanner_(scanner),
          repeated_(repeated),
          prefixes_(prefixes),
          seeds_(seeds),
          searchedFirst_(searchedFirst),
          bounds_(std::move(bounds)),
          funds_(static_cast<int>(shared.returns.size())),
          settled_(shared.returns.size(), 0) {}

    // The subsets that start with the pair.
    void walkPair(int first, int second) {
        positions_[0] = first;
        positions_[1] = second;
        firstOf_[1] = prefixes_.firstOf(0, positions_, 1);
        firstOf_[2] = prefixes_.firstOf(firstOf_[1], positions_, 2);
        updateCuts();
        if (!allows(1) || !allows(2)) {
            skip(firstOf_[2], prefixes_.subsetsAfter(second, 2));
        } else {
            walk(2);
        }
        flushDone();
    }

private:
    // Every subset that starts with positions[0 .. k-1], which may hold some.
    void walk(int k) {
        const bool settling = k == 5 && bounds_.settleLastFunds(positions_, settled_);
        for (int q = positions_[k - 1] + 1; q <= funds_ - 6 + k && !shared_.cancelled(); ++q) {
            positions_[k] = q;
            const std::uint64_t first = prefixes_.firstOf(firstOf_[k], positions_, k + 1);
            if (k == 5) {
                visit(first, settling && settled_[q] != 0);
                continue;
            }
            if (!allows(k + 1)) {
                skip(first, prefixes_.subsetsAfter(q, k + 1));
                continue;
            }
            firstOf_[k + 1] = first;
            walk(k + 1);
        }
    }

    // Whether some subset that starts with positions[0 .. k-1], the first
    // k - 1 of them allowed, may be scanned and hold a row among the best.
    bool allows(int k) {
        if (!repeated_.mayBeFirst(k > 1 ? positions_[k - 2] : -1, positions_[k - 1])) {
            return false;
        }
        const FundLimits& limits = shared_.fundLimits;
        if (limits.limitsFunds() && !limits.allowsPrefix(positions_, k)) {
            return false;
        }
        updateCuts();
        return !bounds_.fallsShort(positions_, k);
    }

    // A subset's rows, unless it is settled, a seed's or a climbed one
    // (searched first), or its bounds fall short.
    void visit(std::uint64_t s, bool settled) {
        if (inShare(s)) {
            count(1);
        }
        if (settled || isSeed() || std::binary_search(searchedFirst_.begin(), searchedFirst_.end(), s) ||
            !repeated_.mayBeFirst(positions_[4], positions_[5]) || bounds_.fallsShort(positions_, 6)) {
            return;
        }
        if (repeated_.mayHaveMembers({s, positions_})) {
            scanner_.scan({s, positions_});
        }
    }

    bool isSeed() const {
        return std::all_of(positions_.begin(), positions_.end(), [this](int p) { return seeds_[p] != 0; });
    }

    bool inShare(std::uint64_t s) const {
        return s % static_cast<std::uint64_t>(shared_.query.parts) ==
               static_cast<std::uint64_t>(shared_.query.part - 1);
    }

    void skip(std::uint64_t first, std::uint64_t subsets) {
        count(subsetsInShare(first, subsets, shared_.query.part, shared_.query.parts));
    }

    // Subsets done, told to the shared count every kCountsPerFlush counts
    // (often enough for the progress, seldom enough for the threads not to
    // wait on each other) and at the end of a pair.
    void count(std::uint64_t subsets) {
        done_ += subsets;
        if (++counts_ == kCountsPerFlush) {
            flushDone();
        }
    }

    void flushDone() {
        shared_.subsetsDone.fetch_add(done_, std::memory_order_relaxed);
        done_ = 0;
        counts_ = 0;
    }

    // The cuts of the bar now reached, when it rose.
    void updateCuts() {
        const double bar = shared_.bar.load(std::memory_order_relaxed);
        if (cutsSet_ && bar == cutsBar_) {
            return;
        }
        cutsSet_ = true;
        cutsBar_ = bar;
        const BestSixLimits& limits = shared_.query.limits;
        const double margin = bounds_.varianceMargin();
        PrefixCuts cuts{-kInfinity, kInfinity, -kInfinity};
        if (limits.minReturn) {
            cuts.returnAtMost = floatBelow(*limits.minReturn);
        }
        if (limits.maxDeviation) {
            cuts.varianceAbove = varianceCut(*limits.maxDeviation, margin);
        }
        if (bar > -kInfinity) {
            switch (shared_.query.objective) {
                case BestSixObjective::Return:
                    cuts.returnAtMost = std::max(cuts.returnAtMost, floatBelow(bar));
                    break;
                case BestSixObjective::Deviation:
                    cuts.varianceAbove = std::min(cuts.varianceAbove, varianceCut(-bar, margin));
                    break;
                case BestSixObjective::Ratio:
                    cuts.ratioBelow = bar;
                    break;
            }
        }
        bounds_.setCuts(cuts);
    }

    SharedSearch& shared_;
    SubsetScanner& scanner_;
    const RepeatedFunds& repeated_;
    const SubsetPrefixes& prefixes_;
    const std::vector<char>& seeds_;
    const std::vector<std::uint64_t>& searchedFirst_;  // by number
    PrefixBounds bounds_;
    int funds_;
    // By fund, whether the subset of the five-fund prefix at hand and the
    // fund is settled (PrefixBounds::settleLastFunds).
    std::vector<char> settled_;
    SixPositions positions_{};
    // firstOf_[k]: the number of the first subset that starts with positions[0 .. k-1].
    std::array<std::uint64_t, 7> firstOf_{};
    std::uint64_t done_ = 0;
    int counts_ = 0;
    bool cutsSet_ = false;
    double cutsBar_ = 0;
};

// The funds whose subsets are searched first: those with the best growth,
// the lowest deviation, or the best mean per deviation.
std::vector<char> seedFunds(const FundStatistics& statistics, BestSixObjective objective) {
    std::vector<int> order(statistics.count);
    for (int f = 0; f < statistics.count; ++f) {
        order[f] = f;
    }
    auto promise = [&](int f) {
        switch (objective) {
        case BestSixObjective::Return: return statistics.growth[f];
        case BestSixObjective::Deviation: return -statistics.deviation(f);
        case BestSixObjective::Ratio:
            return statistics.deviation(f) > 0 ? statistics.mean[f] / statistics.deviation(f) : -kInfinity;
        }
        return 0.0;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return promise(a) > promise(b); });
    std::vector<char> seeds(statistics.count, 0);
    for (int k = 0; k < std::min(kSeedFunds, statistics.count); ++k) {
        seeds[order[k]] = 1;
    }
    return seeds;
}

// The numbers of the subsets of six of the funds marked in `chosen`.
std::vector<std::uint64_t> subsetsOf(const std::vector<char>& chosen) {
    const int funds = static_cast<int>(chosen.size());
    std::vector<int> members;
    for (int f = 0; f < funds; ++f) {
        if (chosen[f]) {
            members.push_back(f);
        }
    }
    std::vector<std::uint64_t> numbers;
    SixPositions pick{0, 1, 2, 3, 4, 5};
    do {
        SixPositions chosenSix{};
        for (int k = 0; k < 6; ++k) {
            chosenSix[k] = members[pick[k]];
        }
        numbers.push_back(indexOfSubsetOfSix(chosenSix, funds));
    } while (nextSubsetOfSix(pick, static_cast<int>(members.size())));
    return numbers;
}

// Positions within the list, ascending.
bool ascendingPositions(const std::vector<int>& positions, int funds) {
    return std::all_of(positions.begin(), positions.end(), [funds](int p) { return p >= 0 && p < funds; }) &&
           std::adjacent_find(positions.begin(), positions.end(), std::greater_equal<>()) == positions.end();
}

void checkFundLimits(const BestSixQuery& query, int funds) {
    const BestSixLimits& limits = query.limits;
    if (const auto fault = classLimitsFault(limits)) {
        throw std::invalid_argument(*fault);
    }
    if (!query.fundClasses.empty() && static_cast<int>(query.fundClasses.size()) != funds) {
        throw std::invalid_argument("a search needs the class of every fund or of none");
    }
    const auto& kept = limits.keptFunds;
    const auto& leftOut = limits.leftOutFunds;
    if (!ascendingPositions(kept, funds) || !ascendingPositions(leftOut, funds) ||
        std::any_of(kept.begin(), kept.end(),
                    [&](int f) { return std::binary_search(leftOut.begin(), leftOut.end(), f); })) {
        throw std::invalid_argument("kept and left-out funds need ascending positions of the list, none in both");
    }
}

void checkArguments(const std::vector<std::vector<double>>& returns, int years,
                    const std::vector<std::array<float, 6>>& allocations, const BestSixQuery& query) {
    const int funds = static_cast<int>(returns.size());
    if (funds < kFewestFundsForBestSix || funds > kMostFundsForBestSix) {
        std::string message = "the best six need 6 to ";
        message.append(std::to_string(kMostFundsForBestSix)).append(" funds");
        throw std::invalid_argument(message);
    }
    if (years < 1 || std::any_of(returns.begin(), returns.end(),
                                 [years](const auto& fund) { return static_cast<int>(fund.size()) < years; })) {
        throw std::invalid_argument("every fund needs the years of the window");
    }
    if (const auto fault = bestSixWindowFault(query.objective, years)) {
        throw std::invalid_argument(*fault);
    }
    if (allocations.empty() || query.top < 1 || query.parts < 1 || query.part < 1 || query.part > query.parts) {
        throw std::invalid_argument("a search needs allocations, a top of 1 or more and a part K of M");
    }
    checkFundLimits(query, funds);
}

// The best rows of the seeds' subsets, at most kTangentRows of different
// subsets, best first: the prefix bounds are tight around them.
std::vector<TangentRow> tangentRowsOf(const std::vector<SubsetScanner>& scanners,
                                      const std::vector<std::array<float, 6>>& allocations,
                                      BestSixObjective objective) {
    std::vector<BestSixRow> found;
    for (const auto& scanner : scanners) {
        found.insert(found.end(), scanner.rowsSoFar().begin(), scanner.rowsSoFar().end());
    }
    std::sort(found.begin(), found.end(),
              [&](const BestSixRow& a, const BestSixRow& b) { return ranksBefore(a, b, objective); });
    std::vector<TangentRow> tangents;
    for (const auto& row : found) {
        if (tangents.size() == kTangentRows) {
            break;
        }
        if (std::none_of(tangents.begin(), tangents.end(),
                         [&](const TangentRow& tangent) { return tangent.funds == row.funds; })) {
            tangents.push_back({row.funds, allocations[row.allocationRow]});
        }
    }
    return tangents;
}

// For the deviation: the numbers, ascending, of the kClimbedSubsets
// subsets of least variance that climbTowardsLowVariance measures from
// the subsets of the tangent rows, but for the seeds' own (searched
// already); else none. Twice as many are asked for, room for the seeds'.
std::vector<std::uint64_t> climbedSubsets(const FundStatistics& statistics, const SearchRows& rows,
                                          const BestSixQuery& query, const std::vector<TangentRow>& starts,
                                          const std::vector<char>& seedSet, int threads,
                                          const std::function<void(std::size_t)>& tick,
                                          const std::atomic<bool>* cancel) {
    const double low = rows.smallestWeight;
    const double high = rows.largestTopSums[0];
    if (query.objective != BestSixObjective::Deviation || !rows.weightsNonNegative || !(low <= 1.0 / 6) ||
        !(1.0 / 6 <= high)) {
        return {};
    }
    std::vector<char> usable(statistics.count, 1);
    for (const int f : query.limits.leftOutFunds) {
        usable[f] = 0;
    }
    std::vector<SixPositions> startFunds;
    for (const auto& start : starts) {
        startFunds.push_back(start.funds);
    }
    std::vector<SubsetVariance> all;
    shareWork(
        1, threads,
        [&](int, std::size_t) {
            all = climbTowardsLowVariance(statistics, usable, low, high, startFunds, 2 * kClimbedSubsets, cancel);
        },
        tick, cancel);
    std::vector<std::uint64_t> numbers;
    for (const auto& subset : all) {
        if (numbers.size() == kClimbedSubsets) {
            break;
        }
        if (std::any_of(subset.positions.begin(), subset.positions.end(), [&](int p) { return seedSet[p] == 0; })) {
            numbers.push_back(indexOfSubsetOfSix(subset.positions, statistics.count));
        }
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// The best `top` rows of the query's share, as searchBestSix gives them,
// without the shortfall.
std::optional<BestSixResult> searchRows(const std::vector<std::vector<double>>& returns, int years,
                                        const std::vector<std::array<float, 6>>& allocations, const BestSixQuery& query,
                                        const BestSixControl& control) {
    const int funds = static_cast<int>(returns.size());
    const std::uint64_t subsets = subsetsOfShare(funds, query.part, query.parts);

    const FundStatistics statistics(returns, years);
    const SearchRows rows(allocations, query.limits);
    const FundLimits fundLimits(query, rows, funds);
    const RepeatedFunds repeated(returns, years, query, fundLimits);
    SharedSearch shared{returns, years, rows, statistics, query, fundLimits, repeated, control.cancel};
    const int threads = control.threads > 0 ? control.threads
                                            : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    std::vector<SubsetScanner> scanners;
    scanners.reserve(threads);
    for (int t = 0; t < threads; ++t) {
        scanners.emplace_back(shared);
    }
    auto tick = [&](std::size_t) {
        if (control.progress) {
            control.progress({shared.subsetsDone.load(std::memory_order_relaxed), subsets});
        }
    };

    // The seeds' subsets first; they count as done when the walk passes them.
    const std::vector<char> seedSet = seedFunds(statistics, query.objective);
    const std::vector<std::uint64_t> seeds = subsetsOf(seedSet);
    // Scans these subsets, each once, on every thread.
    const auto scanSubsets = [&](const std::vector<std::uint64_t>& numbers) {
        shareWork(
            numbers.size(), threads,
            [&](int t, std::size_t i) {
                const Subset subset{numbers[i], subsetOfSixAt(numbers[i], funds)};
                if (repeated.mayHaveMembers(subset)) {
                    scanners[t].scan(subset);
                }
            },
            tick, control.cancel);
    };
    scanSubsets(seeds);

    const std::vector<std::uint64_t> climbed =
        climbedSubsets(statistics, rows, query, tangentRowsOf(scanners, allocations, query.objective), seedSet, threads,
                       tick, control.cancel);
    scanSubsets(climbed);
    const std::vector<TangentRow> tangentRows = tangentRowsOf(scanners, allocations, query.objective);
    const SubsetPrefixes prefixes(funds);
    std::vector<PrefixWalk> walks;
    walks.reserve(threads);
    for (int t = 0; t < threads; ++t) {
        walks.emplace_back(shared, scanners[t], repeated, prefixes, seedSet, climbed,
                           PrefixBounds(statistics, returns, years, rows, query, tangentRows));
    }
    std::vector<std::pair<int, int>> pairs;
    for (int first = 0; first <= funds - 6; ++first) {
        for (int second = first + 1; second <= funds - 5; ++second) {
            pairs.emplace_back(first, second);
        }
    }
    shareWork(
        pairs.size(), threads, [&](int t, std::size_t i) { walks[t].walkPair(pairs[i].first, pairs[i].second); }, tick,
        control.cancel);
    if (shared.cancelled()) {
        return std::nullopt;
    }
    BestSixResult result;
    for (auto& scanner : scanners) {
        const auto found = scanner.takeRows();
        result.rows.insert(result.rows.end(), found.begin(), found.end());
    }
    std::sort(result.rows.begin(), result.rows.end(),
              [&](const BestSixRow& a, const BestSixRow& b) { return ranksBefore(a, b, query.objective); });
    if (result.rows.size() > static_cast<std::size_t>(query.top)) {
        result.rows.resize(query.top);
    }
    result.subsets = subsets;
    result.rowsSearched = subsets * allocations.size();
    return result;
}

// The least, over the allocations, of the largest weight in percent.
double lowestLargestWeight(const std::vector<std::array<float, 6>>& allocations) {
    double lowest = kInfinity;
    for (const auto& weights : allocations) {
        double largest = 0;
        for (const float w : weights) {
            largest = std::max(largest, weightPercent(w));
        }
        lowest = std::min(lowest, largest);
    }
    return lowest;
}

// How near the rows came to limits that no row met. Each figure is the best
// row of a search for it alone: the bounds of that search cut only rows
// that cannot beat its best, so the figure is the exact least or greatest
// over every row. Nothing when cancelled.
std::optional<BestSixShortfall> shortfallOf(const std::vector<std::vector<double>>& returns, int years,
                                            const std::vector<std::array<float, 6>>& allocations,
                                            const BestSixQuery& query, const BestSixControl& control) {
    const BestSixLimits& limits = query.limits;
    BestSixShortfall shortfall;
    if (std::none_of(allocations.begin(), allocations.end(),
                     [&](const auto& weights) { return weightsWithinLimit(weights, limits); })) {
        shortfall.lowestLargestWeight = lowestLargestWeight(allocations);
        return shortfall;
    }
    // The best row of the share by `objective` among the rows within `within`.
    auto bestRow = [&](BestSixObjective objective,
                       const BestSixLimits& within) -> std::optional<std::optional<BestSixRow>> {
        BestSixQuery single = query;
        single.objective = objective;
        single.limits = within;
        single.top = 1;
        const auto found = searchRows(returns, years, allocations, single, control);
        if (!found) {
            return std::nullopt;
        }
        return found->rows.empty() ? std::optional<BestSixRow>() : found->rows.front();
    };
    // The rows the search may rank apart from the deviation and return limits.
    BestSixLimits weightOnly = limits;
    weightOnly.maxDeviation.reset();
    weightOnly.minReturn.reset();
    if (limits.maxDeviation) {
        const auto lowest = bestRow(BestSixObjective::Deviation, weightOnly);
        if (!lowest) {
            return std::nullopt;
        }
        if (*lowest) {
            shortfall.lowestDeviation = (*lowest)->deviation;
        }
    }
    if (limits.minReturn) {
        const auto highest = bestRow(BestSixObjective::Return, weightOnly);
        if (!highest) {
            return std::nullopt;
        }
        if (*highest) {
            shortfall.highestReturn = (*highest)->averageReturn;
        }
    }
    const bool eachMet = shortfall.lowestDeviation && shortfall.highestReturn &&
                         *shortfall.lowestDeviation <= *limits.maxDeviation &&
                         *shortfall.highestReturn >= *limits.minReturn;
    if (eachMet) {
        BestSixLimits withinDeviation = limits;
        withinDeviation.minReturn.reset();
        const auto highest = bestRow(BestSixObjective::Return, withinDeviation);
        if (!highest) {
            return std::nullopt;
        }
        if (*highest) {
            shortfall.highestReturnWithinDeviation = (*highest)->averageReturn;
        }
    }
    return shortfall;
}

}  // namespace

BestSixFigures bestSixRowFigures(const std::array<const double*, 6>& funds, const std::array<float, 6>& weights,
                                 int years) {
    std::vector<double> yearly(static_cast<std::size_t>(std::max(years, 0)));
    return figuresOfRow(funds.data(), weights, years, yearly.data());
}

std::optional<std::string> bestSixWindowFault(BestSixObjective objective, int years) {
    if (objective == BestSixObjective::Return || years >= kFewestYearsForDeviation) {
        return std::nullopt;
    }
    return "The funds of the list have only " + std::to_string(years) +
           " year in common. Over a single year every allocation's deviation is 0, so a search for the lowest "
           "deviation or the best return per deviation needs two years or more.";
}

std::uint64_t subsetsOfShare(int funds, int part, int parts) {
    const std::uint64_t all = subsetsOfSix(funds);
    const auto share = static_cast<std::uint64_t>(part - 1);
    const auto count = static_cast<std::uint64_t>(parts);
    return all / count + (share < all % count ? 1 : 0);
}

std::optional<BestSixResult> searchBestSix(const std::vector<std::vector<double>>& returns, int years,
                                           const std::vector<std::array<float, 6>>& allocations,
                                           const BestSixQuery& query, const BestSixControl& control) {
    checkArguments(returns, years, allocations, query);
    auto result = searchRows(returns, years, allocations, query, control);
    const BestSixLimits& limits = query.limits;
    if (!result || !result->rows.empty() || !(limits.maxDeviation || limits.minReturn || limits.maxWeight)) {
        return result;
    }
    const auto shortfall = shortfallOf(returns, years, allocations, query, control);
    if (!shortfall) {
        return std::nullopt;
    }
    result->shortfall = *shortfall;
    return result;
}

}  // namespace marivelt
