/*
 * Reads and writes the fixed-column tables of six-weight allocations and six-fund subsets, and
 * finds a table file among folders. Reading goes line by line through a LineReader, each field
 * checked where it is read and any bad line thrown as a FileError naming the file, line and
 * columns. The writers put their text in the columns the readers expect: allocationTableText
 * writes each split of 20 five-percent steps over six weights with its spread, and subsetTableText
 * writes each ascending choice of six positions out of 10.
 */
#include "allocation_tables.hpp"

#include "files/file_error.hpp"
#include "engine/number_reading.hpp"
#include "engine/number_text.hpp"
#include "files/text_file.hpp"
#include "engine/text_utils.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>

namespace marivelt {
namespace {

constexpr int kSteps = 20;  // 100% in steps of 5%
// Where the fields of an allocation row start, counted from 0, and their width.
constexpr std::array<std::size_t, 6> kWeightColumns = {0, 5, 10, 15, 20, 25};
constexpr std::size_t kSpreadColumn = 30;
constexpr std::size_t kFieldWidth = 4;
static_assert(kFieldWidth == sizeof(std::uint32_t), "a field's text is known by its four bytes");

std::string columnRange(std::size_t first, std::size_t width) {
    return "columns " + std::to_string(first + 1) + "-" + std::to_string(first + width);
}

// Reads each distinct text of a field once: a table of thousands of rows
// holds a dozen or so distinct weights, and converting a number is most of
// the work of reading a row. The same text always reads as the same value.
class FieldReadings {
public:
    std::optional<float> read(std::string_view field) {
        // substr stops at the line's end, so a field there may be shorter than four bytes; such a
        // field is read without the cache.
        if (field.size() != kFieldWidth) {
            return readFileSingle(field);
        }
        // A full field's four bytes, packed into one integer, are its key, so comparing texts is
        // comparing integers.
        std::uint32_t text = 0;
        std::memcpy(&text, field.data(), sizeof text);
        for (const auto& known : known_) {
            if (known.text == text) {
                return known.value;
            }
        }
        const auto value = readFileSingle(field);
        // Only texts that read as numbers are kept, so a bad field is read, and fails, each time
        // it appears.
        if (value && known_.size() < kMostKnown) {
            known_.push_back({text, *value});
        }
        return value;
    }

private:
    // Beyond this many texts (spreads, or a table of other weights) a
    // search of those known costs more than it saves.
    static constexpr std::size_t kMostKnown = 32;
    struct Known {
        std::uint32_t text;
        float value;
    };
    std::vector<Known> known_;
};

float readField(const std::string& line, std::size_t first, FieldReadings& readings, const LineReader& reader) {
    if (first >= line.size()) {
        throw FileError(FileError::Kind::LineTooShort, reader.file(), reader.lineNumber(),
                        "the line ends before " + columnRange(first, kFieldWidth));
    }
    const std::string_view field = std::string_view(line).substr(first, kFieldWidth);
    const auto value = readings.read(field);
    if (!value) {
        throw FileError(FileError::Kind::NotANumber, reader.file(), reader.lineNumber(),
                        "the field at " + columnRange(first, kFieldWidth) + " is not a number: " + quotedText(field));
    }
    return *value;
}

// The six weights of a row: each from 0 to 1, together 1 within the
// rounding of weights written with two decimals (half of 0.01).
void checkWeights(const std::array<float, 6>& weights, const std::string& line, const LineReader& reader) {
    constexpr double kRounding = 0.005;
    double sum = 0;
    for (std::size_t k = 0; k < weights.size(); ++k) {
        // Written as a negation so that a NaN, which fails both comparisons, is rejected too.
        if (!(weights[k] >= 0 && weights[k] <= 1)) {
            throw FileError(FileError::Kind::BadValue, reader.file(), reader.lineNumber(),
                            "the weight at " + columnRange(kWeightColumns[k], kFieldWidth) + ", " +
                                quotedText(std::string_view(line).substr(kWeightColumns[k], kFieldWidth)) +
                                ", is not from 0 to 1");
        }
        sum += weights[k];
    }
    // Five weights of 0.20 and one of 0.01 add to 1.01, off by more than 0.005, and are rejected;
    // 0.33, 0.33, 0.34 and three zeros pass.
    if (std::abs(sum - 1) > kRounding) {
        throw FileError(FileError::Kind::BadValue, reader.file(), reader.lineNumber(),
                        "the six weights add up to " + formatNumber(sum, "0.00") + ", not 1");
    }
}

void requireNextLine(LineReader& reader, std::string& line, int rows) {
    if (!reader.next(line)) {
        // The line reported is the first one missing, after the last read.
        throw FileError(FileError::Kind::TooFewLines, reader.file(), reader.lineNumber() + 1,
                        "the table ends here, but " + std::to_string(rows) + " rows are needed");
    }
}

int subsetPosition(const std::string& line, std::size_t first, std::size_t width, const LineReader& reader) {
    if (first >= line.size()) {
        throw FileError(FileError::Kind::LineTooShort, reader.file(), reader.lineNumber(),
                        "the line ends before " + columnRange(first, width));
    }
    const std::string_view field = trimBlanks(std::string_view(line).substr(first, width));
    // Only digits pass, so signs, decimal points and inner blanks are refused before the number is
    // read.
    const bool isNumber = !field.empty() && field.find_first_not_of("0123456789") == std::string_view::npos;
    if (!isNumber) {
        throw FileError(FileError::Kind::NotANumber, reader.file(), reader.lineNumber(),
                        "the position at " + columnRange(first, width) +
                            " is not a number: " + quotedText(std::string_view(line).substr(first, width)));
    }
    const double value = readLeadingNumber(field);
    if (value < 1 || value > 10) {
        throw FileError(FileError::Kind::BadValue, reader.file(), reader.lineNumber(),
                        "the position at " + columnRange(first, width) + " is not a fund from 1 to 10");
    }
    return static_cast<int>(value);
}

// A subset naming a fund twice would weigh that fund in two places.
void checkSixDifferentFunds(const FundSubset& subset, const LineReader& reader) {
    for (std::size_t k = 1; k < subset.size(); ++k) {
        if (std::find(subset.begin(), subset.begin() + k, subset[k]) != subset.begin() + k) {
            throw FileError(FileError::Kind::BadValue, reader.file(), reader.lineNumber(),
                            "the positions name fund " + std::to_string(subset[k]) + " twice");
        }
    }
}

// Calls `visit` with every split of `total` steps into `parts` counts of at
// least `minimum`, in ascending lexicographic order.
void forEachSplit(int total, int parts, int minimum, std::vector<int>& counts,
                  const std::function<void(const std::vector<int>&)>& visit) {
    // Reached only with a total of at least the minimum, which the loop below leaves for the last
    // part.
    if (parts == 1) {
        counts.push_back(total);
        visit(counts);
        counts.pop_back();
        return;
    }
    // n stops where each remaining part can still get the minimum: with total 20, six parts and
    // minimum 3, the first count runs from 3 to 20 - 15 = 5. With minimum 0 there are C(25, 5) =
    // 53130 splits.
    for (int n = minimum; n <= total - minimum * (parts - 1); ++n) {
        counts.push_back(n);
        forEachSplit(total - n, parts - 1, minimum, counts, visit);
        counts.pop_back();
    }
}

std::string weightText(int steps) {
    const int percent = steps * 5;
    // With 3 steps, percent is 15 and the text "0.15"; 20 steps give "1.00", 1 step "0.05".
    return std::to_string(percent / 100) + "." + (percent % 100 < 10 ? "0" : "") + std::to_string(percent % 100);
}

// 100 times the population standard deviation of the weights n * 0.05:
// 5 * sqrt(mean(n^2) - mean(n)^2), from whole numbers until the root.
double spreadOfSteps(const std::vector<int>& counts) {
    int sumOfSquares = 0;
    for (const int n : counts) {
        sumOfSquares += n * n;
    }
    // The counts average 20/6, so their variance is (6Q - 400) / 36, Q their sum of squares, kept
    // in integers until the root. Example: 20, 0, 0, 0, 0, 0 gives 6 x 400 - 400 = 2000 and 5 x
    // sqrt(2000) / 6 = 37.27, the spread of weights 1, 0, 0, 0, 0, 0.
    const int varianceOfCountsTimes36 = 6 * sumOfSquares - kSteps * kSteps;
    return 5.0 * std::sqrt(static_cast<double>(varianceOfCountsTimes36)) / 6.0;
}

std::string rightAligned(std::string text, std::size_t width) {
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

}  // namespace

std::vector<AllocationRow> readAllocationTable(const std::filesystem::path& file, int rows, SpreadColumn spread) {
    LineReader reader(file);
    // A count of zero or below gives an empty table and reads no line; no line past the count is
    // read.
    std::vector<AllocationRow> table(rows > 0 ? rows : 0);
    FieldReadings readings;
    std::string line;
    for (auto& row : table) {
        requireNextLine(reader, line, rows);
        for (std::size_t k = 0; k < row.weights.size(); ++k) {
            row.weights[k] = readField(line, kWeightColumns[k], readings, reader);
        }
        checkWeights(row.weights, line, reader);
        if (spread == SpreadColumn::Read) {
            row.spread = readField(line, kSpreadColumn, readings, reader);
        }
    }
    return table;
}

std::vector<FundSubset> readSubsetTable(const std::filesystem::path& file, int rows) {
    LineReader reader(file);
    std::vector<FundSubset> table(rows > 0 ? rows : 0);
    std::string line;
    for (auto& subset : table) {
        requireNextLine(reader, line, rows);
        // The first five positions are one character at every second column, from column 1, and
        // the sixth is two wide: "5 6 7 8 9 10" reads 10 from columns 11-12.
        for (std::size_t k = 0; k < 5; ++k) {
            subset[k] = subsetPosition(line, 2 * k, 1, reader);
        }
        subset[5] = subsetPosition(line, 10, 2, reader);
        checkSixDifferentFunds(subset, reader);
    }
    return table;
}

std::string allocationTableText(int minimumSteps) {
    std::vector<std::string> lines;
    std::vector<int> counts;
    forEachSplit(kSteps, 6, minimumSteps, counts, [&lines](const std::vector<int>& split) {
        std::string line;
        for (const int n : split) {
            line += weightText(n) + ' ';
        }
        // Six four-character weights, each followed by a blank, fill columns 1 to 30, so the
        // spread lands at column 31, where readAllocationTable reads it.
        lines.push_back(line + rightAligned(formatNumber(spreadOfSteps(split), "#0.0"), 4));
    });
    return joinLines(lines);
}

std::string subsetTableText() {
    std::vector<std::string> lines;
    std::vector<int> chosen;
    // Positions ascend from `next`, so each choice of six out of 10 appears once, in lexicographic
    // order: 210 lines from "1 2 3 4 5 6" to "5 6 7 8 9 10".
    std::function<void(int)> choose = [&](int next) {
        if (chosen.size() == 6) {
            std::string line;
            for (const int position : chosen) {
                line += (line.empty() ? "" : " ") + std::to_string(position);
            }
            lines.push_back(line);
            return;
        }
        for (int position = next; position <= 10; ++position) {
            chosen.push_back(position);
            choose(position + 1);
            chosen.pop_back();
        }
    };
    choose(1);
    return joinLines(lines);
}

std::filesystem::path findTable(const std::string& name, const std::filesystem::path& workingFolder,
                                const std::vector<std::filesystem::path>& tableDirectories) {
    std::vector<std::filesystem::path> folders{workingFolder};
    folders.insert(folders.end(), tableDirectories.begin(), tableDirectories.end());
    std::string searched;
    for (const auto& folder : folders) {
        std::error_code error;
        // The working folder comes first, then each table directory in order; a check that fails
        // through `error` counts as not found and the search moves on.
        if (std::filesystem::exists(folder / name, error)) {
            return folder / name;
        }
        searched += (searched.empty() ? "" : ", ") + folder.string();
    }
    throw FileError(FileError::Kind::CannotOpen, name, 0, "the table is missing; looked in " + searched);
}

}  // namespace marivelt
