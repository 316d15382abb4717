#pragma once

#include "app/main_state.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace marivelt {

// The name a chart gives a loaded fund: the fund name part of its data
// file's name ("<fund name> <years> <type> <symbol>.mfd") as the file
// name writes it. A selector shows the file name without ".mfd" in lower
// case; the entry of `fundList` it came from gives the letters' case back.
// A selector text no entry matches gives its own name part; a text too
// short to carry the name's fixed tail stays whole.
//   "boeing 10 s1 boeix" in a list holding "Boeing 10 s1 BOEIX.mfd": "Boeing"
std::string fundDisplayName(std::string_view selectorText, const std::vector<std::string>& fundList);

// A fund selector entry's type with its meaning, for its tip: "Type: s3 –
// Domestic stock, large growth" for "growth 15 s3 abcde"; empty when the
// entry names no type of the style grid.
std::string fundTypeTip(std::string_view selectorText);

// The display names of the six loaded funds, in slot order.
std::array<std::string, 6> loadedFundDisplayNames(const MainState& state);

// A name as a legend shows it: at most `mostCharacters` characters, a
// longer one cut and ended with "…" (the whole name goes in its tip).
inline constexpr std::size_t kLegendNameLength = 28;
std::string legendLabel(std::string_view name, std::size_t mostCharacters = kLegendNameLength);

}  // namespace marivelt
