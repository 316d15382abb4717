#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace marivelt {

// How the user's language setting writes numbers for a person to read: the
// decimal separator and the separator between groups of three whole
// digits, each as UTF-8 text ("," and "." in German, "," and a narrow
// no-break space in French, "." and "’" in Swiss German). Only what the
// windows show follows it; files always hold a period and no grouping, so
// that a file reads the same on every machine.
struct NumberFormat {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
};

// A number written with a period and no grouping ("-1234.5", "7.5%",
// "1.5E+15"), in `format`: the period becomes the decimal separator and,
// when `grouped`, the whole digits before it are grouped in threes
// ("-1,234.5" in English, "-1.234,5" in German). An exponent's digits are
// never grouped.
std::string localNumberText(std::string_view periodText, const NumberFormat& format, bool grouped);

// The Text form (plainNumberText) in the user's format, without grouping:
// 7.5 shows "7,5" in German.
std::string shownText(double value, const NumberFormat& format);
std::string shownText(float value, const NumberFormat& format);

// A Format pattern (formatNumber: "0.00", "#0.0%", "Percent", ...) in the
// user's format, without grouping, as the pattern has none.
std::string shownPattern(double value, std::string_view pattern, const NumberFormat& format);
std::string shownPattern(float value, std::string_view pattern, const NumberFormat& format);

// A figure of the charts, tables and summaries: rounded to `decimals`
// places from its 15 shown digits, a half away from zero (as the pattern
// "0.0" rounds), whole digits grouped: 1234567.6 with no decimals shows
// "1,234,568" in English, "1.234.568" in German. A value that rounds to 0
// shows no minus sign. A single-precision value rounds from its 7 shown
// digits, as its Str form shows it.
std::string shownFigure(double value, int decimals, const NumberFormat& format);
std::string shownFigure(float value, int decimals, const NumberFormat& format);

// A figure in percent, one decimal and "%": 7.25 shows "7.3%" ("7,3%").
std::string shownPercent(double value, const NumberFormat& format);
// A ratio, two decimals; "none" when there is none.
std::string shownRatio(const std::optional<double>& value, const NumberFormat& format);

// A count, grouped: 300000 shows "300,000" ("300.000" in German).
std::string shownCount(std::uint64_t count, const NumberFormat& format);

// A number as the user typed it with the decimal separator of `format`,
// with that separator turned into a period, so that a reading that takes a
// period reads both: "7,5" typed in German gives "7.5"; a period typed
// stays one.
std::string typedWithPeriod(std::string_view typed, const NumberFormat& format);

}  // namespace marivelt
