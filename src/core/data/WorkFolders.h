#pragma once

#include <string>

namespace data {

// The work folders of a run. ProgramDir ends with "/"; the five configurable
// folders are kept as stored in config.ini.
struct WorkFolders {
    std::string ProgramDir;
    std::string DirIn;
    std::string DirOut;
    std::string DirError;
    std::string DirLog;
    std::string DirUpd;
    std::string DirLogErr;
};

// The [Directories] keys of the config.ini in `programDir`, each defaulting
// to a folder of that name under it; DirLogErr is always ProgramDir + "LogErr".
WorkFolders ReadWorkFolders(const std::string& programDir);

// Writes the five [Directories] keys in their order.
void WriteWorkFolders(const WorkFolders& folders);

// The config.ini of the program folder.
std::string ConfigIniPath(const std::string& programDir);

} // namespace data
