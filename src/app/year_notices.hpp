#pragma once

#include "app/main_state.hpp"

#include <string>
#include <vector>

namespace marivelt {

// What the main window tells beside its Year column, without a message
// box. The six funds' returns are paired line by line, newest first, not
// by year, so when the funds loaded end in different years each line
// combines returns of different years; the figures stay as they are and
// one notice says which funds end when (in numbers of the six slots,
// newest year first). No notice when the funds end in the same year, or
// before six are loaded.
std::vector<std::string> differentYearsNotices(const MainState& state);

// The notice's first sentence alone, which funds end when, for a place too
// small for the whole notice; empty when there is no notice.
std::string differentYearsHeadline(const MainState& state);

}  // namespace marivelt
