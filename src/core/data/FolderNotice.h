#pragma once

#include "WorkFolders.h"
#include "kz/UserText.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace data {

// A message about the work folders, for the user log and for the screen.
struct FolderNotice {
    kz::UserText shown;  // window, standard error
    std::string logLine; // Windows-1251, for the user log
};

// One notice per value written the Windows way that start-up took as a
// folder of the program folder: which value, which folder.
std::vector<FolderNotice> MappingNotices(const ConfiguredFolders& configured);

// That the folder of `key` (In or Log) is not found, and what to do.
FolderNotice MissingFolderNotice(std::string_view key, const std::filesystem::path& folder);

// Whether `folder` names an existing folder.
bool FolderExists(const std::filesystem::path& folder);

} // namespace data
