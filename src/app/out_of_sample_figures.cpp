/*
 * Turns a walk forward's outcome into what the check's window shows: a table row per test year,
 * three growth lines, the chart drawn from them and a one-sentence summary. outOfSampleGrowth
 * builds the lines that outOfSamplePlot draws; the plot reads only the no-pick count and the
 * number of funds from the outcome itself. Rows and lines follow the outcome's steps in their
 * order, one per test year. A step without a pick keeps "no pick" and empty pick returns in its
 * row, and leaves the pick and promise lines at their last value.
 */
#include "out_of_sample_figures.hpp"

#include "app/chart_axes.hpp"
#include "app/chart_series.hpp"
#include "app/fund_display_name.hpp"
#include "app/walk_forward_run.hpp"
#include "engine/best_six_ranking.hpp"
#include "engine/risk_figures.hpp"
#include "files/fund_file_name.hpp"

#include <algorithm>

namespace marivelt {
namespace {

// "1 year", "12 years".
std::string countedYears(int years) { return std::to_string(years) + (years == 1 ? " year" : " years"); }

// "1991–2000".
std::string trainingYearsText(const WalkWindow& window) {
    return std::to_string(window.firstTrainingYear) + "\u2013" + std::to_string(window.lastTrainingYear);
}

// Weights and names are paired by index, so pickFundNames must give the names in the order of
// pick.weights; each weight is shown with no decimals, as in "75% Alpha, 5% Beta".
std::string pickText(const WalkOutcome& outcome, const WalkPick& pick, const NumberFormat& format) {
    const auto names = pickFundNames(outcome, pick);
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k) {
        text += (k == 0 ? "" : ", ") + shownFigure(weightPercent(pick.weights[k]), 0, format) + "% " +
                readableFundName(names[k]);
    }
    return text;
}

// The next value of a line: `value` after a year's return, never below 0.
double grown(double value, double returnPercent) { return std::max(0.0, value * (1 + returnPercent / 100)); }

// "In 1 year no allocation met the limits; the best six's lines stay flat that year."
std::string noPickNote(int noPick) {
    // When every year had a pick the plot carries no note at all.
    if (noPick == 0) {
        return {};
    }
    return "In " + countedYears(noPick) + " no allocation met the limits; the best six's lines stay flat " +
           (noPick == 1 ? "that year." : "those years.");
}

}  // namespace

// Over 12 years: max(5, 6) = 6, and min(6, 11) keeps 6. Over 6 years: max(5, 3) = 5, and min(5, 5)
// = 5. Over 4 years the cap years - 1 = 3 wins over 5.
int defaultTrainingYears(int years) {
    constexpr int kFewestOffered = 5;
    return std::max(kFewestTrainingYears, std::min(std::max(kFewestOffered, years / 2), years - 1));
}

std::vector<OutOfSampleRow> outOfSampleRows(const WalkOutcome& outcome, const NumberFormat& format) {
    std::vector<OutOfSampleRow> rows;
    for (const WalkStep& step : outcome.steps) {
        // The row starts as a year without a pick; the equal share's return is filled in either
        // way.
        OutOfSampleRow row{
            std::to_string(step.window.testYear),        trainingYearsText(step.window), "no pick", {}, {},
            shownPercent(step.equalWeightReturn, format)};
        if (step.pick) {
            row.pick = pickText(outcome, *step.pick, format);
            row.inSampleReturn = shownPercent(step.pick->row.averageReturn, format);
            row.realizedReturn = shownPercent(step.pick->realizedReturn, format);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

OutOfSampleGrowth outOfSampleGrowth(const WalkOutcome& outcome) {
    OutOfSampleGrowth growth;
    // All three lines start from the same value, so they can be compared year by year.
    double picks = kGrowthStart;
    double equalShare = kGrowthStart;
    double promised = kGrowthStart;
    for (const WalkStep& step : outcome.steps) {
        // With a pick, a line at 200 and a realized return of -5% becomes 190; the promised line
        // moves by the training average instead.
        if (step.pick) {
            picks = grown(picks, step.pick->realizedReturn);
            promised = grown(promised, step.pick->row.averageReturn);
        }
        equalShare = grown(equalShare, step.equalWeightReturn);
        // All four vectors grow together, one entry per step, so outOfSamplePlot can index the
        // years with a value's index.
        growth.years.push_back(step.window.testYear);
        growth.picks.push_back(picks);
        growth.equalShare.push_back(equalShare);
        growth.promised.push_back(promised);
    }
    return growth;
}

GrowthPlot outOfSamplePlot(const OutOfSampleGrowth& growth, const WalkOutcome& outcome, const NumberFormat& format) {
    GrowthPlot plot;
    // An empty plot has no axes, no note and no lines; growth.years.front() below needs at least
    // one year.
    if (growth.years.empty()) {
        return plot;
    }
    ChartSeries years;
    years.wholeYears = true;
    for (const int year : growth.years) {
        years.years.push_back(std::to_string(year));
        years.yearPositions.push_back(year);
    }
    plot.years = growthYearAxis(years);
    plot.note = noPickNote(outcome.summary.noPick);
    // Starting the range at the start value keeps the first point of every line, drawn at the
    // start value, inside the value axis.
    double low = kGrowthStart;
    double high = kGrowthStart;
    const auto addLine = [&](const std::string& name, int slot, const std::vector<double>& values) {
        PlotLine line{name, legendLabel(name), slot, {}};
        // Test years from 2001 put this point at 2000, so each line rises or falls from one common
        // point.
        line.points.emplace_back(growth.years.front() - 1, kGrowthStart);
        for (std::size_t k = 0; k < values.size(); ++k) {
            line.points.emplace_back(growth.years[k], values[k]);
            low = std::min(low, values[k]);
            high = std::max(high, values[k]);
        }
        plot.lines.push_back(std::move(line));
    };
    // The picks take the portfolio's slot, the promise the buy-and-hold slot and the equal share
    // slot 0.
    addLine("Best six in years not seen", kPortfolioSlot, growth.picks);
    addLine("Best six in years chosen on", kBuyAndHoldSlot, growth.promised);
    addLine("Equal share of all " + std::to_string(outcome.fundNames.size()) + " funds", 0, growth.equalShare);
    // The axis spans the lowest and highest values of all three lines together.
    plot.values = linearChartAxis(low, high, format);
    return plot;
}

std::string outOfSampleSentence(const WalkOutcome& outcome, const NumberFormat& format) {
    const WalkSummary& summary = outcome.summary;
    const std::string chosenOn = outcome.expanding
                                     ? std::string("Chosen on every year before each year")
                                     : "Chosen on the " + countedYears(outcome.trainingYears) + " before each year";
    // Reads summary.equalWeight without a check, so the outcome must carry it.
    const std::string equalShare = "an equal share of all " + std::to_string(outcome.fundNames.size()) +
                                   " funds returned " + shownPercent(summary.equalWeight->averageReturn, format) + ".";
    const int tested = static_cast<int>(outcome.steps.size());
    // Without a realized figure there is no in-sample figure to set against it either, so only the
    // equal share is reported.
    if (!summary.realized) {
        return chosenOn + ", no six met the limits in any of the " + countedYears(tested) + " tested; " + equalShare;
    }
    // Years with a pick are those tested less those without: 12 tested with 1 without gives "11
    // years".
    return chosenOn + ", the best six returned " + shownPercent(summary.realized->averageReturn, format) +
           " a year in the " + countedYears(tested - summary.noPick) + " it had not seen, against " +
           shownPercent(*summary.inSampleReturn, format) + " in the years it was chosen on; " + equalShare;
}

}  // namespace marivelt
