#pragma once

#include "app/analyzer.hpp"
#include "app/scripted_user_interface.hpp"
#include "engine/common_years.hpp"

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace marivelt::cli {

// The window's analyzer as a batch command drives it: on a scripted user
// interface whose questions the command line answers, in the working
// folder, with the analyzer's own decimal separator, and with its tables
// from there or from the first of `tableDirectories` that holds them.
struct BatchSession {
    explicit BatchSession(const std::vector<std::filesystem::path>& tableDirectories = {});
    BatchSession(const BatchSession&) = delete;
    BatchSession& operator=(const BatchSession&) = delete;

    ScriptedUserInterface ui;
    Analyzer analyzer;
};

// Loads the six funds as six picks from a fresh start. Reports the funds
// that could not be loaded and returns false when any of them failed.
bool loadSixFunds(BatchSession& session, const std::vector<std::string>& funds, std::ostream& err);

// Limits the six funds loaded to `years`, as the window's year choosers
// do (see Analyzer::chooseYears). False, with why on `err` (see
// yearsFault, the funds named as `funds` names them), when some fund lacks
// a year of them or the funds' years cannot be lined up by calendar year.
bool chooseSixFundYears(BatchSession& session, const std::vector<std::string>& funds, YearSpan years,
                        std::ostream& err);

// The messages shown since `from`, but the questions: their answers came
// from the command line, and what went wrong is in the messages after them.
void reportMessages(const ScriptedUserInterface& ui, std::size_t from, std::ostream& err);

}  // namespace marivelt::cli
