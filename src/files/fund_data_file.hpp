#pragma once

#include "files/fund_file_name.hpp"

#include <filesystem>
#include <optional>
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
// (the "%"), read strictly with a period or a comma as the decimal
// separator and within kLargestReturnPercent. The fifth and last characters
// are not examined.
FundLineFault parseFundLine(std::string_view line, FundYear& year);

// The lines of a fund data file, newest year first; at most `maxLines` when
// given. Throws FileError naming the file and line of any fault, and
// quoting the return that is not a number or out of range.
std::vector<FundYear> readFundFile(const std::filesystem::path& file, std::optional<int> maxLines = std::nullopt);

// The number of lines of a file (a fund data file or a list), by the line rule of LineReader.
int countLines(const std::filesystem::path& file);

// A fund data file holds at most this many years, newest first.
inline constexpr int kMostFundYears = 21;

// The text "returns are limited to ±1,000,000%", for messages.
extern const char* const kReturnLimitText;

// Reads a return's text strictly, with a period or a comma as the decimal
// separator, and within kLargestReturnPercent, as a fund data file's line
// holds it (without the "%").
FundLineFault readFundReturn(std::string_view text, double& value);

// A year as a line of the file: its label, a blank, the return in the
// pattern "0.00" with a period whatever the user's language, and "%":
// the same bytes on every machine.
std::string fundFileLine(const std::string& yearLabel, double returnPercent);

// Writes these lines in `directory` under the name built from the header,
// replacing a file of that name whole. Returns the path written. Throws
// FileError.
std::filesystem::path writeFundFile(const std::filesystem::path& directory, const FundFileHeader& header,
                                    const std::vector<std::string>& lines);

}  // namespace marivelt
