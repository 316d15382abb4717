// Any bytes as a text file, read by LineReader and the functions built on it.
//
// Properties: the lines are those of the line rule (reference_rules.hpp);
// LineReader numbers them 1, 2, ... as it returns them; readLines,
// countLines and readFirstLines agree with it, readFirstLines reports the
// first missing line; readWholeFile gives the bytes unchanged; and the
// lines written with joinLines read back as they were.

#include "files/file_error.hpp"
#include "files/fund_data_file.hpp"
#include "fuzz_input.hpp"
#include "property_check.hpp"
#include "reference_rules.hpp"
#include "scratch_files.hpp"
#include "files/text_file.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace marivelt;
using namespace marivelt::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = asText(data, size);
    const auto file = writeScratchFile("lines.txt", bytes);
    const std::vector<std::string> expected = splitLinesByRule(bytes);
    const int count = static_cast<int>(expected.size());

    LineReader reader(file);
    std::vector<std::string> lines;
    for (std::string line; reader.next(line);) {
        lines.push_back(line);
        require(reader.lineNumber() == static_cast<int>(lines.size()), "LineReader numbers its lines from 1");
    }
    require(lines == expected, "a line ends at CR LF or at a bare LF, a last line without an ending counts");
    require(reader.lineNumber() == count, "the line number stays at the last line after the end");

    require(readLines(file) == expected, "readLines gives the lines of LineReader");
    require(countLines(file) == count, "countLines counts the lines of LineReader");
    require(readFirstLines(file, count) == expected, "readFirstLines gives every line when asked for all");
    try {
        readFirstLines(file, count + 1);
        require(false, "readFirstLines accepts a file one line short");
    } catch (const FileError& error) {
        require(error.kind() == FileError::Kind::TooFewLines && error.line() == count + 1,
                "readFirstLines names the first missing line");
    }
    require(readWholeFile(file) == bytes, "readWholeFile gives the bytes unchanged");

    const auto rewritten = writeScratchFile("joined.txt", joinLines(expected));
    require(readLines(rewritten) == expected, "lines written with joinLines read back unchanged");
    return 0;
}
