#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace marivelt::cli {

// "import FILE.csv --name NAME --type CODE --symbol SYMBL [--column COLUMN]
// [--delimiter CHAR] [--decimal CHAR] [--force] [--json]": writes the fund
// data file of the CSV file's yearly returns into the working folder and
// prints its name, or with --json {"file", "years", "returns", "left_out":
// [{"year", "why"}]}, newest first. Years left out are told on the error
// stream otherwise. A file of that name is replaced only with --force.
// --delimiter (",", ";", "|" or "tab") and --decimal ("." or ",") give the
// file's layout where the file leaves it open. "import WIDE.csv --wide"
// writes a file per column, and with --list a list of them, all or none.
// Throws UsageError.
int importCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace marivelt::cli
