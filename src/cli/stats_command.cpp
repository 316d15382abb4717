#include "stats_command.hpp"

#include "app/portfolio_risk.hpp"
#include "app/window_figures.hpp"
#include "app/year_notices.hpp"
#include "cli/batch_session.hpp"
#include "cli/commands.hpp"
#include "cli/options.hpp"
#include "cli/output_files.hpp"
#include "cli/state_output.hpp"
#include "engine/text_encoding.hpp"

#include <array>
#include <optional>

namespace marivelt::cli {
namespace {

// "20,20,15,15,15,15" as six allocation selector positions (percent / 5).
std::array<int, 6> allocationPositions(const std::string& text) {
    const UsageError bad("--alloc needs six percentages, multiples of 5 from 0 to 75, such as 20,20,15,15,15,15");
    std::array<int, 6> positions{};
    std::size_t start = 0;
    for (int k = 0; k < 6; ++k) {
        const auto end = text.find(',', start);
        if ((k < 5) == (end == std::string::npos)) {
            throw bad;
        }
        const std::string field = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const auto percent = wholeNumber(field, 0, 75);
        if (!percent || *percent % 5 != 0) {
            throw bad;
        }
        positions[k] = *percent / 5;
        start = end + 1;
    }
    return positions;
}

}  // namespace

int statsCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const Arguments parsed = parseArguments(arguments, {"--json"}, {"--alloc", "--risk-free", "--csv"});
    if (parsed.operands.size() != 6) {
        throw UsageError("stats needs exactly six fund data files");
    }
    const auto alloc = parsed.option("--alloc");
    const auto positions = alloc ? std::optional(allocationPositions(*alloc)) : std::nullopt;
    const double riskFree = numberOption(parsed, "--risk-free", -100, 100,
                                         "--risk-free needs a rate in percent a year, from -100 to 100, such as 2.5")
                                .value_or(0.0);
    const auto csv = csvTarget(parsed);

    BatchSession session;
    if (!loadSixFunds(session, parsed.operands, err)) {
        return kExitBadInput;
    }
    Analyzer& analyzer = session.analyzer;
    if (analyzer.state().commonYears == 0) {
        err << "marivelt-cli: " << asUtf8(noSharedYearNotice(analyzer.state())) << '\n';
        return kExitBadInput;
    }
    if (positions) {
        for (int k = 0; k < 6; ++k) {
            analyzer.selectAllocation(k, (*positions)[k]);
        }
    }
    if (!writeCsvFile(csv, windowFiguresCsv(windowFigures(analyzer.state())), err)) {
        return kExitBadInput;
    }
    const auto risk = portfolioRisk(analyzer.state(), riskFree);
    const auto notices = figuresNotices(analyzer.state());
    if (parsed.has("--json")) {
        out << stateJson(analyzer.state(), session.ui.messageTexts())
                   .add("commonYears", std::to_string(analyzer.state().commonYears))
                   .add("risk", riskJson(*risk))
                   .add("notices", jsonStringArray(notices))
                   .text()
            << '\n';
    } else {
        out << stateSummary(analyzer.state(), session.ui.messageTexts()) << noticeLines(notices);
    }
    return kExitOk;
}

}  // namespace marivelt::cli
