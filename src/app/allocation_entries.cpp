#include "allocation_entries.hpp"

#include "engine/text_utils.hpp"

#include <charconv>
#include <cmath>

namespace marivelt {

std::optional<int> typedAllocationPosition(std::string_view typed) {
    std::string_view number = trimBlanks(typed);
    if (!number.empty() && number.back() == '%') {
        number = trimBlanks(number.substr(0, number.size() - 1));
    }
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    int percent = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), percent);
    if (error != std::errc() || end != number.data() + number.size() || percent > kLargestAllocationPercent ||
        percent % kAllocationStepPercent != 0) {
        return std::nullopt;
    }
    return percent / kAllocationStepPercent;
}

bool isFullAllocation(double total) { return std::fabs(total - 1) < 1e-9; }

}  // namespace marivelt
