#include "file_error.hpp"

namespace marivelt {
namespace {

std::string describe(const std::filesystem::path& file, int line, const std::string& detail) {
    std::string text = "\"" + file.string() + "\"";
    if (line > 0) {
        text += ", line " + std::to_string(line);
    }
    return text + ": " + detail;
}

}  // namespace

FileError::FileError(Kind kind, std::filesystem::path file, int line, const std::string& detail)
    : std::runtime_error(describe(file, line, detail)), kind_(kind), file_(std::move(file)), line_(line) {}

}  // namespace marivelt
