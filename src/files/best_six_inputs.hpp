#pragma once

#include "engine/best_six_ranking.hpp"
#include "engine/common_years.hpp"
#include "files/allocation_tables.hpp"
#include "files/funds_window.hpp"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marivelt {

// The names of the tables, as the command line and the part files write
// them: "5-75" and "10-50" (an objective's are its batchWord, in
// best_six_objectives.hpp).
std::string_view rangeText(AllocationRange range);
std::optional<AllocationRange> rangeNamed(std::string_view text);

// A line of a list that names a fund an earlier line names: the fund is
// searched once, as its first line places it.
struct RepeatedListName {
    std::string name;
    int line = 0;       // from 1
    int firstLine = 0;  // the line that names the fund first

    friend bool operator==(const RepeatedListName&, const RepeatedListName&) = default;
};

// What a best-six search reads before it starts.
struct BestSixInputs {
    // Each fund once, as the list names it, in the order of its first line.
    std::vector<std::string> fundNames;
    // The list's lines that name a fund again, left out of fundNames, ascending.
    std::vector<RepeatedListName> repeatedNames;
    int years = 0;                             // the years all of them share (see fundsWindow)
    CommonYears window;                        // those years, and where each fund's file holds them
    std::vector<std::string> yearLabels;       // those years' labels, newest first
    std::vector<std::vector<double>> returns;  // returns[fund][year] over those years, newest first
    std::vector<std::array<float, 6>> allocations;
    // Why the funds are paired line by line, not by calendar year (see
    // fundsWindow); empty when their years line up.
    std::string unalignedYears;
    // With a span of years asked for: the funds that lack a year of it
    // (see fundsWindow), when their years line up; the window then holds
    // only the years of the span all the funds hold, or none.
    std::vector<FundLackingYears> lackingYears;
};

// The weights of the range's rows of the table `table`. Throws FileError
// naming the table when it is missing or a row cannot be read.
std::vector<std::array<float, 6>> readBestSixTable(const std::filesystem::path& table, AllocationRange range);

// Reads the funds named from `fundFolder` over the years all of them
// share, or over `years` of them, as readBestSixInputs does, without the
// table. Faults of funds that share no year name `namedBy`, the file that
// names the funds.
BestSixInputs readBestSixFunds(std::vector<std::string> fundNames, const std::filesystem::path& fundFolder,
                               const std::filesystem::path& namedBy, std::optional<YearSpan> years = std::nullopt);

// Reads the list, the funds it names from `fundFolder`, and the range's
// table from `tableFile`. The window is the years all the funds share, by
// calendar year where their labels allow, as in the ten-fund search, or
// the part of them within `years` (see BestSixInputs::lackingYears).
// A fund the list names on several lines is searched once: a result holds
// six different funds. Throws FileError naming the file and line: a list of
// fewer than 6 lines or more than 500, of fewer than 6 different funds, a
// fund or table that cannot be read or is missing, a fund without data,
// funds that share no year (unless `years` is given and some fund lacks
// a year of it).
BestSixInputs readBestSixInputs(const std::filesystem::path& listFile, const std::filesystem::path& fundFolder,
                                const std::filesystem::path& tableFile, AllocationRange range,
                                std::optional<YearSpan> years = std::nullopt);

}  // namespace marivelt
