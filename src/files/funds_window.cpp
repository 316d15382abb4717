/*
 * Builds the year window that several funds share, and collects each fund's returns and year
 * labels over it. fundsWindow first copies each fund's year labels, then asks commonYears for the
 * window and the two explaining sentences. Only when the funds pair by calendar year does it
 * narrow the window to a requested span, recording beforehand which funds lack part of that span.
 * Returns are then copied for each fund, starting at that fund's firstLine offset into its own
 * rows.
 */
#include "funds_window.hpp"

namespace marivelt {
namespace {

// The funds of `labels`, paired by year, that lack a year of `span`.
std::vector<FundLackingYears> fundsLackingYears(const std::vector<std::vector<std::string>>& labels, YearSpan span) {
    std::vector<FundLackingYears> lacking;
    for (std::size_t f = 0; f < labels.size(); ++f) {
        // A fund with no years lacks the whole span, so it is listed with holds left empty.
        if (labels[f].empty()) {
            lacking.push_back({static_cast<int>(f), std::nullopt});
            continue;
        }
        // Labels run newest first, so the back gives the oldest year and the front the newest.
        // calendarYear's result is dereferenced without a check; this point is reached only under
        // ByYear pairing.
        const YearSpan holds{*calendarYear(labels[f].back()), *calendarYear(labels[f].front())};
        // For example, a fund holding 2001 to 2010 against a span of 1999 to 2010 has oldest 2001
        // > 1999, so it is listed.
        if (holds.oldest > span.oldest || holds.newest < span.newest) {
            lacking.push_back({static_cast<int>(f), holds});
        }
    }
    return lacking;
}

}  // namespace

FundsWindow fundsWindow(const std::vector<std::vector<FundYear>>& funds, std::optional<YearSpan> years) {
    std::vector<std::vector<std::string>> labels;
    for (const auto& fund : funds) {
        auto& fundLabels = labels.emplace_back();
        for (const auto& year : fund) {
            fundLabels.push_back(year.yearLabel);
        }
    }
    FundsWindow result;
    result.window = commonYears(labels);
    result.noSharedYear = noSharedYearSentence(result.window, labels);
    result.unalignedYears = unalignedYearsSentence(result.window, labels);
    if (years && result.window.pairing == CommonYears::Pairing::ByYear) {
        // Funds are checked against the span as asked, before limitedToYears narrows the window.
        result.lackingYears = fundsLackingYears(labels, *years);
        result.window = limitedToYears(result.window, years->oldest, years->newest);
    }
    for (std::size_t f = 0; f < funds.size(); ++f) {
        auto& returns = result.returns.emplace_back();
        for (int k = 0; k < result.window.years; ++k) {
            returns.push_back(funds[f][result.window.firstLine[f] + k].returnPercent);
        }
    }
    if (!funds.empty()) {
        // Labels come from the first fund only. The empty check guards labels[0], which would not
        // exist with no funds.
        for (int k = 0; k < result.window.years; ++k) {
            result.yearLabels.push_back(labels[0][result.window.firstLine[0] + k]);
        }
    }
    return result;
}

}  // namespace marivelt
