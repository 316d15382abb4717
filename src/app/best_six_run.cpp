#include "best_six_run.hpp"

#include "files/fund_file_name.hpp"

namespace marivelt {

BestSixSources bestSixSources(const Analyzer& analyzer) {
    return {analyzer.workingDirectory(),
            [&analyzer](AllocationRange range) { return analyzer.tablePath(allocationTableFile(range).name); },
            analyzer.decimalSeparator()};
}

BestSixRun::BestSixRun(const std::filesystem::path& listFile, AllocationRange range, const BestSixSources& sources)
    : range_(range),
      inputs_(
          readBestSixInputs(listFile, sources.fundFolder, sources.tableOf(range), range, sources.decimalSeparator)) {}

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

MergedBestSix mergeBestSixRun(const std::vector<std::filesystem::path>& partFiles, const BestSixSources& sources,
                              const std::function<void(const BestSixProgress&)>& progress) {
    return mergeBestSixParts(partFiles, sources.tableOf, sources.fundFolder, progress, sources.decimalSeparator);
}

}  // namespace marivelt
