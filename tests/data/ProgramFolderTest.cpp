/*
 * Checks how the program folder is chosen, how its name is normalised and how a first start lays
 * it out from an installation. The choice is tested as a function of the command option, the
 * environment values and whether the program runs installed. Laying out uses a fixture that builds
 * a package tree under a temporary root from the build's template and distribution folders, and
 * compares snapshots of the program folder, with links recorded by target, before and after.
 */
#include "data/ProgramFolder.h"

#include "kz/Error.h"
#include "support/ProgramFolderLayout.h"
#include "support/TestFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>

using namespace data;
using namespace data::test;
namespace fs = std::filesystem;

namespace {

TEST(ProgramFolder, ChosenByOptionThenEnvironmentThenInstallation)
{
    const fs::path exe = "/opt/build/program";
    struct Case {
        const char* name;
        ProgramFolderSources sources;
        bool installed;
        fs::path expected;
    };
    // Each source is given in the order option, home variable, XDG_DATA_HOME, HOME. The option
    // wins, then the home variable even in the build tree; only an installed program falls back to
    // XDG_DATA_HOME, or to .local/share under HOME when XDG_DATA_HOME is empty or relative. The
    // build tree otherwise gets the executable path as given.
    const Case cases[] = {
        {"option first", {"/given", "/home-var", "/xdg", "/home/u"}, true, "/given"},
        {"then MT102_HOME", {std::nullopt, "/home-var", "/xdg", "/home/u"}, true, "/home-var"},
        {"MT102_HOME in the build tree too",
         {std::nullopt, "/home-var", "", ""},
         false,
         "/home-var"},
        {"installed: XDG_DATA_HOME", {std::nullopt, "", "/xdg", "/home/u"}, true, "/xdg/mt102"},
        {"installed: HOME", {std::nullopt, "", "", "/home/u"}, true, "/home/u/.local/share/mt102"},
        {"relative XDG_DATA_HOME ignored",
         {std::nullopt, "", "xdg", "/home/u"},
         true,
         "/home/u/.local/share/mt102"},
        {"build tree: the executable's folder", {std::nullopt, "", "/xdg", "/home/u"}, false, exe},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseProgramFolder(c.sources, exe, c.installed), c.expected) << c.name;

    try {
        // Installed with every source empty, the choice throws an error that names both variables
        // and the option.
        ChooseProgramFolder({}, exe, true);
        FAIL() << "no home folder";
    } catch (const kz::Error& e) {
        EXPECT_EQ(e.Text().Utf8(),
                  "Не удалось определить папку программы: не заданы ни MT102_HOME, ни HOME. "
                  "Укажите папку параметром --program-dir.");
    }
}

// However the folder is given, it is named alike: the paths of the files the
// payment index keeps in it are compared as they are spelt.
TEST(ProgramFolder, NamedAlikeHoweverGiven)
{
    TestFolder root;
    const fs::path exe = "/opt/build/program";
    const fs::path folder = fs::path(root / "program");
    fs::create_directories(folder);
    // Trailing slashes, "./", "/." and doubled slashes all reduce to the same absolute path, so
    // stored file paths compare equal as spelt.
    for (const std::string given :
         {"program", "program/", "./program", "program/.", ".//program//"})
        EXPECT_EQ(FindReadingFolders(root / given, exe).programDir, folder) << given;
    // A bare "." becomes the absolute working folder.
    EXPECT_EQ(FindReadingFolders(fs::path("."), exe).programDir, fs::current_path());
    EXPECT_EQ(PrepareProgramFolder(root / "./program/", exe).dir, folder);
}

// An installation laid out as the package does: bin/, share/mt102/template
// (the delivered files and empty tables), lib/mt102/kolva32.dll.
class LayOutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Builds usr/bin, usr/lib/<name> with the library and usr/share/<name>/template, as the
        // package lays them out.
        const fs::path root = m_root.Dir();
        fs::create_directories(root / "usr/bin");
        fs::create_directories(root / "usr/lib/mt102");
        fs::copy_file(fs::path(MT102_PROGRAM_DIR) / "kolva32.dll",
                      root / "usr/lib/mt102/kolva32.dll");
        const fs::path templateDir = root / "usr/share/mt102/template";
        fs::create_directories(templateDir);
        // The template must bring a CONFIG folder: the copy_file calls below put the
        // distribution's CONFIG files into it and would throw if it were absent.
        fs::copy(MT102_TEMPLATE_DIR, templateDir, fs::copy_options::recursive);
        for (const char* folder : {"print", "help"})
            fs::copy(fs::path(MT102_DIST_DIR) / folder, templateDir / folder,
                     fs::copy_options::recursive);
        for (const auto& entry : fs::directory_iterator(fs::path(MT102_DIST_DIR) / "CONFIG"))
            fs::copy_file(entry.path(), templateDir / "CONFIG" / entry.path().filename());
    }

    // The installation is found from the bin folder, as an installed executable's folder would
    // give it.
    std::optional<Installation> Found() const { return FindInstallation(m_root / "usr/bin"); }
    fs::path Program() const { return m_home / "program"; }

    // Every entry below the program folder with its bytes (a link: its target).
    std::map<std::string, std::string> Snapshot() const
    {
        std::map<std::string, std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(Program())) {
            // Keys are relative to the program folder, so snapshots from separate runs compare.
            const std::string name = entry.path().lexically_relative(Program()).string();
            // Links are checked first because is_directory follows a link to its target.
            if (entry.is_symlink())
                entries[name] = "-> " + fs::read_symlink(entry.path()).string();
            else
                entries[name] = entry.is_directory() ? "/" : ReadBytes(entry.path());
        }
        return entries;
    }

    TestFolder m_root;
    TestFolder m_home;
};

TEST_F(LayOutTest, FirstStartLaysOutTheFolderAndASecondChangesNothing)
{
    // The build's own program folder must not be taken for an installation.
    EXPECT_FALSE(FindInstallation(MT102_PROGRAM_DIR)) << "the build tree is no installation";
    const std::optional<Installation> installation = Found();
    ASSERT_TRUE(installation);
    EXPECT_EQ(installation->libraryDir, fs::path(m_root / "usr/lib/mt102"));

    LayOutProgramFolder(Program(), *installation);
    const auto first = Snapshot();
    for (const char* entry : {"In", "Out", "Error", "Log", "Upd", "LogErr", "help/index.html",
                              "print/otchet.frf", "CONFIG/pens.txt", "CONFIG/soc.txt",
                              "CONFIG/statist.dbf", "CONFIG/SIC.dbf", "kolva32.dll"})
        ASSERT_TRUE(first.contains(entry)) << entry;
    EXPECT_EQ(first.at("CONFIG/soc.txt"),
              ReadBytes(std::string(MT102_DIST_DIR) + "/CONFIG/soc.txt"));
    // The library is laid out as a link to the installed file, not as a copy.
    EXPECT_EQ(first.at("kolva32.dll"), "-> " + (m_root / "usr/lib/mt102/kolva32.dll"));
    // Tables copied from the template must be writable by the owner, since the program writes to
    // them.
    EXPECT_EQ(fs::status(Program() / "CONFIG/statist.dbf").permissions() & fs::perms::owner_write,
              fs::perms::owner_write);

    LayOutProgramFolder(Program(), *installation);
    // A second lay-out leaves every entry, byte and link as it was.
    EXPECT_EQ(Snapshot(), first);
}

// What an office changed or made stays, in whatever letter case it is
// written; only what is missing is added.
TEST_F(LayOutTest, PartlyLaidOutFolderIsCompletedWithoutOverwriting)
{
    fs::create_directories(Program() / "config");
    fs::create_directories(Program() / "Print");
    WriteBytes(Program() / "config/PENS.TXT", "edited field table");
    WriteBytes(Program() / "config/statist.dbf", "used statistics");
    WriteBytes(Program() / "config.ini", "[Directories]\r\n");
    // A dangling link is kept as it is; it is not replaced.
    fs::create_symlink("/nowhere/kolva32.dll", Program() / "kolva32.dll");

    LayOutProgramFolder(Program(), *Found());
    const auto laidOut = Snapshot();
    EXPECT_EQ(laidOut.at("config/PENS.TXT"), "edited field table");
    EXPECT_EQ(laidOut.at("config/statist.dbf"), "used statistics");
    EXPECT_EQ(laidOut.at("config.ini"), "[Directories]\r\n");
    EXPECT_EQ(laidOut.at("kolva32.dll"), "-> /nowhere/kolva32.dll");
    EXPECT_TRUE(laidOut.contains("config/soc.txt"));
    EXPECT_TRUE(laidOut.contains("config/errlog.dbf"));
    EXPECT_TRUE(laidOut.contains("Print/Error.frf"));
    // Folder names are matched ignoring letter case, so missing files go into the existing config
    // and Print instead of new CONFIG and print folders.
    EXPECT_FALSE(laidOut.contains("CONFIG")) << "no second folder beside config";
    EXPECT_FALSE(laidOut.contains("print"));
}

TEST_F(LayOutTest, FolderThatCannotBeMadeIsNamed)
{
    WriteBytes(m_home / "file", "");
    try {
        // A folder below a regular file cannot be made; the error names the folder that was asked
        // for.
        LayOutProgramFolder(m_home / "file/program", *Found());
        FAIL() << "laid out below a file";
    } catch (const kz::Error& e) {
        EXPECT_EQ(e.Text().Utf8(), "Не удалось создать папку " + (m_home / "file/program"));
    }
}

} // namespace
