#pragma once

#include "files/fund_data_file.hpp"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marivelt::fuzz {

// The rules the readers follow, written out a second time apart from them,
// so that a fuzz target can hold a reader's answer against the rule's.

// A file's lines: a line ends at CR LF or at a bare LF, a lone CR is part
// of its line, a last line without an ending still counts, and a final
// line ending does not start an empty line after it.
std::vector<std::string> splitLinesByRule(std::string_view bytes);

// A strict number: blanks (' ') around, then [sign] digits [separator
// digits] with at least one digit. Its value is the decimal rounded to the
// nearest double (single) by the C library; nothing when the text has
// another form or no double (single) holds the value: too large, or so
// small that it rounds to 0 although one of its digits is not 0.
std::optional<double> strictDoubleByRule(std::string_view text, char separator);
std::optional<float> strictSingleByRule(std::string_view text, char separator);

// A return of a fund data file: a strict number (as above, a double) of
// at most 1,000,000 (percent) either way. One beyond that is out of range,
// and so is one too large for a double; any other text is not a number,
// also a number too small for a double, which is well within the range.
struct ReturnByRule {
    FundLineFault fault = FundLineFault::None;  // None, NotANumber or OutOfRange
    double value = 0;                           // when read
};
ReturnByRule fundReturnByRule(std::string_view text, char separator);

// A return as a fund data file's line holds it: read with a period as the
// decimal separator, or, when that gives no number, with a comma.
ReturnByRule fileReturnByRule(std::string_view text);

// A single of an allocation table's field: with a period, or else a comma.
std::optional<float> fileSingleByRule(std::string_view text);

// The six weights of an allocation row: each from 0 to 1, and added up
// (as doubles, from the first to the sixth) 1 within 0.005, half of the
// 0.01 to which weights written with two decimals are rounded.
bool allocationWeightsByRule(const std::array<float, 6>& weights);

// A path is read when it leads, through any symbolic links, to a regular
// file of at most 16 MiB (16,777,216 bytes); a folder, a pipe, a device, a
// missing file and a larger file are refused before any byte is read.
bool readableByRule(const std::filesystem::path& file);

// A lenient number: blanks (' ' or tab) skipped, then [sign] digits
// [period digits] with at least one digit, and an exponent ("E+05", "e3")
// when one follows. 0 when there is no such number or no double holds it.
double leadingNumberByRule(std::string_view text);

// Equal, and of the same sign when both are zero.
bool sameNumber(double a, double b);

// The characters of UTF-8 text, each a lead byte and the continuation
// bytes it announces; nothing when a byte is out of place.
std::optional<std::vector<std::string_view>> utf8Characters(std::string_view text);

}  // namespace marivelt::fuzz
