/*
 * Imports several funds' yearly returns at once, either one CSV file per fund (readFiles) or a
 * single wide file with one fund per column (readWide). Each read empties the per-fund choices in
 * setFields_ and chosenYears_. These are sparse maps keyed by fund index, so an untouched fund's
 * fields, kept years and file name are worked out on demand from its name, the import's type code
 * and its returns. fault() must find nothing before save runs. save then lists the folder once
 * (existingFiles), checks every target (checkTargets), asks about each file to be replaced, and
 * only then writes the funds and the optional list, undoing its work if a FileError stops it.
 */
#include "funds_import.hpp"

#include "app/import_years.hpp"
#include "app/messages.hpp"
#include "engine/text_encoding.hpp"
#include "engine/text_utils.hpp"
#include "files/file_error.hpp"
#include "files/fund_data_file.hpp"
#include "files/fund_file_name.hpp"
#include "files/fund_list_file.hpp"
#include "files/text_file.hpp"

#include <algorithm>
#include <functional>
#include <list>
#include <map>
#include <stdexcept>

namespace marivelt {
namespace {

// Adds "s" unless the count is 1: counted(0, "fund") gives "0 funds" and counted(1, "year") gives
// "1 year".
std::string counted(std::size_t count, const char* what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

// The years kept and the years left out older and newer than those kept.
struct YearCounts {
    std::size_t kept = 0;
    std::size_t older = 0;
    std::size_t newer = 0;

    // Years run newest first, so back() is the oldest kept year. A left-out year before it counts
    // as older, and one after it as newer. With nothing kept, every left-out year counts as older.
    // For example, kept 2000 to 2020 with 1995 and 2021 left out gives older 1 and newer 1.
    void add(const ImportedReturns& returns) {
        kept += returns.years.size();
        for (const auto& year : returns.leftOut) {
            if (returns.years.empty() || year.year < returns.years.back().year) {
                ++older;
            } else {
                ++newer;
            }
        }
    }

    // The counts add up over repeated add calls, so statusText gets one total for all funds. Each
    // left-out part appears only when it is above zero.
    std::string text() const {
        std::string text = counted(kept, "year") + " kept";
        if (older > 0) {
            text += ", " + std::to_string(older) + (older == 1 ? " older year" : " older years") + " left out";
        }
        if (newer > 0) {
            text += ", " + std::to_string(newer) + (newer == 1 ? " newer year" : " newer years") + " left out";
        }
        return text;
    }
};

// Whether something, a dangling link too, has the name.
bool nameTaken(const std::filesystem::path& file) {
    std::error_code error;
    // symlink_status does not follow the link, so a dangling link still takes the name. When the
    // status cannot be read, the type is unknown and exists returns false.
    return std::filesystem::exists(std::filesystem::symlink_status(file, error));
}

bool isAsciiLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

}  // namespace

std::string symbolFromHeader(std::string_view header) {
    std::string symbol;
    for (const char c : header) {
        // Spaces, punctuation and non-ASCII bytes are dropped. Lower-case letters are raised by
        // their offset from 'a', and no character is added once kFundSymbolLength is reached.
        if (isAsciiLetterOrDigit(c) && symbol.size() < kFundSymbolLength) {
            symbol += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        }
    }
    // This only pads, since the loop never goes past the length. A header with no ASCII letter or
    // digit gives a symbol made wholly of 'X'.
    symbol.resize(kFundSymbolLength, 'X');
    return symbol;
}

std::string yearsKeptText(const ImportedReturns& returns) {
    YearCounts counts;
    counts.add(returns);
    return counts.text();
}

std::string csvLayoutText(const CsvLayout& layout) {
    // Any separator other than a semicolon, tab or vertical bar is described as commas, and any
    // decimal mark other than ',' as a point.
    const char* separators = layout.fieldSeparator == ';'    ? "semicolons"
                             : layout.fieldSeparator == '\t' ? "tabs"
                             : layout.fieldSeparator == '|'  ? "vertical bars"
                                                             : "commas";
    return std::string("Read with ") + separators + " between fields and a decimal " +
           (layout.decimalMark == ',' ? "comma." : "point.");
}

FundsImport::FundsImport(std::filesystem::path workingDirectory, NumberFormat numberFormat)
    : workingDirectory_(std::move(workingDirectory)), numberFormat_(std::move(numberFormat)) {}

void FundsImport::readFiles(const std::vector<std::filesystem::path>& csvFiles, const std::string& typeCode,
                            const CsvLayoutChoice& layout) {
    // Everything is emptied first, so a throw from any file leaves no funds, no files and no stale
    // choices from an earlier import.
    funds_ = {};
    csvFiles_.clear();
    setFields_.clear();
    chosenYears_.clear();
    // The funds are built in a local and moved in only after every file has been read.
    ImportedFunds funds;
    for (const auto& file : csvFiles) {
        // The fund is named by the file's stem, so "axp.csv" gives "axp".
        funds.add(file.stem().string(), readYearlyReturnsCsvFile(file, {}, layout));
    }
    funds_ = std::move(funds);
    csvFiles_ = csvFiles;
    // wide_ decides whether source() names a fund by column or by file.
    wide_ = false;
    typeCode_ = typeCode;
}

void FundsImport::readWide(const std::filesystem::path& csvFile, const std::string& typeCode,
                           const CsvLayoutChoice& layout) {
    funds_ = {};
    csvFiles_.clear();
    setFields_.clear();
    chosenYears_.clear();
    // csvFiles_ then holds only the wide file, and source() must not index it by fund; the wide_
    // flag keeps it from doing so.
    funds_ = readWideReturnsCsvFile(csvFile, layout);
    csvFiles_ = {csvFile};
    wide_ = true;
    typeCode_ = typeCode;
}

bool FundsImport::readChosen(UserInterface& ui, const std::vector<std::filesystem::path>& csvFiles, bool wide,
                             const std::string& typeCode, const CsvLayoutChoice& layout) {
    try {
        if (wide) {
            // In wide mode only the first path is read. csvFiles must not be empty, because
            // front() on an empty vector is undefined.
            readWide(csvFiles.front(), typeCode, layout);
        } else {
            readFiles(csvFiles, typeCode, layout);
        }
    } catch (const FileError& error) {
        showWarning(ui, failureText("The returns could not be imported.", error));
        return false;
    }
    return true;
}

std::string FundsImport::source(std::size_t fund) const {
    // A file-per-fund import looks up the file at the fund's index; at() throws std::out_of_range
    // when that index has no file.
    return wide_ ? "column " + quotedText(asUtf8(funds_.name(fund)))
                 : quotedText(asUtf8(csvFiles_.at(fund).filename().string()), kQuotedPathLength);
}

ReturnsImporter FundsImport::fund(std::size_t fund) const {
    // A new importer is built on every call and given the fund's returns and its chosen span, or
    // none when no span was chosen.
    ReturnsImporter returns(workingDirectory_, numberFormat_);
    returns.use(funds_.returns(fund), chosenYears(fund));
    return returns;
}

YearSpan FundsImport::seriesYears(std::size_t fund) const { return marivelt::seriesYears(funds_.returns(fund)); }

std::optional<YearSpan> FundsImport::chosenYears(std::size_t fund) const {
    // chosenYears_ holds only the spans the user has set; a missing entry means the defaults
    // apply.
    const auto chosen = chosenYears_.find(fund);
    return chosen == chosenYears_.end() ? std::nullopt : std::optional(chosen->second);
}

YearSpan FundsImport::keptYears(std::size_t fund) const {
    // value_or evaluates its argument, so defaultKeptYears runs even when a span was chosen.
    return chosenYears(fund).value_or(defaultKeptYears(funds_.returns(fund)));
}

void FundsImport::setKeptYearsEnd(std::size_t fund, KeptYearsEnd end, int year) {
    // The new span starts from the one kept now, chosen or default, so the other end moves only as
    // far as withKeptYearsEnd needs. The result is stored even when it equals the default.
    chosenYears_[fund] = withKeptYearsEnd(funds_.returns(fund), keptYears(fund), end, year);
}

std::size_t FundsImport::keptYearCount(std::size_t fund) const {
    const auto chosen = chosenYears(fund);
    // Without a choice, the series' length capped at kMostFundYears gives the default span's
    // length without reading the returns. For example, 33 years held gives 21.
    return chosen ? static_cast<std::size_t>(chosen->years())
                  : std::min(funds_.yearCount(fund), static_cast<std::size_t>(kMostFundYears));
}

ImportFields FundsImport::fields(std::size_t fund) const {
    // Fields once set replace the defaults whole. The defaults are recomputed on each call from
    // the name and typeCode_.
    const auto set = setFields_.find(fund);
    if (set != setFields_.end()) {
        return set->second;
    }
    const std::string_view name = funds_.name(fund);
    return {std::string(name), typeCode_, symbolFromHeader(name)};
}

void FundsImport::setFields(std::size_t fund, ImportFields fields) { setFields_[fund] = std::move(fields); }

std::string FundsImport::fileName(std::size_t fund) const { return importFileName(fields(fund), keptYearCount(fund)); }

std::optional<std::pair<std::size_t, std::size_t>> FundsImport::symbolClash() const {
    // Symbols are compared after trimming blanks and lowering case, so " axpxx" and "AXPXX" clash.
    return firstRepeatedText(fundCount(),
                             [this](std::size_t fund) { return toLowerCase(trimBlanks(fields(fund).symbol)); });
}

std::optional<std::string> FundsImport::fault() const {
    // The checks run in a fixed order and the first fault found is the one returned.
    if (funds_.empty()) {
        return "No fund has been read.";
    }
    for (std::size_t k = 0; k < fundCount(); ++k) {
        if (const auto fault = importFieldFault(fields(k), keptYearCount(k))) {
            return "The fund of " + source(k) + ": " + *fault;
        }
    }
    // File-name clashes are checked before symbol clashes, so a pair that has both is reported as
    // a file clash.
    if (const auto sameFile = firstRepeatedText(fundCount(), [this](std::size_t fund) { return fileName(fund); })) {
        return "The funds of " + source(sameFile->first) + " and " + source(sameFile->second) +
               " would both be written to \"" + fileName(sameFile->first) +
               "\": give them names or symbols of their own.";
    }
    if (const auto clash = symbolClash()) {
        return "The funds of " + source(clash->first) + " and " + source(clash->second) +
               " would both have the symbol \"" + std::string(trimBlanks(fields(clash->first).symbol)) +
               "\": give them symbols of their own.";
    }
    return std::nullopt;
}

std::vector<std::string> FundsImport::fileNames() const {
    std::vector<std::string> names;
    names.reserve(fundCount());
    for (std::size_t k = 0; k < fundCount(); ++k) {
        names.push_back(fileName(k));
    }
    return names;
}

std::string FundsImport::statusText() const {
    YearCounts counts;
    for (std::size_t k = 0; k < fundCount(); ++k) {
        const ImportedReturns series = funds_.returns(k);
        // Uses the same span keptYears picks, and keptReturns splits it into kept and left-out
        // years for the counts.
        counts.add(keptReturns(series, chosenYears(k).value_or(defaultKeptYears(series))));
    }
    // The fund count leads the text only when there is more than one fund.
    return (fundCount() > 1 ? counted(fundCount(), "fund") + ": " : std::string()) + counts.text();
}

std::vector<bool> FundsImport::existingFiles() const {
    std::vector<std::size_t> listed;  // the hashes of the folder's names
    std::error_code error;
    // A listing error ends the loop and leaves error set. Every name is then looked up directly
    // below.
    for (std::filesystem::directory_iterator entry(workingDirectory_, error), end; !error && entry != end;
         entry.increment(error)) {
        // Only hashes are kept, to hold down memory for huge folders; a collision costs no more
        // than one extra lookup.
        listed.push_back(std::hash<std::string>{}(entry->path().filename().string()));
    }
    std::sort(listed.begin(), listed.end());
    std::vector<bool> existing(fundCount());
    for (std::size_t k = 0; k < fundCount(); ++k) {
        const std::string name = fileName(k);
        // A hash hit is only a hint that nameTaken confirms, so a collision never marks a missing
        // file as existing. A miss skips the filesystem call altogether.
        const bool mayExist = error || std::binary_search(listed.begin(), listed.end(), std::hash<std::string>{}(name));
        existing[k] = mayExist && nameTaken(workingDirectory_ / name);
    }
    return existing;
}

void FundsImport::checkTargets(const std::vector<bool>& existing,
                               const std::optional<std::filesystem::path>& list) const {
    if (list) {
        for (const auto& csvFile : csvFiles_) {
            // The list may not overwrite any CSV input, which in wide mode is the one wide file.
            if (sameFile(*list, csvFile)) {
                throw FileError(FileError::Kind::CannotWrite, *list, 0,
                                "the list would be written over the CSV file the funds are read from");
            }
        }
        // A fund's file that is not there yet is its name in the working
        // folder: only where the list is written in that folder may it be one.
        const auto listAt = writtenPath(*list);
        const auto folder = writtenPath(workingDirectory_);
        // When either writtenPath result has no value, the list is treated as lying outside the
        // working folder.
        const bool listInFolder = listAt && folder && listAt->parent_path() == *folder;
        for (std::size_t k = 0; k < fundCount(); ++k) {
            const bool listIsFund =
                existing[k] ? sameFile(*list, target(k)) : listInFolder && listAt->filename() == fileName(k);
            if (listIsFund) {
                throw FileError(FileError::Kind::CannotWrite, *list, 0,
                                "the list would be written over the fund data file of " + source(k));
            }
        }
        // The list's own replaceability is checked only after the clash checks.
        checkReplaceable(*list);
    }
    std::optional<std::size_t> firstNew;
    for (std::size_t k = 0; k < fundCount(); ++k) {
        if (existing[k]) {
            // Each existing target is checked on its own, because any of them could be a folder or
            // a device.
            checkReplaceable(target(k));
        } else if (!firstNew) {
            firstNew = k;
        }
    }
    // The new files go into one folder; one of them shows that it takes files.
    if (firstNew) {
        checkReplaceable(target(*firstNew));
    }
}

bool FundsImport::save(const ReplaceQuestion& replace, const std::optional<std::filesystem::path>& list) const {
    // Callers must clear fault() first; save is also reached without saveAsking, and this keeps
    // clashing files from being written.
    if (fault()) {
        throw std::logic_error("funds are saved only when their fields are without fault");
    }
    const std::vector<bool> existing = existingFiles();
    checkTargets(existing, list);
    for (std::size_t k = 0; k < fundCount(); ++k) {
        // Every question comes before anything is written, so a "no" leaves the disk untouched.
        if (existing[k] && !replace(fileName(k))) {
            return false;
        }
    }
    // The list is asked about only when something already has its name, and it is named by its
    // file name alone.
    if (list && nameTaken(*list) && !replace(list->filename().string())) {
        return false;
    }
    // A std::list holds each backup in place, because emplace_back never moves the earlier
    // elements.
    std::list<FileBackup> kept;
    // Declared outside the try, so the catch knows which funds, 0 to written minus 1, were written
    // in full.
    std::size_t written = 0;
    try {
        for (; written < fundCount(); ++written) {
            if (existing[written]) {
                // The backup is taken before the fund's file is overwritten.
                kept.emplace_back(target(written));
            }
            fund(written).write(fields(written));
        }
        if (list) {
            kept.emplace_back(*list);
            writeFundList(*list, fundCount(), [this](std::size_t fund) { return fileName(fund); });
        }
    } catch (const FileError&) {
        // Everything is put back that can be; the first failure to put
        // something back is told in place of the cause.
        std::optional<FileError> failure;
        // Each undo step runs even after an earlier one failed; only the first failure is kept.
        const auto attempt = [&failure](const auto& step) {
            try {
                step();
            } catch (const FileError& error) {
                // value_or keeps a failure that was already stored, so the earliest one wins.
                failure = failure.value_or(error);
            }
        };
        for (auto& backup : kept) {
            attempt([&backup] { backup.restore(); });
        }
        for (std::size_t k = 0; k < written; ++k) {
            if (!existing[k]) {
                attempt([this, k] { removeNewFile(target(k)); });
            }
        }
        if (failure) {
            // A failure to undo is thrown in place of the write error; otherwise the original
            // error is rethrown below.
            throw *failure;
        }
        throw;
    }
    return true;
}

bool FundsImport::saveAsking(UserInterface& ui) const {
    if (const auto fault = this->fault()) {
        showWarning(ui, *fault);
        return false;
    }
    const auto askToReplace = [&ui](const std::string& name) { return askToReplaceFile(ui, name); };
    try {
        // The window's save writes no fund list.
        return save(askToReplace);
    } catch (const FileError& error) {
        showWarning(ui, failureText("The fund data files could not be written.", error));
        return false;
    }
}

}  // namespace marivelt
