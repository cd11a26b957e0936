/*
 * Reads, maps and writes the five [Directories] keys of config.ini in the program folder. Keys()
 * pairs each key with a WorkFolders member, and its index is also the index into
 * ConfiguredFolders. This lets ReadConfiguredFolders, UsedWorkFolders and WriteWorkFolders match
 * entry i with key i. Configure gives a missing key its default subfolder and sends a
 * Windows-style value to the program subfolder that matches it. WriteMappedFolders copies
 * config.ini to the backup before saving the mapped values.
 */
#include "WorkFolders.h"

#include "FileIo.h"
#include "FileNames.h"
#include "FolderValue.h"
#include "IniFile.h"
#include "WindowsFolder.h"
#include "kz/Error.h"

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

ConfiguredFolder Configure(std::string_view key, const std::optional<std::string>& value,
                           const fs::path& programDir)
{
    // Without the key, stored stays empty, mapped stays false and used is the default subfolder in
    // the case found on disk.
    ConfiguredFolder folder{key, std::nullopt, ResolveNoCase(programDir, key)};
    if (!value)
        return folder;
    folder.stored = FolderFromIniValue(*value);
    // A Windows value with no matching subfolder is used as written; for example, "D:\Data\Out"
    // stays as is when the program folder has no Out.
    folder.used = *folder.stored;
    if (IsWindowsFolder(*folder.stored)) {
        if (auto mapped = ProgramFolderFor(*folder.stored, programDir)) {
            folder.used = std::move(*mapped);
            folder.mapped = true;
        }
    }
    return folder;
}

} // namespace

fs::path ConfigIniPath(const fs::path& programDir)
{
    return programDir / "config.ini";
}

fs::path ConfigIniBackupPath(const fs::path& programDir)
{
    return programDir / "config.ini.bak";
}

WorkFolders DefaultWorkFolders(const fs::path& programDir)
{
    WorkFolders folders;
    folders.ProgramDir = programDir;
    // LogErr is not among Keys, so it is never read from or written to config.ini.
    folders.DirLogErr = ResolveNoCase(programDir, "LogErr");
    for (const auto& [key, folder] : Keys())
        folders.*folder = ResolveNoCase(programDir, key);
    return folders;
}

ConfiguredFolders ReadConfiguredFolders(const fs::path& programDir)
{
    const IniFile ini(ConfigIniPath(programDir));
    ConfiguredFolders configured;
    // Both arrays have five entries, so index i names the same key in each.
    for (std::size_t i = 0; i < configured.size(); ++i) {
        const std::string_view key = Keys()[i].first;
        configured[i] = Configure(key, ini.Read(kDirectories, key), programDir);
    }
    return configured;
}

WorkFolders UsedWorkFolders(const fs::path& programDir, const ConfiguredFolders& configured)
{
    WorkFolders folders = DefaultWorkFolders(programDir);
    for (std::size_t i = 0; i < configured.size(); ++i)
        folders.*Keys()[i].second = configured[i].used;
    return folders;
}

WorkFolders ReadWorkFolders(const fs::path& programDir)
{
    return UsedWorkFolders(programDir, ReadConfiguredFolders(programDir));
}

void WriteWorkFolders(const WorkFolders& folders)
{
    IniFile ini(ConfigIniPath(folders.ProgramDir));
    for (const auto& [key, folder] : Keys())
        ini.WriteString(kDirectories, key, FolderIniValue(folders.*folder));
    ini.Save();
}

void WriteMappedFolders(const fs::path& programDir, const ConfiguredFolders& configured)
{
    IniFile ini(ConfigIniPath(programDir));
    bool changed = false;
    for (const ConfiguredFolder& folder : configured) {
        if (folder.mapped) {
            ini.WriteString(kDirectories, folder.key, FolderIniValue(folder.used));
            changed = true;
        }
    }
    // With nothing mapped, neither the backup nor config.ini is touched.
    if (!changed)
        return;
    std::string before;
    // The backup holds the file as it is on disk before Save; a failed read throws before either
    // file is written.
    if (ReadWholeFile(ConfigIniPath(programDir), before) != 0)
        throw kz::Error("Не удалось прочитать файл ", ConfigIniPath(programDir));
    WriteFileDurably(ConfigIniBackupPath(programDir), before);
    ini.Save();
}

} // namespace data
