#pragma once

#include "app/main_state.hpp"

#include <string>
#include <vector>

namespace marivelt {

// What the main window tells beside its Year column, without a message box,
// so that its figures are never read as more than they are:
// - before six funds are picked: "Pick six funds to see their figures";
// - figures over fewer than five years: that they are too few to judge by;
// - funds paired by calendar year that end in different years: which years
//   the figures use, then which funds end when;
// - years chosen short of all the six share: which years of which;
// - funds whose years could not be lined up: which fund and line, and that
//   the returns are paired line by line;
// - funds that share no year: each fund's years;
// and first of all, the remembered settings dropped at start for breaking
// a rule (MainState::droppedSettings), which no message box may tell as
// the window opens.
// Nothing when six funds end in the same year and nothing was dropped. One
// notice, a sentence or a few.
std::vector<std::string> figuresNotices(const MainState& state);

// The notice's first sentence alone, for a place too small for the whole
// notice; empty when there is no notice.
std::string figuresNoticeHeadline(const MainState& state);

// The sentence that names the six funds' years when they share none.
std::string noSharedYearNotice(const MainState& state);

inline constexpr const char* kPickSixFundsNotice = "Pick six funds to see their figures";

}  // namespace marivelt
