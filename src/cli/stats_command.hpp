#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace marivelt::cli {

// stats F1.mfd ... F6.mfd [--alloc P1,P2,P3,P4,P5,P6] [--risk-free R]
//       [--benchmark FILE.mfd] [--inflation FILE.mfd] [--years FROM-TO] [--csv FILE] [--json]
// The six funds picked as in the window, over the years FROM to TO when
// given (every fund must hold them), with the allocation of --alloc
// (percentages, multiples of 5 from 0 to 75): the state the window shows,
// the risk figures at the risk-free rate R (percent a year, 0 when not
// given), each fund alone, their correlations, the portfolio bought and
// held, against the benchmark and after the inflation rates of the fund
// data files given, and the notices beside the figures, as a summary or as
// JSON; the window's figures, each fund alone and the correlations as CSV
// to --csv. Throws UsageError.
int statsCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace marivelt::cli
