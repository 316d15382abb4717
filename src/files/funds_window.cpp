#include "funds_window.hpp"

namespace marivelt {

FundsWindow fundsWindow(const std::vector<std::vector<FundYear>>& funds) {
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
    for (std::size_t f = 0; f < funds.size(); ++f) {
        auto& returns = result.returns.emplace_back();
        for (int k = 0; k < result.window.years; ++k) {
            returns.push_back(funds[f][result.window.firstLine[f] + k].returnPercent);
        }
    }
    if (!funds.empty()) {
        for (int k = 0; k < result.window.years; ++k) {
            result.yearLabels.push_back(labels[0][result.window.firstLine[0] + k]);
        }
    }
    return result;
}

}  // namespace marivelt
