#include "ten_command.hpp"

#include "cli/batch_session.hpp"
#include "cli/commands.hpp"
#include "cli/output_files.hpp"
#include "engine/number_text.hpp"
#include "engine/text_encoding.hpp"
#include "files/file_error.hpp"
#include "files/fund_list_file.hpp"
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

}  // namespace

int tenCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
               const std::vector<std::filesystem::path>& tableDirectories) {
    const Arguments parsed = parseArguments(arguments, {}, {"--out", "--csv"});
    if (parsed.operands.size() != 1) {
        throw UsageError("ten needs exactly one fund list file");
    }
    OutputFiles outputs(parsed);
    BatchSession session(tableDirectories);
    session.analyzer.start(Analyzer::DefaultList::Skip);
    if (!outputs.prepare(err)) {
        return kExitBadInput;
    }
    session.ui.chooseNext(std::filesystem::absolute(parsed.operands[0]));
    session.ui.chooseNext(std::filesystem::absolute(outputs.report()));
    if (!session.analyzer.searchTenFunds()) {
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
