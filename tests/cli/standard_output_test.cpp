#include "files/allocation_tables.hpp"
#include "fund_workspace.hpp"
#include "temporary_folder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sys/wait.h>

namespace marivelt::testing {
namespace {

const std::filesystem::path kProgram = MARIVELT_CLI_PROGRAM;

// `text` in single quotes for the shell.
std::string shellWord(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

struct ProgramRun {
    int status;
    std::string err;
};

// Runs the built program in `folder` with its standard output sent to
// `output`, and its standard error to `errorOutput` or, without it, to a
// file whose content the run returns.
ProgramRun runProgram(const FundWorkspace& workspace, const std::vector<std::string>& arguments,
                      const std::string& output, const std::optional<std::string>& errorOutput = std::nullopt) {
    std::string command = "cd " + shellWord(workspace.path().string()) + " && " + shellWord(kProgram.string());
    for (const auto& argument : arguments) {
        command += " " + shellWord(argument);
    }
    const auto errFile = workspace.path() / "stderr.txt";
    command += " >" + shellWord(output) + " 2>" + shellWord(errorOutput.value_or(errFile.string()));
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, contentOf(errFile)};
}

// Output that cannot be written fails the run, whatever the command, and
// the reason is told: a script that reads the output must not take a run
// whose output was lost for one that had nothing to say.
TEST(StandardOutput, AFullDiskFailsTheRunWithTheReason) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "this system has no /dev/full";
    }
    FundWorkspace workspace;
    for (const char* table : {kWideAllocationFile, kNarrowAllocationFile, kSubsetFile}) {
        std::filesystem::copy_file(shippedTablesFolder() / table, workspace.path() / table);
    }
    std::vector<std::string> funds;
    for (int i = 0; i < 10; ++i) {
        funds.push_back(workspace.fundOfYears("Fund" + std::string(i + 1, 'q'), "s2", 7 + i));
    }
    workspace.list("ten.lst", funds);
    workspace.write("prices.csv", "Date,Close\n2003-12-31,100\n2004-12-31,110\n");
    std::vector<std::string> six(funds.begin(), funds.begin() + 6);
    six.insert(six.begin(), "six");
    six.insert(six.end(), {"--range", "10-50", "--rows", "frontier", "--out", "six.off", "--json"});
    std::vector<std::string> stats(funds.begin(), funds.begin() + 6);
    stats.insert(stats.begin(), "stats");
    stats.push_back("--json");
    const std::vector<std::vector<std::string>> commands = {
        stats,
        six,
        {"ten", "ten.lst", "--out", "ten.off"},
        {"best", "ten.lst", "--range", "10-50", "--out", "best.off", "--json"},
        {"best", "ten.lst", "--range", "10-50", "--part", "1/1", "--out", "whole.part"},
        {"merge", "whole.part", "--out", "merged.off", "--json"},
        {"import", "prices.csv", "--name", "Imported", "--type", "s3", "--symbol", "IMPRT", "--force", "--json"},
        {"--help"},
    };
    for (const auto& command : commands) {
        const auto written = runProgram(workspace, command, (workspace.path() / "out.txt").string());
        EXPECT_EQ(written.status, 0) << command[0] << ": " << written.err;
        const auto lost = runProgram(workspace, command, "/dev/full");
        EXPECT_EQ(lost.status, 2) << command[0];
        const std::string told = "marivelt-cli: could not write the output: the disk is full\n";
        ASSERT_GE(lost.err.size(), told.size()) << command[0] << ": " << lost.err;
        EXPECT_EQ(lost.err.substr(lost.err.size() - told.size()), told) << command[0];
    }
}

// A message lost on standard error fails the run as lost output does: the
// sentence that no row met the limits may be all a run has to say. A run
// that says nothing there ends as it would.
TEST(StandardOutput, AMessageLostOnStandardErrorFailsTheRun) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "this system has no /dev/full";
    }
    FundWorkspace workspace;
    workspace.copyShippedTables();
    std::vector<std::string> funds;
    for (int i = 0; i < 7; ++i) {
        funds.push_back(workspace.fundOfYears("Fund" + std::string(i + 1, 'q'), "s2", 7 + i));
    }
    workspace.list("seven.lst", funds);
    const auto output = (workspace.path() / "out.txt").string();
    const std::vector<std::string> nothingMet = {"best",         "seven.lst", "--range", "10-50",
                                                 "--min-return", "1000",      "--out",   "none.off"};
    const auto told = runProgram(workspace, nothingMet, output);
    EXPECT_EQ(told.status, 0) << told.err;
    EXPECT_EQ(told.err.rfind("marivelt-cli: No allocation has a return of 1000.00 or more", 0), 0u) << told.err;
    EXPECT_EQ(runProgram(workspace, nothingMet, output, "/dev/full").status, 2);

    const std::vector<std::string> found = {"best", "seven.lst", "--range", "10-50", "--out", "found.off"};
    EXPECT_EQ(runProgram(workspace, found, output).err, "");
    EXPECT_EQ(runProgram(workspace, found, output, "/dev/full").status, 0);
}

}  // namespace
}  // namespace marivelt::testing
