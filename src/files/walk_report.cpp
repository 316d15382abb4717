#include "walk_report.hpp"

#include "engine/best_six_objectives.hpp"
#include "engine/number_text.hpp"
#include "files/best_six_report.hpp"
#include "files/csv_writer.hpp"

namespace marivelt {
namespace {

std::string percentText(double percent) { return formatNumber(percent, "0.00") + "%"; }

std::string yearsText(int years) { return std::to_string(years) + (years == 1 ? " year" : " years"); }

std::string trainingSpanText(int first, int last) { return std::to_string(first) + "-" + std::to_string(last); }

// "Chosen on the 10 years before each year" or, expanding, "Chosen on
// every year from 1991 to the one before each year".
std::string chosenOnText(const WalkOutcome& outcome) {
    if (outcome.expanding) {
        return "Chosen on every year from " + std::to_string(outcome.oldestYear) + " to the one before each year";
    }
    return "Chosen on the " + (outcome.trainingYears == 1 ? std::string("year") : yearsText(outcome.trainingYears)) +
           " before each year";
}

std::string equalShareText(const WalkOutcome& outcome) {
    return "an equal share of all " + std::to_string(outcome.fundNames.size()) + " funds returned " +
           percentText(outcome.summary.equalWeight->averageReturn) + " a year";
}

std::string pickText(const WalkOutcome& outcome, const WalkPick& pick) {
    const auto names = pickFundNames(outcome, pick);
    std::string text;
    for (int k = 0; k < 6; ++k) {
        text += (k == 0 ? "" : ", ") + exactText(weightPercent(pick.weights[k])) + "% " + names[k];
    }
    return text + "; in sample " + percentText(pick.row.averageReturn) + " (deviation " +
           formatNumber(pick.row.deviation, "0.00") + "); realized " + percentText(pick.realizedReturn);
}

std::string stepLine(const WalkOutcome& outcome, const WalkStep& step) {
    const auto& window = step.window;
    const std::string chosen = step.pick ? pickText(outcome, *step.pick) : "no allocation met the limits";
    return std::to_string(window.testYear) + ", chosen on " +
           trainingSpanText(window.firstTrainingYear, window.lastTrainingYear) + ": " + chosen + "; equal weight " +
           percentText(step.equalWeightReturn);
}

std::vector<std::string> pickRecordFields(const WalkOutcome& outcome, const std::optional<WalkPick>& pick) {
    if (!pick) {
        return std::vector<std::string>(6 + 6 + 3);
    }
    std::vector<std::string> fields;
    for (const auto& name : pickFundNames(outcome, *pick)) {
        fields.push_back(name);
    }
    for (const float w : pick->weights) {
        fields.push_back(exactText(weightPercent(w)));
    }
    fields.push_back(exactText(pick->row.averageReturn));
    fields.push_back(exactText(pick->row.deviation));
    fields.push_back(exactText(pick->realizedReturn));
    return fields;
}

}  // namespace

std::array<std::string, 6> pickFundNames(const WalkOutcome& outcome, const WalkPick& pick) {
    std::array<std::string, 6> names;
    for (int k = 0; k < 6; ++k) {
        names[k] = outcome.fundNames[pick.row.funds[k]];
    }
    return names;
}

std::vector<std::string> walkSummaryLines(const WalkOutcome& outcome) {
    const WalkSummary& summary = outcome.summary;
    const int testYears = static_cast<int>(outcome.steps.size());
    if (!summary.realized) {
        return {"In none of the " + yearsText(testYears) +
                " tested did an allocation meet the limits over its training years; " + equalShareText(outcome) +
                ", with a deviation of " + formatNumber(summary.equalWeight->deviation, "0.00") + "."};
    }
    const int picks = testYears - summary.noPick;
    std::vector<std::string> lines = {
        chosenOnText(outcome) + ", " + std::string(bestSixObjective(outcome.objective).picksWording) + " returned " +
            percentText(summary.realized->averageReturn) + " a year in the " + yearsText(picks) +
            " they had not seen, against " + percentText(*summary.inSampleReturn) +
            " a year on average in the years they were chosen on; " + equalShareText(outcome) + ".",
        "Their deviation in those years was " + formatNumber(summary.realized->deviation, "0.00") +
            "; the equal share's was " + formatNumber(summary.equalWeight->deviation, "0.00") + " over all " +
            yearsText(testYears) + " tested."};
    if (summary.noPick > 0) {
        lines.push_back("In " + std::to_string(summary.noPick) + " of the " + yearsText(testYears) +
                        " tested no allocation met the limits over the training years, so " +
                        (summary.noPick == 1 ? "that year has" : "those years have") + " no pick.");
    }
    return lines;
}

std::vector<std::string> walkReportLines(const WalkOutcome& outcome) {
    std::vector<std::string> lines;
    for (const auto& step : outcome.steps) {
        lines.push_back(stepLine(outcome, step));
    }
    lines.emplace_back();
    for (auto& line : walkSummaryLines(outcome)) {
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string walkCsv(const WalkOutcome& outcome) {
    std::string csv =
        csvRecord({"year", "first training year", "last training year", "fund 1", "fund 2", "fund 3", "fund 4",
                   "fund 5", "fund 6", "weight 1", "weight 2", "weight 3", "weight 4", "weight 5", "weight 6",
                   "in-sample return", "in-sample deviation", "realized return", "equal-weight return"});
    for (const auto& step : outcome.steps) {
        std::vector<std::string> fields = {std::to_string(step.window.testYear),
                                           std::to_string(step.window.firstTrainingYear),
                                           std::to_string(step.window.lastTrainingYear)};
        for (auto& field : pickRecordFields(outcome, step.pick)) {
            fields.push_back(std::move(field));
        }
        fields.push_back(exactText(step.equalWeightReturn));
        csv += csvRecord(fields);
    }
    return csv;
}

}  // namespace marivelt
