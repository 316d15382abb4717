#pragma once

#include "engine/number_format.hpp"
#include "engine/risk_figures.hpp"

#include <optional>
#include <string>

namespace marivelt {

// The texts of the risk and comparison figures, written once for every
// place that shows them (the Charts window's Figures tab and the printed
// summary), so that one figure reads the same in both, in the user's
// number format (see shownFigure: one decimal or two, a half rounded away
// from zero, whole digits grouped).
class FigureTexts {
public:
    explicit FigureTexts(const NumberFormat& format) : format_(format) {}

    // One decimal and "%": "8.3%", "-12.0%"; "none" where there is no value.
    std::string percent(double value) const { return shownPercent(value, format_); }
    std::string percent(const std::optional<double>& value) const { return value ? percent(*value) : kNone; }
    // One decimal: "12.1"; "none" where there is no value.
    std::string deviation(double value) const { return shownFigure(value, 1, format_); }
    std::string deviation(const std::optional<double>& value) const { return value ? deviation(*value) : kNone; }
    // Two decimals: "0.52", "-1.00"; "none" where there is no value.
    std::string ratio(const std::optional<double>& value) const { return shownRatio(value, format_); }
    // A year's return and the year: "-12.3% (2002)".
    std::string year(const YearReturn& year) const { return percent(year.returnPercent) + " (" + year.year + ")"; }
    // Whole units: "13,310" in English, "13.310" in German.
    std::string growth(double value) const { return shownFigure(value, 0, format_); }
    // The Text form: "2.5".
    std::string plain(double value) const { return shownText(value, format_); }

private:
    static constexpr const char* kNone = "none";
    const NumberFormat& format_;
};

}  // namespace marivelt
