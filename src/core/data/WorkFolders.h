#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

namespace data {

// The work folders of a run. ProgramDir ends with "/"; the five configurable
// folders are kept as config.ini stores them, or as they were mapped.
struct WorkFolders {
    std::filesystem::path ProgramDir;
    std::filesystem::path DirIn;
    std::filesystem::path DirOut;
    std::filesystem::path DirError;
    std::filesystem::path DirLog;
    std::filesystem::path DirUpd;
    std::filesystem::path DirLogErr;
};

// One configurable folder as config.ini gives it.
struct ConfiguredFolder {
    std::string_view key;                        // "In", "Out", "Error", "Log", "Upd"
    std::optional<std::filesystem::path> stored; // the key's value; nothing without the key
    std::filesystem::path used;                  // the folder the program works with
    bool mapped = false; // `stored` is a Windows value taken as a folder of the program folder
};
using ConfiguredFolders = std::array<ConfiguredFolder, 5>;

// Every folder at its default under `programDir`: In, Out, Error, Log, Upd,
// LogErr, each in the letter case the program folder has it in.
WorkFolders DefaultWorkFolders(const std::filesystem::path& programDir);

// The [Directories] keys of the config.ini in `programDir` in their order,
// each defaulting to its folder under it. A value written the
// Windows way is used as the folder of the program folder its last part
// names, when there is one; config.ini stays as it is.
ConfiguredFolders ReadConfiguredFolders(const std::filesystem::path& programDir);

// The folders used; DirLogErr is always the program folder's LogErr.
WorkFolders UsedWorkFolders(const std::filesystem::path& programDir,
                            const ConfiguredFolders& configured);
WorkFolders ReadWorkFolders(const std::filesystem::path& programDir);

// Writes the five [Directories] keys in their order.
void WriteWorkFolders(const WorkFolders& folders);

// Writes the folders used for the mapped values into config.ini in place of
// those values, after keeping the file as it was in config.ini.bak; every
// other line stays byte for byte. Nothing is written when nothing is mapped.
// Throws kz::Error naming the file that could not be written.
void WriteMappedFolders(const std::filesystem::path& programDir,
                        const ConfiguredFolders& configured);

// The copy of config.ini that WriteMappedFolders keeps.
std::filesystem::path ConfigIniBackupPath(const std::filesystem::path& programDir);

// The config.ini of the program folder.
std::filesystem::path ConfigIniPath(const std::filesystem::path& programDir);

} // namespace data
