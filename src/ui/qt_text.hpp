#pragma once

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

namespace marivelt {

// The one crossing between the text of our files and state and the text of
// the windows. Files hold bytes: what we write is UTF-8, what older
// programs wrote is Windows-1252, and a window shows either right.

// Bytes of a file or of the state as a window shows them: as UTF-8 when
// they are valid UTF-8, otherwise as Windows-1252.
QString qt(std::string_view bytes);

// Text typed into a window as the state and the files keep it: UTF-8.
std::string fileText(const QString& text);

// A path as a window shows it, and a path a window names, in the file
// system's own encoding of names.
QString qtPath(const std::filesystem::path& path);
std::filesystem::path pathOf(const QString& text);

}  // namespace marivelt
