#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace marivelt::testing {

// A fresh folder for one test, removed with everything in it afterwards.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    // Writes the bytes as they are, line ends included; returns the file's path.
    std::filesystem::path write(std::string_view name, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};

// The file's bytes, or "<missing>".
std::string contentOf(const std::filesystem::path& file);

// Every entry of the folder by name, with a file's bytes, a link's target
// ("-> target") or "(folder)": what a command that leaves the folder as it
// was must leave, temporary files included.
std::map<std::string, std::string> folderState(const std::filesystem::path& folder);

}  // namespace marivelt::testing
