#pragma once

#include <optional>
#include <string>
#include <vector>

namespace marivelt {

// One year of one fund in the table: a cell never written shows as empty
// text and counts as 0.
struct FundCell {
    std::string yearLabel;
    std::optional<double> returnPercent;

    double returnOrZero() const { return returnPercent.value_or(0.0); }
};

// The loaded funds' yearly returns by slot and year position, position 0
// being the newest year. Six slots for the main window, ten during the
// ten-fund search.
class FundTable {
public:
    FundTable() = default;
    FundTable(int slots, int positions);

    int slotCount() const { return slots_; }
    int positionCount() const { return positions_; }

    // Grows to at least this many slots and positions, keeping every value
    // stored. Never shrinks: a shorter fund loaded later must not cut the
    // years the other slots hold.
    void growTo(int slots, int positions);

    FundCell& at(int slot, int position);
    const FundCell& at(int slot, int position) const;

private:
    int slots_ = 0;
    int positions_ = 0;
    std::vector<FundCell> cells_;  // slot-major
};

}  // namespace marivelt
