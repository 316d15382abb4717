#pragma once

#include "engine/common_years.hpp"
#include "files/fund_data_file.hpp"

#include <string>
#include <vector>

namespace marivelt {

// Funds read from their files, over the years all of them share.
struct FundsWindow {
    CommonYears window;
    std::vector<std::vector<double>> returns;  // returns[fund][k], k = 0 the window's newest year
    std::vector<std::string> yearLabels;       // the window's labels, as the first fund holds them
    // "The funds share no year: ..." when the window is empty; else empty.
    std::string noSharedYear;
    // "The years could not be lined up: ..." when the funds are paired line
    // by line, not by calendar year; else empty.
    std::string unalignedYears;
};

// The common window of these funds (each newest year first, as read) and
// their returns over it, paired by calendar year where their labels allow.
FundsWindow fundsWindow(const std::vector<std::vector<FundYear>>& funds);

}  // namespace marivelt
