#pragma once

#include "files/fund_file_name.hpp"

#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace marivelt {

// One line of a fund data file: "2004 12.34%".
struct FundYear {
    std::string yearLabel;  // the line's first four characters
    double returnPercent = 0;
};

// The largest return, in percent either way, that a fund data file may
// hold: a ten-thousand-fold gain in one year, far beyond any real fund.
// A larger figure is a typing error, and would overflow the statistics.
inline constexpr double kLargestReturnPercent = 1'000'000;

// Why a line or a return text could not be read.
enum class FundLineFault {
    None,
    TooShort,    // no room for a year and a return
    NotANumber,  // the return is not a number as the strict reading takes it
    OutOfRange,  // a number beyond kLargestReturnPercent either way
};

// Reads one line: the year label is its first four characters; the return
// is the text from the sixth character up to, not including, the last
// (the "%"), read strictly and within kLargestReturnPercent. The fifth and
// last characters are not examined.
FundLineFault parseFundLine(std::string_view line, char decimalSeparator, FundYear& year);

// The lines of a fund data file, newest year first; at most `maxLines` when
// given. Throws FileError naming the file and line of any fault, and
// quoting the return that is not a number or out of range.
std::vector<FundYear> readFundFile(const std::filesystem::path& file, char decimalSeparator = '.',
                                   std::optional<int> maxLines = std::nullopt);

// The number of lines of a file (a fund data file or a list), by the line rule of LineReader.
int countLines(const std::filesystem::path& file);

// The editor's rows: row 0 is the current calendar year, row 20 twenty years before.
constexpr int kEditorRows = 21;
struct EditorRow {
    std::string yearText;
    std::string returnText;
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

// The years field as saving sets it: the count of return texts that are not empty, two digits.
std::string yearsOfData(const EditorRows& rows);

// The file's lines as saving writes them: for every row whose year and
// return texts are both not empty, the trimmed year, a blank, the trimmed
// return in the pattern "0.00", and "%". Throws InvalidReturnText.
std::vector<std::string> fundFileLines(const EditorRows& rows, char decimalSeparator = '.');

// Saves the editor's content in `directory` under the name built from the
// header, its years field replaced by yearsOfData(rows); replaces a file of
// that name whole. Returns the path written. Throws InvalidReturnText or FileError.
std::filesystem::path writeFundFile(const std::filesystem::path& directory, FundFileHeader header,
                                    const EditorRows& rows, char decimalSeparator = '.');

}  // namespace marivelt
