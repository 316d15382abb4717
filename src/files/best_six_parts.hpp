#pragma once

#include "files/best_six_inputs.hpp"
#include "files/best_six_report.hpp"

#include <cstdint>
#include <filesystem>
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
// line for each field ("objective return", "part 2 of 4", "fund <name>",
// "result <subset> <six positions> <table row> <six weights> <return>
// <deviation>", positions and rows from 1), numbers in the shortest text
// that reads back exactly, and a last line "end". Replaced whole.
void writeBestSixPart(const std::filesystem::path& file, const BestSixPart& part);

// Throws FileError naming the file and line of anything it cannot read.
BestSixPart readBestSixPart(const std::filesystem::path& file);

// The result of the whole search from the files of all its parts (one or
// more), exactly as one run would give it. Throws FileError for a file it
// cannot read, a part of another search, a part given twice or a part missing.
BestSixOutcome mergeBestSixParts(const std::vector<std::filesystem::path>& files);

}  // namespace marivelt
