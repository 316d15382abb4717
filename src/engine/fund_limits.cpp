#include "fund_limits.hpp"

#include <algorithm>
#include <bit>
#include <limits>

namespace marivelt {

FundLimits::FundLimits(const BestSixQuery& query, const SearchRows& rows, int funds)
    : limits_(query.limits),
      classLimits_(hasClassLimits(query.limits)),
      limitsFunds_(classLimits_ || !query.limits.keptFunds.empty() || !query.limits.leftOutFunds.empty()),
      classes_(query.fundClasses.empty() ? std::vector<FundClass>(funds, FundClass::Unknown) : query.fundClasses),
      kept_(funds, 0),
      leftOut_(funds, 0),
      keptBefore_(funds + 1, 0),
      usableFrom_(funds + 1) {
    for (const int f : limits_.keptFunds) {
        kept_[f] = 1;
    }
    for (const int f : limits_.leftOutFunds) {
        leftOut_[f] = 1;
    }
    for (int p = 0; p < funds; ++p) {
        keptBefore_[p + 1] = keptBefore_[p] + kept_[p];
    }
    usableFrom_[funds].fill(0);
    for (int p = funds - 1; p >= 0; --p) {
        usableFrom_[p] = usableFrom_[p + 1];
        if (!leftOut_[p]) {
            ++usableFrom_[p][static_cast<int>(classes_[p])];
        }
    }
    if (!classLimits_) {
        return;
    }
    leastTenths_.fill(std::numeric_limits<long>::max());
    largestTenths_.fill(std::numeric_limits<long>::min());
    for (const auto& weights : rows.weights()) {
        std::array<long, 6> tenths{};
        for (int k = 0; k < 6; ++k) {
            tenths[k] = weightTenths(weights[k]);
        }
        for (unsigned set = 0; set < 64; ++set) {
            long sum = 0;
            for (int k = 0; k < 6; ++k) {
                if (set >> k & 1) {
                    sum += tenths[k];
                }
            }
            leastTenths_[set] = std::min(leastTenths_[set], sum);
            largestTenths_[set] = std::max(largestTenths_[set], sum);
        }
    }
}

bool FundLimits::allowsSubset(const SixPositions& positions) const {
    int keptHeld = 0;
    for (const int p : positions) {
        if (leftOut_[p]) {
            return false;
        }
        keptHeld += kept_[p];
    }
    if (keptHeld != keptBefore_.back()) {
        return false;
    }
    if (!classLimits_) {
        return true;
    }
    for (int c = 0; c < kFundClasses; ++c) {
        const ClassShareLimit& limit = limits_.classShares[c];
        unsigned set = 0;
        for (int k = 0; k < 6; ++k) {
            if (static_cast<int>(classes_[positions[k]]) == c) {
                set |= 1u << k;
            }
        }
        const double largest = static_cast<double>(largestTenths_[set]) / 10;
        const double least = static_cast<double>(leastTenths_[set]) / 10;
        if ((limit.atLeast && largest < *limit.atLeast) || (limit.atMost && least > *limit.atMost)) {
            return false;
        }
    }
    return true;
}

bool FundLimits::allowsPrefix(const SixPositions& positions, int k) const {
    const int last = positions[k - 1];
    const int before = k > 1 ? positions[k - 2] + 1 : 0;
    const int free = 6 - k;
    int usableAfter = 0;
    for (const int count : usableFrom_[last + 1]) {
        usableAfter += count;
    }
    if (leftOut_[last] || keptBefore_[last] != keptBefore_[before] ||
        keptBefore_.back() - keptBefore_[last + 1] > free || usableAfter < free) {
        return false;
    }
    return !classLimits_ || classesAllowPrefix(positions, k);
}

bool FundLimits::classesAllowPrefix(const SixPositions& positions, int k) const {
    const int free = 6 - k;
    const unsigned laterColumns = 0x3fu & ~((1u << k) - 1);
    const auto& after = usableFrom_[positions[k - 1] + 1];
    int usableAfter = 0;
    for (const int count : after) {
        usableAfter += count;
    }
    for (int c = 0; c < kFundClasses; ++c) {
        const ClassShareLimit& limit = limits_.classShares[c];
        if (!limit.atLeast && !limit.atMost) {
            continue;
        }
        unsigned held = 0;
        for (int j = 0; j < k; ++j) {
            if (static_cast<int>(classes_[positions[j]]) == c) {
                held |= 1u << j;
            }
        }
        const int fewest = std::max(0, free - (usableAfter - after[c]));
        const int most = std::min(free, after[c]);
        long largest = std::numeric_limits<long>::min();
        long least = std::numeric_limits<long>::max();
        // Every set of later columns, the empty one last.
        for (unsigned later = laterColumns;; later = (later - 1) & laterColumns) {
            const int size = std::popcount(later);
            if (size >= fewest && size <= most) {
                largest = std::max(largest, largestTenths_[held | later]);
                least = std::min(least, leastTenths_[held | later]);
            }
            if (later == 0) {
                break;
            }
        }
        if (least > largest) {
            return false;
        }
        if ((limit.atLeast && static_cast<double>(largest) / 10 < *limit.atLeast) ||
            (limit.atMost && static_cast<double>(least) / 10 > *limit.atMost)) {
            return false;
        }
    }
    return true;
}

bool FundLimits::allowsRow(const SixPositions& positions, const std::array<float, 6>& weights) const {
    return !classLimits_ || classSharesWithinLimits(weights, classesOf(positions), limits_);
}

bool FundLimits::treatAlike(int f, int g) const {
    return classes_[f] == classes_[g] && kept_[f] == kept_[g] && leftOut_[f] == leftOut_[g];
}

std::array<FundClass, 6> FundLimits::classesOf(const SixPositions& positions) const {
    std::array<FundClass, 6> classes{};
    for (int k = 0; k < 6; ++k) {
        classes[k] = classes_[positions[k]];
    }
    return classes;
}

}  // namespace marivelt
