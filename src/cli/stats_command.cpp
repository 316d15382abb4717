/*
 * Computes the stats command's figures. It loads six funds into a BatchSession, optionally limits
 * them to --years, sets the allocation from --alloc and reads the optional benchmark and inflation
 * series. The comparisons, window figures, risk and notices are all computed from the analyzer's
 * state after the allocation has been set. The CSV is written before anything is printed, and a
 * failed write ends the command with the bad-input code. Output is a summary, or a JSON object
 * that extends stateJson.
 */
#include "stats_command.hpp"

#include "app/messages.hpp"
#include "app/portfolio_comparisons.hpp"
#include "app/portfolio_risk.hpp"
#include "app/window_figures.hpp"
#include "app/year_notices.hpp"
#include "cli/batch_session.hpp"
#include "cli/commands.hpp"
#include "cli/comparisons_json.hpp"
#include "cli/options.hpp"
#include "cli/output_files.hpp"
#include "cli/state_output.hpp"
#include "cli/years_option.hpp"
#include "engine/text_encoding.hpp"
#include "files/comparisons_csv.hpp"
#include "files/file_error.hpp"

#include <array>
#include <filesystem>
#include <optional>

namespace marivelt::cli {
namespace {

// "20,20,15,15,15,15" as six allocation selector positions (percent / 5).
std::array<int, 6> allocationPositions(const std::string& text) {
    // One error object is built up front and thrown for every malformed field.
    const UsageError bad("--alloc needs six percentages, multiples of 5 from 0 to 75, such as 20,20,15,15,15,15");
    std::array<int, 6> positions{};
    std::size_t start = 0;
    for (int k = 0; k < 6; ++k) {
        const auto end = text.find(',', start);
        // Throws when a comma is missing before the sixth field or one follows it: "5,5,5,5,5"
        // fails at k = 4, and "5,5,5,5,5,5,5" fails at k = 5.
        if ((k < 5) == (end == std::string::npos)) {
            throw bad;
        }
        // For the last field end is npos, and the field runs to the end of the text.
        const std::string field = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const auto percent = wholeNumber(field, 0, 75);
        if (!percent || *percent % 5 != 0) {
            throw bad;
        }
        // A position is the percentage over 5: 15 gives 3 and 75 gives 15.
        positions[k] = *percent / 5;
        // start is not read again after the sixth field, where end is npos.
        start = end + 1;
    }
    return positions;
}

// The series a --benchmark or --inflation option names; nothing when it is
// not given. False, with the file and line at fault told, when the file
// cannot be read.
bool readSeriesOption(const Arguments& parsed, const std::string& name, const std::string& what,
                      std::optional<YearlySeries>& series, std::ostream& err) {
    const auto file = parsed.option(name);
    if (!file) {
        return true;
    }
    try {
        series = readYearlySeries(*file);
        return true;
    } catch (const FileError& error) {
        err << "marivelt-cli: " << asUtf8(failureText("The " + what + " could not be read.", error)) << '\n';
        return false;
    }
}

std::vector<std::string> fileNames(const std::vector<std::string>& paths) {
    std::vector<std::string> names;
    for (const auto& path : paths) {
        // Only the last component of each path is kept, so the JSON names the funds without their
        // folders.
        names.push_back(std::filesystem::path(path).filename().string());
    }
    return names;
}

}  // namespace

int statsCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const Arguments parsed = parseArguments(
        arguments, {"--json"}, {"--alloc", "--risk-free", "--csv", "--benchmark", "--inflation", "--years"});
    if (parsed.operands.size() != 6) {
        throw UsageError("stats needs exactly six fund data files");
    }
    const auto alloc = parsed.option("--alloc");
    const auto positions = alloc ? std::optional(allocationPositions(*alloc)) : std::nullopt;
    // When --risk-free is not given the rate is 0.
    const double riskFree = numberOption(parsed, "--risk-free", -100, 100,
                                         "--risk-free needs a rate in percent a year, from -100 to 100, such as 2.5")
                                .value_or(0.0);
    // An empty --csv is found as a usage fault before any fund is loaded.
    const auto csv = csvTarget(parsed);
    const auto years = yearsOption(parsed);

    BatchSession session;
    if (!loadSixFunds(session, parsed.operands, err) ||
        (years && !chooseSixFundYears(session, parsed.operands, *years, err))) {
        return kExitBadInput;
    }
    Analyzer& analyzer = session.analyzer;
    // When no year is common to the funds, nothing is computed; noSharedYearNotice tells why.
    if (analyzer.state().commonYears == 0) {
        err << "marivelt-cli: " << asUtf8(noSharedYearNotice(analyzer.state())) << '\n';
        return kExitBadInput;
    }
    if (positions) {
        for (int k = 0; k < 6; ++k) {
            // The positions were checked to be from 0 to 15 when --alloc was parsed.
            analyzer.selectAllocation(k, (*positions)[k]);
        }
    }
    std::optional<YearlySeries> benchmark;
    std::optional<YearlySeries> inflation;
    if (!readSeriesOption(parsed, "--benchmark", "benchmark", benchmark, err) ||
        !readSeriesOption(parsed, "--inflation", "inflation series", inflation, err)) {
        return kExitBadInput;
    }
    // The comparisons come after the allocation is set, so they use the allocation of --alloc.
    const auto comparisons = portfolioComparisons(analyzer.state(), benchmark, inflation);
    const auto figures = windowFigures(analyzer.state());
    std::vector<std::string> fundNames;
    for (const auto& name : figures.fundNames) {
        fundNames.push_back(asUtf8(name));
    }
    const std::string comparisonTables = comparisonsCsv(fundNames, comparisons->funds, comparisons->correlation);
    // The window figures and the comparison tables are joined by a CRLF and written as one CSV
    // file.
    if (!writeCsvFile(csv, windowFiguresCsv(figures) + "\r\n" + comparisonTables, err)) {
        return kExitBadInput;
    }
    const auto risk = portfolioRisk(analyzer.state(), riskFree);
    const auto notices = figuresNotices(analyzer.state());
    if (parsed.has("--json")) {
        JsonObject json = stateJson(analyzer.state(), session.ui.messageTexts());
        // commonYears goes in as a bare number, not as a string.
        json.add("commonYears", std::to_string(analyzer.state().commonYears)).add("risk", riskJson(*risk));
        const auto benchmarkFile = parsed.option("--benchmark");
        // Without --benchmark an empty name is passed.
        addComparisons(json, *comparisons, fileNames(parsed.operands),
                       benchmarkFile ? std::filesystem::path(*benchmarkFile).filename().string() : std::string());
        out << json.add("notices", jsonStringArray(notices)).text() << '\n';
    } else {
        out << stateSummary(analyzer.state(), session.ui.messageTexts()) << noticeLines(notices);
    }
    return kExitOk;
}

}  // namespace marivelt::cli
