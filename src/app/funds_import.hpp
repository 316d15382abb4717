#pragma once

#include "app/returns_importer.hpp"
#include "app/user_interface.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marivelt {

// The symbol a fund gets from a column's header or a file's name unless
// one is given: its letters and digits, upper-cased, cut to five and
// padded with "X" ("AXP" gives "AXPXX", "VFIAX" stays).
std::string symbolFromHeader(std::string_view header);

// "21 years kept, 12 older years left out": the years a fund data file
// holds and those left out, older and newer than the ones kept told apart.
std::string yearsKeptText(const ImportedReturns& returns);

// One fund of an import: its returns and the fields of the file it becomes.
struct FundToImport {
    std::string source;  // where its returns come from: "column \"AXP\"" or "\"axp.csv\""
    ReturnsImporter returns;
    ImportFields fields;
};

// "Import Returns" for several funds at once: CSV files of a fund each, or
// a wide CSV file of a fund per column (see yearly_returns_csv.hpp). Each
// fund is named by its file or column, gets the symbol symbolFromHeader
// makes of that name and the type given, and may have each changed before
// the funds are saved, all together or none.
class FundsImport {
public:
    explicit FundsImport(std::filesystem::path workingDirectory, NumberFormat numberFormat = {});

    // Reads each file as a fund of its own, named by the file's name
    // without its extension. Throws FileError; then nothing read before is kept.
    void readFiles(const std::vector<std::filesystem::path>& csvFiles, const std::string& typeCode);

    // Reads a wide CSV file, a fund per column named by its header.
    // Throws FileError; then nothing read before is kept.
    void readWide(const std::filesystem::path& csvFile, const std::string& typeCode);

    const std::vector<FundToImport>& funds() const { return funds_; }
    // A fund's fields, to be changed before saving.
    ImportFields& fields(std::size_t fund) { return funds_.at(fund).fields; }

    // The fund whose header or file name is `name`, by its `source`
    // without the quotes and "column ".
    std::optional<std::size_t> fundNamed(std::string_view name) const;

    // What is wrong, naming the fund: nothing read, a fund's fields at
    // fault (ReturnsImporter::fieldFault), or two funds whose files would
    // have one name. Nothing when the funds can be saved.
    std::optional<std::string> fault() const;

    // The names the funds' files get, in the funds' order.
    std::vector<std::string> fileNames() const;

    // The years kept and left out of every fund (yearsKeptText), with the
    // number of funds when there are several ("3 funds: 63 years kept, ...").
    std::string statusText() const;

    // Whether a file that exists already is replaced; asked with its name.
    using ReplaceQuestion = ReturnsImporter::ReplaceQuestion;

    // The save step of the window's import and of the batch tool's: writes
    // every fund's file and, when `list` is given, a fund list naming them
    // in order; all or none. `replace` is asked for each target that
    // exists already before anything is written, and one "no" writes
    // nothing. Every target is checked before the first is written; when
    // one cannot be written, those written are put back as they were.
    // Returns the paths of the funds' files; nothing when a file is kept.
    // Throws FileError, or std::logic_error when fault() finds one.
    std::optional<std::vector<std::filesystem::path>> save(const ReplaceQuestion& replace,
                                                           const std::optional<std::filesystem::path>& list = {}) const;

    // The save step in the window: nothing is saved while fault() finds
    // one (it is shown as a warning); the user is asked "\"<file name>\"
    // exists already.  Replace it?" for each file that exists, and warned
    // when the files cannot be written. Returns the paths written, if they were.
    std::optional<std::vector<std::filesystem::path>> saveAsking(UserInterface& ui) const;

private:
    FundToImport newFund(std::string source, const std::string& name, ImportedReturns returns,
                         const std::string& typeCode) const;

    std::filesystem::path workingDirectory_;
    NumberFormat numberFormat_;
    std::vector<FundToImport> funds_;
};

}  // namespace marivelt
