/*
 * Checks config.ini handling: loading and saving the processing settings, the INI reader and
 * writer with its integer parsing, and the [Directories] keys, including their stored encoding and
 * the mapping of Windows values onto the program folder. RoundTrip writes the given content, loads
 * it, optionally hands back the parsed settings, saves over the same file and returns its bytes.
 * Each test thus sees both the values read and exactly how saving rewrites the file. Most cases
 * compare whole files, so line order, spelling and line endings are all part of what is checked.
 */
#include "data/IniFile.h"
#include "data/ProcSettings.h"
#include "data/WorkFolders.h"
#include "kz/Cp1251Text.h"
#include "kz/Error.h"
#include "support/TestFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace data;
using namespace data::test;

namespace {

// Seven [CLR] keys and five [FILES] keys, each with CRLF; TRAY is not among them.
const std::string kDefaultsWritten = "[CLR]\r\n"
                                     "CHECK=0\r\n"
                                     "RNN_CHK=0\r\n"
                                     "IDN_CRC_ONLY=1\r\n"
                                     "OUTASDATE=0\r\n"
                                     "DELEMPTY=0\r\n"
                                     "DEBUG=0\r\n"
                                     "Field70=2\r\n"
                                     "[FILES]\r\n"
                                     "AUTO=0\r\n"
                                     "TIME=0\r\n"
                                     "END=0\r\n"
                                     "File=0\r\n"
                                     "KAZ1048=0\r\n";

// Loads and saves the settings of a config.ini holding `content`.
std::string RoundTrip(const std::string& content, TProcSettings* loaded = nullptr)
{
    TestFolder folder;
    WriteBytes(folder / "config.ini", content);
    const TProcSettings settings = LoadSettings(folder / "config.ini");
    if (loaded != nullptr)
        *loaded = settings;
    // Saving goes over the file just loaded, so kept lines and rewritten keys can be seen
    // together.
    SaveSettings(folder / "config.ini", settings);
    return ReadBytes(folder / "config.ini");
}

} // namespace

TEST(ProcSettings, EmptyFileGivesDefaultsAndAllTwelveKeys)
{
    TProcSettings loaded;
    EXPECT_EQ(RoundTrip("", &loaded), kDefaultsWritten);
    EXPECT_FALSE(loaded.CHECK);
    EXPECT_TRUE(loaded.IDN_CRC_ONLY);
    // Field70=2 is the value written for the Either placement.
    EXPECT_EQ(loaded.Field70, swift::Field70Placement::Either);
}

TEST(ProcSettings, KeysAreReplacedInPlaceAndOtherLinesKept)
{
    // The section [clr] and the key field70 are matched ignoring case. 7 is not taken, so Field70
    // stays Either. "yes" gives DEBUG false, 0x1 sets CHECK, and $F is hex 15. The last line has
    // no line ending.
    const std::string before = "; settings of the office\r\n"
                               "[Directories]\r\n"
                               "In=D:\\Swift\\In\\\r\n"
                               "\r\n"
                               "[clr]\n"
                               "field70 = 7\r\n"
                               "a line without equals\r\n"
                               "DEBUG=yes\r\n"
                               "Check=0x1\r\n"
                               "\r\n"
                               "[Other]\r\n"
                               "x = 1 \r\n"
                               "[FILES]\r\n"
                               "AUTO=1\r\n"
                               "TIME=$F";
    TProcSettings loaded;
    const std::string after = RoundTrip(before, &loaded);
    EXPECT_TRUE(loaded.CHECK);
    EXPECT_FALSE(loaded.DEBUG);
    EXPECT_EQ(loaded.Field70, swift::Field70Placement::Either);
    EXPECT_EQ(loaded.TIME, 15);
    EXPECT_TRUE(loaded.AUTO);
    // Existing keys are rewritten in place in canonical spelling without spaces. Missing [CLR]
    // keys follow the last key of the section, before its blank line. The "[clr]\n" ending, the
    // line without equals and [Other] are kept byte for byte. The last line gains CRLF.
    EXPECT_EQ(after, "; settings of the office\r\n"
                     "[Directories]\r\n"
                     "In=D:\\Swift\\In\\\r\n"
                     "\r\n"
                     "[clr]\n"
                     "Field70=2\r\n"
                     "a line without equals\r\n"
                     "DEBUG=0\r\n"
                     "CHECK=1\r\n"
                     "RNN_CHK=0\r\n"
                     "IDN_CRC_ONLY=1\r\n"
                     "OUTASDATE=0\r\n"
                     "DELEMPTY=0\r\n"
                     "\r\n"
                     "[Other]\r\n"
                     "x = 1 \r\n"
                     "[FILES]\r\n"
                     "AUTO=1\r\n"
                     "TIME=15\r\n"
                     "END=0\r\n"
                     "File=0\r\n"
                     "KAZ1048=0\r\n");
}

TEST(ProcSettings, AutoFollowsTime)
{
    TProcSettings loaded;
    // AUTO=1 with TIME=0 loads AUTO as false.
    RoundTrip("[FILES]\r\nAUTO=1\r\nTIME=0\r\n", &loaded);
    EXPECT_FALSE(loaded.AUTO);
}

// Older config.ini files lack TRAY: it is on, and only a change writes it.
TEST(ProcSettings, TrayMissingIsOnAndWrittenOnlyWhenChanged)
{
    TProcSettings loaded;
    EXPECT_EQ(RoundTrip("", &loaded), kDefaultsWritten);
    EXPECT_TRUE(loaded.TRAY);

    TestFolder folder;
    WriteBytes(folder / "config.ini", "[FILES]\r\nEND=0\r\n");
    TProcSettings off = loaded;
    off.TRAY = false;
    // Only the changed key is written: TRAY is added to [FILES], and the other keys that
    // SaveSettings would add are left out.
    SaveChangedSettings(folder / "config.ini", loaded, off);
    EXPECT_EQ(ReadBytes(folder / "config.ini"), "[FILES]\r\nEND=0\r\nTRAY=0\r\n");
    EXPECT_FALSE(LoadSettings(folder / "config.ini").TRAY);
}

TEST(IniFile, ReadsIntegersLikeTheSettings)
{
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Spaces around the number are allowed, and "0x" and "$" mark hex. $FFFFFFFF wraps to -1 in 32
    // bits, 2147483648 is out of range, and a bare "0x" is rejected. The lowest int is written as
    // -2147483647 - 1 because the literal 2147483648 is not an int.
    const Case cases[] = {{"15", 15},
                          {" 7 ", 7},
                          {"-3", -3},
                          {"0x1F", 31},
                          {"$10", 16},
                          {"$FFFFFFFF", -1},
                          {"yes", {}},
                          {"", {}},
                          {"1.5", {}},
                          {"2147483648", {}},
                          {"-2147483648", -2147483647 - 1},
                          {"0x", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseIniInteger(c.text), c.value);
    }
}

TEST(IniFile, NewSectionAndKeysGoAtTheEnd)
{
    TestFolder folder;
    WriteBytes(folder / "a.ini", "[A]\r\nk=1\r\n\r\n[B]\r\nx=\"quoted value\"");
    IniFile ini(folder / "a.ini");
    // Section and key are found ignoring case, and the quotes around the value are removed.
    EXPECT_EQ(ini.ReadString("b", "X", "none"), "quoted value");
    EXPECT_EQ(ini.ReadString("A", "missing", "none"), "none");
    // "a" goes to the existing [A], after its last key and before its blank line. [B] had no final
    // line ending, so one is added before y. The unknown section C goes at the end.
    ini.WriteString("a", "new", "2");
    ini.WriteString("B", "y", "3");
    ini.WriteString("C", "z", "4");
    ini.Save();
    EXPECT_EQ(ReadBytes(folder / "a.ini"),
              "[A]\r\nk=1\r\nnew=2\r\n\r\n[B]\r\nx=\"quoted value\"\r\n"
              "y=3\r\n[C]\r\nz=4\r\n");
}

TEST(WorkFolders, DefaultsUnderTheProgramFolderAndStoredValuesAsWritten)
{
    TestFolder folder;
    // Without config.ini every folder defaults to its own name under the program folder.
    WorkFolders folders = ReadWorkFolders(folder.Dir());
    EXPECT_EQ(folders.DirIn, folder / "In");
    EXPECT_EQ(folders.DirOut, folder / "Out");
    EXPECT_EQ(folders.DirError, folder / "Error");
    EXPECT_EQ(folders.DirLog, folder / "Log");
    EXPECT_EQ(folders.DirUpd, folder / "Upd");
    EXPECT_EQ(folders.DirLogErr, folder / "LogErr");

    folders.DirIn = "/srv/in/";
    // Five keys are written, In, Out, Error, Log and Upd, in that order; LogErr is not written. In
    // is stored exactly as set, trailing slash included.
    WriteWorkFolders(folders);
    EXPECT_EQ(ReadBytes(folder / "config.ini"),
              "[Directories]\r\nIn=/srv/in/\r\nOut=" + (folder / "Out") +
                  "\r\nError=" + (folder / "Error") + "\r\nLog=" + (folder / "Log") +
                  "\r\nUpd=" + (folder / "Upd") + "\r\n");
    EXPECT_EQ(ReadWorkFolders(folder.Dir()).DirIn, "/srv/in/");
}

// A folder is stored in 1251 when every character has a 1251 form, else as
// UTF-8, and reads back as the very folder it was.
TEST(WorkFolders, EveryFolderReadsBackExactly)
{
    // The first two folders have a 1251 form and are stored as those bytes; the Kazakh and
    // Japanese ones do not, and are stored as UTF-8.
    const struct {
        const char* folder;
        std::string stored;
    } cases[] = {
        {"/srv/Платежи/Входящие", kz::Cp1251("/srv/Платежи/Входящие")},
        {"/srv/€ № «1»", "/srv/\x88 \xB9 \xAB"
                         "1\xBB"},
        {"/srv/Қазақстан/Кіріс", "/srv/Қазақстан/Кіріс"},
        {"/srv/日本", "/srv/日本"},
        // Its 1251 bytes D0 A8 would read as the UTF-8 letter "Ш".
        {"/srv/РЁ", "/srv/РЁ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        TestFolder program;
        WorkFolders folders = ReadWorkFolders(program.Dir());
        folders.DirIn = c.folder;
        WriteWorkFolders(folders);
        const std::string ini = ReadBytes(program / "config.ini");
        EXPECT_TRUE(ini.starts_with("[Directories]\r\nIn=" + c.stored + "\r\n")) << ini;
        // Reading decides between 1251 and UTF-8 so that each folder comes back exactly as it was
        // set.
        EXPECT_EQ(ReadWorkFolders(program.Dir()).DirIn, c.folder);
    }
}

// A config.ini written in 1251 by hand, or by older versions, keeps reading.
TEST(WorkFolders, FolderIn1251Reads)
{
    TestFolder program;
    WriteBytes(program / "config.ini",
               kz::Cp1251("[Directories]\r\nOut=D:\\Платежи\\Принятые\r\n"));
    EXPECT_EQ(ReadWorkFolders(program.Dir()).DirOut, "D:\\Платежи\\Принятые");
}

// A file that exists but cannot be read is not taken for an empty one, so it
// is never saved over.
TEST(IniFile, UnreadableFileRaisesInsteadOfReadingEmpty)
{
    TestFolder folder;
    // A folder named config.ini exists but cannot be read as a file.
    std::filesystem::create_directory(folder / "config.ini");
    try {
        IniFile ini(folder / "config.ini");
        FAIL() << "read";
    } catch (const kz::Error& e) {
        EXPECT_EQ(e.Text().Utf8(), "Не удалось прочитать файл " + (folder / "config.ini"));
    }
    // A file that is absent reads as empty, so the default is returned.
    EXPECT_EQ(IniFile(folder / "missing.ini").ReadString("A", "k", "none"), "none");
}

// A value brought over from a Windows computer is the folder of the program
// folder its last part names, letter case ignored; anything else is used as
// written. config.ini is only read.
TEST(WorkFolders, WindowsValuesAreTakenAsFoldersOfTheProgramFolder)
{
    TestFolder program;
    for (const char* folder : {"in", "OUT", "Входящие"})
        std::filesystem::create_directory(program / folder);
    // "notes" is a file, so a value naming it is not mapped.
    WriteBytes(program / "notes", "");
    const struct {
        const char* value;
        std::string used; // empty: the value as written
    } cases[] = {
        {"C:\\SWIFT\\IN\\", program / "in"},
        {"D:\\Arhiv\\Out", program / "OUT"},
        {"\\\\server\\share\\In\\", program / "in"},
        {"C:\\SWIFT\\ВХОДЯЩИЕ\\", program / "Входящие"},
        {"C:\\SWIFT\\Missing\\", ""},
        {"C:\\SWIFT\\notes", ""},
        {"C:\\", ""},
        {"/srv/in", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string ini = kz::Cp1251(std::string("[Directories]\r\nIn=") + c.value + "\r\n");
        WriteBytes(program / "config.ini", ini);
        // Element 0 is the In key.
        const ConfiguredFolder in = ReadConfiguredFolders(program.Dir())[0];
        EXPECT_EQ(in.key, "In");
        EXPECT_EQ(in.stored, std::filesystem::path(c.value));
        EXPECT_EQ(in.used, c.used.empty() ? c.value : c.used);
        EXPECT_EQ(in.mapped, !c.used.empty());
        EXPECT_EQ(ReadWorkFolders(program.Dir()).DirIn, in.used);
        // Reading never rewrites config.ini.
        EXPECT_EQ(ReadBytes(program / "config.ini"), ini);
    }
}

// Without a key the folder is the program folder's own, in its letter case.
TEST(WorkFolders, DefaultsFollowTheLetterCaseOfTheProgramFolder)
{
    TestFolder program;
    // Only IN and logerr exist; Out does not, so it keeps its default spelling.
    for (const char* folder : {"IN", "logerr"})
        std::filesystem::create_directory(program / folder);
    const ConfiguredFolder in = ReadConfiguredFolders(program.Dir())[0];
    EXPECT_FALSE(in.stored.has_value());
    EXPECT_EQ(in.used, program / "IN");
    EXPECT_FALSE(in.mapped);
    EXPECT_EQ(ReadWorkFolders(program.Dir()).DirLogErr, program / "logerr");
    EXPECT_EQ(ReadWorkFolders(program.Dir()).DirOut, program / "Out");
}

// Only the mapped keys change, to the folders as this computer writes them;
// the file before is kept beside it.
TEST(WorkFolders, MappedFoldersWrittenWithABackup)
{
    TestFolder program;
    for (const char* folder : {"In", "Log"})
        std::filesystem::create_directory(program / folder);
    // Log is written with spaces around "=" and is rewritten as "Log="; Out is a POSIX path, is
    // not mapped and stays unchanged.
    const std::string before = kz::Cp1251("; перенесено с Windows\r\n[CLR]\r\nDEBUG=0\r\n"
                                          "[Directories]\r\nIn=C:\\SWIFT\\IN\\\r\n"
                                          "Out=/srv/Принятые\r\nLog = C:\\SWIFT\\LOG\\\r\n"
                                          "[FILES]\r\nEND=0");
    WriteBytes(program / "config.ini", before);
    WriteMappedFolders(program.Dir(), ReadConfiguredFolders(program.Dir()));
    EXPECT_EQ(ReadBytes(program / "config.ini"),
              kz::Cp1251("; перенесено с Windows\r\n[CLR]\r\nDEBUG=0\r\n[Directories]\r\nIn=" +
                         (program / "In") + "\r\nOut=/srv/Принятые\r\nLog=" + (program / "Log") +
                         "\r\n[FILES]\r\nEND=0"));
    // The backup holds the file exactly as it was before the change.
    EXPECT_EQ(ReadBytes(program / "config.ini.bak"), before);

    const std::string fixed = ReadBytes(program / "config.ini");
    // Nothing is mapped on the second run, so neither the file nor the backup changes.
    WriteMappedFolders(program.Dir(), ReadConfiguredFolders(program.Dir()));
    EXPECT_EQ(ReadBytes(program / "config.ini"), fixed);
    EXPECT_EQ(ReadBytes(program / "config.ini.bak"), before);
}
