#pragma once

#include <string>

namespace marivelt {

// A number as the significant decimal digits that its text forms show:
// value = (negative ? -1 : 1) * 0.d1d2...dn * 10^pointPosition.
// `digits` has no leading or trailing zeros; it is empty for zero.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int pointPosition = 0;
};

// The digits shown for a double (15 significant digits) and for a
// single-precision value (7), rounded from the exact binary value.
DecimalDigits decimalDigits(double value);
DecimalDigits decimalDigits(float value);

}  // namespace marivelt
