#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace marivelt {

// The result rows of a search report, as CSV (see csv_writer.hpp): a
// header naming the columns, then one record per result row of the report,
// in its order, each figure the number the report shows (csvNumber), so
// that rounding it to the report's decimals gives the report's figure.
//
// - A six-fund report: a column per fund, headed with the fund's name as
//   the report names it, holding its weight in percent; then "Average
//   Return %", "Std Dev" and "Alloc Std Dev".
// - A ten-fund report: "Fund 1" to "Fund 6" holding the names of the six
//   fund data files, then "Average Return %" and "Std Dev".
// - A best-six report: "Fund 1" to "Fund 6" as for ten funds, "Weight 1 %"
//   to "Weight 6 %", then "Average Return %" and "Std Dev".
//
// Nothing when the text (CR LF or LF line ends) is neither: the welcome
// text, a report cut short or one edited by hand.
std::optional<std::string> reportCsv(std::string_view reportText);

}  // namespace marivelt
