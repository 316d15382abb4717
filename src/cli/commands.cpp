/*
 * Reads the first word as the command's name and hands the remaining words to that command,
 * together with the table directories and whether err is a terminal where the command uses them.
 * Help and an empty command line print the usage text. A UsageError thrown anywhere in a command
 * is caught here, printed with the usage text, and turned into kExitBadInput; every other outcome
 * is the exit status the command returns.
 */
#include "commands.hpp"

#include "cli/arguments.hpp"
#include "cli/best_command.hpp"
#include "cli/import_command.hpp"
#include "cli/six_command.hpp"
#include "cli/stats_command.hpp"
#include "cli/ten_command.hpp"
#include "cli/walk_command.hpp"
#include "engine/text_encoding.hpp"

namespace marivelt::cli {
namespace {

// The usage text is printed for help, for an empty command line, and after every usage error, so
// it must list each command's options as that command's parseArguments call accepts them.
constexpr const char* kUsage =
    "usage:\n"
    "  marivelt-cli stats F1.mfd F2.mfd F3.mfd F4.mfd F5.mfd F6.mfd [--alloc P1,P2,P3,P4,P5,P6]\n"
    "               [--risk-free R] [--benchmark FILE.mfd] [--inflation FILE.mfd] [--years FROM-TO]\n"
    "               [--csv FILE] [--json]\n"
    "  marivelt-cli six F1.mfd F2.mfd F3.mfd F4.mfd F5.mfd F6.mfd --range 10-50|5-75 --rows all|frontier\n"
    "               [--years FROM-TO] --out REPORT [--csv FILE] [--json]\n"
    "  marivelt-cli ten LIST.lst [--years FROM-TO] --out REPORT [--csv FILE]\n"
    "  marivelt-cli import FILE.csv --name NAME --type CODE --symbol SYMBL [--column COLUMN]\n"
    "               [--delimiter CHAR] [--decimal CHAR] [--from YEAR] [--to YEAR] [--force] [--json]\n"
    "  marivelt-cli import WIDE.csv --wide --type CODE [--types HEADER=CODE,...] [--symbols HEADER=SYMBL,...]\n"
    "               [--list LIST.lst] [--delimiter CHAR] [--decimal CHAR] [--force] [--json]\n"
    "  marivelt-cli best LIST.lst [--range 5-75|10-50] [--objective return|deviation|ratio]\n"
    "               [--max-deviation D] [--min-return R] [--max-weight W] [--top K]\n"
    "               [--min-class CLASS=P]... [--max-class CLASS=P]... [--include FILE]...\n"
    "               [--exclude FILE]... [--years FROM-TO]\n"
    "               --out REPORT [--csv FILE] [--json] [--part K/M] [--quiet]\n"
    "  marivelt-cli merge PART... --out REPORT [--csv FILE] [--json] [--quiet]\n"
    "  marivelt-cli walk LIST.lst --train K [--expanding] [--years FROM-TO]\n"
    "               [--range 5-75|10-50] [--objective return|deviation|ratio] [--max-deviation D]\n"
    "               [--min-return R] [--max-weight W] [--min-class CLASS=P]... [--max-class CLASS=P]...\n"
    "               [--include FILE]... [--exclude FILE]... [--out REPORT] [--csv FILE] [--json] [--quiet]\n"
    "\n"
    "Run it in the folder that holds the fund data files and the tables; funds are named as a fund\n"
    "list names them. Percentages are multiples of 5 from 0 to 75.\n";

}  // namespace

int runCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
               const std::vector<std::filesystem::path>& tableDirectories, bool errIsTerminal) {
    // "--help" and "help" are recognised only as the first word; an empty command line prints the
    // usage on err and fails, while an explicit request prints it on out and succeeds.
    if (arguments.empty() || arguments[0] == "--help" || arguments[0] == "help") {
        (arguments.empty() ? err : out) << kUsage;
        return arguments.empty() ? kExitBadInput : kExitOk;
    }
    // The command's name is dropped, so each command parses only its own operands and options.
    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    try {
        // stats and import are called without the table directories, and only best, merge and walk
        // receive errIsTerminal for their progress lines.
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
        if (arguments[0] == "walk") {
            return walkCommand(rest, out, err, tableDirectories, errIsTerminal);
        }
        // An unknown command is thrown as a UsageError so that it goes through the same
        // report-and-usage path as a bad option.
        throw UsageError("unknown command " + arguments[0]);
    } catch (const UsageError& error) {
        err << "marivelt-cli: " << asUtf8(error.what()) << "\n\n" << kUsage;
        return kExitBadInput;
    }
}

}  // namespace marivelt::cli
