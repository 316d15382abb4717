/*
 * Holds one best-six search's inputs and the checks and texts around them. A BestSixRun reads the
 * list's funds, their shared years and the range's allocation table once. It then answers fault
 * and conflict checks, runs searchBestSix with each fund's class added to the query, and packs an
 * outcome as a part for merging. placeFundLimits turns kept and left-out names into sorted
 * positions, nearestListEntry suggests the closest list name by case-blind edit distance, and
 * repeatedFundsNote names funds listed more than once.
 */
#include "best_six_run.hpp"

#include "files/file_error.hpp"
#include "files/fund_file_name.hpp"

#include <algorithm>

namespace marivelt {

BestSixSources bestSixSources(const Analyzer& analyzer) {
    // tableOf captures the analyzer by reference, so the sources must not outlive it.
    return {analyzer.workingDirectory(),
            [&analyzer](AllocationRange range) { return analyzer.tablePath(allocationTableFile(range).name); }};
}

BestSixRun::BestSixRun(const std::filesystem::path& listFile, AllocationRange range, const BestSixSources& sources,
                       std::optional<YearSpan> years)
    : range_(range), inputs_(readBestSixInputs(listFile, sources.fundFolder, sources.tableOf(range), range, years)) {}

BestSixRun::BestSixRun(std::vector<std::string> fundNames, const std::filesystem::path& namedBy, AllocationRange range,
                       const BestSixSources& sources, std::optional<YearSpan> years)
    : range_(range), inputs_(readBestSixFunds(std::move(fundNames), sources.fundFolder, namedBy, years)) {
    // This overload reads the table on its own, after the funds named directly instead of through
    // a list file.
    inputs_.allocations = readBestSixTable(sources.tableOf(range), range);
}

std::optional<std::string> BestSixRun::fault(BestSixObjective objective) const {
    return bestSixWindowFault(objective, inputs_.years);
}

std::optional<FundLimitsConflict> BestSixRun::conflict(const BestSixLimits& limits) const {
    return fundLimitsConflict(limits, fundClassesOf(inputs_.fundNames), inputs_.allocations);
}

std::optional<BestSixOutcome> BestSixRun::search(const BestSixQuery& query, const BestSixControl& control) const {
    // A copy carries the fund classes into the search; the outcome is built from the caller's
    // unchanged query.
    BestSixQuery classified = query;
    classified.fundClasses = fundClassesOf(inputs_.fundNames);
    const auto result = searchBestSix(inputs_.returns, inputs_.years, inputs_.allocations, classified, control);
    // searchBestSix gives nothing, for example when control stops it, and then no outcome is
    // built.
    if (!result) {
        return std::nullopt;
    }
    return bestSixOutcome(*result, query, inputs_.fundNames, inputs_.years, inputs_.allocations);
}

BestSixPart BestSixRun::part(const BestSixQuery& query, const BestSixOutcome& outcome) const {
    return {inputs_.fundNames, inputs_.years,        range_,         query, bestSixDataFingerprint(inputs_),
            outcome.subsets,   outcome.rowsSearched, outcome.entries};
}

namespace {

// Only ASCII A to Z are lowered; every other byte compares as it is.
char lowerByte(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The fewest single-byte insertions, deletions and replacements that turn
// one text into the other, case ignored.
std::size_t editDistance(std::string_view a, std::string_view b) {
    // One row of the usual table: row[j] holds the distance from a's first i bytes to b's first j,
    // and diagonal holds the previous row's entry at j-1. For example, "fund.mfd" against
    // "Fund.mfd" gives 0, and "abc" against "abd" gives 1.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const std::size_t replaced = diagonal + (lowerByte(a[i - 1]) == lowerByte(b[j - 1]) ? 0 : 1);
            row[j] = std::min({replaced, above + 1, row[j - 1] + 1});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The positions of the named funds, ascending; the first name not in the
// list when there is one.
std::vector<int> positionsOf(const std::vector<std::string>& fundNames, const std::vector<std::string>& named,
                             std::optional<std::string>& missing) {
    std::vector<int> positions;
    for (const auto& name : named) {
        const auto found = std::find(fundNames.begin(), fundNames.end(), name);
        if (found == fundNames.end()) {
            // Stops at the first missing name and returns no positions.
            missing = name;
            return {};
        }
        positions.push_back(static_cast<int>(found - fundNames.begin()));
    }
    // Sorted and deduplicated, so a fund named twice counts once and binary_search works on the
    // result.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

}  // namespace

std::string listedText(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t k = 0; k < items.size(); ++k) {
        // {"a", "b", "c"} gives "a, b and c"; {"a", "b"} gives "a and b".
        text += (k == 0 ? "" : k + 1 == items.size() ? " and " : ", ") + items[k];
    }
    return text;
}

std::string quotedFundNames(const std::vector<std::string>& fundNames, const std::vector<int>& positions) {
    std::vector<std::string> quoted;
    for (const int position : positions) {
        quoted.push_back(quotedText(fundNames[position], kQuotedPathLength));
    }
    return listedText(quoted);
}

// fundNames must hold at least one name, since front() is read unchecked.
const std::string& nearestListEntry(const std::vector<std::string>& fundNames, std::string_view name) {
    // A folder part names no file of the working folder, where every fund
    // of a list is; the file name alone may still be one of them.
    const auto folderEnd = name.find_last_of("/\\");
    const std::string_view fileName =
        folderEnd == std::string_view::npos || folderEnd + 1 == name.size() ? name : name.substr(folderEnd + 1);
    std::size_t nearest = 0;
    std::size_t nearestDistance = editDistance(fileName, fundNames.front());
    // Stops early on an exact match; on a tie the earlier entry wins because only a strictly
    // smaller distance replaces it.
    for (std::size_t k = 1; k < fundNames.size() && nearestDistance > 0; ++k) {
        const std::size_t distance = editDistance(fileName, fundNames[k]);
        if (distance < nearestDistance) {
            nearest = k;
            nearestDistance = distance;
        }
    }
    return fundNames[nearest];
}

std::string repeatedFundsNote(const std::vector<RepeatedListName>& repeated) {
    // Each fund's lines together, the funds in the order of their first lines.
    std::vector<RepeatedListName> byFund = repeated;
    // The stable sort brings each fund's entries together while keeping their order.
    std::stable_sort(byFund.begin(), byFund.end(),
                     [](const RepeatedListName& a, const RepeatedListName& b) { return a.firstLine < b.firstLine; });
    std::string note;
    for (std::size_t k = 0; k < byFund.size();) {
        std::vector<std::string> lines{std::to_string(byFund[k].firstLine)};
        std::size_t next = k;
        for (; next < byFund.size() && byFund[next].firstLine == byFund[k].firstLine; ++next) {
            lines.push_back(std::to_string(byFund[next].line));
        }
        note.append(note.empty() ? "Named more than once in the list, so searched once: " : ", ");
        note.append(quotedText(byFund[k].name, kQuotedPathLength) + " (lines " + listedText(lines) + ")");
        k = next;
    }
    return note.empty() ? note : note + ".";
}

std::optional<std::string> placeFundLimits(const std::vector<std::string>& fundNames,
                                           const std::vector<std::string>& kept,
                                           const std::vector<std::string>& leftOut, BestSixLimits& limits) {
    std::optional<std::string> missing;
    const auto keptPositions = positionsOf(fundNames, kept, missing);
    // Left-out names are looked up only when every kept name was found, so a missing kept name is
    // reported first.
    const auto leftOutPositions = missing ? std::vector<int>() : positionsOf(fundNames, leftOut, missing);
    if (missing) {
        return "The fund " + quotedText(*missing, kQuotedPathLength) + " is not in the list. Its nearest entry is " +
               quotedText(nearestListEntry(fundNames, *missing), kQuotedPathLength) + ".";
    }
    for (const int position : keptPositions) {
        if (std::binary_search(leftOutPositions.begin(), leftOutPositions.end(), position)) {
            return "The fund " + quotedText(fundNames[position]) + " is both kept and left out.";
        }
    }
    // Counts distinct positions, so a kept fund named twice counts once.
    if (keptPositions.size() > 6) {
        return std::to_string(keptPositions.size()) + " funds are kept, but a portfolio holds six.";
    }
    // For example, 8 funds with 3 left out leave 5, which is refused.
    const std::size_t left = fundNames.size() - leftOutPositions.size();
    if (left < 6) {
        return "Leaving out " + std::to_string(leftOutPositions.size()) + " funds leaves " + std::to_string(left) +
               ", but a portfolio holds six.";
    }
    // limits is written only after every check has passed.
    limits.keptFunds = keptPositions;
    limits.leftOutFunds = leftOutPositions;
    return std::nullopt;
}

MergedBestSix mergeBestSixRun(const std::vector<std::filesystem::path>& partFiles, const BestSixSources& sources,
                              const std::function<void(const BestSixProgress&)>& progress) {
    return mergeBestSixParts(partFiles, sources.tableOf, sources.fundFolder, progress);
}

}  // namespace marivelt
