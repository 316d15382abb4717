#include "ten_command.hpp"

#include "cli/batch_session.hpp"
#include "cli/commands.hpp"
#include "cli/output_files.hpp"
#include "cli/years_option.hpp"
#include "engine/number_text.hpp"
#include "engine/text_encoding.hpp"
#include "files/file_error.hpp"
#include "files/fund_data_file.hpp"
#include "files/fund_list_file.hpp"
#include "files/funds_window.hpp"
#include "files/report_csv.hpp"

namespace marivelt::cli {
namespace {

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

// Why the funds of a list cannot be limited to `span`; nothing when they
// can, or when the list or a fund cannot be read, which the search reports.
std::optional<std::string> listYearsFault(const std::string& list, YearSpan span) {
    std::vector<std::string> names;
    std::vector<std::vector<FundYear>> funds;
    try {
        names = readFundList(list);
        for (const auto& name : names) {
            funds.push_back(readFundFile(name));
        }
    } catch (const FileError&) {
        return std::nullopt;
    }
    const FundsWindow window = fundsWindow(funds, span);
    return yearsFault(span, names, window.unalignedYears, window.lackingYears);
}

}  // namespace

int tenCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
               const std::vector<std::filesystem::path>& tableDirectories) {
    const Arguments parsed = parseArguments(arguments, {}, {"--out", "--csv", "--years"});
    if (parsed.operands.size() != 1) {
        throw UsageError("ten needs exactly one fund list file");
    }
    const auto years = yearsOption(parsed);
    if (years) {
        if (const auto fault = listYearsFault(parsed.operands[0], *years)) {
            err << "marivelt-cli: " << asUtf8(*fault) << '\n';
            return kExitBadInput;
        }
    }
    OutputFiles outputs(parsed);
    BatchSession session(tableDirectories);
    session.analyzer.start(Analyzer::DefaultList::Skip);
    if (!outputs.prepare(err)) {
        return kExitBadInput;
    }
    session.ui.chooseNext(std::filesystem::absolute(parsed.operands[0]));
    session.ui.chooseNext(std::filesystem::absolute(outputs.report()));
    if (!session.analyzer.searchTenFunds(years)) {
        reportMessages(session.ui, 0, err);
        explainFundCount(parsed.operands[0], err);
        return kExitBadInput;
    }
    if (!outputs.writeCsv(reportCsv(session.analyzer.state().report.text), err)) {
        return kExitBadInput;
    }
    const RankedSubset& best = session.analyzer.state().lastTenFund.ranked.front();
    out << outputs.writtenLines() << "Best six funds:\n";
    for (const auto& name : best.fundNames) {
        out << "  " << asUtf8(name) << '\n';
    }
    out << "  Average return:" << listItemText(best.averageReturn) << '\n';
    out << "  Deviation:     " << listItemText(best.deviation) << '\n';
    return kExitOk;
}

}  // namespace marivelt::cli
