/*
 * Reads each kept allocation's six fund files as they stand now, records a sentence for every file
 * that changed or went, and lines up the unchanged allocations' funds by calendar year.
 * compareKeptAllocations works in two passes: it first reads every allocation and intersects their
 * held year spans, and only then computes figures over that one shared span, so every column
 * covers the same years. compareTable then turns the Comparison into a note and one column of
 * texts per allocation, padded to the fixed rows.
 */
#include "compare_figures.hpp"

#include "app/figure_texts.hpp"
#include "app/fund_display_name.hpp"
#include "engine/fund_table.hpp"
#include "engine/portfolio_statistics.hpp"

#include <algorithm>
#include <iterator>

namespace marivelt {
namespace {

// A kept allocation's funds as read now, lined up by calendar year.
struct ReadAllocation {
    // One vector per slot, in the file's line order; figuresOver indexes it by line.
    std::vector<std::vector<FundYear>> funds;
    // Left default-constructed when any fund changed, so such an allocation has no window and no
    // held years.
    CommonYears window;
};

// Intersects two spans, or gives nothing when either is missing or they do not overlap: 1990–2005
// and 1995–2010 give 1995–2005, while 1990–1994 and 1995–2000 give nothing because 1995 > 1994.
std::optional<YearSpan> sharedSpan(std::optional<YearSpan> a, std::optional<YearSpan> b) {
    if (!a || !b) {
        return std::nullopt;
    }
    const YearSpan both{std::max(a->oldest, b->oldest), std::min(a->newest, b->newest)};
    return both.oldest <= both.newest ? std::optional(both) : std::nullopt;
}

// Reads the six files; fills `compared.problems` for those that changed or went.
ReadAllocation readAllocation(const std::filesystem::path& directory, ComparedAllocation& compared) {
    ReadAllocation read;
    std::vector<std::vector<std::string>> labels;
    // Labels are pushed for every fund, changed or not, so labels and read.funds stay indexed by
    // slot.
    for (const KeptFund& fund : compared.kept.funds) {
        KeptFundNow now = readKeptFund(directory, fund);
        if (now.state != KeptFundNow::State::Unchanged) {
            compared.problems.push_back(keptFundSentence(fund, now.state));
        }
        labels.emplace_back();
        for (const FundYear& year : now.years) {
            labels.back().push_back(year.yearLabel);
        }
        // The labels are copied before this move, which empties now.years.
        read.funds.push_back(std::move(now.years));
    }
    if (compared.problems.empty()) {
        read.window = commonYears(labels);
        // Only funds paired by calendar year with at least one common year give held years,
        // clipped to the span the allocation was kept with.
        if (read.window.pairing == CommonYears::Pairing::ByYear && read.window.years > 0) {
            compared.heldYears =
                sharedSpan(YearSpan{read.window.oldestYear, read.window.newestYear}, compared.kept.years);
        }
    }
    return read;
}

// Requires `years` to lie inside the allocation's window; compareKeptAllocations guarantees this,
// because the shared span is within every unchanged allocation's held years.
ComparedFigures figuresOver(const ReadAllocation& read, const KeptAllocation& kept, YearSpan years) {
    const int count = years.years();
    // Six slots by `count` positions, position 0 holding the newest year.
    FundTable table(6, count);
    for (int slot = 0; slot < 6; ++slot) {
        for (int position = 0; position < count; ++position) {
            // The fund's line of the year: its line of the window's newest year, then one a year back.
            const int line = read.window.firstLine[slot] + (read.window.newestYear - years.newest) + position;
            const FundYear& year = read.funds[slot][line];
            table.at(slot, position) = {year.yearLabel, year.returnPercent};
        }
    }
    Weights weights{};
    for (int slot = 0; slot < 6; ++slot) {
        // A kept share of 25 gives 0.05 × 5 = 0.25.
        weights[slot] = 0.05 * (kept.percents[slot] / 5);
    }
    const PortfolioStatistics statistics = portfolioStatistics(table, weights, count);
    std::vector<YearReturn> oldestFirst;
    // The table runs newest first and riskFigures takes years oldest first, so positions are
    // walked backwards, labelled by slot 0's year.
    for (int position = count - 1; position >= 0; --position) {
        oldestFirst.push_back({table.at(0, position).yearLabel, statistics.yearReturns[position]});
    }
    RiskFigures risk = riskFigures(oldestFirst, 0);
    ComparedFigures figures{statistics.average, statistics.deviation, std::nullopt,
                            risk.worstYear,     risk.maxDrawdown,     std::move(risk.growth)};
    // With a deviation of 0 the ratio stays empty rather than dividing by zero; average 0.083 and
    // deviation 12.1 give 100 × 0.083 / 12.1 ≈ 0.69.
    if (statistics.deviation != 0) {
        figures.ratio = 100 * statistics.average / statistics.deviation;
    }
    return figures;
}

std::string comparisonNote(const Comparison& comparison, const NumberFormat& format) {
    if (comparison.allocations.empty()) {
        return "No allocation is kept.  Keep the main window's allocation with Optimize > Keep for Comparison.";
    }
    if (comparison.sharedYears) {
        return "Every figure is over " + yearSpanText(*comparison.sharedYears, format) +
               ": the years all the allocations with figures hold.";
    }
    // Reached only without shared years: any unchanged allocation means the years failed to
    // overlap; otherwise every allocation's files changed.
    const bool anyUnchanged = std::any_of(comparison.allocations.begin(), comparison.allocations.end(),
                                          [](const ComparedAllocation& one) { return one.problems.empty(); });
    return anyUnchanged ? "The kept allocations share no year, so there are no figures to set side by side."
                        : "The fund files of every kept allocation changed since it was kept, so there are no figures.";
}

std::string shareText(int percent, const KeptFund& fund) {
    return std::to_string(percent) + "% " + fundDisplayName(fund.selectorText, {fund.file});
}

// Six share cells and Years kept, then six figure cells only when figures exist.
CompareColumn compareColumn(const ComparedAllocation& compared, std::optional<YearSpan> sharedYears,
                            const NumberFormat& format) {
    CompareColumn column{compared.kept.name, {}, {}, compared.problems.empty()};
    for (int slot = 0; slot < 6; ++slot) {
        column.cells.push_back(shareText(compared.kept.percents[slot], compared.kept.funds[slot]));
    }
    column.cells.push_back(yearSpanText(compared.kept.years, format));
    if (const auto& figures = compared.figures) {
        const FigureTexts texts(format);
        column.cells.push_back(shownPattern(figures->average, "#0.0%", format));
        column.cells.push_back(shownPattern(figures->deviation, "#0.0", format));
        column.cells.push_back(texts.ratio(figures->ratio));
        column.cells.push_back(texts.year(figures->worstYear));
        column.cells.push_back(texts.percent(figures->maxDrawdown));
        // Figures exist only when the comparison has shared years, so this dereference holds.
        column.cells.push_back(yearSpanText(*sharedYears, format));
    }
    // Pads a column without figures from 7 cells to all 13 rows with empty text.
    column.cells.resize(std::size(kCompareRows));
    for (const std::string& problem : compared.problems) {
        // Problems are joined one per line, each given a closing period.
        column.problem += (column.problem.empty() ? "" : "\n") + problem + ".";
    }
    return column;
}

}  // namespace

Comparison compareKeptAllocations(const std::vector<KeptAllocation>& kept, const std::filesystem::path& directory) {
    Comparison comparison;
    std::vector<ReadAllocation> read;
    // The first unchanged allocation seeds the intersection; intersecting with the initially empty
    // span would always give nothing.
    bool first = true;
    for (const KeptAllocation& one : kept) {
        ComparedAllocation compared{one, {}, std::nullopt, std::nullopt};
        read.push_back(readAllocation(directory, compared));
        if (compared.problems.empty()) {
            comparison.sharedYears =
                first ? compared.heldYears : sharedSpan(comparison.sharedYears, compared.heldYears);
            first = false;
        }
        comparison.allocations.push_back(std::move(compared));
    }
    if (comparison.sharedYears) {
        // read, kept and allocations share one index, one entry per kept allocation.
        for (std::size_t k = 0; k < kept.size(); ++k) {
            if (comparison.allocations[k].problems.empty()) {
                comparison.allocations[k].figures = figuresOver(read[k], kept[k], *comparison.sharedYears);
            }
        }
    }
    return comparison;
}

// One year reads "2000, 1 year", more read "1991–2000, 10 years", the count shown in `format`.
std::string yearSpanText(YearSpan years, const NumberFormat& format) {
    const int count = years.years();
    const std::string span =
        count == 1 ? std::to_string(years.newest) : std::to_string(years.oldest) + "–" + std::to_string(years.newest);
    return span + ", " + shownCount(static_cast<std::uint64_t>(count), format) + (count == 1 ? " year" : " years");
}

CompareTable compareTable(const Comparison& comparison, const NumberFormat& format) {
    CompareTable table{comparisonNote(comparison, format), {}};
    for (const ComparedAllocation& compared : comparison.allocations) {
        table.columns.push_back(compareColumn(compared, comparison.sharedYears, format));
    }
    return table;
}

}  // namespace marivelt
