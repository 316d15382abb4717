/*
 * Turns the editor's rows into a fund data file. Rows without a year or a return are skipped, and
 * each remaining return is read with the user's format. A return that cannot be read becomes a
 * message for the user in returnProblem, and aborts saving with InvalidReturnText in
 * fundFileLines. saveEditorRows builds every line before it sets the years field and writes, so a
 * bad return throws before anything reaches the disk.
 */
#include "editor_rows.hpp"

#include "engine/text_utils.hpp"
#include "files/file_error.hpp"

namespace marivelt {

// The row in the message is the index fundFileLines passes, counted from 0, so the newest row
// reads as row 0.
InvalidReturnText::InvalidReturnText(int row, FundLineFault fault)
    : std::runtime_error("the return in row " + std::to_string(row) +
                         (fault == FundLineFault::OutOfRange ? std::string(" is out of range: ") + kReturnLimitText
                                                             : std::string(" is not a number"))),
      row_(row),
      fault_(fault) {}

namespace {

// Saving writes no line for a row without a year or without a return.
bool leftOutOfFile(const EditorRow& row) { return row.yearText.empty() || row.returnText.empty(); }

// A return as typed: with the user's decimal separator or a period.
FundLineFault readTypedReturn(std::string_view typed, const NumberFormat& format, double& value) {
    // Blanks around the typed text are trimmed before typedWithPeriod and readFundReturn see it.
    // The number read lands in value, and the fault says whether it may be used.
    return readFundReturn(typedWithPeriod(trimBlanks(typed), format), value);
}

}  // namespace

std::optional<std::string> returnProblem(const EditorRow& row, const NumberFormat& format) {
    // This is the same skip test fundFileLines uses, so a row that saving ignores never gets a
    // message.
    if (leftOutOfFile(row)) {
        return std::nullopt;
    }
    double value = 0;
    const FundLineFault fault = readTypedReturn(row.returnText, format, value);
    if (fault == FundLineFault::None) {
        return std::nullopt;
    }
    // The return is quoted as the user typed it, untrimmed, so the message shows exactly what is
    // in the box.
    const std::string what = "The return for " + row.yearText + ", " + quotedText(row.returnText) + ", ";
    return fault == FundLineFault::OutOfRange
               ? what + "is out of range: " + kReturnLimitText + "."
               : what + "is not a number.  Type it as a percentage such as " + shownText(12.34, format) + " or " +
                     shownText(-5.2, format) + ".";
}

// Counts every row with return text, including one whose year is empty and so gets no line. For
// example, 7 returns give "07", 12 give "12" and none gives "00".
std::string yearsOfData(const EditorRows& rows) {
    int count = 0;
    for (const auto& row : rows) {
        count += row.returnText.empty() ? 0 : 1;
    }
    return (count < 10 ? "0" : "") + std::to_string(count);
}

std::vector<std::string> fundFileLines(const EditorRows& rows, const NumberFormat& format) {
    std::vector<std::string> lines;
    // The loop keeps the index k, not just the row, so the exception can name the failing row.
    for (int k = 0; k < kEditorRows; ++k) {
        const auto& row = rows[k];
        if (leftOutOfFile(row)) {
            continue;
        }
        double value = 0;
        const FundLineFault fault = readTypedReturn(row.returnText, format, value);
        if (fault != FundLineFault::None) {
            throw InvalidReturnText(k, fault);
        }
        // Only the year is trimmed here. The return goes in as the parsed value, so fundFileLine
        // decides its text.
        lines.push_back(fundFileLine(std::string(trimBlanks(row.yearText)), value));
    }
    return lines;
}

std::filesystem::path saveEditorRows(const std::filesystem::path& directory, FundFileHeader header,
                                     const EditorRows& rows, const NumberFormat& format) {
    // The lines are built first, so an InvalidReturnText leaves no file written.
    const auto lines = fundFileLines(rows, format);
    // header is taken by value, so the caller's copy keeps its own years field.
    header.years = yearsOfData(rows);
    return writeFundFile(directory, header, lines);
}

}  // namespace marivelt
