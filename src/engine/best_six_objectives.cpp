#include "best_six_objectives.hpp"

namespace marivelt {

namespace {

// The table is indexed by the enum, so each record must sit at its value.
constexpr bool recordsInEnumOrder() {
    for (std::size_t k = 0; k < kBestSixObjectives.size(); ++k) {
        if (static_cast<std::size_t>(kBestSixObjectives[k].objective) != k) {
            return false;
        }
    }
    return true;
}
static_assert(recordsInEnumOrder());

}  // namespace

std::optional<BestSixObjective> objectiveOfBatchWord(std::string_view word) {
    for (const BestSixObjectiveInfo& info : kBestSixObjectives) {
        if (info.batchWord == word) {
            return info.objective;
        }
    }
    return std::nullopt;
}

std::optional<BestSixObjective> objectiveOfSettingsText(std::string_view text) {
    for (const BestSixObjectiveInfo& info : kBestSixObjectives) {
        if (info.settingsText == text) {
            return info.objective;
        }
    }
    return std::nullopt;
}

}  // namespace marivelt
