/*
 * Reports the work folders read from config.ini: for each, the value stored, the folder actually
 * used and how it was chosen. It then either writes the mapped folders back with --fix or prints a
 * hint about that option. The exit status depends only on whether the used In and Log folders
 * exist.
 */
#include "Commands.h"
#include "data/FolderNotice.h"
#include "data/WorkFolders.h"
#include "kz/PathText.h"

#include <string>

namespace cli {

namespace {

std::string Shown(const std::filesystem::path& path)
{
    return kz::ShownPath(path).native();
}

// How the folder in use came from config.ini, and whether it is there.
std::string State(const data::ConfiguredFolder& folder)
{
    // A mapped folder is reported as mapped whatever it stored; otherwise a stored value means it
    // is used as written, and no stored value means the default.
    std::string state = folder.mapped ? "папка программы вместо пути Windows"
                        : folder.stored ? "как записано"
                                        : "по умолчанию";
    if (!data::FolderExists(folder.used))
        state += "; папки нет";
    return state;
}

void PrintFolder(const data::ConfiguredFolder& folder, std::ostream& out)
{
    out << folder.key << ": " << (folder.stored ? Shown(*folder.stored) : "нет в config.ini")
        << "\n    используется " << Shown(folder.used) << " - " << State(folder) << '\n';
}

// The keys of the mapped folders, "In, Out"; empty when none is mapped.
std::string MappedKeys(const data::ConfiguredFolders& configured)
{
    std::string keys;
    for (const data::ConfiguredFolder& folder : configured)
        if (folder.mapped)
            keys += (keys.empty() ? "" : ", ") + std::string(folder.key);
    return keys;
}

void Fix(const std::filesystem::path& programDir, const data::ConfiguredFolders& configured,
         std::ostream& out)
{
    const std::string keys = MappedKeys(configured);
    // With nothing mapped, WriteMappedFolders is not called, so config.ini keeps its contents and
    // no backup path is printed.
    if (keys.empty()) {
        out << "config.ini не изменён: путей Windows, заменённых папками программы, нет.\n";
        return;
    }
    data::WriteMappedFolders(programDir, configured);
    out << "В config.ini записаны папки " << keys << "; прежний файл сохранён как "
        << Shown(data::ConfigIniBackupPath(programDir)) << '\n';
}

} // namespace

int RunFolders(const CliOptions& options, const std::filesystem::path& programDir,
               std::ostream& out)
{
    const data::ConfiguredFolders configured = data::ReadConfiguredFolders(programDir);
    out << "Папка программы: " << Shown(programDir) << '\n';
    for (const data::ConfiguredFolder& folder : configured)
        PrintFolder(folder, out);
    if (options.fix)
        Fix(programDir, configured, out);
    else if (!MappedKeys(configured).empty())
        out << "Записать папки программы в config.ini вместо путей Windows: mt102check folders "
               "--fix\n";
    // Only In and Log decide the status: other folders that are missing are shown as missing but
    // still give 0.
    const data::WorkFolders used = data::UsedWorkFolders(programDir, configured);
    return data::FolderExists(used.DirIn) && data::FolderExists(used.DirLog) ? 0 : 1;
}

} // namespace cli
