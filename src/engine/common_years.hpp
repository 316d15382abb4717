#pragma once

#include <optional>
#include <string>
#include <vector>

namespace marivelt {

// Why a fund's year labels are not calendar years, at the first line that
// breaks the rule.
struct IrregularYear {
    enum class Why {
        NotAYear,          // the label is not four digits
        NotOneYearBefore,  // a year, but not one year before the label above it
    };
    int line = 0;  // counted from 0, newest first
    Why why = Why::NotAYear;
};

// A fund's labels (newest first) are calendar years when every label is
// four digits and each is exactly one year before the label above it.
// Nothing when they are; else the first line that breaks that.
std::optional<IrregularYear> firstIrregularYear(const std::vector<std::string>& labels);

// The calendar year of a label of four digits.
std::optional<int> calendarYear(const std::string& label);

// A span of calendar years, both ends included: the oldest and the newest.
struct YearSpan {
    int oldest = 0;
    int newest = 0;
    int years() const { return newest - oldest + 1; }
    friend bool operator==(const YearSpan&, const YearSpan&) = default;
};

// How the lines of several funds are paired into the years they share.
//
// When every fund's labels are calendar years, the funds are paired by year:
// the window runs from the newest year all of them hold (the smallest of
// their newest years) down to the oldest year all of them hold (the largest
// of their oldest years); it is empty when the newest is older than the
// oldest. Otherwise they are paired line by line, newest first, over the
// smallest line count. Both agree whenever the funds end in the same year.
struct CommonYears {
    enum class Pairing { ByYear, ByLine };
    Pairing pairing = Pairing::ByYear;
    int years = 0;               // lines in the window; 0 when no year is shared
    std::vector<int> firstLine;  // per fund: its line (from 0, newest first) of the window's newest year
    // ByYear: the window's newest and oldest years, when it is not empty.
    int newestYear = 0;
    int oldestYear = 0;
    // ByLine: the first fund (from 0) whose labels are not calendar years, and where.
    int irregularFund = -1;
    IrregularYear irregular;
};

// The common window of funds given by their year labels, newest first.
CommonYears commonYears(const std::vector<std::vector<std::string>>& labels);

// Whether `window` pairs its funds by year and holds every year from
// `oldestYear` to `newestYear`: window.oldestYear <= oldestYear <=
// newestYear <= window.newestYear, with window.years > 0.
bool holdsYears(const CommonYears& window, int oldestYear, int newestYear);

// `window` limited to the years from `oldestYear` to `newestYear` of those
// it holds, for funds paired by year. The newest year kept is
// n = min(newestYear, window.newestYear) and the oldest o = max(oldestYear,
// window.oldestYear); each fund's firstLine moves on by the window's
// newestYear - n years dropped, and years = n - o + 1. A span that shares
// no year with the window gives an empty window (years 0); a window paired
// by line, or an empty one, comes back as it is.
CommonYears limitedToYears(const CommonYears& window, int oldestYear, int newestYear);

// The sentences that tell a user how the funds' years were combined, each
// naming funds by their number from 1 in `labels`' order. "all six" for six
// or ten funds, "all 40" otherwise.
//
// When funds paired by year end in different years: "The funds end in
// different years: the figures use 1992–2000, the years all six hold."
// Empty otherwise.
std::string differentYearsSentence(const CommonYears& window, const std::vector<std::vector<std::string>>& labels);
// Which funds end in which year, newest first: "Funds 1, 3 and 5 end in
// 2004; funds 2 and 6 in 2003; fund 4 in 2001." Empty when they end together.
std::string fundsEndSentence(const std::vector<std::vector<std::string>>& labels);
// When paired by line: why the years could not be lined up. Empty otherwise.
// kPairedByLineSentence says what was done instead.
std::string unalignedYearsSentence(const CommonYears& window, const std::vector<std::vector<std::string>>& labels);
inline constexpr const char* kPairedByLineSentence = "The returns are paired line by line, newest first.";
// When paired by year but no year is shared: the funds and their years.
// Empty otherwise.
std::string noSharedYearSentence(const CommonYears& window, const std::vector<std::vector<std::string>>& labels);

}  // namespace marivelt
