/*
 * Derives a save dialog's extension from its filter text and appends it to a chosen file name that
 * has none.
 */
#include "file_filter.hpp"

namespace marivelt {
namespace {

// Strips only space characters at either end. An empty or all-space text gives empty.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string filterExtension(const std::string& filter) {
    const auto bar = filter.find('|');
    std::string pattern = bar == std::string::npos ? filter : filter.substr(bar + 1);
    // Takes the text after the first bar, or all of it without one, and cuts it at the first
    // semicolon. For example, "Fund List Files (*.lst)| *.lst;*.txt" gives "*.lst".
    pattern = trimmed(pattern.substr(0, pattern.find(';')));
    if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0) {
        return {};
    }
    const std::string extension = pattern.substr(1);
    // The search starts after the leading dot, so "*.*", "*.l?t" and "*.tar.gz" all give empty.
    if (extension.find_first_of("*?[]. ", 1) != std::string::npos) {
        return {};
    }
    return extension;
}

std::filesystem::path withFilterExtension(const std::filesystem::path& chosen, const std::string& filter) {
    const std::string extension = filterExtension(filter);
    const std::string name = chosen.filename().string();
    if (extension.empty() || name.empty()) {
        return chosen;
    }
    const auto dot = name.rfind('.');
    // A last dot at index 0 marks a hidden name, and one at the very end marks no extension.
    const bool hasExtension = dot != std::string::npos && dot != 0 && dot + 1 < name.size();
    if (hasExtension) {
        return chosen;
    }
    std::filesystem::path amended = chosen;
    const bool trailingDot = dot != std::string::npos && dot != 0 && dot + 1 == name.size();
    // The extension starts with its own dot, so a trailing dot is dropped first: "six." becomes
    // "six" + ".off".
    amended.replace_filename(trailingDot ? name.substr(0, dot) + extension : name + extension);
    return amended;
}

}  // namespace marivelt
