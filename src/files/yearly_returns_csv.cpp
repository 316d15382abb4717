#include "yearly_returns_csv.hpp"

#include "engine/text_utils.hpp"
#include "files/consecutive_returns.hpp"
#include "files/csv_columns.hpp"
#include "files/csv_layout.hpp"
#include "files/csv_numbers.hpp"
#include "files/file_error.hpp"
#include "files/prices_to_returns.hpp"
#include "files/return_dates.hpp"
#include "files/text_file.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace marivelt {
namespace {

// The returns in `returnColumn`. A year whose return is empty is left out
// when `countEmptyYears`; a wide file's funds cover years of their own, and
// the empty cells around a fund's returns are no years of it.
ImportedReturns returnsFromYearlyRows(const CsvTable& table, const std::vector<YearRow>& rows,
                                      const CsvColumn& returnColumn, bool countEmptyYears,
                                      const std::filesystem::path& file, const std::string& where) {
    YearsFound found;
    found.noYearAtAll = "no year has a return in " + returnColumn.quoted();
    const std::string noReturnGiven = "no return is given in " + returnColumn.quoted();
    for (const auto& row : rows) {
        const CsvRecord& record = table.records[row.record];
        const std::string_view returnText = trimBlanks(record.field(returnColumn.index));
        const std::string_view number = csvFigure(returnText, true);
        if (isMissingFigure(number)) {
            if (countEmptyYears) {
                found.noReturn[row.year] = noReturnGiven;
            }
            continue;
        }
        const auto value = readCsvNumber(number, table.layout.decimalMark);
        if (!value) {
            throw FileError(FileError::Kind::NotANumber, file, record.line,
                            "the return in " + returnColumn.quoted() + " is not a number: " + quotedText(returnText));
        }
        checkReturnRange(*value, file, record.line,
                         "the return " + quotedText(returnText) + " in " + returnColumn.quoted());
        found.returns[row.year] = *value;
    }
    const auto whyGap = [&rows, &noReturnGiven](int year) {
        const bool given = std::any_of(rows.begin(), rows.end(), [year](const YearRow& row) { return row.year == year; });
        return given ? noReturnGiven : "no line gives " + std::to_string(year);
    };
    return consecutiveReturns(found, whyGap, file, where);
}

ImportedReturns readYearlyReturns(CsvTable table, const std::filesystem::path& file, std::string_view column,
                                  const CsvLayoutChoice& choice) {
    const CsvRecord& header = table.header();
    const KeyColumn key = keyColumn(header, file);
    const CsvColumn value = key.dates ? priceColumn(header, column, file) : returnColumn(header, column, file);
    std::vector<bool> valueOnly(header.size());
    valueOnly[value.index] = true;
    table.layout.decimalMark =
        choice.decimalMark ? *choice.decimalMark : findDecimalMark(table, valueOnly, !key.dates, file);
    ImportedReturns imported =
        key.dates ? returnsFromPrices(table, datedRows(table, key.column, file), value, file, {})
                  : returnsFromYearlyRows(table, yearRows(table, key.column, file), value, true, file, {});
    imported.layout = table.layout;
    return imported;
}

ImportedFunds readWideReturns(CsvTable table, const std::filesystem::path& file, const CsvLayoutChoice& choice) {
    const CsvRecord& header = table.header();
    const KeyColumn key = keyColumn(header, file);
    const auto columns = fundColumns(header, key.column, file);
    table.layout.decimalMark =
        choice.decimalMark ? *choice.decimalMark : findDecimalMark(table, columns, !key.dates, file);
    const auto dated = key.dates ? datedRows(table, key.column, file) : std::vector<DatedRow>();
    const auto counted = key.dates ? std::vector<YearRow>() : yearRows(table, key.column, file);
    ImportedFunds funds;
    funds.reserve(std::count(columns.begin(), columns.end(), true), header.text.size());
    for (std::size_t index = 0; index < columns.size(); ++index) {
        if (!columns[index]) {
            continue;
        }
        const CsvColumn column = columnAt(header, index);
        ImportedReturns returns =
            key.dates ? returnsFromPrices(table, dated, column, file, column.quoted() + ": ")
                      : returnsFromYearlyRows(table, counted, column, false, file, column.quoted() + ": ");
        returns.layout = table.layout;
        funds.add(column.name, returns);
    }
    return funds;
}

}  // namespace

std::string_view ImportedFunds::name(std::size_t fund) const {
    const std::uint32_t start = fund == 0 ? 0 : funds_[fund - 1].nameEnd;
    return std::string_view(names_).substr(start, funds_[fund].nameEnd - start);
}

std::size_t ImportedFunds::yearCount(std::size_t fund) const {
    return funds_[fund].returnsEnd - (fund == 0 ? 0 : funds_[fund - 1].returnsEnd);
}

ImportedReturns ImportedFunds::returns(std::size_t fund) const {
    const Fund& parts = funds_.at(fund);
    const std::uint32_t start = fund == 0 ? 0 : funds_[fund - 1].returnsEnd;
    ImportedReturns returns;
    for (std::uint32_t k = start; k < parts.returnsEnd; ++k) {
        returns.years.push_back({parts.newestYear - static_cast<int>(k - start), returns_[k]});
    }
    const auto runs = std::equal_range(leftOut_.begin(), leftOut_.end(), LeftOutRun{static_cast<std::uint32_t>(fund)},
                                       [](const LeftOutRun& a, const LeftOutRun& b) { return a.fund < b.fund; });
    for (auto run = runs.first; run != runs.second; ++run) {
        for (int year = run->newest; year >= run->oldest; --year) {
            returns.leftOut.push_back({year, reasons_[run->reason]});
        }
    }
    returns.layout = {parts.fieldSeparator, parts.decimalMark};
    return returns;
}

void ImportedFunds::reserve(std::size_t funds, std::size_t nameBytes) {
    funds_.reserve(funds_.size() + funds);
    names_.reserve(names_.size() + nameBytes);
    returns_.reserve(returns_.size() + funds);  // every fund has a return at least
}

void ImportedFunds::add(std::string_view name, const ImportedReturns& returns) {
    const auto fund = static_cast<std::uint32_t>(funds_.size());
    names_ += name;
    for (const auto& year : returns.years) {
        returns_.push_back(year.returnPercent);
    }
    for (const auto& year : returns.leftOut) {
        auto reason = reasonIndex_.find(year.why);
        if (reason == reasonIndex_.end()) {
            reason = reasonIndex_.emplace(year.why, static_cast<std::uint32_t>(reasons_.size())).first;
            reasons_.push_back(year.why);
        }
        const bool sameRun = !leftOut_.empty() && leftOut_.back().fund == fund &&
                             leftOut_.back().reason == reason->second && leftOut_.back().oldest == year.year + 1;
        if (sameRun) {
            leftOut_.back().oldest = static_cast<std::int16_t>(year.year);
        } else {
            leftOut_.push_back({fund, static_cast<std::int16_t>(year.year), static_cast<std::int16_t>(year.year),
                                reason->second});
        }
    }
    // Years run from 1000 to 9999 (kFirstImportedYear), within 16 bits.
    const int newest = returns.years.empty() ? 0 : returns.years.front().year;
    funds_.push_back({static_cast<std::uint32_t>(names_.size()), static_cast<std::uint32_t>(returns_.size()),
                      static_cast<std::int16_t>(newest), returns.layout.fieldSeparator, returns.layout.decimalMark});
}

ImportedReturns readYearlyReturnsCsv(std::string_view csvText, const std::filesystem::path& file,
                                     std::string_view column, const CsvLayoutChoice& layout) {
    return readYearlyReturns(readCsvTable(csvText, file, layout), file, column, layout);
}

ImportedReturns readYearlyReturnsCsvFile(const std::filesystem::path& file, std::string_view column,
                                         const CsvLayoutChoice& layout) {
    return readYearlyReturnsCsv(readWholeFile(file), file, column, layout);
}

ImportedFunds readWideReturnsCsv(std::string_view csvText, const std::filesystem::path& file,
                                 const CsvLayoutChoice& layout) {
    return readWideReturns(readCsvTable(csvText, file, layout), file, layout);
}

ImportedFunds readWideReturnsCsvFile(const std::filesystem::path& file, const CsvLayoutChoice& layout) {
    // The file's text goes once its records are read: they hold all of it.
    CsvTable table = readCsvTable(readWholeFile(file), file, layout);
    return readWideReturns(std::move(table), file, layout);
}

}  // namespace marivelt
