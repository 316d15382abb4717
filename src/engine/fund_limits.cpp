#include "fund_limits.hpp"

#include <algorithm>
#include <limits>

namespace marivelt {

FundLimits::FundLimits(const BestSixQuery& query, const SearchRows& rows, int funds)
    : limits_(query.limits),
      classLimits_(hasClassLimits(query.limits)),
      classes_(query.fundClasses.empty() ? std::vector<FundClass>(funds, FundClass::Unknown) : query.fundClasses) {
    for (const int f : limits_.keptFunds) {
        kept_ |= std::uint64_t{1} << f;
    }
    for (const int f : limits_.leftOutFunds) {
        leftOut_ |= std::uint64_t{1} << f;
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
    std::uint64_t members = 0;
    for (const int p : positions) {
        members |= std::uint64_t{1} << p;
    }
    if ((members & kept_) != kept_ || (members & leftOut_) != 0) {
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

bool FundLimits::allowsRow(const SixPositions& positions, const std::array<float, 6>& weights) const {
    return !classLimits_ || classSharesWithinLimits(weights, classesOf(positions), limits_);
}

bool FundLimits::treatAlike(int f, int g) const {
    return classes_[f] == classes_[g] && (kept_ >> f & 1) == (kept_ >> g & 1) &&
           (leftOut_ >> f & 1) == (leftOut_ >> g & 1);
}

std::array<FundClass, 6> FundLimits::classesOf(const SixPositions& positions) const {
    std::array<FundClass, 6> classes{};
    for (int k = 0; k < 6; ++k) {
        classes[k] = classes_[positions[k]];
    }
    return classes;
}

}  // namespace marivelt
