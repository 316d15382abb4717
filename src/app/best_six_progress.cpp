#include "best_six_progress.hpp"

#include "engine/subsets_of_six.hpp"

#include <algorithm>
#include <cmath>

namespace marivelt {
namespace {

// n choose k, 0 when k is out of 0 to n; exact up to C(500, 6).
std::uint64_t binomial(int n, int k) {
    if (k < 0 || n < 0 || k > n) {
        return 0;
    }
    std::uint64_t result = 1;
    for (int i = 1; i <= k; ++i) {
        result = result * static_cast<std::uint64_t>(n - k + i) / static_cast<std::uint64_t>(i);
    }
    return result;
}

int countAbove(const std::vector<int>& positions, int last) {
    return static_cast<int>(positions.end() - std::upper_bound(positions.begin(), positions.end(), last));
}

bool holds(const std::vector<int>& positions, int position) {
    return std::binary_search(positions.begin(), positions.end(), position);
}

// "about 45 seconds", "about 1 minute", "about 3 hours": rounded to what a
// wait of that length is told in.
std::string aboutText(double seconds) {
    const auto counted = [](long long count, const char* unit) {
        return "about " + std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
    };
    if (seconds < 55) {
        return counted(std::max(5LL, std::llround(seconds / 5) * 5), "second");
    }
    if (seconds < 90 * 60) {
        return counted(std::max(1LL, std::llround(seconds / 60)), "minute");
    }
    return counted(std::llround(seconds / 3600), "hour");
}

}  // namespace

std::uint64_t ChoosableSubsets::total() const {
    const int keptCount = static_cast<int>(kept.size());
    return binomial(funds - keptCount - static_cast<int>(leftOut.size()), 6 - keptCount);
}

// Counted prefix by prefix: for each place k of the subset at `index`, the
// choosable subsets that share its first k positions and have a lower one
// at place k, each such prefix completed by the later positions that hold
// every kept fund after it and none left out.
std::uint64_t ChoosableSubsets::before(std::uint64_t index) const {
    if (index >= subsetsOfSix(funds)) {
        return total();
    }
    const SixPositions subset = subsetOfSixAt(index, funds);
    std::uint64_t count = 0;
    int keptInPrefix = 0;
    for (int k = 0; k < 6; ++k) {
        const int from = k > 0 ? subset[k - 1] + 1 : 0;
        for (int q = from; q < subset[k]; ++q) {
            // A kept fund passed over, or one left out taken, and no later prefix is choosable.
            if (holds(leftOut, q)) {
                continue;
            }
            const int keptUpTo = keptInPrefix + (holds(kept, q) ? 1 : 0);
            if (keptUpTo + countAbove(kept, q) != static_cast<int>(kept.size())) {
                continue;
            }
            const int keptAfter = countAbove(kept, q);
            count += binomial(funds - 1 - q - keptAfter - countAbove(leftOut, q), 5 - k - keptAfter);
        }
        if (holds(leftOut, subset[k])) {
            break;
        }
        keptInPrefix += holds(kept, subset[k]) ? 1 : 0;
        if (keptInPrefix + countAbove(kept, subset[k]) != static_cast<int>(kept.size())) {
            break;
        }
    }
    return count;
}

std::optional<std::string> timeLeftText(std::chrono::steady_clock::duration elapsed, double fraction) {
    const double seconds = std::chrono::duration<double>(elapsed).count();
    if (seconds < 1 || fraction <= 0 || fraction >= 1) {
        return std::nullopt;
    }
    return aboutText(seconds * (1 - fraction) / fraction) + " left";
}

std::string bestSixProgressText(const BestSixProgress& progress, const ChoosableSubsets& choosable,
                                std::chrono::steady_clock::duration elapsed, const NumberFormat& format) {
    const bool marked = !choosable.kept.empty() || !choosable.leftOut.empty();
    const std::uint64_t total = marked ? choosable.total() : progress.subsets;
    const std::uint64_t done = marked ? choosable.before(progress.subsetsDone) : progress.subsetsDone;
    std::string text = shownCount(done, format) + " of " + shownCount(total, format) + " subsets of six";
    if (!choosable.kept.empty()) {
        text += choosable.leftOut.empty() ? " with the kept funds" : " with the kept funds and without those left out";
    } else if (!choosable.leftOut.empty()) {
        text += " without the funds left out";
    }
    text += " searched";
    const double fraction = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1;
    if (const auto left = timeLeftText(elapsed, fraction)) {
        text += ", " + *left;
    }
    return text;
}

}  // namespace marivelt
