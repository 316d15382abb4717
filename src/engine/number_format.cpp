/*
 * Rewrites number text written with a period into the user's separators. localNumberText copies
 * any leading sign, groups the whole digits when asked, and maps each period to the decimal
 * separator; the shown functions choose the formatter and whether to group. typedWithPeriod goes
 * the other way, for what the user types.
 */
#include "number_format.hpp"

#include "engine/number_text.hpp"

namespace marivelt {
namespace {

bool isNumberDigit(char c) { return c >= '0' && c <= '9'; }

// Two decimals give the pattern "0.00"; zero or fewer give "0".
std::string decimalsPattern(int decimals) { return decimals > 0 ? "0." + std::string(decimals, '0') : "0"; }

// A figure rounded to zero loses its minus sign.
std::string figureText(std::string text, const NumberFormat& format) {
    // Only text made of minus signs, zeros and periods, such as "-0.0", loses its sign; "-0.01"
    // keeps it.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    return localNumberText(text, format, true);
}

}  // namespace

std::string localNumberText(std::string_view periodText, const NumberFormat& format, bool grouped) {
    std::string text;
    std::size_t i = 0;
    // Everything before the first digit or period, such as a sign, is copied unchanged.
    while (i < periodText.size() && !isNumberDigit(periodText[i]) && periodText[i] != '.') {
        text += periodText[i++];
    }
    const std::size_t wholeStart = i;
    while (i < periodText.size() && isNumberDigit(periodText[i])) {
        ++i;
    }
    const std::size_t wholeDigits = i - wholeStart;
    for (std::size_t k = 0; k < wholeDigits; ++k) {
        // A separator goes before digit k when the count of digits from k onward is a multiple of
        // three: for "1234567", k = 1 and k = 4, giving "1,234,567".
        if (grouped && k > 0 && (wholeDigits - k) % 3 == 0) {
            text += format.groupSeparator;
        }
        text += periodText[wholeStart + k];
    }
    // The decimals and any exponent are copied with each period replaced, and are never grouped.
    for (; i < periodText.size(); ++i) {
        if (periodText[i] == '.') {
            text += format.decimalSeparator;
        } else {
            text += periodText[i];
        }
    }
    return text;
}

std::string shownText(double value, const NumberFormat& format) {
    return localNumberText(plainNumberText(value), format, false);
}
std::string shownText(float value, const NumberFormat& format) {
    return localNumberText(plainNumberText(value), format, false);
}

std::string shownPattern(double value, std::string_view pattern, const NumberFormat& format) {
    return localNumberText(formatNumber(value, pattern), format, false);
}
std::string shownPattern(float value, std::string_view pattern, const NumberFormat& format) {
    return localNumberText(formatNumber(value, pattern), format, false);
}

std::string shownFigure(double value, int decimals, const NumberFormat& format) {
    return figureText(formatNumber(value, decimalsPattern(decimals)), format);
}
std::string shownFigure(float value, int decimals, const NumberFormat& format) {
    return figureText(formatNumber(value, decimalsPattern(decimals)), format);
}

std::string shownPercent(double value, const NumberFormat& format) { return shownFigure(value, 1, format) + "%"; }

std::string shownRatio(const std::optional<double>& value, const NumberFormat& format) {
    return value ? shownFigure(*value, 2, format) : "none";
}

std::string shownCount(std::uint64_t count, const NumberFormat& format) {
    return localNumberText(std::to_string(count), format, true);
}

std::string typedWithPeriod(std::string_view typed, const NumberFormat& format) {
    std::string text(typed);
    // An empty separator or a period needs no change.
    if (format.decimalSeparator.empty() || format.decimalSeparator == ".") {
        return text;
    }
    // Only the first separator is replaced, so "7,5,0" becomes "7.5,0", which a strict reading
    // then refuses.
    const auto separator = text.find(format.decimalSeparator);
    if (separator != std::string::npos) {
        text.replace(separator, format.decimalSeparator.size(), ".");
    }
    return text;
}

}  // namespace marivelt
