/*
 * Turns a best-six search result into what the user sees: an outcome that pairs each ranked row
 * with the weights of its allocation, the ten-line report, a CSV, and a note on why nothing was
 * ranked. Each entry's fund positions index the outcome's name list, and each row's allocationRow
 * indexes the allocation table, so an outcome must be built with the names and the table the
 * search used. The CSV uses shortest round-trip text for its figures, while the report and the
 * note go through the number-format helpers.
 */
#include "best_six_report.hpp"

#include "engine/best_six_objectives.hpp"
#include "engine/number_text.hpp"

#include <charconv>
#include <utility>

namespace marivelt {
namespace {

// With no precision given, std::to_chars writes the shortest digits that read back as the same
// value of the same type. A float therefore keeps its own short form, not the longer text of its
// double.
template <typename Number>
std::string shortestText(Number value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// Quotes a field only when it holds a comma, a quote, CR or LF, and doubles each quote inside it:
// a"b becomes "a""b". Any other text stays bare.
std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    }
    return quoted + "\"";
}

}  // namespace

BestSixOutcome bestSixOutcome(const BestSixResult& result, const BestSixQuery& query,
                              const std::vector<std::string>& fundNames, int years,
                              const std::vector<std::array<float, 6>>& allocations) {
    // The entries start empty and are filled below; the shortfall is copied as the search left it.
    BestSixOutcome outcome{fundNames,      query.objective,     query.limits, years,
                           result.subsets, result.rowsSearched, {},           result.shortfall};
    for (const auto& row : result.rows) {
        // allocationRow counts table rows from 0 and must lie inside `allocations`. The six
        // weights are copied into the entry, so the outcome does not depend on the table
        // afterwards.
        outcome.entries.push_back({row, allocations[row.allocationRow]});
    }
    return outcome;
}

std::array<std::string, 6> entryFundNames(const BestSixOutcome& outcome, const BestSixEntry& entry) {
    std::array<std::string, 6> names;
    for (int k = 0; k < 6; ++k) {
        // Each of the row's six fund values is a position in the outcome's fund list, which must
        // be the list the search ran on.
        names[k] = outcome.fundNames[entry.row.funds[k]];
    }
    return names;
}

std::string exactText(float value) { return shortestText(value); }
std::string exactText(double value) { return shortestText(value); }

std::vector<std::string> bestSixReportLines(const BestSixOutcome& outcome) {
    std::vector<std::string> lines;
    // An entry takes ten lines: six names, one line of all the weights, the return, the deviation
    // and the blank line.
    lines.reserve(10 * outcome.entries.size());
    for (const auto& entry : outcome.entries) {
        const auto names = entryFundNames(outcome, entry);
        lines.insert(lines.end(), names.begin(), names.end());
        std::string weights;
        for (const float w : entry.weights) {
            weights += listItemText(weightPercent(w));
        }
        lines.push_back(weights);
        lines.push_back(listItemText(entry.row.averageReturn));
        lines.push_back(listItemText(entry.row.deviation));
        lines.push_back(" ");
    }
    return lines;
}

std::string bestSixCsv(const BestSixOutcome& outcome) {
    std::string csv =
        "rank,fund 1,fund 2,fund 3,fund 4,fund 5,fund 6,"
        "weight 1,weight 2,weight 3,weight 4,weight 5,weight 6,return,deviation\r\n";
    int rank = 0;
    for (const auto& entry : outcome.entries) {
        csv += std::to_string(++rank);
        for (const auto& name : entryFundNames(outcome, entry)) {
            csv += "," + csvField(name);
        }
        for (const float w : entry.weights) {
            csv += "," + exactText(weightPercent(w));
        }
        csv += "," + exactText(entry.row.averageReturn) + "," + exactText(entry.row.deviation) + "\r\n";
    }
    return csv;
}

std::string emptyResultNote(const BestSixOutcome& outcome, const NumberFormat& format) {
    const auto& limits = outcome.limits;
    const auto& nearest = outcome.shortfall;
    // A nearest figure that rounds to the limit shows every digit, so that
    // the two never read alike.
    auto figures = [&format](double limit, float value) {
        // With a limit of 2.00 and a lowest deviation of 2.004, both texts read "2.00", so the
        // value falls back to shownText.
        const std::string limitText = shownPattern(limit, "0.00", format);
        const std::string valueText = shownPattern(value, "0.00", format);
        return std::pair(limitText, valueText == limitText ? shownText(value, format) : valueText);
    };
    // A largest-weight limit with a known lowest largest weight explains the empty result on its
    // own, so it is returned alone and no other limit is reported.
    if (limits.maxWeight && nearest.lowestLargestWeight) {
        return "No allocation has a largest weight of " + shownText(*limits.maxWeight, format) +
               "% or less; the lowest is " + shownText(*nearest.lowestLargestWeight, format) + "%.";
    }
    std::vector<std::string> sentences;
    // A sentence needs the limit, a known nearest figure, and that figure past the limit; a
    // nearest figure within the limit adds nothing.
    if (limits.maxDeviation && nearest.lowestDeviation && *nearest.lowestDeviation > *limits.maxDeviation) {
        const auto [limit, value] = figures(*limits.maxDeviation, *nearest.lowestDeviation);
        sentences.push_back("No allocation has a deviation of " + limit + " or less; the lowest is " + value + ".");
    }
    if (limits.minReturn && nearest.highestReturn && *nearest.highestReturn < *limits.minReturn) {
        const auto [limit, value] = figures(*limits.minReturn, *nearest.highestReturn);
        sentences.push_back("No allocation has a return of " + limit + " or more; the highest is " + value + ".");
    }
    // Both limits are set here, and even the best return among rows within the deviation limit
    // falls short of the minimum.
    if (limits.maxDeviation && limits.minReturn && nearest.highestReturnWithinDeviation &&
        *nearest.highestReturnWithinDeviation < *limits.minReturn) {
        const auto [limit, value] = figures(*limits.minReturn, *nearest.highestReturnWithinDeviation);
        sentences.push_back("No allocation with a deviation of " +
                            shownPattern(*limits.maxDeviation, "0.00", format) + " or less has a return of " +
                            limit + " or more; the highest is " + value + ".");
    }
    if (!sentences.empty()) {
        std::string note = sentences.front();
        for (std::size_t k = 1; k < sentences.size(); ++k) {
            note += " " + sentences[k];
        }
        return note;
    }
    const bool anyLimit = hasAnyLimit(limits);
    // With no sentence, either the nearest figures are unknown or none is past its limit. Only
    // objectives that need a deviation above 0 add that condition to the note.
    if (!bestSixObjective(outcome.objective).needsDeviationAboveZero) {
        return "No row meets the limits.";
    }
    return anyLimit ? "No row with a deviation above 0 meets the limits."
                    : "No row has a deviation above 0, so no row has a ratio.";
}

}  // namespace marivelt
