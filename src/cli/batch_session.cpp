#include "batch_session.hpp"

#include "engine/text_encoding.hpp"

namespace marivelt::cli {

BatchSession::BatchSession(const std::vector<std::filesystem::path>& tableDirectories)
    : analyzer(ui, std::filesystem::current_path()) {
    analyzer.setTableDirectories(tableDirectories);
}

bool loadSixFunds(BatchSession& session, const std::vector<std::string>& funds, std::ostream& err) {
    session.analyzer.start(Analyzer::DefaultList::Skip);
    session.analyzer.useFundList(funds);
    if (session.analyzer.state().allSixLoaded) {
        return true;
    }
    for (const auto& message : session.ui.messageTexts()) {
        err << "marivelt-cli: " << asUtf8(message) << '\n';
    }
    return false;
}

void reportMessages(const ScriptedUserInterface& ui, std::size_t from, std::ostream& err) {
    const auto& messages = ui.messages();
    for (std::size_t i = from; i < messages.size(); ++i) {
        if (messages[i].buttons != MessageButtons::YesNo) {
            err << "marivelt-cli: " << asUtf8(messages[i].text) << '\n';
        }
    }
}

}  // namespace marivelt::cli
