/*
 * Works out and checks the span of years a fund data file keeps from an imported series whose
 * years run newest first, so front() is the newest and back() the oldest. seriesYears and
 * defaultKeptYears underlie the rest. keptYearsOfEnds and withKeptYearsEnd build spans,
 * keptYearsFault checks one, and keptReturns splits a series by an accepted span.
 */
#include "import_years.hpp"

#include "files/fund_data_file.hpp"

#include <algorithm>

namespace marivelt {
namespace {

// "1990 to 2010", or "2004" for a single year.
std::string keptSpanText(YearSpan span) {
    return span.oldest == span.newest ? std::to_string(span.oldest)
                                      : std::to_string(span.oldest) + " to " + std::to_string(span.newest);
}

}  // namespace

// The series must hold at least one year, because front() and back() on an empty vector are
// undefined. keptYearsFault tests for that before calling here.
YearSpan seriesYears(const ImportedReturns& series) { return {series.years.back().year, series.years.front().year}; }

YearSpan defaultKeptYears(const ImportedReturns& series) {
    const YearSpan held = seriesYears(series);
    // For 1980 to 2012, 2012 − 21 + 1 gives 1992, so the span is 1992 to 2012. For 1995 to 2012,
    // max keeps 1995.
    return {std::max(held.oldest, held.newest - kMostFundYears + 1), held.newest};
}

YearSpan keptYearsOfEnds(const ImportedReturns& series, std::optional<int> from, std::optional<int> to) {
    const YearSpan held = seriesYears(series);
    if (from && to) {
        // Both ends are returned unchecked, even when reversed or outside the series;
        // keptYearsFault reports such cases.
        return {*from, *to};
    }
    if (from) {
        return {*from, std::min(*from + kMostFundYears - 1, held.newest)};
    }
    if (to) {
        return {std::max(*to - kMostFundYears + 1, held.oldest), *to};
    }
    return defaultKeptYears(series);
}

std::optional<std::string> keptYearsFault(const ImportedReturns& series, YearSpan span) {
    if (series.years.empty()) {
        return "No returns have been read.";
    }
    const YearSpan held = seriesYears(series);
    const bool oldestOutside = span.oldest < held.oldest || span.oldest > held.newest;
    const bool newestOutside = span.newest < held.oldest || span.newest > held.newest;
    if (oldestOutside || newestOutside) {
        // The plural is used only for two distinct years: the span 2015 to 2015 with both ends
        // outside gives "2015 is".
        const std::string outside = oldestOutside && newestOutside && span.oldest != span.newest
                                        ? std::to_string(span.oldest) + " and " + std::to_string(span.newest) + " are"
                                    : oldestOutside ? std::to_string(span.oldest) + " is"
                                                    : std::to_string(span.newest) + " is";
        return "The returns read run from " + keptSpanText(held) + "; " + outside + " not among them.";
    }
    if (span.oldest > span.newest) {
        return "The first year, " + std::to_string(span.oldest) + ", comes after the last, " +
               std::to_string(span.newest) + ".";
    }
    if (span.years() > kMostFundYears) {
        return keptSpanText(span) + " are " + std::to_string(span.years()) + " years; at most " +
               std::to_string(kMostFundYears) + " fit in a fund data file.";
    }
    return std::nullopt;
}

YearSpan withKeptYearsEnd(const ImportedReturns& series, YearSpan span, KeptYearsEnd end, int year) {
    const YearSpan held = seriesYears(series);
    // The year is clamped into the series first. For 1980 to 2012 held, setting Oldest to 1985
    // with the span 1992 to 2012 clamps the newest into 1985 to 2005, giving 1985 to 2005.
    year = std::clamp(year, held.oldest, held.newest);
    if (end == KeptYearsEnd::Oldest) {
        return {year, std::clamp(span.newest, year, std::min(year + kMostFundYears - 1, held.newest))};
    }
    return {std::clamp(span.oldest, std::max(year - kMostFundYears + 1, held.oldest), year), year};
}

ImportedReturns keptReturns(const ImportedReturns& series, YearSpan span) {
    ImportedReturns kept;
    kept.layout = series.layout;
    // An empty series or any span other than the default gets the "before the years chosen"
    // reason; only the default span is explained by the 21-year limit.
    const bool chosen = series.years.empty() || span != defaultKeptYears(series);
    const std::string before =
        chosen ? "before the years chosen, " + keptSpanText(span)
               : "only the newest " + std::to_string(kMostFundYears) + " years fit in a fund data file";
    const std::string after = "after the years chosen, " + keptSpanText(span);
    for (const ImportedYear& year : series.years) {
        if (year.year > span.newest) {
            kept.leftOut.push_back({year.year, after});
        } else if (year.year < span.oldest) {
            kept.leftOut.push_back({year.year, before});
        } else {
            kept.years.push_back(year);
        }
    }
    // The series' own left-out years are merged in, then all of them are sorted newest first.
    kept.leftOut.insert(kept.leftOut.end(), series.leftOut.begin(), series.leftOut.end());
    std::sort(kept.leftOut.begin(), kept.leftOut.end(),
              [](const LeftOutYear& a, const LeftOutYear& b) { return a.year > b.year; });
    return kept;
}

}  // namespace marivelt
