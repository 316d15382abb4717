#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace marivelt::cli {

// "import FILE.csv --name NAME --type CODE --symbol SYMBL [--column COLUMN]
// [--delimiter CHAR] [--decimal CHAR] [--from YEAR] [--to YEAR] [--force]
// [--json]": writes the fund data file of the CSV file's yearly returns
// into the working folder and prints its name, or with --json {"file",
// "years", "returns", "left_out": [{"year", "why"}]}, newest first. Years
// left out are told on the error stream otherwise. --from and --to choose
// the years kept, as keptYearsOfEnds reads them; years the file does not
// hold, or more than 21, are refused with status 2. A file of that name is
// replaced only with --force.
// --delimiter (",", ";", "|" or "tab") and --decimal ("." or ",") give the
// file's layout where the file leaves it open. "import WIDE.csv --wide"
// writes a file per column, and with --list a list of them, all or none.
// Throws UsageError.
int importCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace marivelt::cli
