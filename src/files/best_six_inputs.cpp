/*
 * Reads what a best-six search needs before it starts: a fund list, checked for size and cleared
 * of repeats; each named fund's yearly returns, cut to a window of years the funds share; and the
 * weight rows of one allocation table. readBestSixInputs runs these steps in that order and fills
 * one BestSixInputs. readBestSixFunds and readBestSixTable can also be called alone, so other code
 * can reread the same funds or table. rangeText and rangeNamed turn the two table ranges into the
 * words "5-75" and "10-50" and back.
 */
#include "best_six_inputs.hpp"

#include "files/allocation_tables.hpp"
#include "engine/best_six_search.hpp"
#include "files/file_error.hpp"
#include "files/fund_data_file.hpp"
#include "files/fund_list_file.hpp"
#include "files/funds_window.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace marivelt {
namespace {

// The list's funds, each once, and the lines that name one again.
struct ListedFunds {
    std::vector<std::string> names;
    std::vector<RepeatedListName> repeated;
};

// Counts the lines before removing repeats, so the bounds of 6 and kMostFundsForBestSix apply to
// the list as written. A second check after removing repeats refuses a list such as seven lines
// that name only five funds.
ListedFunds readBestSixList(const std::filesystem::path& listFile) {
    const auto lines = readFundList(listFile);
    const int count = static_cast<int>(lines.size());
    if (count < kFewestFundsForBestSix) {
        throw FileError(FileError::Kind::TooFewLines, listFile, count + 1,
                        "the list ends after " + std::to_string(count) + (count == 1 ? " fund" : " funds") +
                            "; the best six need at least 6");
    }
    if (count > kMostFundsForBestSix) {
        std::string reason = "a fund beyond the ";
        reason.append(std::to_string(kMostFundsForBestSix)).append(" that the best six can take");
        // Line kMostFundsForBestSix + 1 is the first line past the limit, the one that holds the
        // fund too many.
        throw FileError(FileError::Kind::BadValue, listFile, kMostFundsForBestSix + 1, reason);
    }
    // A fund named twice would otherwise stand for two funds of a subset,
    // and a row could put twice the largest weight in it.
    ListedFunds funds;
    std::unordered_map<std::string_view, int> firstLines;
    for (int k = 0; k < count; ++k) {
        const auto [first, isNew] = firstLines.try_emplace(lines[k], k + 1);
        if (isNew) {
            funds.names.push_back(lines[k]);
        } else {
            funds.repeated.push_back({lines[k], k + 1, first->second});
        }
    }
    const int different = static_cast<int>(funds.names.size());
    if (different < kFewestFundsForBestSix) {
        // Passes 0 rather than a line number, because the shortfall comes from the whole list and
        // not from one line.
        throw FileError(FileError::Kind::TooFewLines, listFile, 0,
                        "the list names " + std::to_string(different) +
                            (different == 1 ? " different fund" : " different funds") +
                            ", a fund on several lines counting once; the best six need at least 6");
    }
    return funds;
}

}  // namespace

std::string_view rangeText(AllocationRange range) { return range == AllocationRange::Wide ? "5-75" : "10-50"; }

// Compares with each range's own text, so only the exact words rangeText writes are accepted; any
// other spelling or spacing gives nullopt.
std::optional<AllocationRange> rangeNamed(std::string_view text) {
    for (const auto range : {AllocationRange::Wide, AllocationRange::Narrow}) {
        if (text == rangeText(range)) {
            return range;
        }
    }
    return std::nullopt;
}

std::vector<std::array<float, 6>> readBestSixTable(const std::filesystem::path& table, AllocationRange range) {
    std::error_code error;
    // exists with an error_code returns false on an error as well, so a table that cannot be
    // checked is also reported as missing.
    if (!std::filesystem::exists(table, error)) {
        throw FileError(FileError::Kind::CannotOpen, table, 0, "the table is missing");
    }
    // Reads only as many rows as the range's table holds, and skips the spread column, because
    // only the weights are kept.
    const int rows = allocationTableFile(range).rows;
    std::vector<std::array<float, 6>> allocations;
    for (const auto& row : readAllocationTable(table, rows, SpreadColumn::Skip)) {
        allocations.push_back(row.weights);
    }
    return allocations;
}

BestSixInputs readBestSixFunds(std::vector<std::string> fundNames, const std::filesystem::path& fundFolder,
                               const std::filesystem::path& namedBy, std::optional<YearSpan> years) {
    BestSixInputs inputs;
    inputs.fundNames = std::move(fundNames);
    std::vector<std::vector<FundYear>> funds;
    for (const auto& name : inputs.fundNames) {
        // Funds are read in list order, so funds[k] matches inputs.fundNames[k]. An empty file is
        // refused here, before fundsWindow sees it.
        funds.push_back(readFundFile(fundFolder / name));
        if (funds.back().empty()) {
            throw FileError(FileError::Kind::TooFewLines, fundFolder / name, 0, "the fund file contains no data");
        }
    }
    auto window = fundsWindow(funds, years);
    // Funds that lack a year asked for are the caller's to refuse, naming them.
    if (window.window.years == 0 && window.lackingYears.empty()) {
        throw FileError(FileError::Kind::BadValue, namedBy, 0, window.noSharedYear);
    }
    // years is copied before the window is moved out of `window`, so it is never read from a
    // moved-from object.
    inputs.years = window.window.years;
    inputs.window = std::move(window.window);
    inputs.lackingYears = std::move(window.lackingYears);
    inputs.yearLabels = std::move(window.yearLabels);
    inputs.returns = std::move(window.returns);
    inputs.unalignedYears = std::move(window.unalignedYears);
    return inputs;
}

BestSixInputs readBestSixInputs(const std::filesystem::path& listFile, const std::filesystem::path& fundFolder,
                                const std::filesystem::path& tableFile, AllocationRange range,
                                std::optional<YearSpan> years) {
    // The names without repeats go to readBestSixFunds, and the repeats are attached afterwards,
    // because readBestSixFunds builds a new BestSixInputs that has none.
    ListedFunds listed = readBestSixList(listFile);
    BestSixInputs inputs = readBestSixFunds(std::move(listed.names), fundFolder, listFile, years);
    inputs.repeatedNames = std::move(listed.repeated);
    // The table is read last, so a bad list or fund is reported before any table fault.
    inputs.allocations = readBestSixTable(tableFile, range);
    return inputs;
}

}  // namespace marivelt
