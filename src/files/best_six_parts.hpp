#pragma once

#include "engine/common_years.hpp"
#include "files/best_six_inputs.hpp"
#include "files/best_six_report.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace marivelt {

// One share of a best-six search, as a part file keeps it: everything a
// merge needs to check that parts belong to one search and to rebuild the
// whole search's result.
struct BestSixPart {
    std::vector<std::string> fundNames;
    int years = 0;
    AllocationRange range = AllocationRange::Wide;
    BestSixQuery query;  // its part and parts say which share this is
    std::uint64_t dataFingerprint = 0;
    std::uint64_t subsets = 0;       // of this share
    std::uint64_t rowsSearched = 0;  // of this share
    std::vector<BestSixEntry> entries;  // this share's best, best first

    friend bool operator==(const BestSixPart&, const BestSixPart&) = default;
};

// A fingerprint (64-bit FNV-1a) of the returns over the window and of the
// table's weights: parts of searches of different data differ in it.
std::uint64_t bestSixDataFingerprint(const BestSixInputs& inputs);

// The part file: a first line naming the format and its version, then a
// line for each field ("objective return", "class bond 30 none" for each
// class's least and largest share, "part 2 of 4", "fund <name>", "include
// 3 7" and "exclude none" for the kept and left-out funds' positions,
// "result <subset> <six positions> <table row> <six weights> <return>
// <deviation>", positions and rows from 1), numbers in the shortest text
// that reads back exactly, a line "end", and last its checksum line (see
// bestSixPartChecksumLine). Replaced whole.
void writeBestSixPart(const std::filesystem::path& file, const BestSixPart& part);

// "checksum " and the 64-bit FNV-1a of the lines (each followed by "\n"),
// as 16 lower-case hexadecimal digits: a part cut short or changed by
// accident on its way between machines no longer matches it.
std::string bestSixPartChecksumLine(const std::vector<std::string>& lines);

// Reads a part as a search writes it, and refuses with FileError, naming
// the file and the line, anything a search cannot write: an older version
// of the format, a last line other than the checksum of the rest, a number outside
// its field's range (top 1 to 100000, parts 1 to 1000000, 6 to 500 funds,
// positions 1 to the funds, table rows 1 to the range's rows, a subset of
// the share), a fund name that is blank, has a folder part, is longer
// than a file name may be or is named twice, a subset or row count other than the share's
// (subsets x table rows), more results than the top or the rows, a limit
// or figure that is not a finite number, a negative deviation, a result
// repeated, out of the search's order or outside its limits (a class's
// share, by the classes of the funds' names, a kept fund missing or a
// left-out fund held), class limits that contradict each other, or a fund
// both kept and left out.
BestSixPart readBestSixPart(const std::filesystem::path& file);

// Where the allocation table of a range is, as the search finds it.
using TableOfRange = std::function<std::filesystem::path(AllocationRange)>;

// A merged search, and whether its figures were checked against the funds.
struct MergedBestSix {
    BestSixOutcome outcome;
    // Why the results' figures were not worked out again from the funds;
    // nothing when they were.
    std::optional<std::string> figuresUnchecked;
    // The years of the funds the figures were worked out again from, as
    // the search read them; nothing when they were not.
    std::optional<CommonYears> window;
};

// The result of the whole search from the files of all its parts (one or
// more), exactly as one run would give it. When every fund the parts name
// is in `fundFolder`, the funds are read as the search reads them and each
// result's return and deviation are worked out again from them. Throws
// FileError for a file it cannot read, a part of another search, a part
// given twice, a part missing, a result whose weights are not those of its
// row of the range's table, funds whose returns are not those the search
// read, or a figure other than the funds give. `progress` is told the
// subsets of the parts read so far.
MergedBestSix mergeBestSixParts(const std::vector<std::filesystem::path>& files, const TableOfRange& tableOf,
                                const std::optional<std::filesystem::path>& fundFolder = std::nullopt,
                                const std::function<void(const BestSixProgress&)>& progress = {});

}  // namespace marivelt
