#pragma once

#include "engine/six_fund_search.hpp"
#include "engine/ten_fund_search.hpp"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace marivelt {

// The tables that the searches try, shipped with the program.
inline constexpr const char* kWideAllocationFile = "allocate.ini";     // every fund 5% to 75%
inline constexpr const char* kNarrowAllocationFile = "allocate2.ini";  // every fund 10% to 50%
inline constexpr const char* kSubsetFile = "alloc_max.ini";            // six of ten funds
inline constexpr int kWideAllocationRows = 11628;
inline constexpr int kNarrowAllocationRows = 1287;
inline constexpr int kSubsetRows = 210;

// The two allocation tables, by the range each fund's weight takes.
enum class AllocationRange {
    Narrow,  // every fund 10% to 50%: allocate2.ini, 1287 rows
    Wide,    // every fund 5% to 75%: allocate.ini, 11628 rows
};

struct AllocationTableFile {
    const char* name;
    int rows;
};

constexpr AllocationTableFile allocationTableFile(AllocationRange range) {
    return range == AllocationRange::Wide ? AllocationTableFile{kWideAllocationFile, kWideAllocationRows}
                                          : AllocationTableFile{kNarrowAllocationFile, kNarrowAllocationRows};
}

// Where the shipped table `name` is: the working folder's own copy, or the
// first of `tableDirectories` that holds it. FileError naming every folder
// searched when none does.
std::filesystem::path findTable(const std::string& name, const std::filesystem::path& workingFolder,
                                const std::vector<std::filesystem::path>& tableDirectories);

enum class SpreadColumn { Read, Skip };

// The first `rows` lines of an allocation table, read by fixed columns: the
// weights at columns 1-4, 6-9, 11-14, 16-19, 21-24, 26-29 and the spread at
// 31-34, each read strictly as a single with a period or a comma as the
// decimal separator. Every weight must be from 0 to 1,
// and the six must add up to 1 within 0.005, the rounding of weights written
// with two decimals. With SpreadColumn::Skip the spread is not read and
// stays 0. Throws FileError naming the file and line.
std::vector<AllocationRow> readAllocationTable(const std::filesystem::path& file, int rows,
                                               SpreadColumn spread = SpreadColumn::Read);

// The first `rows` lines of the subset table: single characters at columns
// 1, 3, 5, 7, 9 and a number at columns 11-12. Throws FileError for a line
// too short, a position that is not one of 1-10, or a fund named twice.
std::vector<FundSubset> readSubsetTable(const std::filesystem::path& file, int rows = kSubsetRows);

// The content of an allocation table: every split of 20 steps of 5% into
// six weights of at least `minimumSteps` steps, in ascending order of
// (w1, w2, w3, w4, w5); each line "0.05 0.05 0.05 0.05 0.05 0.75 26.1",
// the spread with one decimal, right-aligned in its four columns.
std::string allocationTableText(int minimumSteps);

// The content of the subset table: the 210 choices of six of ten positions
// in ascending lexicographic order, "1 2 3 4 5 6" to "5 6 7 8 9 10".
std::string subsetTableText();

}  // namespace marivelt
