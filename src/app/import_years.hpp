#pragma once

#include "engine/common_years.hpp"
#include "files/yearly_returns_csv.hpp"

#include <optional>
#include <string>

namespace marivelt {

// Which years of an imported series of returns (yearly_returns_csv.hpp:
// consecutive years, newest first) its fund data file keeps: a span of
// years one after another, at most kMostFundYears (21), the most a fund
// data file holds.

// The oldest and the newest year of a series that has a return.
YearSpan seriesYears(const ImportedReturns& series);

// The years kept unless the user chooses: the newest 21 of a series
// that has a return, or all of a shorter one.
YearSpan defaultKeptYears(const ImportedReturns& series);

// The years the batch tool's --from and --to keep, not yet checked
// (keptYearsFault): both given, from the one to the other; `from` alone,
// from it to 20 years later or to the newest year of the series, whichever
// comes first; `to` alone, the 21 years ending at it, or from the oldest
// year of the series where it has fewer; neither, defaultKeptYears.
YearSpan keptYearsOfEnds(const ImportedReturns& series, std::optional<int> from, std::optional<int> to);

// What is wrong with keeping `span` of the series, as a sentence; nothing
// when it can be kept. In this order: "No returns have been read.", "The
// returns read run from 1990 to 2012; 2015 is not among them." (or "1985
// and 2015 are"), "The first year, 2010, comes after the last, 2005.",
// "1980 to 2010 are 31 years; at most 21 fit in a fund data file."
std::optional<std::string> keptYearsFault(const ImportedReturns& series, YearSpan span);

// The end of the span kept that a year chooser sets.
enum class KeptYearsEnd { Oldest, Newest };

// The span kept once a chooser sets `end` to `year`, taken within the
// series, which has a return: the other end follows where the span would
// otherwise run backwards or hold more than 21 years.
YearSpan withKeptYearsEnd(const ImportedReturns& series, YearSpan span, KeptYearsEnd end, int year);

// What the fund data file of the series keeps of it, with `span` one that
// keptYearsFault accepts: the returns of the span, newest first, and the
// years left out, newest first, those of the series and those outside
// the span. The default span leaves out the older years as "only the
// newest 21 years fit in a fund data file"; another, those before and
// after it as "before the years chosen, 1990 to 2010" and "after the
// years chosen, 1990 to 2010".
ImportedReturns keptReturns(const ImportedReturns& series, YearSpan span);

}  // namespace marivelt
