#pragma once

#include <filesystem>
#include <vector>

namespace mt102gen {

// The files named by `paths`: a path that is not a folder as it is, a
// folder's regular files (in its subfolders too) in the order of their paths.
std::vector<std::filesystem::path> FilesOf(const std::vector<std::filesystem::path>& paths);

} // namespace mt102gen
