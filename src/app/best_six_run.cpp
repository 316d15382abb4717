#include "best_six_run.hpp"

#include "files/file_error.hpp"
#include "files/fund_file_name.hpp"

#include <algorithm>

namespace marivelt {

BestSixSources bestSixSources(const Analyzer& analyzer) {
    return {analyzer.workingDirectory(),
            [&analyzer](AllocationRange range) { return analyzer.tablePath(allocationTableFile(range).name); }};
}

BestSixRun::BestSixRun(const std::filesystem::path& listFile, AllocationRange range, const BestSixSources& sources)
    : range_(range), inputs_(readBestSixInputs(listFile, sources.fundFolder, sources.tableOf(range), range)) {}

std::optional<std::string> BestSixRun::fault(BestSixObjective objective) const {
    return bestSixWindowFault(objective, inputs_.years);
}

std::optional<BestSixOutcome> BestSixRun::search(const BestSixQuery& query, const BestSixControl& control) const {
    BestSixQuery classified = query;
    classified.fundClasses = fundClassesOf(inputs_.fundNames);
    const auto result = searchBestSix(inputs_.returns, inputs_.years, inputs_.allocations, classified, control);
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

// The positions of the named funds, ascending; the first name not in the
// list when there is one.
std::vector<int> positionsOf(const std::vector<std::string>& fundNames, const std::vector<std::string>& named,
                             std::optional<std::string>& missing) {
    std::vector<int> positions;
    for (const auto& name : named) {
        const auto found = std::find(fundNames.begin(), fundNames.end(), name);
        if (found == fundNames.end()) {
            missing = name;
            return {};
        }
        positions.push_back(static_cast<int>(found - fundNames.begin()));
    }
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

}  // namespace

std::optional<std::string> placeFundLimits(const std::vector<std::string>& fundNames,
                                           const std::vector<std::string>& kept,
                                           const std::vector<std::string>& leftOut, BestSixLimits& limits) {
    std::optional<std::string> missing;
    const auto keptPositions = positionsOf(fundNames, kept, missing);
    const auto leftOutPositions = missing ? std::vector<int>() : positionsOf(fundNames, leftOut, missing);
    if (missing) {
        return "The fund " + quotedText(*missing) + " is not in the list.";
    }
    for (const int position : keptPositions) {
        if (std::binary_search(leftOutPositions.begin(), leftOutPositions.end(), position)) {
            return "The fund " + quotedText(fundNames[position]) + " is both kept and left out.";
        }
    }
    if (keptPositions.size() > 6) {
        return std::to_string(keptPositions.size()) + " funds are kept, but a portfolio holds six.";
    }
    const std::size_t left = fundNames.size() - leftOutPositions.size();
    if (left < 6) {
        return "Leaving out " + std::to_string(leftOutPositions.size()) + " funds leaves " + std::to_string(left) +
               ", but a portfolio holds six.";
    }
    limits.keptFunds = keptPositions;
    limits.leftOutFunds = leftOutPositions;
    return std::nullopt;
}

MergedBestSix mergeBestSixRun(const std::vector<std::filesystem::path>& partFiles, const BestSixSources& sources,
                              const std::function<void(const BestSixProgress&)>& progress) {
    return mergeBestSixParts(partFiles, sources.tableOf, sources.fundFolder, progress);
}

}  // namespace marivelt
