#include "WorkFolders.h"

#include "IniFile.h"

namespace data {

namespace {
constexpr std::string_view kDirectories = "Directories";
} // namespace

std::string ConfigIniPath(const std::string& programDir)
{
    return programDir + "config.ini";
}

WorkFolders ReadWorkFolders(const std::string& programDir)
{
    const IniFile ini(ConfigIniPath(programDir));
    const auto read = [&](std::string_view key) {
        return ini.ReadString(kDirectories, key, programDir + std::string(key));
    };
    return {.ProgramDir = programDir,
            .DirIn = read("In"),
            .DirOut = read("Out"),
            .DirError = read("Error"),
            .DirLog = read("Log"),
            .DirUpd = read("Upd"),
            .DirLogErr = programDir + "LogErr"};
}

void WriteWorkFolders(const WorkFolders& folders)
{
    IniFile ini(ConfigIniPath(folders.ProgramDir));
    ini.WriteString(kDirectories, "In", folders.DirIn);
    ini.WriteString(kDirectories, "Out", folders.DirOut);
    ini.WriteString(kDirectories, "Error", folders.DirError);
    ini.WriteString(kDirectories, "Log", folders.DirLog);
    ini.WriteString(kDirectories, "Upd", folders.DirUpd);
    ini.Save();
}

} // namespace data
