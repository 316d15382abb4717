/*
 * Turns the "--years FROM-TO" option into a span of years, explains why a set of funds cannot be
 * cut to that span, and writes the span as the JSON "year_range" member. yearsOption splits the
 * text at its first dash and reads both halves as whole numbers; every malformed form throws the
 * same UsageError. yearsFault reports a failure to line years up ahead of any fund lacking years.
 */
#include "years_option.hpp"

#include "cli/options.hpp"

#include <algorithm>
#include <string_view>

namespace marivelt::cli {
namespace {

// "1988-2000", or "1999" for a single year, as the option writes a span.
std::string optionYearsText(YearSpan span) {
    // A single year is written without a dash, e.g. span 1999-1999 gives "1999".
    const std::string newest = std::to_string(span.newest);
    return span.oldest == span.newest ? newest : std::to_string(span.oldest) + "-" + newest;
}

}  // namespace

std::optional<YearSpan> yearsOption(const Arguments& parsed) {
    const auto text = parsed.option("--years");
    if (!text) {
        return std::nullopt;
    }
    const UsageError complaint("--years needs FROM-TO, two years with the first not after the second: 1991-2010");
    // Splitting at the first dash means a bare "1995" has no dash and is rejected, not read as one
    // year.
    const auto dash = text->find('-');
    if (dash == std::string::npos) {
        throw complaint;
    }
    const auto from = wholeNumber(std::string_view(*text).substr(0, dash), 0, kLastYear);
    const auto to = wholeNumber(std::string_view(*text).substr(dash + 1), 0, kLastYear);
    // Equal ends pass, so "1995-1995" keeps just 1995; "2000-1990" is rejected.
    if (!from || !to || *from > *to) {
        throw complaint;
    }
    return YearSpan{*from, *to};
}

std::optional<std::string> yearsFault(YearSpan span, const std::vector<std::string>& fundNames,
                                      const std::string& unalignedYears,
                                      const std::vector<FundLackingYears>& lackingYears) {
    // The span as given, even when it is a single year: "--years 1995-1995".
    const std::string option = "--years " + std::to_string(span.oldest) + "-" + std::to_string(span.newest);
    // When the years cannot be lined up at all, no per-fund message is built, even if lackingYears
    // is not empty.
    if (!unalignedYears.empty()) {
        return option + " needs funds lined up by calendar year. " + unalignedYears;
    }
    if (lackingYears.empty()) {
        return std::nullopt;
    }
    std::vector<std::string> named;
    std::string text = option + ": ";
    for (const auto& fund : lackingYears) {
        // A fund picked twice is named once.
        const std::string& name = fundNames[fund.fund];
        if (std::find(named.begin(), named.end(), name) != named.end()) {
            continue;
        }
        // "; " goes only between entries, and a fund with no year at all reads "holds no year".
        text += (named.empty() ? "" : "; ") + name + " holds " +
                (fund.holds ? optionYearsText(*fund.holds) : std::string("no year"));
        named.push_back(name);
    }
    return text;
}

std::string yearRangeJson(const std::optional<YearSpan>& span) {
    // e.g. 1991 to 2010 gives "[1991,2010]"; no span gives the bare JSON null.
    return span ? "[" + std::to_string(span->oldest) + "," + std::to_string(span->newest) + "]" : "null";
}

}  // namespace marivelt::cli
