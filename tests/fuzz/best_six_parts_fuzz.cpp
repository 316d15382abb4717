// Any bytes as the part files of a best-six search: the bytes are cut
// into files before each line that starts as a part's first line does,
// each file is read by readBestSixPart, and all of them are merged by
// mergeBestSixParts against the shipped tables. A file whose last line is
// a checksum line gets the right checksum first, so that changed content
// reaches the checks behind it; the unchanged bytes are read too, and read
// only when their checksum was right.
//
// Properties: a part read holds only what a search writes: 6 to 500 funds
// with different bare names of at most 255 bytes, a top of 1 to 100000, a part K of
// M with 1 <= K <= M <= 1000000, the subsets s < C(N, 6) with
// s mod M = K - 1 (counted from the first such subset in steps of M)
// and that count times the table's rows, at most the top of results and
// no more than the rows, each with its positions those of its subset
// number, a table row of the range, finite figures, a deviation of 0 or
// more, within the limits (holding every kept fund and no left-out one,
// each class's share within its bounds by the classes of the funds'
// names), and each ranked strictly after the one before; class limits
// that do not contradict each other and no fund both kept and left out;
// written again it reads back equal. A merge either refuses with FileError
// or gives at most the top of results, strictly in the search's order, of
// positions within the list and the weights of their table rows, over all
// C(N, 6) subsets and C(N, 6) times the table's rows.

#include "files/best_six_inputs.hpp"
#include "files/best_six_parts.hpp"
#include "files/fund_file_name.hpp"
#include "files/file_error.hpp"
#include "files/fund_list_file.hpp"
#include "files/text_file.hpp"
#include "fund_workspace.hpp"
#include "fuzz_input.hpp"
#include "property_check.hpp"
#include "scratch_files.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace marivelt;
using namespace marivelt::fuzz;

namespace {

constexpr std::string_view kFirstLine = "Marivelt best-six part, version 3";

std::filesystem::path shippedTable(AllocationRange range) {
    return marivelt::testing::shippedTablesFolder() / allocationTableFile(range).name;
}

const std::vector<std::array<float, 6>>& tableWeights(AllocationRange range) {
    static const auto wide = readBestSixTable(shippedTable(AllocationRange::Wide), AllocationRange::Wide);
    static const auto narrow = readBestSixTable(shippedTable(AllocationRange::Narrow), AllocationRange::Narrow);
    return range == AllocationRange::Wide ? wide : narrow;
}

// The bytes cut before every line that starts with the first line's text.
std::vector<std::string_view> partsOf(std::string_view bytes) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = bytes.find(kFirstLine, 1); at != std::string_view::npos;
         at = bytes.find(kFirstLine, at + 1)) {
        if (bytes[at - 1] == '\n') {
            parts.push_back(bytes.substr(start, at - start));
            start = at;
        }
    }
    parts.push_back(bytes.substr(start));
    return parts;
}

// The subsets s < all with s mod parts = part - 1: part - 1, then one in
// every `parts` up to the last below `all`.
std::uint64_t countShare(std::uint64_t all, int part, int parts) {
    const auto firstSubset = static_cast<std::uint64_t>(part - 1);
    return firstSubset < all ? (all - 1 - firstSubset) / static_cast<std::uint64_t>(parts) + 1 : 0;
}

bool finiteFigures(const BestSixEntry& entry) {
    return std::isfinite(entry.row.averageReturn) && std::isfinite(entry.row.deviation) &&
           std::all_of(entry.weights.begin(), entry.weights.end(), [](float w) { return std::isfinite(w); });
}

bool strictlyRanked(const std::vector<BestSixEntry>& entries, BestSixObjective objective) {
    for (std::size_t k = 1; k < entries.size(); ++k) {
        if (!ranksBefore(entries[k - 1].row, entries[k].row, objective)) {
            return false;
        }
    }
    return true;
}

bool holds(const BestSixRow& row, int fund) {
    return std::find(row.funds.begin(), row.funds.end(), fund) != row.funds.end();
}

// Each class's share, the sum of round(1000 w) / 10 over the row's funds of
// the class, within its bounds.
bool classSharesWithin(const BestSixEntry& entry, const BestSixPart& part) {
    for (int c = 0; c < kFundClasses; ++c) {
        long tenths = 0;
        for (int k = 0; k < 6; ++k) {
            if (static_cast<int>(fundClassOfFileName(part.fundNames[entry.row.funds[k]])) == c) {
                tenths += std::lround(entry.weights[k] * 1000.0);
            }
        }
        const double share = static_cast<double>(tenths) / 10;
        const auto& limit = part.query.limits.classShares[c];
        if ((limit.atLeast && share < *limit.atLeast) || (limit.atMost && share > *limit.atMost)) {
            return false;
        }
    }
    return true;
}

void checkFundLimits(const BestSixPart& part, std::string_view bytes) {
    const BestSixLimits& limits = part.query.limits;
    require(!classLimitsFault(limits), "a part's class limits do not contradict each other", bytes);
    for (const int kept : limits.keptFunds) {
        require(std::find(limits.leftOutFunds.begin(), limits.leftOutFunds.end(), kept) == limits.leftOutFunds.end(),
                "no fund is both kept and left out", bytes);
    }
    for (const auto& entry : part.entries) {
        require(
            std::all_of(limits.keptFunds.begin(), limits.keptFunds.end(), [&](int f) { return holds(entry.row, f); }) &&
                std::none_of(limits.leftOutFunds.begin(), limits.leftOutFunds.end(),
                             [&](int f) { return holds(entry.row, f); }),
            "a result holds every kept fund and no left-out one", bytes);
        require(classSharesWithin(entry, part), "a result's class shares are within their bounds", bytes);
    }
}

void checkPart(const BestSixPart& part, std::string_view bytes) {
    const int funds = static_cast<int>(part.fundNames.size());
    require(funds >= 6 && funds <= 500, "a part has 6 to 500 funds", bytes);
    for (const auto& name : part.fundNames) {
        require(name.size() <= kLongestFileName && !hasFolderPart(name) &&
                    name.find_first_not_of(" \t") != std::string::npos,
                "a fund name is a bare file name of at most 255 bytes", bytes);
    }
    std::vector<std::string> sorted = part.fundNames;
    std::sort(sorted.begin(), sorted.end());
    require(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end(), "no fund is named twice", bytes);
    const BestSixQuery& query = part.query;
    require(query.top >= 1 && query.top <= 100000, "the top is 1 to 100000", bytes);
    require(query.part >= 1 && query.part <= query.parts && query.parts <= 1000000, "a part K of M has 1<=K<=M<=10^6",
            bytes);
    require(part.years >= 1, "a part covers a year or more", bytes);
    const std::uint64_t all = subsetsOfSix(funds);
    const std::uint64_t tableRows = tableWeights(part.range).size();
    require(part.subsets == countShare(all, query.part, query.parts), "the subsets are those of the share", bytes);
    require(part.rowsSearched == part.subsets * tableRows, "the rows are the subsets times the table's rows", bytes);
    require(part.entries.size() <= static_cast<std::size_t>(query.top) && part.entries.size() <= part.rowsSearched,
            "a part holds at most the top of results, and no more than its rows", bytes);
    for (const auto& entry : part.entries) {
        const BestSixRow& row = entry.row;
        require(row.subset < all &&
                    row.subset % static_cast<std::uint64_t>(query.parts) == static_cast<std::uint64_t>(query.part - 1),
                "a result's subset is of the share", bytes);
        require(subsetOfSixAt(row.subset, funds) == row.funds, "a result's positions are its subset's", bytes);
        require(row.allocationRow >= 0 && static_cast<std::uint64_t>(row.allocationRow) < tableRows,
                "a result's table row is of the range's table", bytes);
        require(finiteFigures(entry) && row.deviation >= 0, "a result's figures are finite, its deviation >= 0", bytes);
        require(rowQualifies(row.averageReturn, row.deviation, query.limits, query.objective) &&
                    weightsWithinLimit(entry.weights, query.limits),
                "a result is within the limits", bytes);
    }
    require(strictlyRanked(part.entries, query.objective), "a part's results are strictly in the search's order",
            bytes);
    checkFundLimits(part, bytes);
}

void checkMerged(const BestSixOutcome& merged, const BestSixPart& first, std::string_view bytes) {
    const auto& table = tableWeights(first.range);
    const std::uint64_t all = subsetsOfSix(static_cast<int>(merged.fundNames.size()));
    require(merged.fundNames == first.fundNames, "a merge keeps the list", bytes);
    require(merged.subsets == all && merged.rowsSearched == all * table.size(),
            "a merge covers every subset and every row of the table", bytes);
    require(merged.entries.size() <= static_cast<std::size_t>(first.query.top), "a merge keeps at most the top", bytes);
    require(strictlyRanked(merged.entries, first.query.objective), "a merge's results are strictly in order", bytes);
    for (const auto& entry : merged.entries) {
        require(entry.row.funds.back() < static_cast<int>(merged.fundNames.size()),
                "a merged result's funds are of the list", bytes);
        require(entry.weights == table[entry.row.allocationRow], "a merged result has its table row's weights", bytes);
    }
}

// Whether the part reads; the first fault's message is not of interest.
std::optional<BestSixPart> partRead(const std::filesystem::path& file) {
    try {
        return readBestSixPart(file);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

// The file with its last line, when that is a checksum line, replaced by
// the checksum of the lines before it. Whether it was replaced.
bool seal(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    try {
        lines = readLines(file);
    } catch (const FileError&) {
        return false;
    }
    if (lines.empty() || lines.back().rfind("checksum ", 0) != 0) {
        return false;
    }
    lines.pop_back();
    lines.push_back(bestSixPartChecksumLine(lines));
    writeScratchFile(file.filename().string(), joinLines(lines));
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = asText(data, size);
    std::vector<std::filesystem::path> files;
    std::vector<BestSixPart> read;
    for (const std::string_view piece : partsOf(bytes)) {
        files.push_back(writeScratchFile("part" + std::to_string(files.size() + 1) + ".part", piece));
        const auto unsealed = partRead(files.back());
        if (seal(files.back())) {
            const auto sealed = partRead(files.back());
            require(!unsealed || unsealed == sealed, "a part with a right checksum reads as sealed", piece);
        }
        auto part = partRead(files.back());
        if (!part) {
            continue;
        }
        read.push_back(*std::move(part));
        checkPart(read.back(), piece);
        const auto again = scratchFolder() / "again.part";
        writeBestSixPart(again, read.back());
        require(readBestSixPart(again) == read.back(), "a part written reads back equal", piece);
    }
    BestSixOutcome merged;
    try {
        merged = mergeBestSixParts(files, shippedTable).outcome;
    } catch (const FileError&) {
        return 0;
    }
    require(read.size() == files.size(), "a merge refuses a part the reader refuses", bytes);
    checkMerged(merged, read.front(), bytes);
    return 0;
}
