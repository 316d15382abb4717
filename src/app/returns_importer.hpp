#pragma once

#include "app/import_years.hpp"
#include "app/user_interface.hpp"
#include "engine/number_format.hpp"
#include "files/yearly_returns_csv.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace marivelt {

// What the import asks for besides the CSV file: three of the four fields
// of a fund data file's name (the fourth, the years, is counted).
struct ImportFields {
    std::string fundName;
    std::string typeCode;  // one of the 29 fund types, in either case
    std::string symbol;    // five characters
};

// The name a fund data file of `yearCount` years gets: "<fund name> <years> <type> <symbol>.mfd".
std::string importFileName(const ImportFields& fields, std::size_t yearCount);

// What is wrong with the fields of a fund data file of `yearCount` years,
// as a sentence; nothing when they are fine: an empty fund name, a name or
// symbol with a character that is not printable (isPrintableText: a line
// break, a tab, another control character, bytes that are not UTF-8) or
// with a folder separator, a type code that is not one of the 29, a symbol
// of other than five characters, a file name too long to be written.
std::optional<std::string> importFieldFault(const ImportFields& fields, std::size_t yearCount);

// A line of the fund data file about to be written: the year and the
// return as the file will hold them, without the "%".
struct ImportPreviewRow {
    std::string year;
    std::string returnText;
};

// "Import Returns" without its window: reads the yearly returns of a CSV
// file of prices or returns (see yearly_returns_csv.hpp), keeps the years
// chosen of them (import_years.hpp; the newest 21 unless others are
// chosen), shows the lines the fund data file will hold, and writes that
// file in the working folder under the name the fund data editor gives it,
// as the editor writes it.
class ReturnsImporter {
public:
    // The preview shows returns in the user's number format; the file holds
    // them as the editor writes them, the same in every format.
    explicit ReturnsImporter(std::filesystem::path workingDirectory, NumberFormat numberFormat = {});

    // Reads the CSV file and keeps its default years; `column` names its
    // price or return column, when not empty, and `layout` says what it
    // gives of the file's layout. Throws FileError; then nothing read
    // before is kept.
    void read(const std::filesystem::path& csvFile, const std::string& column = {},
              const CsvLayoutChoice& layout = {});

    // Takes a series read elsewhere, such as one column of a wide CSV file,
    // as read would give it, and keeps `span` of it (one keptYearsFault
    // accepts), else its default years.
    void use(ImportedReturns series, const std::optional<YearSpan>& span = std::nullopt);

    // Keeps `span` of the series read; what is wrong with it
    // (keptYearsFault), when it is refused and the years kept stay.
    std::optional<std::string> keepYears(YearSpan span);

    // Every year the last read gave, and the years it left out.
    const ImportedReturns& series() const { return series_; }

    // What the file will hold of it: the returns kept and the years left out, newest first.
    const ImportedReturns& returns() const { return returns_; }

    // The file's lines, newest year first, returns in the pattern "0.00".
    std::vector<ImportPreviewRow> preview() const;

    // importFieldFault of the fields and the years read.
    std::optional<std::string> fieldFault(const ImportFields& fields) const;

    // importFileName of the fields and the years read.
    std::string fileName(const ImportFields& fields) const;

    // Whether a file of that name is in the working folder already (the window asks before replacing it).
    bool fileExists(const ImportFields& fields) const;

    // Writes the file, replacing one of that name whole; returns its path.
    // Throws FileError, or std::logic_error when nothing was read or the
    // fields are at fault.
    std::filesystem::path write(const ImportFields& fields) const;

    // Whether a file of the import's name that is in the working folder
    // already is replaced; asked only then, with the file's name.
    using ReplaceQuestion = std::function<bool(const std::string& fileName)>;

    // The save step of Import and of the batch tool's import: writes the
    // file unless one of its name exists already and `replace` answers no.
    // Returns the path written; nothing when the existing file is kept.
    // Throws as write does.
    std::optional<std::filesystem::path> save(const ImportFields& fields, const ReplaceQuestion& replace) const;

    // The save step in the window: nothing is saved before a file was read
    // and while the fields are at fault; the user is asked "\"<file name>\"
    // exists already.  Replace it?" and warned when the file cannot be
    // written. Returns the path written, if it was.
    std::optional<std::filesystem::path> saveAsking(UserInterface& ui, const ImportFields& fields) const;

private:
    std::filesystem::path workingDirectory_;
    NumberFormat numberFormat_;
    ImportedReturns series_;
    ImportedReturns returns_;
};

}  // namespace marivelt
