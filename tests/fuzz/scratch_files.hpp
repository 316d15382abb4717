#pragma once

#include <filesystem>
#include <string_view>

namespace marivelt::fuzz {

// A folder of this process's own, reused by every input and removed when
// the process ends normally. The readers take paths, so each input is
// written to a file here first.
const std::filesystem::path& scratchFolder();

// Writes the bytes as they are to `name` in the scratch folder, replacing
// what the last input left there; returns the file's path.
std::filesystem::path writeScratchFile(std::string_view name, std::string_view bytes);

}  // namespace marivelt::fuzz
