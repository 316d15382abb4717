/*
 * Turns the dated price rows of a CSV table into calendar-year returns. Each usable price is
 * folded into a per-year record of the year's first date and its latest-dated price, kept in a map
 * ordered by year. Then every year from the first to the last gets either a return, when it and
 * the year before both end in December, or a reason why it has none. The collected results and the
 * reason builder are passed to consecutiveReturns, which produces the ImportedReturns.
 */
#include "prices_to_returns.hpp"

#include "files/consecutive_returns.hpp"
#include "files/csv_numbers.hpp"
#include "files/file_error.hpp"

#include <map>

namespace marivelt {
namespace {

// The last price dated in a year, and the first date of that year.
struct YearEnd {
    // first is used only in the reason that says where the prices start; last, price and line
    // describe the latest-dated price of the year.
    CalendarDate first;
    CalendarDate last;
    double price = 0;
    int line = 0;
};

using Kind = FileError::Kind;

}  // namespace

ImportedReturns returnsFromPrices(const CsvTable& table, const std::vector<DatedRow>& rows, const CsvColumn& price,
                                  const std::filesystem::path& file, const std::string& where) {
    std::map<int, YearEnd> yearEnds;
    for (const auto& row : rows) {
        const CsvRecord& record = table.records[row.record];
        const auto priceText = csvFigure(record.field(price.index), false);
        // Empty or missing figures are skipped rather than refused, so the year's end is then
        // decided by its other rows.
        if (isMissingFigure(priceText)) {
            continue;
        }
        const auto value = readCsvNumber(priceText, table.layout.decimalMark);
        if (!value) {
            throw FileError(Kind::NotANumber, file, record.line,
                            "the price in " + price.quoted() + " is not a number: " + quotedText(priceText));
        }
        if (*value > kLargestPrice) {
            throw FileError(Kind::BadValue, file, record.line,
                            "the price in " + price.quoted() + " is too large: " + quotedText(priceText) +
                                "; prices are limited to 1,000,000,000,000,000");
        }
        // The negated comparison also refuses a NaN, since every comparison with NaN is false.
        if (!(*value > 0)) {
            throw FileError(Kind::BadValue, file, record.line,
                            "the price in " + price.quoted() + " is not above zero: " + quotedText(priceText));
        }
        const CalendarDate& day = row.date;
        // try_emplace inserts only for the first price seen in a year, and later prices adjust
        // that record. Rows need not be in date order: a later-dated row replaces the price and
        // line, while an earlier one only moves first.
        auto [end, first] = yearEnds.try_emplace(day.year, YearEnd{day, day, *value, record.line});
        if (!first) {
            if (day.key() < end->second.first.key()) {
                end->second.first = day;
            }
            if (day.key() > end->second.last.key()) {
                end->second = {end->second.first, day, *value, record.line};
            }
        }
    }

    YearsFound found;
    found.noYearAtAll =
        "fewer than one whole calendar year: a return needs prices dated in December of two years in a row";
    auto endsInDecember = [&](int year) {
        const auto end = yearEnds.find(year);
        return end != yearEnds.end() && end->second.last.month == 12;
    };
    // Why a year has no return: its own end first, then the end of the year before.
    auto whyNot = [&](int year) {
        const auto end = yearEnds.find(year);
        if (end == yearEnds.end()) {
            return "no price is dated in " + std::to_string(year);
        }
        if (end->second.last.month != 12) {
            return "the last price of " + std::to_string(year) + " is dated " + end->second.last.text() +
                   ", not in December";
        }
        const auto before = yearEnds.find(year - 1);
        if (before == yearEnds.end()) {
            return "the prices start on " + end->second.first.text() + ", with no December price of " +
                   std::to_string(year - 1) + " before them";
        }
        return "the last price of " + std::to_string(year - 1) + " is dated " + before->second.last.text() +
               ", not in December";
    };
    // With every price skipped, or no rows at all, found keeps no returns and no reasons;
    // noYearAtAll was set above for that outcome.
    if (!yearEnds.empty()) {
        const int firstYear = yearEnds.begin()->first;
        const int lastYear = yearEnds.rbegin()->first;
        for (int year = firstYear; year <= lastYear; ++year) {
            if (endsInDecember(year) && endsInDecember(year - 1)) {
                const YearEnd& end = yearEnds.at(year);
                // For example, a December price of 110 after a December price of 100 gives (110 /
                // 100 - 1) x 100 = 10.
                const double value = (end.price / yearEnds.at(year - 1).price - 1) * 100;
                checkReturnRange(value, file, end.line,
                                 "the return of " + std::to_string(year) + " from the price in " + price.quoted() +
                                     " and the one on line " + std::to_string(yearEnds.at(year - 1).line));
                found.returns[year] = value;
                continue;
            }
            // When the data's first year starts in December, that year only supplies the starting
            // price. It is left out instead of being reported as lacking a return; for example,
            // prices from 2003-12-15 onward give 2003 no reason.
            const bool onlyTheStartingPrice = year == firstYear && yearEnds.at(year).first.month == 12;
            if (!onlyTheStartingPrice) {
                found.noReturn[year] = whyNot(year);
            }
        }
    }
    return consecutiveReturns(found, whyNot, file, where);
}

}  // namespace marivelt
