#pragma once

#include <string_view>

namespace marivelt::fuzz {

// Stops the run when a property does not hold: the message names it, and
// the abort makes libFuzzer keep the input, or fails the seed test.
[[noreturn]] void propertyFailed(std::string_view property, std::string_view detail);

inline void require(bool holds, std::string_view property, std::string_view detail = {}) {
    if (!holds) {
        propertyFailed(property, detail);
    }
}

}  // namespace marivelt::fuzz
