#include "WorkFolders.h"

#include "FolderValue.h"
#include "IniFile.h"

#include <array>
#include <string_view>

namespace fs = std::filesystem;

namespace data {

namespace {

constexpr std::string_view kDirectories = "Directories";

// The configurable folders with their keys, in the order they are written.
std::array<std::pair<std::string_view, fs::path WorkFolders::*>, 5> Keys()
{
    return {{{"In", &WorkFolders::DirIn},
             {"Out", &WorkFolders::DirOut},
             {"Error", &WorkFolders::DirError},
             {"Log", &WorkFolders::DirLog},
             {"Upd", &WorkFolders::DirUpd}}};
}

} // namespace

fs::path ConfigIniPath(const fs::path& programDir)
{
    return programDir / "config.ini";
}

WorkFolders DefaultWorkFolders(const fs::path& programDir)
{
    WorkFolders folders;
    folders.ProgramDir = programDir;
    folders.DirLogErr = programDir / "LogErr";
    for (const auto& [key, folder] : Keys())
        folders.*folder = programDir / key;
    return folders;
}

WorkFolders ReadWorkFolders(const fs::path& programDir)
{
    const IniFile ini(ConfigIniPath(programDir));
    WorkFolders folders = DefaultWorkFolders(programDir);
    for (const auto& [key, folder] : Keys())
        if (const auto value = ini.Read(kDirectories, key))
            folders.*folder = FolderFromIniValue(*value);
    return folders;
}

void WriteWorkFolders(const WorkFolders& folders)
{
    IniFile ini(ConfigIniPath(folders.ProgramDir));
    for (const auto& [key, folder] : Keys())
        ini.WriteString(kDirectories, key, FolderIniValue(folders.*folder));
    ini.Save();
}

} // namespace data
