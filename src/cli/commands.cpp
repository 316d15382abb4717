#include "commands.hpp"

#include "app/analyzer.hpp"
#include "cli/arguments.hpp"
#include "files/file_error.hpp"
#include "files/fund_list_file.hpp"
#include "cli/import_command.hpp"
#include "app/scripted_user_interface.hpp"
#include "engine/number_reading.hpp"
#include "engine/number_text.hpp"
#include "app/portfolio_risk.hpp"
#include "files/report_csv.hpp"
#include "cli/state_output.hpp"
#include "engine/text_encoding.hpp"
#include "files/text_file.hpp"
#include "app/window_figures.hpp"
#include "app/year_notices.hpp"
#include "cli/best_command.hpp"
#include "cli/output_files.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>

namespace marivelt::cli {
namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  marivelt-cli stats F1.mfd F2.mfd F3.mfd F4.mfd F5.mfd F6.mfd [--alloc P1,P2,P3,P4,P5,P6]\n"
    "               [--risk-free R] [--csv FILE] [--json]\n"
    "  marivelt-cli six F1.mfd F2.mfd F3.mfd F4.mfd F5.mfd F6.mfd --range 10-50|5-75 --rows all|frontier\n"
    "               --out REPORT [--csv FILE] [--json]\n"
    "  marivelt-cli ten LIST.lst --out REPORT [--csv FILE]\n"
    "  marivelt-cli import FILE.csv --name NAME --type CODE --symbol SYMBL [--column COLUMN]\n"
    "               [--force] [--json]\n"
    "  marivelt-cli best LIST.lst [--range 5-75|10-50] [--objective return|deviation|ratio]\n"
    "               [--max-deviation D] [--min-return R] [--max-weight W] [--top K]\n"
    "               --out REPORT [--csv FILE] [--json] [--part K/M] [--quiet]\n"
    "  marivelt-cli merge PART... --out REPORT [--csv FILE] [--json] [--quiet]\n"
    "\n"
    "Run it in the folder that holds the fund data files and the tables; funds are named as a fund\n"
    "list names them. Percentages are multiples of 5 from 0 to 75.\n";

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
        int percent = -1;
        const auto [rest, error] = std::from_chars(field.data(), field.data() + field.size(), percent);
        if (error != std::errc{} || rest != field.data() + field.size() || percent < 0 || percent > 75 ||
            percent % 5 != 0) {
            throw bad;
        }
        positions[k] = percent / 5;
        start = end + 1;
    }
    return positions;
}

// "--risk-free 2.5": a rate in percent a year.
double riskFreePercent(const std::string& text) {
    const auto rate = readStrictNumber(text);
    if (!rate || std::fabs(*rate) > 100) {
        throw UsageError("--risk-free needs a rate in percent a year, from -100 to 100, such as 2.5");
    }
    return *rate;
}

// Loads the six funds as six picks from a fresh start. Reports the funds
// that could not be loaded and returns false when any of them failed.
bool loadSixFunds(Analyzer& analyzer, const ScriptedUserInterface& ui, const std::vector<std::string>& funds,
                  std::ostream& err) {
    analyzer.start(Analyzer::DefaultList::Skip);
    analyzer.useFundList(funds);
    if (analyzer.state().allSixLoaded) {
        return true;
    }
    for (const auto& message : ui.messageTexts()) {
        err << "marivelt-cli: " << asUtf8(message) << '\n';
    }
    return false;
}

// The value of an option that must be one of `choices`.
std::string requiredChoice(const Arguments& parsed, const std::string& name, const std::vector<std::string>& choices) {
    const auto value = parsed.option(name);
    if (!value) {
        throw UsageError(name + " is required");
    }
    for (const auto& choice : choices) {
        if (*value == choice) {
            return choice;
        }
    }
    std::string allowed;
    for (const auto& choice : choices) {
        allowed += (allowed.empty() ? "" : " or ") + choice;
    }
    throw UsageError(name + " must be " + allowed);
}

// The messages shown since `from`, but the questions: their answers came
// from the command line, and what went wrong is in the messages after them.
void reportMessages(const ScriptedUserInterface& ui, std::size_t from, std::ostream& err) {
    const auto& messages = ui.messages();
    for (std::size_t i = from; i < messages.size(); ++i) {
        if (messages[i].buttons != MessageButtons::YesNo) {
            err << "marivelt-cli: " << asUtf8(messages[i].text) << '\n';
        }
    }
}

// "CSV written to FILE" when --csv named one.
std::string csvWrittenLine(const OutputFiles& outputs) {
    return outputs.csv() ? "CSV written to " + *outputs.csv() + '\n' : std::string();
}

int sixCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
               const std::vector<std::filesystem::path>& tableDirectories) {
    const Arguments parsed = parseArguments(arguments, {"--json"}, {"--range", "--rows", "--out", "--csv"});
    if (parsed.operands.size() != 6) {
        throw UsageError("six needs exactly six fund data files");
    }
    const bool wide = requiredChoice(parsed, "--range", {"10-50", "5-75"}) == "5-75";
    const bool allRows = requiredChoice(parsed, "--rows", {"all", "frontier"}) == "all";
    OutputFiles outputs(parsed);

    ScriptedUserInterface ui;
    Analyzer analyzer(ui, std::filesystem::current_path());
    analyzer.setTableDirectories(tableDirectories);
    if (!loadSixFunds(analyzer, ui, parsed.operands, err) || !outputs.prepare(err)) {
        return kExitBadInput;
    }
    ui.answerNext(allRows ? MessageAnswer::Yes : MessageAnswer::No);
    ui.chooseNext(std::filesystem::absolute(outputs.report()));
    const std::size_t messagesBefore = ui.messages().size();
    if (!analyzer.searchAllocations(wide ? AllocationRange::Wide : AllocationRange::Narrow)) {
        reportMessages(ui, messagesBefore, err);
        return kExitBadInput;
    }
    if (!outputs.writeCsv(reportCsv(analyzer.state().report.text), err)) {
        return kExitBadInput;
    }
    if (parsed.has("--json")) {
        std::string positions = "[";
        for (const auto& selector : analyzer.state().allocationSelectors) {
            positions += (positions.size() > 1 ? "," : "") + std::to_string(selector.position);
        }
        out << stateJson(analyzer.state(), ui.messageTexts()).add("positions", positions + "]").text() << '\n';
    } else {
        out << "Report written to " << outputs.report() << '\n'
            << csvWrittenLine(outputs) << '\n'
            << stateSummary(analyzer.state(), ui.messageTexts());
    }
    return kExitOk;
}

// The window's message on a list of other than ten funds names neither the
// list nor its count; a batch run says both.
void explainFundCount(const std::string& list, std::ostream& err) {
    try {
        const auto count = readFundList(list).size();
        if (count != 10) {
            err << "marivelt-cli: " << asUtf8(list) << " names " << count << (count == 1 ? " fund" : " funds") << '\n';
        }
    } catch (const FileError&) {
        // The list's own fault has been reported already.
    }
}

int tenCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
               const std::vector<std::filesystem::path>& tableDirectories) {
    const Arguments parsed = parseArguments(arguments, {}, {"--out", "--csv"});
    if (parsed.operands.size() != 1) {
        throw UsageError("ten needs exactly one fund list file");
    }
    OutputFiles outputs(parsed);
    ScriptedUserInterface ui;
    Analyzer analyzer(ui, std::filesystem::current_path());
    analyzer.setTableDirectories(tableDirectories);
    analyzer.start(Analyzer::DefaultList::Skip);
    if (!outputs.prepare(err)) {
        return kExitBadInput;
    }
    ui.chooseNext(std::filesystem::absolute(parsed.operands[0]));
    ui.chooseNext(std::filesystem::absolute(outputs.report()));
    if (!analyzer.searchTenFunds()) {
        reportMessages(ui, 0, err);
        explainFundCount(parsed.operands[0], err);
        return kExitBadInput;
    }
    if (!outputs.writeCsv(reportCsv(analyzer.state().report.text), err)) {
        return kExitBadInput;
    }
    const RankedSubset& best = analyzer.state().lastTenFundRanking.front();
    out << "Report written to " << asUtf8(outputs.report()) << '\n' << csvWrittenLine(outputs) << "\nBest six funds:\n";
    for (const auto& name : best.fundNames) {
        out << "  " << asUtf8(name) << '\n';
    }
    out << "  Average return:" << listItemText(best.averageReturn) << '\n';
    out << "  Deviation:     " << listItemText(best.deviation) << '\n';
    return kExitOk;
}

int statsCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const Arguments parsed = parseArguments(arguments, {"--json"}, {"--alloc", "--risk-free", "--csv"});
    if (parsed.operands.size() != 6) {
        throw UsageError("stats needs exactly six fund data files");
    }
    const auto alloc = parsed.option("--alloc");
    const auto positions = alloc ? std::optional(allocationPositions(*alloc)) : std::nullopt;
    const auto riskFreeText = parsed.option("--risk-free");
    const double riskFree = riskFreeText ? riskFreePercent(*riskFreeText) : 0.0;
    const auto csv = csvTarget(parsed);

    ScriptedUserInterface ui;
    Analyzer analyzer(ui, std::filesystem::current_path());
    if (!loadSixFunds(analyzer, ui, parsed.operands, err)) {
        return kExitBadInput;
    }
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
        out << stateJson(analyzer.state(), ui.messageTexts())
                   .add("commonYears", std::to_string(analyzer.state().commonYears))
                   .add("risk", riskJson(*risk))
                   .add("notices", jsonStringArray(notices))
                   .text()
            << '\n';
    } else {
        out << stateSummary(analyzer.state(), ui.messageTexts()) << noticeLines(notices);
    }
    return kExitOk;
}

}  // namespace

int runCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
               const std::vector<std::filesystem::path>& tableDirectories, bool errIsTerminal) {
    if (arguments.empty() || arguments[0] == "--help" || arguments[0] == "help") {
        (arguments.empty() ? err : out) << kUsage;
        return arguments.empty() ? kExitBadInput : kExitOk;
    }
    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    try {
        if (arguments[0] == "stats") {
            return statsCommand(rest, out, err);
        }
        if (arguments[0] == "six") {
            return sixCommand(rest, out, err, tableDirectories);
        }
        if (arguments[0] == "ten") {
            return tenCommand(rest, out, err, tableDirectories);
        }
        if (arguments[0] == "import") {
            return importCommand(rest, out, err);
        }
        if (arguments[0] == "best") {
            return bestCommand(rest, out, err, tableDirectories, errIsTerminal);
        }
        if (arguments[0] == "merge") {
            return mergeCommand(rest, out, err, tableDirectories, errIsTerminal);
        }
        throw UsageError("unknown command " + arguments[0]);
    } catch (const UsageError& error) {
        err << "marivelt-cli: " << asUtf8(error.what()) << "\n\n" << kUsage;
        return kExitBadInput;
    }
}

}  // namespace marivelt::cli
