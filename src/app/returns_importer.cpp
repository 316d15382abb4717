/*
 * Turns yearly returns from a CSV file, or a series the caller supplies, into a fund data file in
 * the working folder. The importer keeps two series: series_ as read, and returns_, the years kept
 * of it. read or use must come first; keepYears may narrow returns_; preview, fieldFault, fileName
 * and write all work on returns_. Saving checks the fields, asks before replacing an existing
 * file, then writes through saveEditorRows.
 */
#include "returns_importer.hpp"

#include "app/editor_rows.hpp"
#include "app/messages.hpp"
#include "files/file_error.hpp"
#include "files/fund_data_file.hpp"
#include "files/fund_file_name.hpp"
#include "engine/number_format.hpp"
#include "engine/number_text.hpp"
#include "engine/style_grid.hpp"
#include "engine/text_encoding.hpp"
#include "engine/text_utils.hpp"
#include "files/text_file.hpp"

#include <stdexcept>

namespace marivelt {
namespace {

// Both slash kinds count as separators on every platform.
bool hasFolderSeparator(std::string_view text) { return text.find_first_of("/\\") != std::string_view::npos; }

// Pads to two digits: 7 gives "07" and 21 gives "21". 100 or more gives three digits.
std::string twoDigits(std::size_t count) { return (count < 10 ? "0" : "") + std::to_string(count); }

std::string notPrintable(const char* what) {
    return std::string(what) +
           " holds a line break, a tab, another character that does not show, or bytes that are not UTF-8: it "
           "becomes the name of a file, which must read as it is written.";
}

}  // namespace

// The type code is trimmed and lower-cased, so " S3 " becomes "s3". The name and symbol go to
// buildFundFileName as typed.
std::string importFileName(const ImportFields& fields, std::size_t yearCount) {
    return buildFundFileName(
        {fields.fundName, twoDigits(yearCount), toLowerCase(trimBlanks(fields.typeCode)), fields.symbol});
}

// Checks run in a fixed order and only the first fault is reported. The name is tested for
// emptiness after blanks are trimmed.
std::optional<std::string> importFieldFault(const ImportFields& fields, std::size_t yearCount) {
    const std::string_view name = trimBlanks(fields.fundName);
    const std::string_view symbol = trimBlanks(fields.symbol);
    if (name.empty()) {
        return "The fund name is empty.";
    }
    if (!isPrintableText(name)) {
        return notPrintable("The fund name");
    }
    if (!isPrintableText(symbol)) {
        return notPrintable("The symbol");
    }
    if (hasFolderSeparator(name) || hasFolderSeparator(symbol)) {
        return "The fund name and the symbol cannot hold \"/\" or \"\\\": they become the name of a file.";
    }
    // The code is lower-cased before the lookup, so "B2" is accepted.
    if (!styleCellIndex(toLowerCase(trimBlanks(fields.typeCode)))) {
        return "The fund type \"" + fields.typeCode +
               "\" is not one of the 29 types: s1 to s9, i1 to i9, b1 to b9, mm or it.";
    }
    // utf8Length counts characters, not bytes, so a symbol of five multibyte characters passes.
    if (utf8Length(symbol) != kFundSymbolLength) {
        return "The symbol \"" + fields.symbol + "\" has " + std::to_string(utf8Length(symbol)) +
               " characters; it needs 5.";
    }
    // Measures the bytes of the whole built name, which includes the year count, after the other
    // checks have passed.
    const std::size_t nameBytes = importFileName(fields, yearCount).size();
    if (nameBytes > kLongestReplaceableName) {
        return "The fund name is too long: the file's name would have " + std::to_string(nameBytes) +
               " bytes, and at most " + std::to_string(kLongestReplaceableName) + " fit.";
    }
    return std::nullopt;
}

ReturnsImporter::ReturnsImporter(std::filesystem::path workingDirectory, NumberFormat numberFormat)
    : workingDirectory_(std::move(workingDirectory)), numberFormat_(std::move(numberFormat)) {}

void ReturnsImporter::read(const std::filesystem::path& csvFile, const std::string& column,
                           const CsvLayoutChoice& layout) {
    // Cleared first, so that if reading throws, nothing from an earlier read remains.
    series_ = {};
    returns_ = {};
    use(readYearlyReturnsCsvFile(csvFile, column, layout));
}

void ReturnsImporter::use(ImportedReturns series, const std::optional<YearSpan>& span) {
    series_ = std::move(series);
    // An empty series is kept as it is, and keptReturns is not called on it.
    returns_ = series_.years.empty() ? series_ : keptReturns(series_, span.value_or(defaultKeptYears(series_)));
}

std::optional<std::string> ReturnsImporter::keepYears(YearSpan span) {
    auto fault = keptYearsFault(series_, span);
    // A refused span leaves returns_ unchanged.
    if (!fault) {
        returns_ = keptReturns(series_, span);
    }
    return fault;
}

std::vector<ImportPreviewRow> ReturnsImporter::preview() const {
    std::vector<ImportPreviewRow> rows;
    for (const auto& year : returns_.years) {
        // The preview shows two decimals in the user's number format. The file uses the fixed
        // "0.00" pattern below.
        rows.push_back({std::to_string(year.year), shownFigure(year.returnPercent, 2, numberFormat_)});
    }
    return rows;
}

std::optional<std::string> ReturnsImporter::fieldFault(const ImportFields& fields) const {
    return importFieldFault(fields, returns_.years.size());
}

std::string ReturnsImporter::fileName(const ImportFields& fields) const {
    return importFileName(fields, returns_.years.size());
}

bool ReturnsImporter::fileExists(const ImportFields& fields) const {
    std::error_code error;
    // symlink_status does not follow links, so a dangling link still counts as an existing file.
    return std::filesystem::exists(std::filesystem::symlink_status(workingDirectory_ / fileName(fields), error));
}

std::filesystem::path ReturnsImporter::write(const ImportFields& fields) const {
    // Enforces the precondition by throwing. saveAsking checks the same things first and returns
    // quietly instead.
    if (returns_.years.empty() || fieldFault(fields)) {
        throw std::logic_error("a fund data file is written from returns read and fields without fault");
    }
    // The rows hold the returns as a file does, not as the preview shows them.
    EditorRows rows;
    for (std::size_t k = 0; k < returns_.years.size(); ++k) {
        const ImportedYear& year = returns_.years[k];
        rows[k] = {std::to_string(year.year), formatNumber(year.returnPercent, "0.00")};
    }
    return saveEditorRows(workingDirectory_, {fields.fundName, "", toLowerCase(trimBlanks(fields.typeCode)), fields.symbol},
                          rows);
}

std::optional<std::filesystem::path> ReturnsImporter::save(const ImportFields& fields,
                                                           const ReplaceQuestion& replace) const {
    // `replace` is asked only when the file exists. An answer of no returns nothing and writes
    // nothing.
    if (fileExists(fields) && !replace(fileName(fields))) {
        return std::nullopt;
    }
    return write(fields);
}

std::optional<std::filesystem::path> ReturnsImporter::saveAsking(UserInterface& ui, const ImportFields& fields) const {
    if (returns_.years.empty() || fieldFault(fields)) {
        return std::nullopt;
    }
    const auto askToReplace = [&ui](const std::string& name) { return askToReplaceFile(ui, name); };
    try {
        return save(fields, askToReplace);
    } catch (const FileError& error) {
        showWarning(ui, failureText("The fund data file could not be written.", error));
        return std::nullopt;
    }
}

}  // namespace marivelt
