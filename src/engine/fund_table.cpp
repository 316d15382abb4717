/*
 * Keeps the cells in one slot-major vector of slots × positions. growTo builds a larger table and
 * moves each old cell to the same slot and position. Both at overloads share one bounds check.
 */
#include "fund_table.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace marivelt {

FundTable::FundTable(int slots, int positions)
    : slots_(slots), positions_(positions), cells_(static_cast<std::size_t>(slots) * positions) {}

void FundTable::growTo(int slots, int positions) {
    if (slots <= slots_ && positions <= positions_) {
        return;
    }
    FundTable grown(std::max(slots, slots_), std::max(positions, positions_));
    for (int s = 0; s < slots_; ++s) {
        for (int p = 0; p < positions_; ++p) {
            grown.at(s, p) = std::move(at(s, p));
        }
    }
    *this = std::move(grown);
}

FundCell& FundTable::at(int slot, int position) {
    // Any index outside the current size throws std::out_of_range instead of reading another
    // slot's cells.
    if (slot < 0 || slot >= slots_ || position < 0 || position >= positions_) {
        throw std::out_of_range("fund table cell outside the table");
    }
    return cells_[static_cast<std::size_t>(slot) * positions_ + position];
}

const FundCell& FundTable::at(int slot, int position) const {
    return const_cast<FundTable*>(this)->at(slot, position);
}

}  // namespace marivelt
