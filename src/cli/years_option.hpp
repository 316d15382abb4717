#pragma once

#include "cli/arguments.hpp"
#include "engine/common_years.hpp"
#include "files/funds_window.hpp"

#include <optional>
#include <string>
#include <vector>

namespace marivelt::cli {

// The last year that a fund file can name, and so the most years a
// command can count.
inline constexpr int kLastYear = 9999;

// "--years FROM-TO" as the span of calendar years a command keeps, FROM
// the oldest and TO the newest, both included; nothing when the option is
// not given. Throws UsageError when it is not two years from 0 to
// kLastYear with the first not after the second.
std::optional<YearSpan> yearsOption(const Arguments& parsed);

// Why the funds cannot be limited to `span`, as a message; nothing when
// they can. The funds are named as `fundNames` names them, the faults as
// fundsWindow tells them:
//   "--years 1991-2000 needs funds lined up by calendar year. The years
//   could not be lined up: ..." when `unalignedYears` is not empty;
//   "--years 1985-2000: fund3.dat holds 1988-2000; fund5.dat holds 1999"
//   for the funds that lack a year of the span.
std::optional<std::string> yearsFault(YearSpan span, const std::vector<std::string>& fundNames,
                                      const std::string& unalignedYears,
                                      const std::vector<FundLackingYears>& lackingYears);

// The "year_range" member of a command's JSON: [OLDEST,NEWEST], the years
// the figures use; null without a span, for funds paired line by line or
// sharing no year.
std::string yearRangeJson(const std::optional<YearSpan>& span);

}  // namespace marivelt::cli
