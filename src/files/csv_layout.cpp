/*
 * Splits an imported CSV text into a table of records and works out its layout. When no separator
 * is given, each of comma, semicolon and tab is tried on the header, and the likely ones are then
 * reread over the whole text. readRows drops blank records and requires every line to have as many
 * fields as the header. findDecimalMark runs afterwards on the table, keeping the first figure of
 * each DecimalHint kind in the figure columns and deciding from them.
 */
#include "csv_layout.hpp"

#include "files/csv_columns.hpp"
#include "files/csv_numbers.hpp"
#include "files/file_error.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

namespace marivelt {
namespace {

// The order settles ties: the first fitting separator wins, and comma is the fallback when nothing
// reads.
constexpr std::array<char, 3> kFoundSeparators = {',', ';', '\t'};

using Kind = FileError::Kind;

std::string fieldCount(std::size_t count) { return std::to_string(count) + (count == 1 ? " field" : " fields"); }

// The records read with `separator`, each checked to have the header's fields.
std::vector<CsvRecord> readRows(std::string_view text, char separator, const std::filesystem::path& file) {
    // Reads every record, with no limit on their number.
    std::vector<CsvRecord> records = readCsvRecords(text, separator, file);
    records.erase(
        std::remove_if(records.begin(), records.end(), [](const CsvRecord& record) { return record.isBlank(); }),
        records.end());
    // After blank records are dropped, the first record is the header; a text of blanks only
    // leaves none.
    if (records.empty()) {
        throw FileError(Kind::TooFewLines, file, 0, "the file is empty: a header line naming the columns comes first");
    }
    const std::size_t columns = records.front().size();
    for (const auto& record : records) {
        if (record.size() != columns) {
            // A line that is too short is LineTooShort and one that is too long is BadValue.
            // Example: a 3-field header and a 2-field line give "the line has 2 fields and the
            // header 3".
            throw FileError(record.size() < columns ? Kind::LineTooShort : Kind::BadValue, file, record.line,
                            "the line has " + fieldCount(record.size()) + " and the header " + std::to_string(columns) +
                                ": each line has a field for each column");
        }
    }
    return records;
}

// Whether every record of the text read with `separator` has the fields of its first.
bool splitsEveryLineAlike(std::string_view text, char separator, const std::filesystem::path& file) {
    try {
        // readRows' throw serves as the test, so broken quoting and uneven lines alike count as
        // not splitting alike.
        readRows(text, separator, file);
        return true;
    } catch (const FileError&) {
        return false;
    }
}

std::string separatorName(char separator) {
    return separator == '\t' ? std::string("a tab") : quotedText(std::string(1, separator));
}

// The field separator of the text: see readCsvTable.
char findFieldSeparator(std::string_view text, const std::filesystem::path& file) {
    std::vector<char> fitting;
    char most = kFoundSeparators.front();
    // most tracks the widest header as a fallback. The strict > keeps the earlier separator on a
    // tie, so a header that never splits (every try gives 1 field) leaves ','.
    std::size_t mostFields = 0;
    for (const char separator : kFoundSeparators) {
        std::vector<CsvRecord> header;
        try {
            // The limit of one record reads only the header.
            header = readCsvRecords(text, separator, file, 1);
        } catch (const FileError&) {
            continue;  // quoting broken this way; the file is refused for it if no way fits
        }
        if (header.empty()) {
            continue;
        }
        // A separator fits when the header splits into at least two fields and one of them is
        // named "Date" or "Year".
        if (header.front().size() >= 2 && hasKeyColumn(header.front())) {
            fitting.push_back(separator);
        }
        if (header.front().size() > mostFields) {
            most = separator;
            mostFields = header.front().size();
        }
    }
    // Several fitting separators are told apart by rereading the whole text. If exactly one splits
    // every line alike, it wins; if more than one does, the caller must choose; if none does, the
    // first fitting one in kFoundSeparators order is used.
    if (fitting.size() > 1) {
        std::vector<char> alike;
        std::copy_if(fitting.begin(), fitting.end(), std::back_inserter(alike),
                     [&](char separator) { return splitsEveryLineAlike(text, separator, file); });
        if (alike.size() > 1) {
            throw FileError(Kind::BadValue, file, 1,
                            "the fields may be separated by " + separatorName(alike[0]) + " or by " +
                                separatorName(alike[1]) +
                                ": each splits every line alike; the separator is to be "
                                "given");
        }
        return alike.empty() ? fitting.front() : alike.front();
    }
    return fitting.empty() ? most : fitting.front();
}

// A figure of the file, for messages: where it is and what it says.
struct Figure {
    int line = 0;
    std::size_t column = 0;
    std::string text;
};

}  // namespace

CsvTable readCsvTable(std::string_view text, const std::filesystem::path& file, const CsvLayoutChoice& choice) {
    // The decimal mark is always '.' here; findDecimalMark decides it later.
    const char separator = choice.fieldSeparator ? *choice.fieldSeparator : findFieldSeparator(text, file);
    return CsvTable{readRows(text, separator, file), CsvLayout{separator, '.'}};
}

char findDecimalMark(const CsvTable& table, const std::vector<bool>& figureColumns, bool percent,
                     const std::filesystem::path& file) {
    // Each kind keeps only its first figure, for the message. The scan stops once a period and a
    // comma are both seen, since that already conflicts.
    std::optional<Figure> period;
    std::optional<Figure> comma;
    std::optional<Figure> either;
    // r starts at 1 to skip the header. figureColumns needs an entry for each column.
    for (std::size_t r = 1; r < table.records.size() && !(period && comma); ++r) {
        const CsvRecord& record = table.records[r];
        for (std::size_t column = 0; column < record.size(); ++column) {
            if (!figureColumns[column]) {
                continue;
            }
            const std::string_view figure = csvFigure(record.field(column), percent);
            if (isMissingFigure(figure)) {
                continue;
            }
            std::optional<Figure>* seen = nullptr;
            switch (decimalHint(figure)) {
                case DecimalHint::Period:
                    seen = &period;
                    break;
                case DecimalHint::Comma:
                    seen = &comma;
                    break;
                case DecimalHint::Either:
                    seen = &either;
                    break;
                case DecimalHint::None:
                    break;
            }
            if (seen && !*seen) {
                *seen = Figure{record.line, column, std::string(figure)};
            }
        }
    }
    const auto where = [&table](const Figure& figure) {
        return quotedText(figure.text) + " in " + columnAt(table.header(), figure.column).quoted() + " on line " +
               std::to_string(figure.line);
    };
    if (period && comma) {
        // The fault is reported on the line of whichever of the two figures comes later.
        const Figure& later = period->line > comma->line ? *period : *comma;
        throw FileError(Kind::BadValue, file, later.line,
                        "the decimal mark changes: " + where(*period) + " has a decimal point, " + where(*comma) +
                            " a decimal comma");
    }
    // One deciding kind wins even when ambiguous figures were seen: "1,234" in a file that also
    // holds "1,5" reads as comma.
    if (period || comma) {
        return period ? '.' : ',';
    }
    if (either) {
        // An Either figure parses with both marks, so both plainCsvNumber results hold a value.
        // Example: "1,234" has no period, so mark is ','. It reads as 1234 with "," grouping, and
        // as 1.234 with "," as the decimal mark.
        const char mark = either->text.find('.') != std::string::npos ? '.' : ',';
        const char other = mark == '.' ? ',' : '.';
        throw FileError(Kind::BadValue, file, either->line,
                        quotedText(either->text) + " in " + columnAt(table.header(), either->column).quoted() +
                            " reads two ways: as " + *plainCsvNumber(either->text, other) + " with " +
                            quotedText(std::string(1, mark)) + " grouping digits, and as " +
                            *plainCsvNumber(either->text, mark) + " with " + quotedText(std::string(1, mark)) +
                            " as the decimal mark; no figure of the file decides, so the decimal mark is to be given");
    }
    // No figure held a mark that mattered (for example "1234", or only missing figures), so the
    // period is used.
    return '.';
}

}  // namespace marivelt
