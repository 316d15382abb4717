#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace marivelt {

// One record of a CSV file: its fields without their quotes, and the line
// it starts on (from 1), for messages.
struct CsvRecord {
    std::vector<std::string> fields;
    int line = 0;
};

// The field separator of a CSV text: a semicolon when its first line holds
// one outside quotes (as spreadsheets write where the decimal separator is
// a comma), otherwise a comma.
char csvSeparator(std::string_view text);

// The records of a CSV text, read by libcsv by the quoting rules of
// RFC 4180: a field in double quotes may hold separators, line breaks and
// doubled quotes. Records end at CR LF, LF or a lone CR, and each of these
// ends a line for the lines that records and faults are known by. A UTF-8 byte-order mark at
// the start is skipped, as are blank lines and the blanks around a field
// outside quotes. Throws FileError (BadValue) naming `file` and the line
// where a quote breaks those rules.
std::vector<CsvRecord> readCsvRecords(std::string_view text, char separator, const std::filesystem::path& file);

// The text without a UTF-8 byte-order mark at its start.
std::string_view withoutByteOrderMark(std::string_view text);

}  // namespace marivelt
