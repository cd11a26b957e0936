#pragma once

#include <filesystem>

namespace data {

// The work folders of a run. ProgramDir ends with "/"; the five configurable
// folders are kept as stored in config.ini.
struct WorkFolders {
    std::filesystem::path ProgramDir;
    std::filesystem::path DirIn;
    std::filesystem::path DirOut;
    std::filesystem::path DirError;
    std::filesystem::path DirLog;
    std::filesystem::path DirUpd;
    std::filesystem::path DirLogErr;
};

// Every folder at its default under `programDir`: In, Out, Error, Log, Upd, LogErr.
WorkFolders DefaultWorkFolders(const std::filesystem::path& programDir);

// The [Directories] keys of the config.ini in `programDir`, each defaulting
// to a folder of that name under it; DirLogErr is always ProgramDir + "LogErr".
WorkFolders ReadWorkFolders(const std::filesystem::path& programDir);

// Writes the five [Directories] keys in their order.
void WriteWorkFolders(const WorkFolders& folders);

// The config.ini of the program folder.
std::filesystem::path ConfigIniPath(const std::filesystem::path& programDir);

} // namespace data
