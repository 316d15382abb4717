// Any bytes as a fund list (a fund data file name a line), read by
// readFundList, written back, copied over the default list, and each name
// split into the fields of a fund data file's name.
//
// Properties: a blank line among names or a name with a folder part is
// refused at its line; otherwise the list has a name for every line (none
// when every line is blank); written
// back it is each name and CR LF, and reads back the same; copied over the
// default list it gives those bytes too, and copying the default over
// itself changes nothing; a cleared default holds nothing. A name of
// well-formed UTF-8 splits by character positions from its end
// ("<name> <years> <type> <symbol>.mfd"), and when it has exactly that
// form, building a name from its fields gives it back.

#include "files/file_error.hpp"
#include "files/fund_data_file.hpp"
#include "files/fund_file_name.hpp"
#include "files/fund_list_file.hpp"
#include "fuzz_input.hpp"
#include "property_check.hpp"
#include "reference_rules.hpp"
#include "scratch_files.hpp"
#include "files/text_file.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace marivelt;
using namespace marivelt::fuzz;

namespace {

std::string joined(const std::vector<std::string_view>& characters, std::size_t first, std::size_t end) {
    std::string text;
    for (std::size_t i = first; i < end; ++i) {
        text += characters[i];
    }
    return text;
}

bool hasOuterBlank(const std::string& text) { return !text.empty() && (text.front() == ' ' || text.back() == ' '); }

// "Sample Growth 15 s3 ABCDE.mfd": the 16 characters of the tail are a
// blank, the years (2), a blank, the type (2), a blank, the symbol (5) and
// the extension (4).
void checkNameSplit(const std::string& name) {
    const auto header = splitFundFileName(name);
    const auto slash = name.find_last_of("/\\");
    const std::string bare = slash == std::string::npos ? name : name.substr(slash + 1);
    const auto characters = utf8Characters(bare);
    if (!characters) {
        return;
    }
    const std::size_t n = characters->size();
    if (n < 16) {
        require(!header, "a name shorter than the 16 characters of the tail has no fields", name);
        return;
    }
    require(header.has_value(), "a name of 16 characters or more has fields", name);
    require(header->fundName == joined(*characters, 0, n - 16), "the fund name is all but the last 16 characters",
            name);
    require(header->years == joined(*characters, n - 15, n - 13), "the years are the 15th and 14th last characters",
            name);
    require(header->type == joined(*characters, n - 12, n - 10), "the type is the 12th and 11th last characters", name);
    require(header->symbol == joined(*characters, n - 9, n - 4), "the symbol is the 9th to 5th last characters", name);

    const bool builtForm = (*characters)[n - 16] == " " && (*characters)[n - 13] == " " &&
                           (*characters)[n - 10] == " " && joined(*characters, n - 4, n) == ".mfd";
    if (builtForm && !hasOuterBlank(header->fundName) && !hasOuterBlank(header->years) &&
        !hasOuterBlank(header->type) && !hasOuterBlank(header->symbol)) {
        require(buildFundFileName(*header) == bare, "a name built from its own fields is the name", name);
    }
}

bool isBlankLine(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

bool namesAFolder(const std::string& line) {
    return line.find('/') != std::string::npos || line.find('\\') != std::string::npos || line == "." || line == "..";
}

// The line a list must be refused at: the first blank line or name with a
// folder part, unless every line is blank (a list of no funds). 0 for none.
int firstRefusedLine(const std::vector<std::string>& lines) {
    if (std::all_of(lines.begin(), lines.end(), isBlankLine)) {
        return 0;
    }
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (isBlankLine(lines[k]) || namesAFolder(lines[k])) {
            return static_cast<int>(k) + 1;
        }
    }
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(asText(data, size));
    const auto list = writeScratchFile("list.lst", bytes);
    const auto lines = splitLinesByRule(bytes);
    const int refused = firstRefusedLine(lines);
    std::vector<std::string> names;
    try {
        names = readFundList(list);
    } catch (const FileError& error) {
        require(refused > 0, "only a blank line among names or a name with a folder part is refused", bytes);
        require(error.kind() == FileError::Kind::BadName && error.line() == refused,
                "a refused list names its first refused line", bytes);
        return 0;
    }
    require(refused == 0, "a list with a blank line among names or a name with a folder part is refused", bytes);
    const bool noFunds = std::all_of(lines.begin(), lines.end(), isBlankLine);
    require(noFunds ? names.empty() : names == lines, "a list has a name for every line, or none when all are blank",
            bytes);

    std::string written;
    for (const auto& name : names) {
        written += name + "\r\n";
    }
    const auto copy = scratchFolder() / "written.lst";
    writeFundList(copy, names);
    require(readWholeFile(copy) == written, "a list is written as each name and CR LF");
    require(readFundList(copy) == names, "a written list reads back unchanged");

    const auto defaultList = scratchFolder() / kDefaultListFileName;
    copyListOverDefault(list, defaultList);
    require(readWholeFile(defaultList) == written, "the default list is the chosen list, each name and CR LF");
    copyListOverDefault(defaultList, defaultList);
    require(readWholeFile(defaultList) == written, "the default list copied over itself is unchanged");
    clearDefaultList(defaultList);
    require(readWholeFile(defaultList).empty() && readFundList(defaultList).empty(), "a cleared default list is empty");

    for (const auto& name : names) {
        checkNameSplit(name);
    }
    return 0;
}
