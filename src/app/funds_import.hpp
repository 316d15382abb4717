#pragma once

#include "app/import_years.hpp"
#include "app/returns_importer.hpp"
#include "app/user_interface.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace marivelt {

// The symbol a fund gets from a column's header or a file's name unless
// one is given: its letters and digits, upper-cased, cut to five and
// padded with "X" ("AXP" gives "AXPXX", "VFIAX" stays).
std::string symbolFromHeader(std::string_view header);

// "21 years kept, 12 older years left out": the years a fund data file
// holds and those left out, older and newer than the ones kept told apart;
// `returns` as keptReturns gives them.
std::string yearsKeptText(const ImportedReturns& returns);

// "Read with semicolons between fields and a decimal comma.": the layout a
// file was read in, for the window.
std::string csvLayoutText(const CsvLayout& layout);

// "Import Returns" for several funds at once: CSV files of a fund each, or
// a wide CSV file of a fund per column (see yearly_returns_csv.hpp). Each
// fund is named by its file or column, gets the symbol symbolFromHeader
// makes of that name and the type given, and may have each changed before
// the funds are saved, all together or none. Each fund keeps the newest
// 21 years of its returns unless the user chooses others
// (import_years.hpp). A fund takes a few bytes besides its returns until
// its fields or years are changed, as a wide file may have a million
// columns.
class FundsImport {
public:
    explicit FundsImport(std::filesystem::path workingDirectory, NumberFormat numberFormat = {});

    // Reads each file as a fund of its own, named by the file's name
    // without its extension; `layout` says what it gives of the files'
    // layout. Throws FileError; then nothing read before is kept.
    void readFiles(const std::vector<std::filesystem::path>& csvFiles, const std::string& typeCode,
                   const CsvLayoutChoice& layout = {});

    // Reads a wide CSV file, a fund per column named by its header.
    // Throws FileError; then nothing read before is kept.
    void readWide(const std::filesystem::path& csvFile, const std::string& typeCode,
                  const CsvLayoutChoice& layout = {});

    // The files the user chose, read as readWide (`wide`) or readFiles
    // does; one that cannot be read is named in a warning through `ui`.
    // Returns whether they were read.
    bool readChosen(UserInterface& ui, const std::vector<std::filesystem::path>& csvFiles, bool wide,
                    const std::string& typeCode, const CsvLayoutChoice& layout);

    std::size_t fundCount() const { return funds_.size(); }

    // A fund's name as the file gives it: its column's header, or its file's name without the extension.
    std::string_view name(std::size_t fund) const { return funds_.name(fund); }

    // Where a fund's returns come from, for messages: "column \"AXP\"" or "\"axp.csv\"".
    std::string source(std::size_t fund) const;

    // A fund's returns, as the import of it alone shows and writes them, with the years kept of it.
    ReturnsImporter fund(std::size_t fund) const;

    // The oldest and newest year a fund has a return for.
    YearSpan seriesYears(std::size_t fund) const;
    // The years a fund's file keeps: those chosen, else defaultKeptYears.
    YearSpan keptYears(std::size_t fund) const;
    // A year chooser of the window sets an end of the years a fund keeps,
    // and the other end follows (withKeptYearsEnd).
    void setKeptYearsEnd(std::size_t fund, KeptYearsEnd end, int year);

    // A fund's fields: those set, else its name, the type of the import and
    // the symbol symbolFromHeader makes of its name.
    ImportFields fields(std::size_t fund) const;
    void setFields(std::size_t fund, ImportFields fields);

    // What is wrong, naming the fund: nothing read, a fund's fields at
    // fault (importFieldFault), two funds whose files would have one name,
    // or two funds of one symbol (symbolClash). Nothing when the funds can
    // be saved.
    std::optional<std::string> fault() const;

    // The first two funds, in order, whose symbols are one without regard to case.
    std::optional<std::pair<std::size_t, std::size_t>> symbolClash() const;

    // The name a fund's file gets.
    std::string fileName(std::size_t fund) const;
    // The names the funds' files get, in the funds' order.
    std::vector<std::string> fileNames() const;

    // The years kept and left out of every fund (yearsKeptText), with the
    // number of funds when there are several ("3 funds: 63 years kept, ...").
    std::string statusText() const;

    // Whether a file that exists already is replaced; asked with its name.
    using ReplaceQuestion = ReturnsImporter::ReplaceQuestion;

    // The save step of the window's import and of the batch tool's: writes
    // every fund's file and, when `list` is given, a fund list naming them
    // in order; all or none. Every target is checked before anything is
    // written or asked: the list may be none of the CSV files read and none
    // of the funds' files, and no target may be a folder, a device or
    // another file that replaceFile refuses. Then `replace` is asked for
    // each target that exists already, and one "no" writes nothing. When one
    // cannot be written, those written are put back as they were, and new
    // ones removed. Returns whether the files were written; false when a
    // file is kept. Throws FileError, or std::logic_error when fault() finds one.
    bool save(const ReplaceQuestion& replace, const std::optional<std::filesystem::path>& list = {}) const;

    // The save step in the window: nothing is saved while fault() finds
    // one (it is shown as a warning); the user is asked "\"<file name>\"
    // exists already.  Replace it?" for each file that exists, and warned
    // when the files cannot be written. Returns whether they were written.
    bool saveAsking(UserInterface& ui) const;

private:
    std::filesystem::path target(std::size_t fund) const { return workingDirectory_ / fileName(fund); }
    // The number of years a fund's file holds, found without reading its returns.
    std::size_t keptYearCount(std::size_t fund) const;
    // The span a fund keeps when it is chosen.
    std::optional<YearSpan> chosenYears(std::size_t fund) const;
    // Which funds' files exist already. The folder is listed once rather
    // than each name looked up, as there may be a million of them; a name
    // the listing has is looked up to be sure.
    std::vector<bool> existingFiles() const;
    // Throws the FileError of the first target that may not be written; `existing` tells which funds' files exist.
    void checkTargets(const std::vector<bool>& existing, const std::optional<std::filesystem::path>& list) const;

    std::filesystem::path workingDirectory_;
    NumberFormat numberFormat_;
    ImportedFunds funds_;
    std::vector<std::filesystem::path> csvFiles_;  // the wide file, or a file per fund
    bool wide_ = false;
    std::string typeCode_;
    std::map<std::size_t, ImportFields> setFields_;
    std::map<std::size_t, YearSpan> chosenYears_;
};

}  // namespace marivelt
