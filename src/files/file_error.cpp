/*
 * Builds the texts of FileError and the reasons it quotes. The constructor hands the message built
 * by describe to runtime_error and keeps the kind, path and line for callers. quotedText bounds
 * and cleans any quoted piece. systemReason turns common errno values into fixed phrases and falls
 * back to the C library's text, with its first letter lowered so it reads on after a colon.
 */
#include "file_error.hpp"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>

namespace marivelt {
namespace {

std::string describe(const std::filesystem::path& file, int line, const std::string& detail) {
    std::string text = quotedText(file.string(), kQuotedPathLength);
    if (line > 0) {
        text += ", line " + std::to_string(line);
    }
    return text + ": " + detail;
}

// The C library's text of an error number in English, whatever the user's
// language: the rest of every message is English, and a message reads the
// same on every desktop.
std::string englishErrorText(int code) {
    // Made once, on the first call, and kept for the process. If newlocale fails, strerror's text
    // in the current locale is used.
    static const locale_t english = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return english ? strerror_l(code, english) : std::strerror(code);
}

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }
// UTF-8 continuation bytes (10xxxxxx) are not counted, so `limit` counts characters, not bytes.
bool isContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

FileError::FileError(Kind kind, std::filesystem::path file, int line, const std::string& detail)
    : std::runtime_error(describe(file, line, detail)), kind_(kind), file_(std::move(file)), line_(line) {}

std::string quotedText(std::string_view text, std::size_t limit) {
    std::string quoted = "\"";
    std::size_t characters = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Counting happens at each lead byte. With limit 3, "abcd" gives "abc…" in quotes, while
        // "abc" is kept whole because no fourth character begins.
        if (!isContinuationByte(byte) && characters++ == limit) {
            return quoted + "\u2026\"";
        }
        // Only bytes below 0x20 and 0x7F are replaced. The bytes of multibyte characters pass
        // through.
        quoted += isControl(byte) ? '?' : c;
    }
    return quoted + '"';
}

std::string systemReason(std::error_code reason) {
    // Only the generic and system categories are matched. Other categories go straight to
    // message().
    if (reason.category() == std::generic_category() || reason.category() == std::system_category()) {
        switch (reason.value()) {
            case ENOENT:
                return "there is no such file or folder";
            case ENOTDIR:
                return "a part of the path is not a folder";
            case EACCES:
            case EPERM:
                return "you do not have permission";
            case EROFS:
                return "the file system is read-only";
            case ENOSPC:
                return "the disk is full";
            case EDQUOT:
                return "the disk quota is used up";
            case EISDIR:
                return "it is a folder";
            case ENAMETOOLONG:
                return "the name is too long";
            case ELOOP:
                return "the path has too many symbolic links";
            case EIO:
                return "the device reported an input/output error";
            case EFBIG:
                return "the file is too large for the file system";
            default:
                break;
        }
    }
    const bool posix = reason.category() == std::generic_category() || reason.category() == std::system_category();
    std::string text = posix ? englishErrorText(reason.value()) : reason.message();
    // Only an ASCII capital is lowered, so "No such device" reads "no such device" after the
    // colon.
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') {
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    }
    return text;
}

// Reads errno when called, so it must come before anything else that may set errno.
std::string lastSystemReason() { return systemReason(std::error_code(errno, std::generic_category())); }

}  // namespace marivelt
