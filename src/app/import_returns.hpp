#pragma once

#include "files/returns_import.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace marivelt {

// What the import asks for besides the CSV file: three of the four fields
// of a fund data file's name (the fourth, the years, is counted).
struct ImportFields {
    std::string fundName;
    std::string typeCode;  // one of the 29 fund types, in either case
    std::string symbol;    // five characters
};

// A line of the fund data file about to be written: the year and the
// return as the file will hold them, without the "%".
struct ImportPreviewRow {
    std::string year;
    std::string returnText;
};

// "Import Returns" without its window: reads the yearly returns of a CSV
// file of prices or returns (see returns_import.hpp), shows the lines the
// fund data file will hold, and writes that file in the working folder
// under the name the fund data editor gives it, as the editor writes it.
class ReturnsImport {
public:
    // Returns are written with the user's decimal separator, as the editor writes them.
    explicit ReturnsImport(std::filesystem::path workingDirectory, char decimalSeparator = '.');

    // Reads the CSV file; `column` names its price or return column, when
    // not empty. Throws FileError; then nothing read before is kept.
    void read(const std::filesystem::path& csvFile, const std::string& column = {});

    // What the last read gave: the returns kept and the years left out, newest first.
    const ImportedReturns& returns() const { return returns_; }

    // The file's lines, newest year first, returns in the pattern "0.00".
    std::vector<ImportPreviewRow> preview() const;

    // What is wrong with the fields, as a sentence; nothing when they are
    // fine: an empty fund name, a name or symbol with a folder separator, a
    // type code that is not one of the 29, a symbol of other than five characters.
    std::optional<std::string> fieldFault(const ImportFields& fields) const;

    // The name the file gets: "<fund name> <years> <type> <symbol>.mfd".
    std::string fileName(const ImportFields& fields) const;

    // Whether a file of that name is in the working folder already (the window asks before replacing it).
    bool fileExists(const ImportFields& fields) const;

    // Writes the file, replacing one of that name whole; returns its path.
    // Throws FileError, or std::logic_error when nothing was read or the
    // fields are at fault.
    std::filesystem::path write(const ImportFields& fields) const;

private:
    std::filesystem::path workingDirectory_;
    char decimalSeparator_;
    ImportedReturns returns_;
};

}  // namespace marivelt
