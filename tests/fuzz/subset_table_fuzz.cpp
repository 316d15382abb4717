// Any bytes as the subset table ("1 2 3 4 5 10" a line), read by
// readSubsetTable. Input: one byte whose value modulo 16 gives the rows to
// read less one (1-16), then the file.
//
// Properties: every subset holds the positions of its line, single
// characters at columns 1, 3, 5, 7, 9 and two at columns 11-12, each a
// whole number from 1 to 10 once blanks are trimmed, six different funds;
// or the reading fails naming the first line at fault and why: a line
// missing, a field starting past the end of its line, a field that is not
// digits, a number outside 1-10, a fund named twice (found once the six
// are read).

#include "files/allocation_tables.hpp"
#include "files/file_error.hpp"
#include "fuzz_input.hpp"
#include "property_check.hpp"
#include "scratch_files.hpp"
#include "files/text_file.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace marivelt;
using namespace marivelt::fuzz;

namespace {

struct Fault {
    FileError::Kind kind;
    int line;
};

// A position field: a fault, or the position.
std::optional<Fault> readPosition(const std::string& line, std::size_t first, std::size_t width, int lineNumber,
                                  int& position) {
    if (first >= line.size()) {
        return Fault{FileError::Kind::LineTooShort, lineNumber};
    }
    std::string field = line.substr(first, width);
    field.erase(0, field.find_first_not_of(' '));
    field.erase(field.find_last_not_of(' ') + 1);
    if (field.empty() || field.find_first_not_of("0123456789") != std::string::npos) {
        return Fault{FileError::Kind::NotANumber, lineNumber};
    }
    position = std::stoi(field);  // at most two digits
    if (position < 1 || position > 10) {
        return Fault{FileError::Kind::BadValue, lineNumber};
    }
    return std::nullopt;
}

bool sixDifferentFunds(FundSubset subset) {
    std::sort(subset.begin(), subset.end());
    return std::adjacent_find(subset.begin(), subset.end()) == subset.end();
}

struct ExpectedTable {
    std::vector<FundSubset> subsets;
    std::optional<Fault> fault;
};

// The table as its lines read one by one (the lines as LineReader gives
// them; the line reader's own target checks those).
ExpectedTable expectedReading(const std::vector<std::string>& lines, int rows) {
    ExpectedTable expected;
    for (int r = 0; r < rows; ++r) {
        if (r >= static_cast<int>(lines.size())) {
            return {{}, Fault{FileError::Kind::TooFewLines, static_cast<int>(lines.size()) + 1}};
        }
        FundSubset subset{};
        for (std::size_t k = 0; k < 6; ++k) {
            const std::size_t first = k < 5 ? 2 * k : 10;
            const std::size_t width = k < 5 ? 1 : 2;
            if (const auto fault = readPosition(lines[r], first, width, r + 1, subset[k])) {
                return {{}, fault};
            }
        }
        if (!sixDifferentFunds(subset)) {
            return {{}, Fault{FileError::Kind::BadValue, r + 1}};
        }
        expected.subsets.push_back(subset);
    }
    return expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const int rows = 1 + input.takeByte() % 16;
    const auto file = writeScratchFile("alloc_max.ini", input.takeRest());

    const ExpectedTable expected = expectedReading(readLines(file), rows);
    std::vector<FundSubset> table;
    try {
        table = readSubsetTable(file, rows);
    } catch (const FileError& error) {
        require(expected.fault && expected.fault->kind == error.kind(),
                "a subset table fails for the fault of its first bad line", error.what());
        require(error.line() == expected.fault->line, "a subset table's error names its first bad line", error.what());
        return 0;
    }
    require(!expected.fault, "a subset table with a bad line is read");
    require(table == expected.subsets, "each subset holds the positions of its line");
    return 0;
}
