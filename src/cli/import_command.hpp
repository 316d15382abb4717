#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace marivelt::cli {

// "import FILE.csv --name NAME --type CODE --symbol SYMBL [--column COLUMN]
// [--force] [--json]": writes the fund data file of the CSV file's yearly
// returns into the working folder and prints its name, or with --json
// {"file", "years", "returns", "left_out": [{"year", "why"}]}, newest
// first. Years left out are told on the error stream otherwise. A file of
// that name is replaced only with --force. Throws UsageError.
int importCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace marivelt::cli
