/*
 * Turns the text typed into an allocation selector into that selector's entry index, and tests
 * whether an allocation total is 100%.
 */
#include "allocation_entries.hpp"

#include "engine/text_utils.hpp"

#include <string>

#include <charconv>
#include <cmath>

namespace marivelt {

std::optional<int> typedAllocationPosition(std::string_view typed, const NumberFormat& format) {
    std::string_view trimmed = trimBlanks(typed);
    if (!trimmed.empty() && trimmed.back() == '%') {
        trimmed = trimBlanks(trimmed.substr(0, trimmed.size() - 1));
    }
    // The user's decimal separator becomes a period here, so one check below serves every number
    // format.
    const std::string withPeriod = typedWithPeriod(trimmed, format);
    std::string_view number = withPeriod;
    // A whole number may be typed with zero decimals: "25.0", "25,00" in German.
    if (const auto point = number.find('.'); point != std::string_view::npos) {
        if (number.find_first_not_of('0', point + 1) != std::string_view::npos) {
            return std::nullopt;
        }
        number = number.substr(0, point);
    }
    // Digits only: signs, inner blanks and an empty whole part are refused before from_chars sees
    // them.
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    int percent = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), percent);
    if (error != std::errc() || end != number.data() + number.size() || percent > kLargestAllocationPercent ||
        percent % kAllocationStepPercent != 0) {
        return std::nullopt;
    }
    // Example: "25,0" with a comma separator reaches here as 25, which is a multiple of 5, so
    // entry 5.
    return percent / kAllocationStepPercent;
}

bool isFullAllocation(double total) { return std::fabs(total - 1) < 1e-9; }

}  // namespace marivelt
