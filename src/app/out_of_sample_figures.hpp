#pragma once

#include "app/chart_plots.hpp"
#include "engine/number_format.hpp"
#include "files/walk_report.hpp"

#include <string>
#include <vector>

namespace marivelt {

// The training length a check offers over `years` years walked: half of
// them rounded down and at least 5, so that a pick rests on more than a
// lucky year or two, but at most years - 1, so that a year is left to
// test; never below kFewestTrainingYears, below which no walk runs.
//   K = max(2, min(max(5, floor(years / 2)), years - 1))
// Over fewer than 3 years no length leaves a year to test: the check then
// refuses with the walk's own reason.
int defaultTrainingYears(int years);

// A test year as the window's table shows it.
struct OutOfSampleRow {
    std::string year;           // "2001"
    std::string trainingYears;  // "1991–2000"
    // "75% Alpha, 5% Beta, ..." in the pick's order, each fund by its
    // readable name; "no pick" when no allocation met the limits.
    std::string pick;
    std::string inSampleReturn;  // the pick's average over its training years; empty without a pick
    std::string realizedReturn;  // the pick's return in the test year; empty without a pick
    std::string equalShareReturn;

    friend bool operator==(const OutOfSampleRow&, const OutOfSampleRow&) = default;
};

// A row for each test year, oldest first, percents to one decimal in `format`.
std::vector<OutOfSampleRow> outOfSampleRows(const WalkOutcome& outcome, const NumberFormat& format);

// What 10,000 put in at the end of the year before the first test year is
// worth at the end of each test year, following three ways of investing:
//   picks_t      = picks_(t-1) x (1 + realized_t / 100), each year's pick held that year;
//   equalShare_t = equalShare_(t-1) x (1 + equal_t / 100), the same share in every fund;
//   promised_t   = promised_(t-1) x (1 + inSample_t / 100), had each pick kept
//                  the average return of its training years.
// A year without a pick leaves the picks' and the promise's lines flat: the
// money waits for a pick, earning nothing. A value never goes below 0.
struct OutOfSampleGrowth {
    std::vector<int> years;  // the test years, oldest first
    std::vector<double> picks;
    std::vector<double> equalShare;
    std::vector<double> promised;
};
OutOfSampleGrowth outOfSampleGrowth(const WalkOutcome& outcome);

// The chart's three lines, each from 10,000 a year before the first test
// year: the picks' (drawn as the portfolio), the promise's (dashed) and
// the equal share of all `funds` funds'; the growth chart's year axis
// (growthYearAxis) and a linear value axis labelled in `format`. The note
// says which years had no pick. No lines without a test year.
GrowthPlot outOfSamplePlot(const OutOfSampleGrowth& growth, const WalkOutcome& outcome, const NumberFormat& format);

// The check in one sentence, percents to one decimal in `format`:
//   "Chosen on the 10 years before each year, the best six returned 6.1% a
//   year in the 12 years it had not seen, against 12.4% in the years it was
//   chosen on; an equal share of all 40 funds returned 7.0%."
// ("Chosen on every year before each year" when expanding.) The first
// figure is the realized returns compounded over the years with a pick,
// the second the mean of the picks' training averages, the third the
// equal share's returns compounded over every test year (see walkSummary).
// Without any pick it says that no six met the limits in any year tested.
// The outcome has a test year.
std::string outOfSampleSentence(const WalkOutcome& outcome, const NumberFormat& format);

// What the printed summary carries of a check: its sentence and its chart.
struct OutOfSampleSummary {
    std::string sentence;
    GrowthPlot growth;
};

}  // namespace marivelt
