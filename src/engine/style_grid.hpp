#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace marivelt {

// The 29 cells of the style grid, in this order: domestic stock "s1"-"s9",
// international stock "i1"-"i9", bonds "b1"-"b9", money market "mm" and
// the cell headed "Unknown", "it". Within a 3 by 3 grid digit n sits in
// row (n - 1) / 3 and column (n - 1) % 3.
inline constexpr int kStyleCellCount = 29;
using StyleCaptions = std::array<std::string, kStyleCellCount>;

// The cell that a fund type code names; nothing for any other text.
std::optional<int> styleCellIndex(std::string_view code);

// The code of a cell, "s1" ... "it".
std::string styleCellCode(int index);

// What a cell holds, from the grid's own headings: "Domestic stock, large
// value", "International stock, small growth", "Bonds, below investment
// grade, long", "Money market", "Unknown".
std::string styleCellMeaning(int index);

// A type code with its meaning, as a list of types shows it: "s1 – Domestic
// stock, large value"; the code alone when it names no cell.
std::string typeCodeWithMeaning(std::string_view code);

// Every cell "0", as the tally starts.
StyleCaptions resetStyleCaptions();

// The tally of six funds: each fund's percentage (its weight times 100)
// added into the cell its code names, each caption a running sum in Str
// form (" 15", " 35"); cells that no fund names keep "0".
StyleCaptions tallyStyleGrid(const std::array<std::string, 6>& codes, const std::array<double, 6>& weights);

}  // namespace marivelt
