#include "ProgramFolder.h"

#include "FileIo.h"
#include "FileNames.h"
#include "FolderUtils.h"
#include "SharedFolder.h"
#include "kz/Error.h"

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

namespace fs = std::filesystem;

namespace data {

namespace {

constexpr const char* kLibraryName = "kolva32.dll";

// The folder absolute and plainly spelt, so that every program names it, and
// the files the payment index keeps in it, alike however it was given.
fs::path FolderPath(const fs::path& chosen)
{
    return PlainPath(fs::absolute(chosen));
}

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The entry of `folder` named `name` in any letter case, when there is one
// (a dangling link counts: it is there, and it is not ours to replace).
std::optional<fs::path> PresentEntry(const fs::path& folder, const fs::path& name)
{
    const fs::path entry = ResolveNoCase(folder, name.native());
    std::error_code ec;
    if (fs::exists(fs::symlink_status(entry, ec)))
        return entry;
    return std::nullopt;
}

// Copies one file whole under a temporary name first, so that a broken copy
// never stands as a file that is already there; a file that appears meanwhile
// is kept.
void CopyNewFile(const fs::path& from, const fs::path& to)
{
    std::string bytes;
    if (ReadWholeFile(from, bytes) != 0)
        throw kz::Error("Не удалось прочитать файл ", from);
    fs::path temp;
    if (WriteTemporaryFile(to.parent_path(), to.filename().native(), bytes, temp) != 0)
        throw kz::Error("Не удалось записать файл ", to);
    const Errno placed = RenameNoReplace(temp, to);
    if (placed != 0)
        ::unlink(temp.c_str());
    if (placed != 0 && placed != EEXIST)
        throw kz::Error("Не удалось записать файл ", to);
}

// Copies what `from` holds into `to`, folder by folder, skipping every entry
// that `to` has already.
void CopyMissing(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    fs::directory_iterator it(from, ec);
    if (ec)
        throw kz::Error("Не удалось прочитать папку ", from);
    for (const fs::directory_entry& entry : it) {
        const fs::path name = entry.path().filename();
        const std::optional<fs::path> present = PresentEntry(to, name);
        if (entry.is_directory(ec)) {
            const fs::path folder = present.value_or(to / name);
            if (!present)
                CreateFolder(folder);
            if (fs::is_directory(folder, ec))
                CopyMissing(entry.path(), folder);
        } else if (!present) {
            CopyNewFile(entry.path(), to / name);
        }
    }
}

} // namespace

std::optional<Installation> FindInstallation(const fs::path& executableFolder)
{
    Installation installation{(executableFolder / MT102_TEMPLATE_FROM_BIN).lexically_normal(),
                              (executableFolder / MT102_LIBRARY_FROM_BIN).lexically_normal()};
    std::error_code ec;
    if (!fs::is_directory(installation.templateDir, ec))
        return std::nullopt;
    return installation;
}

ProgramFolderSources SourcesFromEnvironment(std::optional<fs::path> given)
{
    return {std::move(given), Environment("MT102_HOME"), Environment("XDG_DATA_HOME"),
            Environment("HOME")};
}

fs::path ChooseProgramFolder(const ProgramFolderSources& sources, const fs::path& executableFolder,
                             bool installed)
{
    if (sources.given)
        return *sources.given;
    if (!sources.mt102Home.empty())
        return sources.mt102Home;
    if (!installed)
        return executableFolder;
    // A relative XDG_DATA_HOME is invalid and ignored.
    if (fs::path(sources.xdgDataHome).is_absolute())
        return fs::path(sources.xdgDataHome) / "mt102";
    if (!sources.home.empty())
        return fs::path(sources.home) / ".local" / "share" / "mt102";
    throw kz::Error("Не удалось определить папку программы: не заданы ни MT102_HOME, ни HOME. "
                    "Укажите папку параметром --program-dir.");
}

bool LayOutProgramFolder(const fs::path& programDir, const Installation& installation)
{
    CreateFolder(programDir);
    const bool laidOut = !PresentEntry(programDir, "In");
    for (const char* folder : {"In", "Out", "Error", "Log", "Upd", "LogErr"})
        if (!PresentEntry(programDir, folder))
            CreateFolder(programDir / folder);
    CopyMissing(installation.templateDir, programDir);
    if (PresentEntry(programDir, kLibraryName))
        return laidOut;
    std::error_code ec;
    fs::create_symlink(installation.libraryDir / kLibraryName, programDir / kLibraryName, ec);
    if (ec && ec != std::errc::file_exists)
        throw kz::Error("Не удалось создать ссылку на библиотеку ", programDir / kLibraryName);
    return laidOut;
}

PreparedFolder PrepareProgramFolder(std::optional<fs::path> given, const fs::path& executableFolder)
{
    const std::optional<Installation> installation = FindInstallation(executableFolder);
    PreparedFolder prepared{
        FolderPath(ChooseProgramFolder(SourcesFromEnvironment(std::move(given)), executableFolder,
                                       installation.has_value())),
        false};
    KeepGroupAccessIn(prepared.dir);
    if (installation)
        prepared.laidOut = LayOutProgramFolder(prepared.dir, *installation);
    return prepared;
}

std::string LaidOutNotice(const fs::path& programDir)
{
    return "Создана папка программы " + programDir.string() + ": входящие файлы кладите в " +
           (programDir / "In").string();
}

ReadingFolders FindReadingFolders(std::optional<fs::path> given, const fs::path& executableFolder)
{
    const std::optional<Installation> installation = FindInstallation(executableFolder);
    const fs::path programDir = FolderPath(ChooseProgramFolder(
        SourcesFromEnvironment(std::move(given)), executableFolder, installation.has_value()));
    ReadingFolders folders{programDir, ResolveNoCase(programDir, "CONFIG")};
    std::error_code ec;
    if (installation && !fs::is_directory(folders.configDir, ec))
        folders.configDir = installation->templateDir / "CONFIG";
    return folders;
}

} // namespace data
