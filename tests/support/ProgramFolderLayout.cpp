/*
 * Builds a fresh program folder from a built one. It creates the work folders, copies only the
 * .txt field tables from CONFIG, the support library and, if present, the print and help folders,
 * then creates empty tables in the new CONFIG.
 */
#include "ProgramFolderLayout.h"

#include "data/TableLayouts.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace data::test {

void LayOutProgramFolder(const std::string& from, const std::string& to)
{
    const fs::path source(from), target(to);
    for (const char* folder : {"In", "Out", "Error", "Log", "Upd", "LogErr", "CONFIG"})
        fs::create_directories(target / folder);
    for (const auto& entry : fs::directory_iterator(source / "CONFIG"))
        if (entry.path().extension() == ".txt")
            fs::copy_file(entry.path(), target / "CONFIG" / entry.path().filename());
    // With default options copy_file throws when the library is missing or the target already
    // exists.
    fs::copy_file(source / "kolva32.dll", target / "kolva32.dll");
    // Print templates and help are optional and are copied with their whole trees only when the
    // source has them.
    for (const char* folder : {"print", "help"})
        if (fs::exists(source / folder))
            fs::copy(source / folder, target / folder, fs::copy_options::recursive);
    data::CreateEmptyTables((target / "CONFIG").string());
}

} // namespace data::test
