#include "text_file.hpp"

#include "file_error.hpp"

#include <cstdio>
#include <random>
#include <sstream>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace marivelt {
namespace {

void dropCarriageReturn(std::string& line) {
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
}

std::filesystem::path temporaryNameBeside(const std::filesystem::path& file) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    std::filesystem::path temporary = file;
    temporary += ".tmp-" + std::to_string(random() % 1000000000ULL);
    return temporary;
}

bool writeAndSync(const std::filesystem::path& file, std::string_view content) {
    std::FILE* stream = std::fopen(file.c_str(), "wb");
    if (stream == nullptr) {
        return false;
    }
    bool ok = content.empty() || std::fwrite(content.data(), 1, content.size(), stream) == content.size();
    ok = std::fflush(stream) == 0 && ok;
#if defined(__unix__) || defined(__APPLE__)
    ok = ::fsync(::fileno(stream)) == 0 && ok;
#endif
    return std::fclose(stream) == 0 && ok;
}

}  // namespace

LineReader::LineReader(const std::filesystem::path& file) : file_(file), stream_(file, std::ios::binary) {
    std::error_code error;
    if (!stream_ || std::filesystem::is_directory(file, error)) {
        throw FileError(FileError::Kind::CannotOpen, file, 0, "the file cannot be opened");
    }
}

bool LineReader::next(std::string& line) {
    if (!std::getline(stream_, line)) {
        if (stream_.bad()) {
            throw FileError(FileError::Kind::CannotOpen, file_, lineNumber_ + 1, "the file cannot be read");
        }
        return false;
    }
    dropCarriageReturn(line);
    ++lineNumber_;
    return true;
}

std::vector<std::string> readLines(const std::filesystem::path& file) {
    LineReader reader(file);
    std::vector<std::string> lines;
    std::string line;
    while (reader.next(line)) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> readFirstLines(const std::filesystem::path& file, int count) {
    LineReader reader(file);
    std::vector<std::string> lines;
    lines.reserve(count > 0 ? count : 0);
    std::string line;
    while (static_cast<int>(lines.size()) < count) {
        if (!reader.next(line)) {
            throw FileError(FileError::Kind::TooFewLines, file, reader.lineNumber() + 1,
                            "the file ends here, but " + std::to_string(count) + " lines are needed");
        }
        lines.push_back(line);
    }
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::string readWholeFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::error_code error;
    if (!stream || std::filesystem::is_directory(file, error)) {
        throw FileError(FileError::Kind::CannotOpen, file, 0, "the file cannot be opened");
    }
    std::ostringstream content;
    content << stream.rdbuf();
    if (stream.bad()) {
        throw FileError(FileError::Kind::CannotOpen, file, 0, "the file cannot be read");
    }
    return content.str();
}

void createIfMissing(const std::filesystem::path& file) {
    std::ofstream stream(file, std::ios::binary | std::ios::app);
    if (!stream) {
        throw FileError(FileError::Kind::CannotWrite, file, 0, "the file cannot be created");
    }
}

void replaceFile(const std::filesystem::path& file, std::string_view content) {
    std::error_code error;
    // Renaming would get past a read-only file; the user made it so on purpose.
    const auto status = std::filesystem::status(file, error);
    if (!error && std::filesystem::exists(status) &&
        (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none) {
        throw FileError(FileError::Kind::CannotWrite, file, 0, "the file is read-only");
    }
    const std::filesystem::path temporary = temporaryNameBeside(file);
    if (!writeAndSync(temporary, content)) {
        std::filesystem::remove(temporary, error);
        throw FileError(FileError::Kind::CannotWrite, file, 0, "the file cannot be written");
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw FileError(FileError::Kind::CannotWrite, file, 0, "the file cannot be replaced");
    }
}

}  // namespace marivelt
