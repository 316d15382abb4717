#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace marivelt {

// One record of a CSV file: its fields without their quotes, and the line
// it starts on (from 1), for messages. The fields are kept end to end in
// one text, a few bytes a field, as a record may have a million of them.
struct CsvRecord {
    std::string text;                // the fields, one after another
    std::vector<std::uint32_t> ends;  // where each field ends in `text`
    int line = 0;

    std::size_t size() const { return ends.size(); }
    std::string_view field(std::size_t index) const;
    // Every field, each a string of its own.
    std::vector<std::string> fields() const;
    // Whether every field is empty or blanks only.
    bool isBlank() const;
};

// The records of a CSV text, read by libcsv by the quoting rules of
// RFC 4180: a field in double quotes may hold separators, line breaks and
// doubled quotes. Records end at CR LF, LF or a lone CR, and each of these
// ends a line for the lines that records and faults are known by. A UTF-8 byte-order mark at
// the start is skipped, as are blank lines and the blanks around a field
// outside quotes. Throws FileError (BadValue) naming `file` and the line
// where a quote breaks those rules. Reading stops after `mostRecords`
// records, so that a header is read without the rest.
std::vector<CsvRecord> readCsvRecords(std::string_view text, char separator, const std::filesystem::path& file,
                                      std::size_t mostRecords = std::numeric_limits<std::size_t>::max());

// The text without a UTF-8 byte-order mark at its start.
std::string_view withoutByteOrderMark(std::string_view text);

}  // namespace marivelt
