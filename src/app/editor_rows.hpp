#pragma once

#include "engine/number_format.hpp"
#include "files/fund_data_file.hpp"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace marivelt {

// The fund data editor's rows, newest first: a year box and a return box
// each, as many as a fund data file holds.
constexpr int kEditorRows = kMostFundYears;
struct EditorRow {
    std::string yearText;
    std::string returnText;

    friend bool operator==(const EditorRow&, const EditorRow&) = default;
};
using EditorRows = std::array<EditorRow, kEditorRows>;

// A return box whose text is not a number, or a number out of range.
// Saving it would give a file that no reader accepts, so nothing is written.
class InvalidReturnText : public std::runtime_error {
public:
    InvalidReturnText(int row, FundLineFault fault);
    int row() const { return row_; }
    FundLineFault fault() const { return fault_; }  // NotANumber or OutOfRange

private:
    int row_;
    FundLineFault fault_;
};

// Why saving refuses this row's return, as the user reads it: "The return
// for 2025, "abc", is not a number.  Type it as a percentage such as 12.34
// or -5.2." (the examples in the user's number format) or "The return for
// 2025, "1000000.01", is out of range: returns are limited to ±1,000,000%.".
// Nothing for a return that reads as a number, with the user's decimal
// separator or a period, and for a row that saving leaves out (its year or
// its return empty).
std::optional<std::string> returnProblem(const EditorRow& row, const NumberFormat& format = {});

// The years field as saving sets it: the count of return texts that are not empty, two digits.
std::string yearsOfData(const EditorRows& rows);

// The file's lines as saving writes them: for every row whose year and
// return texts are both not empty, the trimmed year, a blank, the trimmed
// return in the pattern "0.00" with a period whatever the user's format,
// and "%". A return is read with the user's decimal separator or a period.
// Throws InvalidReturnText.
std::vector<std::string> fundFileLines(const EditorRows& rows, const NumberFormat& format = {});

// Saves the rows in `directory` under the name built from the header, its
// years field replaced by yearsOfData(rows); replaces a file of that name
// whole. Returns the path written. Throws InvalidReturnText or FileError.
std::filesystem::path saveEditorRows(const std::filesystem::path& directory, FundFileHeader header,
                                     const EditorRows& rows, const NumberFormat& format = {});

}  // namespace marivelt
