/*
 * Gives each test a folder of its own under the system's temporary directory, made at construction
 * and deleted with its contents at destruction. Files go in byte for byte through write; contentOf
 * and folderState read a file or a whole folder back so a test can compare before and after.
 */
#include "temporary_folder.hpp"

#include <fstream>
#include <random>
#include <sstream>

namespace marivelt::testing {

TemporaryFolder::TemporaryFolder() {
    std::random_device random;
    // A random number in the name keeps tests that run at once in different folders.
    path_ = std::filesystem::temp_directory_path() / ("marivelt-test-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code error;
    // Owner rights go back on the folder first, so its entries can be removed even after a test
    // took them away; the error_code forms keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
}

std::filesystem::path TemporaryFolder::write(std::string_view name, std::string_view bytes) const {
    const auto file = path_ / name;
    std::ofstream stream(file, std::ios::binary);
    stream << bytes;
    return file;
}

std::string contentOf(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return "<missing>";
    }
    std::ostringstream content;
    content << stream.rdbuf();
    return content.str();
}

std::map<std::string, std::string> folderState(const std::filesystem::path& folder) {
    std::map<std::string, std::string> state;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const auto name = entry.path().filename().string();
        // Links are tested first, since is_directory follows a link to its target; the map keeps
        // names sorted, so two states compare whatever the listing order.
        state[name] = entry.is_symlink()        ? "-> " + std::filesystem::read_symlink(entry.path()).string()
                      : entry.is_directory()    ? std::string("(folder)")
                                                : contentOf(entry.path());
    }
    return state;
}

}  // namespace marivelt::testing
