// Any bytes as a CSV file to import yearly returns from (readYearlyReturnsCsv), or
// a price history made from the bytes and written out in one of the forms
// the import reads.
// Input: one byte of settings, then the rest. With bit 0 clear the rest is
// the CSV file itself. With bit 0 set it is a price history, four bytes a
// row: the year (2000 plus the byte modulo 8), the month (1 + byte modulo
// 12), the day (1 + byte modulo 28) and the price in quarters (1-255; a row
// of price 0 is dropped, as is a date that came before). Bits 1-2 pick the
// date form (2004-12-31, 2004/12/31, 12/31/2004, 31.12.2004), bit 3 a
// semicolon file with decimal commas, bit 4 fields in quotes, bit 5 CR LF
// line ends, bit 7 prices 25 times the quarters, their thousands grouped
// (by periods with decimal commas, else by no-break spaces), as a
// spreadsheet writes them. With bits 0 clear and 6 set, the rest is read as
// a wide CSV file (readWideReturnsCsv): a date or year column and a column
// per fund.
//
// Properties: any file imports or fails with a FileError whose line is one
// of the file's; an import holds consecutive years, at least one, newest
// first, each return within +-1,000,000% and written in the "0.00" form as
// a line a fund data file accepts, and no year both given and left out; a
// file read again in the layout found reads the same; a wide file's funds
// each so, each named by a header of its own that is neither "Date" nor
// "Year". The records of any file that reads as CSV, written again field
// by field, read back the same. A price history is found to have the
// layout it was written in, and imports to the returns of the rule
// computed here again:
// R(Y) = (P(Y) / P(Y - 1) - 1) x 100 for each year Y whose last price and
// the last price of Y - 1 are dated in December.

#include "files/csv_reader.hpp"
#include "files/csv_writer.hpp"
#include "files/file_error.hpp"
#include "app/editor_rows.hpp"
#include "files/fund_data_file.hpp"
#include "fuzz_input.hpp"
#include "engine/number_text.hpp"
#include "engine/text_utils.hpp"
#include "property_check.hpp"
#include "reference_rules.hpp"
#include "files/yearly_returns_csv.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace marivelt;
using namespace marivelt::fuzz;

namespace {

constexpr const char* kFile = "prices.csv";

// Lines end at CR LF, LF or a lone CR, as the CSV reader counts them.
int lineCount(std::string_view text) {
    int endings = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        endings += text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
    }
    return endings + 1;
}

// The lines of a fund data file holding `rows`: fundFileLines refuses a return a reader would refuse.
void checkFundFileLines(const EditorRows& rows) {
    try {
        fundFileLines(rows);
    } catch (const InvalidReturnText& error) {
        propertyFailed("an imported return makes a fund data file line", error.what());
    }
}

void checkImported(const ImportedReturns& imported) {
    require(!imported.years.empty(), "an import holds a year");
    // A fund data file holds 21 of the years at most: they are checked as files of 21 lines.
    EditorRows rows;
    for (std::size_t k = 0; k < imported.years.size(); ++k) {
        const auto& year = imported.years[k];
        require(k == 0 || year.year == imported.years[k - 1].year - 1, "imported years follow one another, newest first");
        require(std::fabs(year.returnPercent) <= kLargestReturnPercent, "an imported return is within the limit");
        rows[k % kEditorRows] = {std::to_string(year.year), formatNumber(year.returnPercent, "0.00")};
        if ((k + 1) % kEditorRows == 0) {
            checkFundFileLines(rows);
            rows = {};
        }
        for (const auto& left : imported.leftOut) {
            require(left.year != year.year, "no year is both given and left out", left.why);
        }
    }
    checkFundFileLines(rows);
    for (std::size_t k = 1; k < imported.leftOut.size(); ++k) {
        require(imported.leftOut[k].year < imported.leftOut[k - 1].year, "years left out are told newest first");
    }
}

// Records written again with our writer read back field for field.
void checkRecordsRoundTrip(std::string_view text) {
    std::vector<CsvRecord> records;
    try {
        records = readCsvRecords(text, ',', kFile);
    } catch (const FileError&) {
        return;
    }
    // A first field starting with a byte-order mark would lose it on reading again.
    if (!records.empty() && records[0].size() > 0 && records[0].field(0).substr(0, 3) == "\xEF\xBB\xBF") {
        return;
    }
    std::string written;
    for (const auto& record : records) {
        written += csvRecord(record.fields());
    }
    const auto again = readCsvRecords(written, ',', kFile);
    require(again.size() == records.size(), "written records read back as many", written);
    for (std::size_t r = 0; r < records.size(); ++r) {
        require(again[r].fields() == records[r].fields(), "written records read back the same fields", written);
    }
}

void checkWide(std::string_view text) {
    const auto funds = readWideReturnsCsv(text, kFile);
    require(!funds.empty(), "a wide import holds a fund");
    for (std::size_t k = 0; k < funds.size(); ++k) {
        const std::string name(funds.name(k));
        require(!name.empty(), "every fund of a wide import has a name");
        require(toLowerCase(name) != "date" && toLowerCase(name) != "year", "the dates and years are no fund", name);
        for (std::size_t j = 0; j < k; ++j) {
            require(toLowerCase(funds.name(j)) != toLowerCase(name), "no two funds of a wide import share a name",
                    name);
        }
        checkImported(funds.returns(k));
    }
}

// A file read again in the layout it was found to have reads the same.
void checkLayoutKept(std::string_view text, const ImportedReturns& imported) {
    const auto again =
        readYearlyReturnsCsv(text, kFile, {}, {imported.layout.fieldSeparator, imported.layout.decimalMark});
    require(again.years.size() == imported.years.size() && again.leftOut.size() == imported.leftOut.size(),
            "a file read in its layout keeps its years");
    for (std::size_t k = 0; k < again.years.size(); ++k) {
        require(again.years[k].year == imported.years[k].year &&
                    sameNumber(again.years[k].returnPercent, imported.years[k].returnPercent),
                "a file read in its layout keeps its returns");
    }
}

void checkAnyText(std::string_view text, bool wide) {
    checkRecordsRoundTrip(text);
    try {
        if (wide) {
            checkWide(text);
        } else {
            const auto imported = readYearlyReturnsCsv(text, kFile);
            checkImported(imported);
            checkLayoutKept(text, imported);
        }
    } catch (const FileError& error) {
        require(error.line() >= 0 && error.line() <= lineCount(text), "an import error names a line of the file",
                error.what());
    }
}

struct PriceRow {
    int year;
    int month;
    int day;
    int quarters;
};

std::string dateText(const PriceRow& row, int form) {
    char buffer[16];
    switch (form) {
    case 0:
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", row.year, row.month, row.day);
        break;
    case 1:
        std::snprintf(buffer, sizeof buffer, "%04d/%d/%d", row.year, row.month, row.day);
        break;
    case 2:
        std::snprintf(buffer, sizeof buffer, "%d/%d/%04d", row.month, row.day, row.year);
        break;
    default:
        std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", row.day, row.month, row.year);
        break;
    }
    return buffer;
}

std::string priceText(int quarters, char decimalSeparator) {
    std::string text = std::to_string(quarters / 4) + decimalSeparator + std::to_string(quarters % 4 * 25);
    return quarters % 4 == 0 ? text + '0' : text;
}

// 25 times the quarters, whole, with two decimals and the thousands grouped by `group`: "6.375,00".
std::string groupedPriceText(int quarters, char decimalSeparator, std::string_view group) {
    const int whole = quarters * 25;
    const std::string digits = std::to_string(whole);
    const std::string grouped =
        whole < 1000 ? digits : digits.substr(0, digits.size() - 3) + std::string(group) + digits.substr(digits.size() - 3);
    return grouped + decimalSeparator + "00";
}

void checkPriceHistory(FuzzInput& input, std::uint8_t settings) {
    std::vector<PriceRow> rows;
    std::map<int, std::size_t> lastOfYear;  // year -> the row of its latest date
    std::vector<int> dates;
    for (std::string_view rest = input.takeRest(); rest.size() >= 4; rest.remove_prefix(4)) {
        const PriceRow row{2000 + static_cast<std::uint8_t>(rest[0]) % 8, 1 + static_cast<std::uint8_t>(rest[1]) % 12,
                           1 + static_cast<std::uint8_t>(rest[2]) % 28, static_cast<std::uint8_t>(rest[3])};
        const int date = (row.year * 100 + row.month) * 100 + row.day;
        if (row.quarters == 0 || std::find(dates.begin(), dates.end(), date) != dates.end()) {
            continue;
        }
        dates.push_back(date);
        rows.push_back(row);
        const auto last = lastOfYear.find(row.year);
        if (last == lastOfYear.end() || date > dates[last->second]) {
            lastOfYear[row.year] = rows.size() - 1;
        }
    }
    const int form = (settings >> 1) & 3;
    const bool semicolons = (settings & 8) != 0;
    const bool quoted = (settings & 16) != 0;
    const std::string lineEnd = (settings & 32) != 0 ? "\r\n" : "\n";
    const bool grouped = (settings & 128) != 0;
    const char separator = semicolons ? ';' : ',';
    const char decimalMark = semicolons ? ',' : '.';
    auto field = [quoted](const std::string& text) { return quoted ? '"' + text + '"' : text; };
    std::string csv = field("Date") + separator + field("Close") + lineEnd;
    for (const auto& row : rows) {
        const std::string price = grouped ? groupedPriceText(row.quarters, decimalMark, semicolons ? "." : "\xC2\xA0")
                                          : priceText(row.quarters, decimalMark);
        csv += field(dateText(row, form)) + separator + field(price) + lineEnd;
    }

    std::map<int, double> expected;
    for (const auto& [year, index] : lastOfYear) {
        const auto before = lastOfYear.find(year - 1);
        if (rows[index].month == 12 && before != lastOfYear.end() && rows[before->second].month == 12) {
            expected[year] = (rows[index].quarters / 4.0 / (rows[before->second].quarters / 4.0) - 1) * 100;
        }
    }
    bool gap = false;
    for (auto year = expected.begin(); !expected.empty() && std::next(year) != expected.end(); ++year) {
        gap = gap || std::next(year)->first != year->first + 1;
    }

    ImportedReturns imported;
    try {
        imported = readYearlyReturnsCsv(csv, kFile);
    } catch (const FileError& error) {
        require(expected.empty() || gap, "a price history with returns and no gap imports", error.what());
        require(error.line() == 0, "a price history fails for its years, not for a line", error.what());
        return;
    }
    require(!expected.empty() && !gap, "a price history without returns, or with a gap, is refused", csv);
    checkImported(imported);
    require(imported.layout.fieldSeparator == separator && imported.layout.decimalMark == decimalMark,
            "a price history is read in the layout it was written in", csv);
    require(imported.years.size() == expected.size(), "a price history gives a return for each whole year", csv);
    auto want = expected.rbegin();
    for (const auto& year : imported.years) {
        require(year.year == want->first && sameNumber(year.returnPercent, want->second),
                "each return is the year's last December price over the year before's, less 1", csv);
        ++want;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::uint8_t settings = input.takeByte();
    if ((settings & 1) == 0) {
        checkAnyText(input.takeRest(), (settings & 64) != 0);
    } else {
        checkPriceHistory(input, settings);
    }
    return 0;
}
