#include "decimal_digits.hpp"

#include <charconv>
#include <cmath>

namespace marivelt {
namespace {

DecimalDigits significantDigits(double value, int precision) {
    DecimalDigits result;
    result.negative = value < 0;
    if (value == 0 || !std::isfinite(value)) {
        return result;
    }
    // Scientific notation rounds the exact binary value to `precision`
    // significant digits; to_chars writes a period whatever the locale.
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, precision - 1);
    const std::string text(buffer, written.ptr);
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
    int exponent = 0;
    const char* exponentStart = text.c_str() + e + 1;
    std::from_chars(exponentStart + (*exponentStart == '+' ? 1 : 0), text.c_str() + text.size(), exponent);
    result.pointPosition = exponent + 1;
    return result;
}

}  // namespace

DecimalDigits decimalDigits(double value) { return significantDigits(value, 15); }

DecimalDigits decimalDigits(float value) { return significantDigits(value, 7); }

}  // namespace marivelt
