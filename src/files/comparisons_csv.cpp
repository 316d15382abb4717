/*
 * Writes a fund comparison as CSV: a record per fund with its figures on its own, then an extra
 * line end, then a correlation table headed by the fund names with one row per fund. Row i of both
 * tables takes its name from fundNames[i], so fundNames must be at least as long as the funds and
 * as the correlation's rows.
 */
#include "comparisons_csv.hpp"

#include "files/csv_writer.hpp"
#include "engine/text_encoding.hpp"

#include <charconv>
#include <cmath>

namespace marivelt {
namespace {

// A value that is absent or not finite, such as NaN or infinity, gives an empty cell. Any other
// value takes the shortest text that reads back as the same double.
std::string exactNumber(const std::optional<double>& value) {
    if (!value || !std::isfinite(*value)) {
        return {};
    }
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, *value).ptr;
    return std::string(digits, end);
}

}  // namespace

std::string comparisonsCsv(const std::vector<std::string>& fundNames, const std::vector<FundAloneFigures>& funds,
                           const CorrelationMatrix& correlation) {
    std::string csv = csvRecord({"Fund", "Average return %", "Standard deviation", "Worst year", "Worst return %",
                                 "Best year", "Best return %", "Max drawdown %"});
    for (std::size_t i = 0; i < funds.size(); ++i) {
        const auto& f = funds[i];
        csv += csvRecord({fundNames[i], exactNumber(f.averageReturn), exactNumber(f.deviation),
                          asUtf8(f.worstYear.year), exactNumber(f.worstYear.returnPercent), asUtf8(f.bestYear.year),
                          exactNumber(f.bestYear.returnPercent), exactNumber(f.maxDrawdown)});
    }
    std::vector<std::string> header{"Correlation"};
    header.insert(header.end(), fundNames.begin(), fundNames.end());
    csv += "\r\n" + csvRecord(header);
    for (std::size_t i = 0; i < correlation.size(); ++i) {
        std::vector<std::string> row{fundNames[i]};
        for (const auto& cell : correlation[i]) {
            row.push_back(exactNumber(cell));
        }
        csv += csvRecord(row);
    }
    return csv;
}

}  // namespace marivelt
