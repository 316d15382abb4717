#pragma once

#include "engine/best_six_ranking.hpp"

#include <array>
#include <optional>
#include <string_view>

namespace marivelt {

// The cut a search's bar sets for an objective: rows whose return bound
// is at or below the bar, whose variance bound is beyond it, or whose
// ratio bound is below it (see bestSixCuts).
enum class BestSixBarCut { Return, Variance, Ratio };

// Everything that names or ranks one objective, so that a new objective is
// described once.
struct BestSixObjectiveInfo {
    BestSixObjective objective;
    // The batch tool's --objective and JSON word, as the part files write it.
    std::string_view batchWord;
    // The text of the remembered setting BestSixDialog/objective.
    std::string_view settingsText;
    // The item of the Best Six window's objective box.
    std::string_view caption;
    // What the walk report calls the six picked each year.
    std::string_view picksWording;
    // The objective as one number of a row's return and deviation, larger
    // is better.
    double (*key)(float averageReturn, float deviation);
    // Whether a row ranks only with a deviation above 0, as a ratio needs.
    bool needsDeviationAboveZero;
    BestSixBarCut barCut;
};

// The return itself.
inline double returnKey(float averageReturn, float) { return averageReturn; }
// The deviation negated, in double.
inline double deviationKey(float, float deviation) { return -static_cast<double>(deviation); }
// The ratio return / deviation in double from the two singles.
inline double ratioKey(float averageReturn, float deviation) {
    return static_cast<double>(averageReturn) / static_cast<double>(deviation);
}

// Every objective, in the order of BestSixObjective, which is the order of
// the window's box and of the batch tool's choices.
inline constexpr std::array<BestSixObjectiveInfo, 3> kBestSixObjectives{{
    {BestSixObjective::Return, "return", "return", "Highest average return", "the best six", returnKey, false,
     BestSixBarCut::Return},
    {BestSixObjective::Deviation, "deviation", "deviation", "Lowest standard deviation", "the six of lowest deviation",
     deviationKey, false, BestSixBarCut::Variance},
    {BestSixObjective::Ratio, "ratio", "ratio", "Highest return per unit of deviation",
     "the best six by return per deviation", ratioKey, true, BestSixBarCut::Ratio},
}};

// The record of `objective`.
constexpr const BestSixObjectiveInfo& bestSixObjective(BestSixObjective objective) {
    return kBestSixObjectives[static_cast<std::size_t>(objective)];
}

// The objective whose batch word is `word`; nothing for any other text.
std::optional<BestSixObjective> objectiveOfBatchWord(std::string_view word);

// The objective whose settings text is `text`; nothing for any other text.
std::optional<BestSixObjective> objectiveOfSettingsText(std::string_view text);

}  // namespace marivelt
