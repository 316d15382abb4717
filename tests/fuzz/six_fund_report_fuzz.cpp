// Six fund data files made from the input, a six-fund search over a shipped
// allocation table, its report saved, and the report's best row (line 10)
// read back and applied, as the main window does after every search.
// Input: one byte of settings, then for each of the six funds a byte whose
// value modulo 8 gives its years less one (1-8), and two bytes a year, the
// return in hundredths of a percent (low byte first). Settings: bit 0 asks for every
// row (else the best of each return level), bit 1 picks the wide table
// (every fund 5% to 75%, else 10% to 50%), bits 2-4 scale every return by
// a power of ten (1 to 10^7), each held within the +-1,000,000% that a
// fund data file may hold.
//
// Properties: the search saves its report and applies its best row without
// a word to the user; the report has a row per allocation asked for and
// lists them best return first (as far as its ranking tells returns
// apart); the row applied is line 10: its six weights, in 5% steps within
// the table's bounds and adding up to 100%, become the allocation and the
// selectors' picks, and its return, deviation and spread fill their boxes
// in the boxes' patterns (each box keeping as many characters as it holds).

#include "files/allocation_tables.hpp"
#include "app/analyzer.hpp"
#include "engine/number_reading.hpp"
#include "engine/number_text.hpp"
#include "files/fund_data_file.hpp"
#include "fund_workspace.hpp"
#include "fuzz_input.hpp"
#include "property_check.hpp"
#include "scratch_files.hpp"
#include "app/scripted_user_interface.hpp"
#include "files/text_file.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace marivelt;
using namespace marivelt::fuzz;

namespace {

// "-12.34": hundredths as a percentage with two decimals.
std::string percentText(long long hundredths) {
    const long long size = std::llabs(hundredths);
    const long long cents = size % 100;
    return (hundredths < 0 ? "-" : "") + std::to_string(size / 100) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

constexpr auto kLargestHundredths = static_cast<long long>(kLargestReturnPercent * 100);

// Writes one fund's file, newest year first; returns its name.
std::string writeFund(FuzzInput& input, int fund, long long scale) {
    static const std::array<const char*, 6> types = {"s1", "s3", "b2", "i1", "it", "mm"};
    const int years = 1 + input.takeByte() % 8;
    std::string bytes;
    for (int i = 0; i < years; ++i) {
        const long long hundredths = std::clamp(input.takeInt16() * scale, -kLargestHundredths, kLargestHundredths);
        bytes += std::to_string(2004 - i) + ' ' + percentText(hundredths) + "%\r\n";
    }
    const char letter = static_cast<char>('A' + fund);
    const std::string name = std::string("Fund ") + letter + " 0" + std::to_string(years) + ' ' + types[fund] + ' ' +
                             std::string(5, letter) + ".mfd";
    writeScratchFile(name, bytes);
    return name;
}

std::vector<std::string> blankSeparatedFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        const std::size_t start = line.find_first_not_of(' ', i);
        if (start == std::string::npos) {
            break;
        }
        const std::size_t end = std::min(line.find(' ', start), line.size());
        fields.push_back(line.substr(start, end - start));
        i = end;
    }
    return fields;
}

// The return of a result row ("12.3%"), the seventh field.
double rowReturn(const std::string& line) {
    const auto fields = blankSeparatedFields(line);
    require(fields.size() == 9, "a result row has nine fields", line);
    return std::strtod(fields[6].c_str(), nullptr);
}

// The search ranks by a single-precision key of the return in ten-thousandths
// of a percent, which tells every one apart only up to 2^24 of them; above
// 1677.7216% a year, gain or loss, neighbouring returns may stand in either order.
constexpr double kExactlyRankedReturn = 1677.7216;

void checkRowsBestFirst(const std::vector<std::string>& lines, bool everyRow) {
    for (std::size_t v = 10; v < lines.size(); ++v) {
        const double above = rowReturn(lines[v - 1]);
        const double here = rowReturn(lines[v]);
        if (std::abs(above) < kExactlyRankedReturn && std::abs(here) < kExactlyRankedReturn) {
            require(everyRow ? here <= above : here < above, "the report lists its rows best return first", lines[v]);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::uint8_t settings = input.takeByte();
    const bool everyRow = (settings & 1) != 0;
    const bool wide = (settings & 2) != 0;
    long long scale = 1;
    for (int power = (settings >> 2) & 7; power > 0; --power) {
        scale *= 10;
    }
    std::vector<std::string> names;
    for (int fund = 0; fund < 6; ++fund) {
        names.push_back(writeFund(input, fund, scale));
    }

    ScriptedUserInterface ui;
    Analyzer analyzer(ui, scratchFolder());
    analyzer.setTableDirectories({marivelt::testing::shippedTablesFolder()});
    analyzer.start(Analyzer::DefaultList::Skip);
    analyzer.useFundList(names);
    require(analyzer.state().allSixLoaded, "six fund data files load");
    const std::size_t messagesBefore = ui.messages().size();

    const auto report = scratchFolder() / "best.off";
    ui.answerNext(everyRow ? MessageAnswer::Yes : MessageAnswer::No);
    ui.chooseNext(report);
    require(
        wide ? analyzer.searchAllocations(AllocationRange::Wide) : analyzer.searchAllocations(AllocationRange::Narrow),
        "the search saves its report");
    require(ui.messages().size() == messagesBefore + 1, "the search asks which rows to save, and says nothing else",
            ui.messages().empty() ? std::string() : ui.messages().back().text);

    const auto lines = readLines(report);
    const std::size_t tableRows = wide ? kWideAllocationRows : kNarrowAllocationRows;
    require(everyRow ? lines.size() == 9 + tableRows : lines.size() >= 10 && lines.size() <= 9 + tableRows,
            "the report has a row for every allocation asked for");
    checkRowsBestFirst(lines, everyRow);

    const auto best = blankSeparatedFields(lines[9]);
    const MainState& state = analyzer.state();
    const int lowest = wide ? 5 : 10;
    const int highest = wide ? 75 : 50;
    int total = 0;
    for (int k = 0; k < 6; ++k) {
        const std::string& weight = best[k];
        require(weight.size() == 2 && weight.find_first_not_of("0123456789") == std::string::npos,
                "a weight is written as two digits", lines[9]);
        const int percent = std::stoi(weight);
        require(percent % 5 == 0 && percent >= lowest && percent <= highest, "a weight is a step of the table",
                lines[9]);
        total += percent;
        // The selector's pick sets the weight, as 0.05 times its position (0.15000000000000002 for 15%).
        require(std::abs(state.allocation[k] - percent / 100.0) < 1e-15, "the best row's weight becomes the allocation",
                lines[9]);
        require(state.allocationSelectors[k].position == percent / 5, "the best row's weight is picked in its selector",
                lines[9]);
    }
    require(total == 100, "the best row's weights add up to 100%", lines[9]);
    // The boxes show the row's figures in their own patterns ("07.7" in the
    // report is 7.7 in the box), as many characters as each box holds.
    const double averageReturn = readLeadingNumber(best[6]);
    require(state.averageReturnText.text() == formatNumber(averageReturn / 100, "#0.0%").substr(0, 5),
            "the return box shows the best row's return", lines[9]);
    require(state.deviationText.text() == formatNumber(readLeadingNumber(best[7]), "#0.0").substr(0, 6),
            "the deviation box shows the best row's deviation", lines[9]);
    require(state.allocationSpreadText.text() == formatNumber(readLeadingNumber(best[8]), "#0.0"),
            "the spread box shows the best row's spread", lines[9]);
    require(!state.resultPending, "the best row is applied once");
    return 0;
}
