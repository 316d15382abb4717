/*
 * Turns doubles and floats into text in three forms: sign-spaced, plain, and laid out by a Format
 * pattern. Each public overload picks the significant-digit limit, 15 or 7, and calls a template.
 * The template answers non-finite values first, then takes the value's sign, digit string and
 * point position from decimalDigits. magnitudeText lays out the first two forms. For the pattern
 * form, parsePattern checks the pattern and applyPattern rounds the digits and lays them out.
 */
#include "number_text.hpp"

#include "engine/decimal_digits.hpp"

#include <cmath>
#include <stdexcept>

namespace marivelt {
namespace {

constexpr int kDoubleDigits = 15;
constexpr int kSingleDigits = 7;

std::string nonFiniteText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    return value < 0 ? "-Inf" : "Inf";
}

// A negative count gives an empty string, so callers can pass a difference of positions without
// checking its sign.
std::string zeros(int count) { return std::string(count > 0 ? count : 0, '0'); }

// The magnitude in plain or exponent notation; `leadingZero` adds the 0 of "0.5".
std::string magnitudeText(const DecimalDigits& d, int precision, bool leadingZero, char separator) {
    if (d.digits.empty()) {
        return "0";
    }
    const int n = static_cast<int>(d.digits.size());
    // pointPosition counts the digits before the point, so 0.15 ("15", 0) has exponent -1 and 1200
    // ("12", 4) has exponent 3.
    const int exponent = d.pointPosition - 1;
    // 1e15 with 15 digits has exponent 15 and becomes "1E+15"; 0.00001 has exponent -5 and becomes
    // "1E-05", while 0.0001 (exponent -4) stays plain.
    if (exponent >= precision || exponent < -4) {
        std::string text = d.digits.substr(0, 1);
        if (n > 1) {
            text += separator + d.digits.substr(1);
        }
        const int size = exponent < 0 ? -exponent : exponent;
        text += exponent < 0 ? "E-" : "E+";
        // The exponent is padded to at least two digits, so "E+05" but "E+123".
        text += (size < 10 ? "0" : "") + std::to_string(size);
        return text;
    }
    if (d.pointPosition <= 0) {
        // 0.05 ("5", -1) gives ".05", or "0.05" with leadingZero.
        return (leadingZero ? "0" : "") + std::string(1, separator) + zeros(-d.pointPosition) + d.digits;
    }
    if (d.pointPosition >= n) {
        // Trailing zeros come back from the point position: "12" at 4 gives "1200".
        return d.digits + zeros(d.pointPosition - n);
    }
    return d.digits.substr(0, d.pointPosition) + separator + d.digits.substr(d.pointPosition);
}

template <typename Real>
std::string strFormOf(Real value, int precision) {
    if (!std::isfinite(value)) {
        // NaN is not below 0, so it gets the blank, as Inf does, and only -Inf has none.
        return (value < 0 ? "" : " ") + nonFiniteText(value);
    }
    const DecimalDigits d = decimalDigits(value);
    return (d.negative ? "-" : " ") + magnitudeText(d, precision, false, '.');
}

template <typename Real>
std::string textFormOf(Real value, int precision, char separator) {
    if (!std::isfinite(value)) {
        return nonFiniteText(value);
    }
    const DecimalDigits d = decimalDigits(value);
    return (d.negative ? "-" : "") + magnitudeText(d, precision, true, separator);
}

struct Pattern {
    int minIntegerDigits = 0;
    int decimals = 0;
    bool percent = false;
};

// A '0' or '#' integer part is required, followed by an optional '.' and at least one '0'. A
// trailing '%' sets percent; "Percent" is shorthand for one integer digit and two decimals.
Pattern parsePattern(std::string_view text) {
    if (text == "Percent") {
        return {1, 2, true};
    }
    Pattern pattern;
    std::string_view body = text;
    if (!body.empty() && body.back() == '%') {
        pattern.percent = true;
        body.remove_suffix(1);
    }
    const auto point = body.find('.');
    const std::string_view integerPart = body.substr(0, point);
    const std::string_view fractionPart = point == std::string_view::npos ? std::string_view{} : body.substr(point + 1);
    bool valid = !integerPart.empty();
    for (std::size_t i = 0; i < integerPart.size(); ++i) {
        const char c = integerPart[i];
        valid = valid && (c == '0' || c == '#');
        // The minimum integer width runs from the first '0' to the end of the integer part: "#0"
        // gives 1, "0#" gives 2, and "#" gives 0, which prints ".5" for 0.5.
        if (c == '0' && pattern.minIntegerDigits == 0) {
            pattern.minIntegerDigits = static_cast<int>(integerPart.size() - i);
        }
    }
    for (const char c : fractionPart) {
        valid = valid && c == '0';
    }
    if (!valid || (point != std::string_view::npos && fractionPart.empty())) {
        throw std::invalid_argument("unsupported number pattern: " + std::string(text));
    }
    pattern.decimals = static_cast<int>(fractionPart.size());
    return pattern;
}

// Rounds the shown digits to `decimals` places, a half away from zero, and
// lays them out as the pattern asks.
std::string applyPattern(DecimalDigits d, const Pattern& pattern, char separator) {
    // Percent scales by 100 by moving the point two places; zero has no digits to move.
    if (pattern.percent && !d.digits.empty()) {
        d.pointPosition += 2;
    }
    // 0.125 with "0.00" has digits "125" at point 0, so keep is 2. When keep is negative, every
    // digit lies past the last decimal and the result is all zeros.
    const int keep = d.pointPosition + pattern.decimals;  // digits left of the rounding place
    std::string kept;
    if (keep >= 0) {
        kept = d.digits.substr(0, std::min<std::size_t>(keep, d.digits.size()));
        kept += zeros(keep - static_cast<int>(kept.size()));
    }
    // Only the first dropped digit decides, so a half rounds away from zero: '5' in "125" turns
    // "12" into "13", giving "0.13".
    const bool roundUp = keep >= 0 && keep < static_cast<int>(d.digits.size()) && d.digits[keep] >= '5';
    // The carry turns trailing 9s into 0s and may add a digit: 9.996 with "0.00" keeps "999",
    // becomes "1000", and prints "10.00".
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[i] == '9') {
            kept[i--] = '0';
        }
        if (i >= 0) {
            ++kept[i];
        } else {
            kept.insert(kept.begin(), '1');
        }
    }
    // `kept` now holds the rounded magnitude times 10^decimals, as an integer.
    const int fractionStart = static_cast<int>(kept.size()) - pattern.decimals;
    std::string integerDigits = fractionStart > 0 ? kept.substr(0, fractionStart) : "";
    std::string fractionDigits = fractionStart >= 0 ? kept.substr(fractionStart) : zeros(-fractionStart) + kept;
    const auto firstNonZero = integerDigits.find_first_not_of('0');
    // Leading zeros are stripped, then padded back only up to the pattern's minimum, so "#0.0"
    // prints 0.5 as "0.5".
    integerDigits = firstNonZero == std::string::npos ? "" : integerDigits.substr(firstNonZero);
    if (static_cast<int>(integerDigits.size()) < pattern.minIntegerDigits) {
        integerDigits.insert(0, zeros(pattern.minIntegerDigits - static_cast<int>(integerDigits.size())));
    }
    // The sign follows the value, not the rounded digits, so -0.001 with "0.00" prints "-0.00".
    std::string text = d.negative ? "-" : "";
    text += integerDigits;
    if (pattern.decimals > 0) {
        text += separator + fractionDigits;
    }
    if (pattern.percent) {
        text += '%';
    }
    return text;
}

template <typename Real>
std::string formatOf(Real value, std::string_view patternText, char separator) {
    // The pattern is checked before the non-finite test, so a bad pattern throws even for NaN or
    // Inf.
    const Pattern pattern = parsePattern(patternText);
    if (!std::isfinite(value)) {
        return nonFiniteText(value);
    }
    return applyPattern(decimalDigits(value), pattern, separator);
}

}  // namespace

// The limit decides only where magnitudeText switches to an exponent; the digits themselves come
// from decimalDigits for the value's own type.
std::string signSpacedText(double value) { return strFormOf(value, kDoubleDigits); }
std::string signSpacedText(float value) { return strFormOf(value, kSingleDigits); }

std::string listItemText(double value) { return signSpacedText(value) + ' '; }
std::string listItemText(float value) { return signSpacedText(value) + ' '; }

std::string plainNumberText(double value, char decimalSeparator) {
    return textFormOf(value, kDoubleDigits, decimalSeparator);
}
std::string plainNumberText(float value, char decimalSeparator) {
    return textFormOf(value, kSingleDigits, decimalSeparator);
}

std::string formatNumber(double value, std::string_view pattern, char decimalSeparator) {
    return formatOf(value, pattern, decimalSeparator);
}
std::string formatNumber(float value, std::string_view pattern, char decimalSeparator) {
    return formatOf(value, pattern, decimalSeparator);
}

}  // namespace marivelt
