#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace data {

// Where an installed command finds what the package delivers: the template
// of the program folder (field tables, empty tables, print templates, help)
// and the folder of the support library.
struct Installation {
    std::filesystem::path templateDir;
    std::filesystem::path libraryDir;
};

// The installation of the executable in `executableFolder`, found beside it
// the way the package lays it out (bin/ beside share/mt102 and lib/mt102);
// nothing for an executable of the build tree.
std::optional<Installation> FindInstallation(const std::filesystem::path& executableFolder);

// What may name the program folder, in the order it counts.
struct ProgramFolderSources {
    std::optional<std::filesystem::path> given; // --program-dir
    std::string mt102Home;                      // MT102_HOME
    std::string xdgDataHome;                    // XDG_DATA_HOME
    std::string home;                           // HOME
};

// The sources from the environment, with the folder given on the command line.
ProgramFolderSources SourcesFromEnvironment(std::optional<std::filesystem::path> given);

// The folder given, else MT102_HOME, else for an installed command the
// per-user folder ($XDG_DATA_HOME/mt102, ~/.local/share/mt102), else the
// folder of the executable. Throws kz::Error when an installed command finds
// no home folder.
std::filesystem::path ChooseProgramFolder(const ProgramFolderSources& sources,
                                          const std::filesystem::path& executableFolder,
                                          bool installed);

// Completes the program folder from the installation: the work folders made,
// the template's files copied, the support library linked; an entry that is
// there already (in any letter case) is kept as it is. True when it made the
// In folder, i.e. laid the folder out anew. Throws kz::Error naming what
// could not be made.
bool LayOutProgramFolder(const std::filesystem::path& programDir, const Installation& installation);

// The program folder a command works on, and whether its start laid it out.
struct PreparedFolder {
    std::filesystem::path dir;
    bool laidOut = false;
};

// The program folder of a command started from `executableFolder`, laid out
// when the command is an installed one.
PreparedFolder PrepareProgramFolder(std::optional<std::filesystem::path> given,
                                    const std::filesystem::path& executableFolder);

// What a start that laid out `programDir` tells the user (UTF-8, one line
// without its end).
std::string LaidOutNotice(const std::filesystem::path& programDir);

// The folders a command that only reads works from: the program folder, and
// the folder of the field tables, which for an installed command whose
// program folder has no CONFIG is the template's.
struct ReadingFolders {
    std::filesystem::path programDir;
    std::filesystem::path configDir;
};

// The folders for a command started from `executableFolder`; nothing on disk
// is made or changed.
ReadingFolders FindReadingFolders(std::optional<std::filesystem::path> given,
                                  const std::filesystem::path& executableFolder);

} // namespace data
