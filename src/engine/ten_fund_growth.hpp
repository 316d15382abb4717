#pragma once

#include "engine/allocation_layout.hpp"
#include "engine/ten_fund_short_rows.hpp"

#include <cstddef>

namespace marivelt {

// The years of the growth loop go four at a time: a window is padded with
// zero returns to a multiple of this.
inline constexpr int kGrowthLanes = 4;

inline int paddedYearsOf(int years) { return (years + kGrowthLanes - 1) / kGrowthLanes * kGrowthLanes; }

// A row's growth and its position in the table.
struct RowGrowth {
    double growth;
    int row;
};

// The growth of each row's money over the years, near enough to tell which
// rows can reach the largest key (kGrowthApproximationShare): the yearly
// returns summed exactly, but multiplied by 0.01 instead of divided by 100
// and multiplied four years at a time. Years are padded with zero returns,
// which grow by exactly 1. A row with a year that loses everything (a
// factor of 0 or below) grows to 0, as its average return is -100% however
// many such years it has.
//
// `terms` holds each weight times each fund's yearly returns, column by
// column, `paddedYears` apart. The walk goes depth-first through the
// layout; each node's sums of the years are made in `levels` (a row of
// years for each column) when a row or a later column needs them, so they
// stay at hand for its rows. Rows that fall short are left out, and each
// larger growth raises the cut of `shortRows`. The growth of the rows
// worked out goes into `growth`, in no set order; returns their number and
// sets the largest growth.
std::size_t approximateGrowth(const AllocationLayout& layout, const double* terms, int years, int paddedYears,
                              ShortRows& shortRows, double* levels, RowGrowth* growth, double& largest);

}  // namespace marivelt
