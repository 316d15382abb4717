#include "decimal_digits.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace marivelt {
namespace {

DecimalDigits significantDigits(double value, int precision) {
    DecimalDigits result;
    result.negative = value < 0;
    if (value == 0 || !std::isfinite(value)) {
        return result;
    }
    // "%.*e" rounds the exact binary value to `precision` significant digits.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, std::fabs(value));
    std::string text(buffer);
    const auto e = text.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.') {
            digits += text[i];
        }
    }
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
    }
    result.digits = digits;
    result.pointPosition = std::atoi(text.c_str() + e + 1) + 1;
    return result;
}

}  // namespace

DecimalDigits decimalDigits(double value) { return significantDigits(value, 15); }

DecimalDigits decimalDigits(float value) { return significantDigits(value, 7); }

}  // namespace marivelt
