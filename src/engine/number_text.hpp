#pragma once

#include <string>
#include <string_view>

namespace marivelt {

// The ways a number becomes text. A double shows up to 15 significant
// digits and a single-precision value up to 7; which one a value is decides
// its overload, so pass floats as floats.

// signSpacedText, the Str form: a blank before a value that is not negative (a minus sign
// otherwise), no trailing zeros, no zero before the point of a value below 1
// in size (" .15"), always a period. Values beyond the digits shown switch to
// an exponent (" 1E+15", " 1E-05").
std::string signSpacedText(double value);
std::string signSpacedText(float value);

// listItemText, the Print form: the Str form and one blank, as a number is written as a list item.
std::string listItemText(double value);
std::string listItemText(float value);

// plainNumberText, the Text form: as the Str form without the leading blank, with the zero before
// the point ("0.5") and the user's decimal separator.
std::string plainNumberText(double value, char decimalSeparator = '.');
std::string plainNumberText(float value, char decimalSeparator = '.');

// A Format pattern: "0.00", "#0.0", "#0.0%", "0#", "0#.0", "0#.0%" or the
// named "Percent". The digits that the Str form shows are rounded to the
// decimals of the pattern, a half away from zero. Throws
// std::invalid_argument for a pattern outside that family.
std::string formatNumber(double value, std::string_view pattern, char decimalSeparator = '.');
std::string formatNumber(float value, std::string_view pattern, char decimalSeparator = '.');

}  // namespace marivelt
