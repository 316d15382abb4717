#pragma once

#include "app/chart_series.hpp"
#include "app/main_state.hpp"
#include "engine/number_format.hpp"

#include <string>
#include <vector>

namespace marivelt {

// A row of the Charts window's figures: a caption and a text for each column.
struct FigureRow {
    std::string caption;
    std::vector<std::string> cells;
};

// The risk figures of the portfolio and each fund, a column each in the
// series' order (portfolio first), in `format` (see FigureTexts):
//   Growth of 10,000   the last value, to the unit: "13,310"
//   Maximum drawdown   "23.4%"
//   Worst year         "-12.3% (2002)"
//   Best year          "31.0% (1997)"
//   Sharpe ratio       "0.52", "none" where it has no value
//   Sortino ratio      "0.81", "none" where it has no value
std::vector<FigureRow> riskFigureRows(const ChartSeries& series, const NumberFormat& format);

// The comparisons, in the same columns: each fund alone ("Average alone"
// "8.3%", "Deviation alone" "12.1", the portfolio's cells empty), then in
// the portfolio's column only its average bought and held ("Buy and hold
// average"), with a benchmark its figures against it ("Tracking error"
// "4.2", "Beta" "0.87", "Correlation with benchmark" "0.91", "Up capture"
// "95.0%", "Down capture" "80.1%", "none" where one has no value) and with
// inflation its average after it ("Average after inflation" "5.6%").
std::vector<FigureRow> comparisonFigureRows(const ChartSeries& series, const NumberFormat& format);

// The line over the figures naming the series' years, the count's noun
// agreeing with it: "Over the 1 year from 2004 to 2004.", "Over the 8 years
// from 1997 to 2004.". The series has at least one year.
std::string figuresYearsNote(const ChartSeries& series);

// The statistics the main window shows for the portfolio, as it shows them:
// average return, standard deviation, allocation deviation, total allocation.
std::vector<FigureRow> windowStatisticRows(const MainState& state);

}  // namespace marivelt
