// Any bytes as an allocation table ("0.05 0.05 0.05 0.05 0.05 0.75 26.1"
// a line), read by readAllocationTable. Input: one byte of settings, then
// the file. Bits 0-2 give the rows to read less one (1-8), bit 3 skips the
// spread column; the other bits are not used.
//
// Properties: every row holds the fields of its line, four characters at
// columns 1, 6, 11, 16, 21, 26 (and 31 for the spread), each read strictly
// as a single with a period or else a comma as the decimal separator, its
// six weights each from 0 to 1 and adding up to 1 within 0.005; or the reading fails naming the first line at fault and why: a
// line missing, a field starting past the end of its line, a field that
// is not a number, weights out of bounds (found once the six are read,
// before the spread).

#include "files/allocation_tables.hpp"
#include "files/file_error.hpp"
#include "fuzz_input.hpp"
#include "property_check.hpp"
#include "reference_rules.hpp"
#include "scratch_files.hpp"
#include "files/text_file.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace marivelt;
using namespace marivelt::fuzz;

namespace {

struct ExpectedTable {
    std::vector<AllocationRow> rows;
    std::optional<FileError::Kind> fault;
    int faultLine = 0;
};

// The four characters at `first`, read strictly as a single; why not, when they cannot be.
std::optional<FileError::Kind> readField(const std::string& line, std::size_t first, float& value) {
    if (first >= line.size()) {
        return FileError::Kind::LineTooShort;
    }
    const auto read = fileSingleByRule(std::string_view(line).substr(first, 4));
    if (!read) {
        return FileError::Kind::NotANumber;
    }
    value = *read;
    return std::nullopt;
}

// The table as its lines read one by one (the lines as LineReader gives
// them; the line reader's own target checks those).
ExpectedTable expectedReading(const std::vector<std::string>& lines, int rows, SpreadColumn spread) {
    ExpectedTable expected;
    for (int r = 0; r < rows; ++r) {
        if (r >= static_cast<int>(lines.size())) {
            return {{}, FileError::Kind::TooFewLines, static_cast<int>(lines.size()) + 1};
        }
        const std::string& line = lines[r];
        AllocationRow row;
        for (std::size_t k = 0; k < row.weights.size(); ++k) {
            if (const auto fault = readField(line, 5 * k, row.weights[k])) {
                return {{}, fault, r + 1};
            }
        }
        if (!allocationWeightsByRule(row.weights)) {
            return {{}, FileError::Kind::BadValue, r + 1};
        }
        if (spread == SpreadColumn::Read) {
            if (const auto fault = readField(line, 30, row.spread)) {
                return {{}, fault, r + 1};
            }
        }
        expected.rows.push_back(row);
    }
    return expected;
}

bool sameRow(const AllocationRow& a, const AllocationRow& b) {
    for (std::size_t k = 0; k < a.weights.size(); ++k) {
        if (!sameNumber(a.weights[k], b.weights[k])) {
            return false;
        }
    }
    return sameNumber(a.spread, b.spread);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::uint8_t settings = input.takeByte();
    const int rows = 1 + (settings & 7);
    const SpreadColumn spread = (settings & 8) == 0 ? SpreadColumn::Read : SpreadColumn::Skip;
    const auto file = writeScratchFile("allocate.ini", input.takeRest());

    const ExpectedTable expected = expectedReading(readLines(file), rows, spread);
    std::vector<AllocationRow> table;
    try {
        table = readAllocationTable(file, rows, spread);
    } catch (const FileError& error) {
        require(expected.fault == error.kind(), "a table fails for the fault of its first bad line", error.what());
        require(error.line() == expected.faultLine, "a table's error names its first bad line", error.what());
        return 0;
    }
    require(!expected.fault, "a table with a bad line is read");
    require(table.size() == expected.rows.size(), "a table has the rows asked for");
    for (std::size_t r = 0; r < table.size(); ++r) {
        require(sameRow(table[r], expected.rows[r]), "each row holds the fields of its line read strictly as singles");
    }
    return 0;
}
