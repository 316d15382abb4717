// Any bytes as a fund data file ("2004 12.34%" a line), read by readFundFile.
// Input: one byte of settings, then the file. Bit 0 picks the user's number
// format, in which the editor shows and reads typed returns (0 English, 1
// German, with a decimal comma); with bit 1 set, bits 2-6 give the most
// lines to read (0-31).
//
// Properties: the file reads as its lines do one by one, line after line
// (the year label is the first four characters, the return the text from
// the sixth character up to the last, read strictly with a period or else
// a comma as the decimal separator and within 1,000,000% either way), or
// fails naming the first line at fault and why. The return texts of the
// first 21 lines, typed in the editor's rows, are saved only when each is
// a number within that range (the user's decimal separator or a period);
// else saving names the first row that is not. A file that reads is saved
// again as the editor saves what it shows (the years, and each return in
// the "0.00" form of the user's format), with a period in every format,
// and that file reads back to exactly the years and returns saved; saving
// what it holds once more writes the same bytes.

#include "files/file_error.hpp"
#include "app/editor_rows.hpp"
#include "files/fund_data_file.hpp"
#include "files/fund_file_name.hpp"
#include "fuzz_input.hpp"
#include "engine/number_text.hpp"
#include "property_check.hpp"
#include "reference_rules.hpp"
#include "scratch_files.hpp"
#include "files/text_file.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace marivelt;
using namespace marivelt::fuzz;

namespace {

// The text of a line's return: from the sixth character up to the last.
std::string returnText(const std::string& line) { return line.substr(5, line.size() - 6); }

struct ExpectedFile {
    std::vector<FundYear> years;
    std::optional<FileError::Kind> fault;
    int faultLine = 0;
};

// The file as its lines read one by one (the lines as LineReader gives
// them; the line reader's own target checks those).
ExpectedFile expectedReading(const std::vector<std::string>& lines, std::optional<int> maxLines) {
    ExpectedFile expected;
    for (std::size_t i = 0; i < lines.size() && (!maxLines || static_cast<int>(i) < *maxLines); ++i) {
        const std::string& line = lines[i];
        const int lineNumber = static_cast<int>(i) + 1;
        if (line.size() < 6) {
            return {{}, FileError::Kind::LineTooShort, lineNumber};
        }
        const auto read = fileReturnByRule(returnText(line));
        if (read.fault == FundLineFault::NotANumber) {
            return {{}, FileError::Kind::NotANumber, lineNumber};
        }
        if (read.fault == FundLineFault::OutOfRange) {
            return {{}, FileError::Kind::BadValue, lineNumber};
        }
        expected.years.push_back({line.substr(0, 4), read.value});
    }
    return expected;
}

bool sameYears(const std::vector<FundYear>& a, const std::vector<FundYear>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const FundYear& x, const FundYear& y) {
        return x.yearLabel == y.yearLabel && sameNumber(x.returnPercent, y.returnPercent);
    });
}

// The user's number format: English, or German with its decimal comma.
struct UserFormat {
    NumberFormat format;
    char separator;
};

// The rows as the editor shows a file it opened, from the top row down.
EditorRows rowsShowing(const std::vector<FundYear>& years, const UserFormat& user) {
    EditorRows rows;
    for (std::size_t j = 0; j < years.size() && j < rows.size(); ++j) {
        rows[j] = {years[j].yearLabel, formatNumber(years[j].returnPercent, "0.00", user.separator)};
    }
    return rows;
}

// A typed return: its first decimal separator of the user's taken as a
// period, then read as a file's return is.
ReturnByRule typedReturnByRule(std::string text, const UserFormat& user) {
    if (const auto separator = text.find(user.separator); separator != std::string::npos) {
        text[separator] = '.';
    }
    return fileReturnByRule(text);
}

// Saving trims the year text, so a label with a blank at either end comes back as another label.
bool labelsSurviveSaving(const EditorRows& rows) {
    return std::none_of(rows.begin(), rows.end(), [](const EditorRow& row) {
        return !row.yearText.empty() && (row.yearText.front() == ' ' || row.yearText.back() == ' ');
    });
}

// Each line's return text typed in a row of its own, the first line's in
// the top row; a row without a return is not saved.
void checkSavingTypedReturns(const std::vector<std::string>& lines, const UserFormat& user) {
    EditorRows rows;
    std::vector<std::string> expectedLines;
    std::optional<int> refusedRow;
    FundLineFault refusedFor = FundLineFault::None;
    for (std::size_t j = 0; j < lines.size() && j < rows.size(); ++j) {
        if (lines[j].size() < 6 || returnText(lines[j]).empty()) {
            continue;
        }
        rows[j] = {"2004", returnText(lines[j])};
        const auto typed = typedReturnByRule(rows[j].returnText, user);
        if (typed.fault == FundLineFault::None) {
            expectedLines.push_back("2004 " + formatNumber(typed.value, "0.00") + "%");
        } else if (!refusedRow) {
            refusedRow = static_cast<int>(j);
            refusedFor = typed.fault;
        }
    }
    try {
        const auto saved = fundFileLines(rows, user.format);
        require(!refusedRow, "saving refuses a return that is not a number or out of range");
        require(saved == expectedLines, "saving writes the year, a blank, the return as \"0.00\" and \"%\"");
    } catch (const InvalidReturnText& error) {
        require(refusedRow && error.row() == *refusedRow && error.fault() == refusedFor,
                "saving names the first row whose return is not a number or out of range, and why", error.what());
    }
}

void checkSavedAgain(const std::vector<FundYear>& years, const UserFormat& user) {
    const EditorRows rows = rowsShowing(years, user);
    if (!labelsSurviveSaving(rows)) {
        return;
    }
    const std::size_t saved = std::min(years.size(), rows.size());
    const FundFileHeader header{"Fuzz Fund", "00", "s1", "FUZZX"};
    const auto file = saveEditorRows(scratchFolder(), header, rows, user.format);

    const auto back = readFundFile(file);
    require(back.size() == saved, "a saved fund file holds a line for every row with a return");
    for (std::size_t j = 0; j < saved; ++j) {
        require(back[j].yearLabel == rows[j].yearText, "a saved year reads back as it was shown", rows[j].yearText);
        // Equal as numbers: a return shown as "-0.00" (-0.002) is saved as "0.00".
        const auto shown = strictDoubleByRule(rows[j].returnText, user.separator);
        require(shown && back[j].returnPercent == *shown, "a saved return reads back as it was shown",
                rows[j].returnText);
    }
    const std::string yearsField = (saved < 10 ? "0" : "") + std::to_string(saved);  // two digits, "07"
    const auto name = splitFundFileName(file.string());
    require(name && name->years == yearsField, "the saved file's name carries the count of its returns", file.string());

    const std::string firstSave = readWholeFile(file);
    saveEditorRows(scratchFolder(), header, rowsShowing(back, user), user.format);
    require(readWholeFile(file) == firstSave, "saving a saved fund file again writes the same bytes", firstSave);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::uint8_t settings = input.takeByte();
    const UserFormat user = (settings & 1) == 0 ? UserFormat{{".", ","}, '.'} : UserFormat{{",", "."}, ','};
    const std::optional<int> maxLines = (settings & 2) == 0 ? std::nullopt : std::optional<int>((settings >> 2) & 31);
    const auto file = writeScratchFile("fund.mfd", input.takeRest());

    const auto lines = readLines(file);
    checkSavingTypedReturns(lines, user);
    const ExpectedFile expected = expectedReading(lines, maxLines);
    std::vector<FundYear> years;
    try {
        years = readFundFile(file, maxLines);
    } catch (const FileError& error) {
        require(expected.fault == error.kind(), "a fund file fails for the fault of its first bad line", error.what());
        require(error.line() == expected.faultLine, "a fund file's error names its first bad line", error.what());
        return 0;
    }
    require(!expected.fault, "a fund file with a bad line is read");
    require(sameYears(years, expected.years), "each line gives its year label and its return read strictly");
    checkSavedAgain(years, user);
    return 0;
}
