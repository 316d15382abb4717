// Any bytes as the content of a file, handed to every reader under a path
// that names the file, the file grown past 16 MiB, a link to it, or
// something that is no regular file at all.
// Input: one byte of settings, two bytes (low byte first) for how far a
// grown file goes past 16 MiB, less one, then the content. The settings
// modulo 8 pick what the path names:
//   0 a regular file of the content;
//   1 the content followed by zeros (a hole, which costs no disk) to 1 to
//     65,536 bytes past 16 MiB;
//   2 a symbolic link to a regular file of the content;
//   3 a folder; 4 a pipe; 5 a symbolic link to a pipe; 6 nothing;
//   7 a device (/dev/null).
// A file of exactly 16 MiB is read by the files tests: reading one for
// every input would take the fuzzer seconds each.
//
// Properties: every reader (LineReader, readLines, readFirstLines,
// countLines, readWholeFile, and the readers of fund data files, fund lists
// and tables) refuses the path as one it cannot open, at no line and naming
// the path, exactly when the path does not lead to a regular file of at
// most 16 MiB; what it refuses otherwise is the content's fault. A file
// that is read gives its bytes whole, and as many lines as the line rule.

#include "files/allocation_tables.hpp"
#include "files/file_error.hpp"
#include "files/fund_data_file.hpp"
#include "files/fund_list_file.hpp"
#include "fuzz_input.hpp"
#include "property_check.hpp"
#include "reference_rules.hpp"
#include "scratch_files.hpp"
#include "files/text_file.hpp"

#include <sys/stat.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

using namespace marivelt;
using namespace marivelt::fuzz;

namespace {

struct Reader {
    const char* name;
    void (*read)(const std::filesystem::path&);
};

const std::array<Reader, 9> kReaders = {{
    {"LineReader", [](const std::filesystem::path& file) { LineReader reader(file); }},
    {"readLines", [](const std::filesystem::path& file) { readLines(file); }},
    {"readFirstLines", [](const std::filesystem::path& file) { readFirstLines(file, 1); }},
    {"countLines", [](const std::filesystem::path& file) { countLines(file); }},
    {"readWholeFile", [](const std::filesystem::path& file) { readWholeFile(file); }},
    {"readFundFile", [](const std::filesystem::path& file) { readFundFile(file); }},
    {"readFundList", [](const std::filesystem::path& file) { readFundList(file); }},
    {"readAllocationTable", [](const std::filesystem::path& file) { readAllocationTable(file, 1); }},
    {"readSubsetTable", [](const std::filesystem::path& file) { readSubsetTable(file, 1); }},
}};

// The file that the content is written to, and what else a path may name;
// the links lead to the content and to the pipe. Made once per process.
struct Paths {
    std::filesystem::path content, link, folder, pipe, pipeLink, missing, device;
};

const Paths& paths() {
    static const Paths made = [] {
        const auto& folder = scratchFolder();
        Paths p{folder / "content.txt", folder / "link.txt",      folder / "folder", folder / "pipe",
                folder / "pipe-link",   folder / "missing.txt", "/dev/null"};
        std::filesystem::create_symlink("content.txt", p.link);
        std::filesystem::create_directory(p.folder);
        require(::mkfifo(p.pipe.c_str(), 0666) == 0, "a pipe can be made", p.pipe.string());
        std::filesystem::create_symlink("pipe", p.pipeLink);
        return p;
    }();
    return made;
}

// The path that the settings pick, the content written as they ask.
std::filesystem::path pathFor(int choice, std::string_view content, std::uint16_t pastLargest) {
    const Paths& p = paths();
    switch (choice) {
    case 0:
    case 2:
        writeScratchFile(p.content.filename().string(), content);
        return choice == 0 ? p.content : p.link;
    case 1:
        writeScratchFile(p.content.filename().string(), content);
        std::filesystem::resize_file(p.content, 16 * 1024 * 1024 + 1 + std::uintmax_t{pastLargest});
        return p.content;
    case 3:
        return p.folder;
    case 4:
        return p.pipe;
    case 5:
        return p.pipeLink;
    case 6:
        return p.missing;
    default:
        return p.device;
    }
}

void checkRefusal(const Reader& reader, const std::filesystem::path& path, bool readable) {
    bool refused = false;
    try {
        reader.read(path);
    } catch (const FileError& error) {
        refused = error.kind() == FileError::Kind::CannotOpen;
        require(refused || readable, "a path that is not read is refused as one that cannot be opened", reader.name);
        require(!refused || (error.line() == 0 && error.file() == path),
                "a path that cannot be opened is refused at no line, naming the path", error.what());
    }
    require(refused == !readable,
            readable ? "a regular file of at most 16 MiB is read" : "what is not a regular file of at most 16 MiB is refused",
            std::string(reader.name) + ": " + path.string());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const int choice = input.takeByte() % 8;
    const auto pastLargest = static_cast<std::uint16_t>(input.takeInt16());
    const std::string_view content = input.takeRest();
    const auto path = pathFor(choice, content, pastLargest);

    const bool readable = readableByRule(path);
    for (const Reader& reader : kReaders) {
        checkRefusal(reader, path, readable);
    }
    if (readable) {
        const std::string bytes(content);
        require(readWholeFile(path) == bytes, "a file that is read gives its bytes whole");
        require(countLines(path) == static_cast<int>(splitLinesByRule(bytes).size()),
                "a file that is read has the lines of the line rule");
    }
    return 0;
}
