/*
 * Prints the failed property to standard error, and its detail on an indented second line when one
 * is given, then aborts.
 */
#include "property_check.hpp"

#include <cstdio>
#include <cstdlib>

namespace marivelt::fuzz {

void propertyFailed(std::string_view property, std::string_view detail) {
    std::fprintf(stderr, "property failed: %.*s\n", static_cast<int>(property.size()), property.data());
    if (!detail.empty()) {
        std::fprintf(stderr, "  %.*s\n", static_cast<int>(detail.size()), detail.data());
    }
    std::abort();
}

}  // namespace marivelt::fuzz
