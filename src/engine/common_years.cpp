/*
 * Works out the window of years that several funds share, and the sentences that explain it.
 * commonYears checks each fund's labels with firstIrregularYear. The first fund that fails makes
 * it pair by line over the shortest list; otherwise it pairs by year, from the smallest newest
 * year down to the largest oldest year. holdsYears and limitedToYears test and narrow a window
 * paired by year. The sentence functions read a window and the labels to describe different ending
 * years, the line that broke the alignment, or the lack of a shared year.
 */
#include "common_years.hpp"

#include <algorithm>
#include <map>
#include <utility>

namespace marivelt {
namespace {

int lineCount(const std::vector<std::string>& labels) { return static_cast<int>(labels.size()); }

CommonYears pairedByLine(const std::vector<std::vector<std::string>>& labels) {
    CommonYears window;
    window.pairing = CommonYears::Pairing::ByLine;
    window.firstLine.assign(labels.size(), 0);
    if (!labels.empty()) {
        // The window is as long as the shortest fund's list. Every firstLine stays 0, since line k
        // of each fund pairs with line k of the others. An empty list of funds gives 0 years.
        window.years = lineCount(*std::min_element(labels.begin(), labels.end(),
                                                   [](const auto& a, const auto& b) { return a.size() < b.size(); }));
    }
    return window;
}

CommonYears pairedByYear(const std::vector<std::vector<std::string>>& labels) {
    CommonYears window;
    window.firstLine.assign(labels.size(), 0);
    // Pairing stays ByYear, and a fund with no labels gives an empty window of 0 years.
    if (labels.empty() || std::any_of(labels.begin(), labels.end(), [](const auto& l) { return l.empty(); })) {
        return window;
    }
    // commonYears calls this only after every label passed firstIrregularYear, so each
    // calendarYear has a value. front is the newest label and back the oldest.
    int newest = *calendarYear(labels[0].front());
    int oldest = *calendarYear(labels[0].back());
    for (const auto& fund : labels) {
        newest = std::min(newest, *calendarYear(fund.front()));
        oldest = std::max(oldest, *calendarYear(fund.back()));
    }
    // For example, fund A holding 2000 to 1995 and fund B holding 2003 to 1998 give newest 2000
    // and oldest 1998, so 3 years.
    if (newest < oldest) {
        return window;
    }
    window.years = newest - oldest + 1;
    window.newestYear = newest;
    window.oldestYear = oldest;
    for (std::size_t f = 0; f < labels.size(); ++f) {
        // Labels fall by one year a line, so the distance from a fund's newest year is the line of
        // the window's newest year; in that example, A gets 0 and B gets 3.
        window.firstLine[f] = *calendarYear(labels[f].front()) - newest;
    }
    return window;
}

// A label as a message may quote it: control characters shown as '?'.
std::string printable(const std::string& label) {
    std::string text = label;
    for (char& c : text) {
        // Only bytes below 0x20 and DEL are replaced; bytes from 0x80 up are kept, so UTF-8 text
        // passes unchanged.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    return text;
}

// "fund 2", "funds 1 and 3", "funds 1, 3 and 4"; "Fund 2"... at a sentence's start.
std::string fundNumbers(const std::vector<int>& funds, bool capital = false) {
    // Funds are shown counted from 1; {0, 2, 3} gives "funds 1, 3 and 4".
    std::string text = std::string(capital ? "F" : "f") + (funds.size() == 1 ? "und " : "unds ");
    for (std::size_t i = 0; i < funds.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == funds.size() ? " and " : ", ") + std::to_string(funds[i] + 1);
    }
    return text;
}

// Six, ten and two are spelled out; any other count is written in digits, as in "all 40".
std::string allOf(std::size_t funds) {
    if (funds == 6) {
        return "all six";
    }
    if (funds == 10) {
        return "all ten";
    }
    return funds == 2 ? "both" : "all " + std::to_string(funds);
}

std::string yearSpan(int oldest, int newest) {
    return oldest == newest ? std::to_string(newest) : std::to_string(oldest) + "\u2013" + std::to_string(newest);
}

}  // namespace

std::optional<int> calendarYear(const std::string& label) {
    // Only exactly four ASCII digits pass, so stoi cannot fail; "0999" gives 999.
    if (label.size() != 4 || !std::all_of(label.begin(), label.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoi(label);
}

std::optional<IrregularYear> firstIrregularYear(const std::vector<std::string>& labels) {
    for (int line = 0; line < lineCount(labels); ++line) {
        const auto year = calendarYear(labels[line]);
        if (!year) {
            return IrregularYear{line, IrregularYear::Why::NotAYear};
        }
        // The label above already passed this check, so its calendarYear has a value. For example,
        // "2001" below "2003" is NotOneYearBefore.
        if (line > 0 && *year != *calendarYear(labels[line - 1]) - 1) {
            return IrregularYear{line, IrregularYear::Why::NotOneYearBefore};
        }
    }
    return std::nullopt;
}

CommonYears commonYears(const std::vector<std::vector<std::string>>& labels) {
    for (std::size_t f = 0; f < labels.size(); ++f) {
        // The first failing fund in order is reported, and later funds are not checked.
        if (const auto irregular = firstIrregularYear(labels[f])) {
            CommonYears window = pairedByLine(labels);
            window.irregularFund = static_cast<int>(f);
            window.irregular = *irregular;
            return window;
        }
    }
    return pairedByYear(labels);
}

bool holdsYears(const CommonYears& window, int oldestYear, int newestYear) {
    return window.pairing == CommonYears::Pairing::ByYear && window.years > 0 && oldestYear <= newestYear &&
           window.oldestYear <= oldestYear && newestYear <= window.newestYear;
}

CommonYears limitedToYears(const CommonYears& window, int oldestYear, int newestYear) {
    if (window.pairing != CommonYears::Pairing::ByYear || window.years == 0) {
        return window;
    }
    // For example, a window from 2000 to 1990 asked for 1980 to 1996 keeps 1996 to 1990, 7 years,
    // and each firstLine grows by 4.
    const int newest = std::min(newestYear, window.newestYear);
    const int oldest = std::max(oldestYear, window.oldestYear);
    CommonYears limited;
    limited.firstLine.assign(window.firstLine.size(), 0);
    // The window returned is paired by year, with no years and every firstLine 0.
    if (newest < oldest) {
        return limited;
    }
    limited.years = newest - oldest + 1;
    limited.newestYear = newest;
    limited.oldestYear = oldest;
    for (std::size_t f = 0; f < window.firstLine.size(); ++f) {
        limited.firstLine[f] = window.firstLine[f] + window.newestYear - newest;
    }
    return limited;
}

std::string fundsEndSentence(const std::vector<std::vector<std::string>>& labels) {
    // Labels of four characters: their text order is their year order.
    std::map<std::string, std::vector<int>, std::greater<>> fundsByNewestYear;
    for (std::size_t f = 0; f < labels.size(); ++f) {
        if (!labels[f].empty()) {
            fundsByNewestYear[labels[f].front()].push_back(static_cast<int>(f));
        }
    }
    if (fundsByNewestYear.size() < 2) {
        return {};
    }
    std::string text;
    for (const auto& [year, funds] : fundsByNewestYear) {
        // The first group is capitalised and carries the verb; later groups follow after "; ".
        text += text.empty()
                    ? fundNumbers(funds, true) + (funds.size() == 1 ? " ends in " : " end in ") + printable(year)
                    : "; " + fundNumbers(funds) + " in " + printable(year);
    }
    return text + ".";
}

std::string differentYearsSentence(const CommonYears& window, const std::vector<std::vector<std::string>>& labels) {
    // An empty fundsEndSentence means every fund ends in the same year, so there is nothing to
    // say.
    if (window.pairing != CommonYears::Pairing::ByYear || window.years == 0 || fundsEndSentence(labels).empty()) {
        return {};
    }
    const std::string years = window.years == 1 ? ", the only year " : ", the years ";
    return "The funds end in different years: the figures use " + yearSpan(window.oldestYear, window.newestYear) +
           years + allOf(labels.size()) + " hold.";
}

std::string unalignedYearsSentence(const CommonYears& window, const std::vector<std::vector<std::string>>& labels) {
    if (window.pairing != CommonYears::Pairing::ByLine) {
        return {};
    }
    // The window is taken to come from commonYears, which sets irregularFund and irregular.
    // NotOneYearBefore arises only at a line above 0, so line - 1 is valid.
    const auto& fund = labels[window.irregularFund];
    const int line = window.irregular.line;
    const std::string where = "line " + std::to_string(line + 1) + " of fund " +
                              std::to_string(window.irregularFund + 1) + " reads \"" + printable(fund[line]) + "\"";
    const std::string why = window.irregular.why == IrregularYear::Why::NotAYear
                                ? ", which is not a year"
                                : " after \"" + printable(fund[line - 1]) + "\", not the year before it";
    return "The years could not be lined up: " + where + why + ".";
}

std::string noSharedYearSentence(const CommonYears& window, const std::vector<std::vector<std::string>>& labels) {
    if (window.pairing != CommonYears::Pairing::ByYear || window.years > 0) {
        return {};
    }
    // Funds with the same span text are grouped in first-seen order and named together, and a fund
    // with no labels shows "no year". Each label passed the year check here, because the window is
    // paired by year.
    std::vector<std::pair<std::string, std::vector<int>>> fundsBySpan;
    for (std::size_t f = 0; f < labels.size(); ++f) {
        const std::string span = labels[f].empty()
                                     ? std::string("no year")
                                     : yearSpan(*calendarYear(labels[f].back()), *calendarYear(labels[f].front()));
        auto same =
            std::find_if(fundsBySpan.begin(), fundsBySpan.end(), [&](const auto& s) { return s.first == span; });
        if (same == fundsBySpan.end()) {
            fundsBySpan.push_back({span, {}});
            same = fundsBySpan.end() - 1;
        }
        same->second.push_back(static_cast<int>(f));
    }
    std::string text = "The funds share no year: ";
    for (std::size_t i = 0; i < fundsBySpan.size(); ++i) {
        const auto& [span, funds] = fundsBySpan[i];
        text += (i == 0 ? "" : "; ") + fundNumbers(funds) + (funds.size() == 1 ? " holds " : " hold ") + span;
    }
    return text + ".";
}

}  // namespace marivelt
