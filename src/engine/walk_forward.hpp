#pragma once

#include "engine/best_six_ranking.hpp"
#include "engine/best_six_search.hpp"
#include "engine/row_figures.hpp"

#include <array>
#include <optional>
#include <vector>

namespace marivelt {

// The years of one step of a walk forward: an allocation is chosen on the
// training years and judged on the year after them, which it has not seen.
struct WalkWindow {
    int testYear = 0;
    int firstTrainingYear = 0;
    int lastTrainingYear = 0;  // the year before the test year

    friend bool operator==(const WalkWindow&, const WalkWindow&) = default;
};

// The steps of a walk over the calendar years oldestYear to newestYear with
// K = trainingYears, oldest first: the test years t = oldest + K ... newest,
// each trained on t - K ... t - 1, or, when `expanding`, on every year
// from the oldest to t - 1. None when K is not below the years walked.
std::vector<WalkWindow> walkWindows(int oldestYear, int newestYear, int trainingYears, bool expanding);

// What one step chose: rank 1 of the search over its training years.
struct WalkPick {
    BestSixRow row;                  // the funds, the table row and the in-sample figures
    std::array<float, 6> weights{};  // the table row's weights
    double realizedReturn = 0;       // percent, in the test year; see walkForward

    friend bool operator==(const WalkPick&, const WalkPick&) = default;
};

struct WalkStep {
    WalkWindow window;
    std::optional<WalkPick> pick;  // none when no row met the limits over the training years
    double equalWeightReturn = 0;  // percent, in the test year; see equalWeightReturn

    friend bool operator==(const WalkStep&, const WalkStep&) = default;
};

// The mean of every fund's return in year y (0 the newest) of the window:
// (((R1 + R2) + R3) + ... + RN) / N, the funds in list order. The return of
// an equal share of every fund, rebalanced each year.
double equalWeightReturn(const std::vector<std::vector<double>>& returns, int year);

// Each step of `windows` in turn: the best row, by searchBestSix with the
// query (kept to its first row, over the whole list), of the funds over
// the step's training years, and its realized return in the test year,
// formed as the main window forms a year's return: allocationYearReturn
// of the row's selectorWeights and its funds' returns, in the row's fund
// order. returns[f][y] is fund f's return in year y of the common window,
// y = 0 its newest year, `newestYear`; every window lies within it.
// The steps are searched side by side, the control's threads shared
// among them, and each search's figures are those of any number of
// threads. Progress counts the subsets of every step's search together,
// never going back, on the calling thread. Returns no steps when
// cancelled; throws as searchBestSix.
std::optional<std::vector<WalkStep>> walkForward(const std::vector<std::vector<double>>& returns, int newestYear,
                                                 const std::vector<std::array<float, 6>>& allocations,
                                                 const BestSixQuery& query, const std::vector<WalkWindow>& windows,
                                                 const BestSixControl& control = {});

// The walk's figures over its test years.
struct WalkSummary {
    // Of the realized returns of the steps with a pick; none without any.
    std::optional<RowFigures> realized;
    // Of the equal-weight returns of every step; none without a step.
    std::optional<RowFigures> equalWeight;
    // The mean of the picks' in-sample (training) average returns, in step
    // order, oldest first; none without any pick.
    std::optional<double> inSampleReturn;
    int noPick = 0;  // the steps without a pick
};

// The summary of the steps. A series of m yearly returns r (percent) has
// the figures of figuresOfYearlyReturns over them, newest year first:
//   average   = 100 (((1 + r1/100) ... (1 + rm/100))^(1/m) - 1), -100 after a
//               year that loses everything (m >= 2), as the main window
//               compounds its average return;
//   deviation = sqrt(Q/m - (S/m)^2), Q = sum r^2, S = sum r, a variance at or
//               below kNoiseVarianceShare x Q/m counted as 0, as the best-six
//               search forms it.
WalkSummary walkSummary(const std::vector<WalkStep>& steps);

}  // namespace marivelt
