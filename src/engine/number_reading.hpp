#pragma once

#include <optional>
#include <string_view>

namespace marivelt {

// Lenient reading: the number at the start of the text (blanks before it
// skipped), with a period as the decimal separator; 0 when there is none.
// " .15" -> 0.15, "15abc" -> 15, "abc" -> 0.
double readLeadingNumber(std::string_view text);

// Strict reading: the whole text must be one decimal number in the user's
// format (blanks around it and a sign allowed, no exponent, no grouping).
// Returns nothing otherwise. The float overload rounds the decimal text
// straight to single precision.
std::optional<double> readStrictNumber(std::string_view text, char decimalSeparator = '.');
std::optional<float> readStrictSingle(std::string_view text, char decimalSeparator = '.');

// Strict reading of a number in a file: a period as the decimal separator,
// or a comma, as files written where the decimal separator is a comma hold
// ("7,5"). A field holds one number and no grouping, so either reads one
// way only: "7,5" and "7.5" are 7.5; "7.5,0" is no number.
std::optional<double> readFileNumber(std::string_view text);
std::optional<float> readFileSingle(std::string_view text);

}  // namespace marivelt
