/*
 * Both functions go through one function-local static folder, built on the first call from either
 * and kept until the process ends.
 */
#include "scratch_files.hpp"

#include "temporary_folder.hpp"

namespace marivelt::fuzz {
namespace {

const testing::TemporaryFolder& processFolder() {
    // A second call reuses this folder rather than making another.
    static const testing::TemporaryFolder folder;
    return folder;
}

}  // namespace

const std::filesystem::path& scratchFolder() { return processFolder().path(); }

std::filesystem::path writeScratchFile(std::string_view name, std::string_view bytes) {
    return processFolder().write(name, bytes);
}

}  // namespace marivelt::fuzz
