#include "commands.hpp"

#include "analyzer.hpp"
#include "arguments.hpp"
#include "scripted_user_interface.hpp"
#include "state_output.hpp"

#include <array>
#include <charconv>
#include <filesystem>

namespace marivelt::cli {
namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  marivelt-cli stats F1.mfd F2.mfd F3.mfd F4.mfd F5.mfd F6.mfd [--alloc P1,P2,P3,P4,P5,P6] [--json]\n"
    "\n"
    "Fund data files are named as they would be in a fund list, from the working directory.\n"
    "Percentages are multiples of 5 from 0 to 75.\n";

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
        err << "marivelt-cli: " << message << '\n';
    }
    return false;
}

int statsCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const Arguments parsed = parseArguments(arguments, {"--json"}, {"--alloc"});
    if (parsed.operands.size() != 6) {
        throw UsageError("stats needs exactly six fund data files");
    }
    const auto alloc = parsed.option("--alloc");
    const auto positions = alloc ? std::optional(allocationPositions(*alloc)) : std::nullopt;

    ScriptedUserInterface ui;
    Analyzer analyzer(ui, std::filesystem::current_path());
    if (!loadSixFunds(analyzer, ui, parsed.operands, err)) {
        return kExitBadInput;
    }
    if (positions) {
        for (int k = 0; k < 6; ++k) {
            analyzer.selectAllocation(k, (*positions)[k]);
        }
    }
    if (parsed.has("--json")) {
        out << stateJson(analyzer.state(), ui.messageTexts()).text() << '\n';
    } else {
        out << stateSummary(analyzer.state(), ui.messageTexts());
    }
    return kExitOk;
}

}  // namespace

int runCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.empty() || arguments[0] == "--help" || arguments[0] == "help") {
        (arguments.empty() ? err : out) << kUsage;
        return arguments.empty() ? kExitBadInput : kExitOk;
    }
    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    try {
        if (arguments[0] == "stats") {
            return statsCommand(rest, out, err);
        }
        throw UsageError("unknown command " + arguments[0]);
    } catch (const UsageError& error) {
        err << "marivelt-cli: " << error.what() << "\n\n" << kUsage;
        return kExitBadInput;
    }
}

}  // namespace marivelt::cli
