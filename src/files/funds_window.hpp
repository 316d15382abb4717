#pragma once

#include "engine/common_years.hpp"
#include "files/fund_data_file.hpp"

#include <optional>
#include <string>
#include <vector>

namespace marivelt {

// A fund that lacks a year of the span a window was asked for.
struct FundLackingYears {
    int fund = 0;                   // from 0, in the order the funds were given
    std::optional<YearSpan> holds;  // the years the fund holds; nothing when it holds none

    friend bool operator==(const FundLackingYears&, const FundLackingYears&) = default;
};

// Funds read from their files, over the years all of them share.
struct FundsWindow {
    CommonYears window;
    std::vector<std::vector<double>> returns;  // returns[fund][k], k = 0 the window's newest year
    std::vector<std::string> yearLabels;       // the window's labels, as the first fund holds them
    // "The funds share no year: ..." when no year is shared; else empty.
    std::string noSharedYear;
    // "The years could not be lined up: ..." when the funds are paired line
    // by line, not by calendar year; else empty.
    std::string unalignedYears;
    // With a span asked for and the funds paired by year: each fund that
    // lacks a year of it, in order; empty when all of them hold it.
    std::vector<FundLackingYears> lackingYears;
};

// The common window of these funds (each newest year first, as read) and
// their returns over it, paired by calendar year where their labels allow.
// With `years`, the window is limited to the years of that span all the
// funds hold (see limitedToYears); lackingYears names the funds that lack
// any of them.
FundsWindow fundsWindow(const std::vector<std::vector<FundYear>>& funds, std::optional<YearSpan> years = std::nullopt);

}  // namespace marivelt
