#pragma once

#include <filesystem>
#include <optional>

namespace data {

// A folder value brought over from a Windows computer: it starts with a
// drive letter ("C:") or separates its parts with backslashes.
bool IsWindowsFolder(const std::filesystem::path& value);

// The folder of `programDir` that the last part of a Windows folder value
// names, letter case ignored ("C:\SWIFT\IN\" gives programDir/In); nothing
// when the program folder holds no such folder.
std::optional<std::filesystem::path> ProgramFolderFor(const std::filesystem::path& windowsValue,
                                                      const std::filesystem::path& programDir);

} // namespace data
