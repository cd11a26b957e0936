// A program folder brought over from a Windows computer: config.ini names its
// work folders with drive letters, the folders themselves came in other letter
// cases. mt102check runs in-process on it.
#include "Commands.h"
#include "Mt102Generator.h"
#include "kz/Cp1251Text.h"
#include "support/ProgramFolderLayout.h"
#include "support/TestFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

using data::test::ReadBytes;
using data::test::WriteBytes;
namespace fs = std::filesystem;

namespace {

// As a Windows computer leaves it after a run: every switch written back.
const std::string kIniHead = kz::Cp1251("; Приём SWIFT-файлов\r\n[CLR]\r\nCHECK=0\r\nRNN_CHK=0\r\n"
                                        "IDN_CRC_ONLY=1\r\nOUTASDATE=0\r\nDELEMPTY=0\r\n"
                                        "DEBUG=0\r\nField70=2\r\n");
// Every work folder is written with a drive letter and a trailing backslash. None of these paths
// exists here, so the program has to map each one to a folder of the program folder by its key.
const std::string kWindowsFolders = "[Directories]\r\n"
                                    "In=C:\\SWIFT\\IN\\\r\n"
                                    "Out=C:\\SWIFT\\OUT\\\r\n"
                                    "Error=D:\\Arhiv\\Error\\\r\n"
                                    "Log=C:\\SWIFT\\LOG\\\r\n";
// The tests compare config.ini with kIniHead + folders + kIniTail to show exactly which parts were
// rewritten and which were kept.
const std::string kIniTail = "[FILES]\r\nAUTO=0\r\nTIME=0\r\nEND=0\r\nFile=0\r\nKAZ1048=0\r\n";

// Each test gets a fresh program folder whose work folders carry other letter cases, plus a
// config.ini that names them by Windows paths.
class CopiedFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data::test::LayOutProgramFolder(MT102_PROGRAM_DIR, m_program.Dir());
        // In becomes IN, Out becomes out, and so on; the mapping must find each folder whatever
        // its case, and the tests check that the config's spellings are never created.
        for (const auto& [from, to] : {std::pair{"In", "IN"}, std::pair{"Out", "out"},
                                       std::pair{"Error", "ERROR"}, std::pair{"Log", "LOG"}})
            fs::rename(m_program / from, m_program / to);
        WriteBytes(m_program / "config.ini", kIniHead + kWindowsFolders + kIniTail);
    }

    // Each call's output stands alone because the streams are cleared first. --program-dir goes
    // right after the command word in args[0]. For process, --now pins the date 12.12.2026 and the
    // time 10:00:00 that appear in folder names and log lines.
    int Run(std::vector<std::string> args)
    {
        m_out.str({});
        m_err.str({});
        args.insert(args.begin() + 1, {"--program-dir", m_program.Dir()});
        if (args[0] == "process")
            args.insert(args.end(), {"--now", "2026-12-12T10:00:00"});
        return cli::RunMt102check(args, "/nonexistent", m_out, m_err);
    }

    // A faulty file carries the BadIin fault, which sends it to Error; the modification time is
    // set five seconds in the past.
    void Deliver(const std::string& path, bool faulty)
    {
        mt102gen::Options options;
        if (faulty)
            options.faults = {mt102gen::Fault::BadIin};
        WriteBytes(path, mt102gen::Generate(options).bytes);
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(5));
    }

    // The user log is stored in CP1251; converting it to UTF-8 lets it be compared with the test's
    // string literals.
    std::string UserLog() const
    {
        return kz::Utf8FromCp1251(ReadBytes(m_program / "LOG/UserLog.log"));
    }

    // Builds the one-line notice for a key whose value is a Windows path; for example, In
    // "C:\SWIFT\IN\" names m_program / "IN" as the folder actually used.
    std::string Mapped(const std::string& value, const std::string& key,
                       const std::string& folder) const
    {
        return "Папка «" + value + "» (config.ini, [Directories] " + key +
               ") записана для Windows: используется папка программы «" + (m_program / folder) +
               "»";
    }

    // Holds the four notices in the order In, Out, Error, Log, each ending in a newline; Upd is
    // absent because config.ini does not name it.
    std::string AllMapped() const
    {
        return Mapped("C:\\SWIFT\\IN\\", "In", "IN") + "\n" +
               Mapped("C:\\SWIFT\\OUT\\", "Out", "out") + "\n" +
               Mapped("D:\\Arhiv\\Error\\", "Error", "ERROR") + "\n" +
               Mapped("C:\\SWIFT\\LOG\\", "Log", "LOG") + "\n";
    }

    data::test::TestFolder m_program;
    std::ostringstream m_out, m_err;
};

} // namespace

TEST_F(CopiedFolderTest, FilesGoIntoTheMappedFoldersAndTheMappingIsToldOnce)
{
    Deliver(m_program / "IN/a.txt", false);
    Deliver(m_program / "IN/b.txt", true);
    EXPECT_EQ(Run({"process"}), 0) << m_err.str();
    // The notices appear once per run on stderr, not once per file, although two files were
    // processed.
    EXPECT_EQ(m_err.str(), AllMapped());
    EXPECT_NE(m_out.str().find("Файл  ПРИНЯТ"), std::string::npos) << m_out.str();
    EXPECT_TRUE(fs::exists(m_program / "out/a.txt"));
    // A rejected file goes into a subfolder of ERROR named after the --now date.
    EXPECT_TRUE(fs::exists(m_program / "ERROR/12.12.2026/b.txt"));
    EXPECT_TRUE(fs::exists(m_program / "LOG/12.12.2026.log"));
    EXPECT_TRUE(fs::is_empty(m_program / "IN"));
    // Neither the config's own spellings nor a literal Windows path may have been created as a
    // folder.
    for (const char* made : {"In", "Out", "Error", "Log", "C:\\SWIFT\\OUT\\"})
        EXPECT_FALSE(fs::exists(m_program / made)) << made;
    std::string logged;
    std::istringstream told(AllMapped());
    // The user log holds the same notices and nothing else, each prefixed with the --now date and
    // time and ended by CRLF.
    for (std::string line; std::getline(told, line);)
        logged += "12.12.2026 ; 10:00:00 ; " + line + "\r\n";
    EXPECT_EQ(UserLog(), logged);
    // Processing leaves config.ini byte for byte as it was; only folders --fix rewrites it.
    EXPECT_EQ(ReadBytes(m_program / "config.ini"), kIniHead + kWindowsFolders + kIniTail);
}

// A value that names no folder of the program folder: nothing is taken.
TEST_F(CopiedFolderTest, InputFolderThatMapsToNothingIsToldAndEndsWithStatusTwo)
{
    // Only In is given, and its path has no counterpart in the program folder, so no mapping
    // applies.
    WriteBytes(m_program / "config.ini", kIniHead + "[Directories]\r\nIn=E:\\Bank\\VHOD\\\r\n");
    Deliver(m_program / "IN/a.txt", false);
    // The file's bytes are saved here to prove that the refused run did not touch it.
    const std::string before = ReadBytes(m_program / "IN/a.txt");
    const std::string told = "Папка входящих файлов «E:\\Bank\\VHOD\\» не найдена (config.ini, "
                             "[Directories] In). Укажите её в Сервис → Папки...";
    EXPECT_EQ(Run({"process"}), 2);
    EXPECT_EQ(m_err.str(), told + "\n");
    EXPECT_EQ(m_out.str(), "");
    EXPECT_EQ(ReadBytes(m_program / "IN/a.txt"), before);
    // The arrow is three bytes in UTF-8; the logged copy of the message carries "->" in its place.
    EXPECT_TRUE(
        UserLog().ends_with(" ; " + std::string(told).replace(told.find("→"), 3, "->") + "\r\n"))
        << UserLog();

    // folders ends with status 1 here and reports the value as used as written, with a note that
    // the folder does not exist.
    EXPECT_EQ(Run({"folders"}), 1);
    EXPECT_NE(m_out.str().find("In: E:\\Bank\\VHOD\\\n"
                               "    используется E:\\Bank\\VHOD\\ - как записано; папки нет\n"),
              std::string::npos)
        << m_out.str();
}

TEST_F(CopiedFolderTest, FoldersShowsThemAndFixWritesTheMappedOnes)
{
    const std::string p = m_program.Dir();
    // p ends in a separator; the program-folder line shows it without that separator.
    const std::string shown = p.substr(0, p.size() - 1); // without its last separator
    // Each key shows its written value and the folder used; the missing Upd falls back to p +
    // "Upd". The output ends with a hint to run --fix.
    EXPECT_EQ(Run({"folders"}), 0);
    EXPECT_EQ(m_out.str(),
              "Папка программы: " + shown +
                  "\n"
                  "In: C:\\SWIFT\\IN\\\n"
                  "    используется " +
                  p +
                  "IN - папка программы вместо пути Windows\n"
                  "Out: C:\\SWIFT\\OUT\\\n"
                  "    используется " +
                  p +
                  "out - папка программы вместо пути Windows\n"
                  "Error: D:\\Arhiv\\Error\\\n"
                  "    используется " +
                  p +
                  "ERROR - папка программы вместо пути Windows\n"
                  "Log: C:\\SWIFT\\LOG\\\n"
                  "    используется " +
                  p +
                  "LOG - папка программы вместо пути Windows\n"
                  "Upd: нет в config.ini\n"
                  "    используется " +
                  p +
                  "Upd - по умолчанию\n"
                  "Записать папки программы в config.ini вместо путей Windows: mt102check "
                  "folders --fix\n");
    EXPECT_EQ(m_err.str(), "");

    // --fix writes program-folder paths, without trailing separators, for the four mapped keys
    // only, keeps the rest of the file, and saves the previous file as config.ini.bak.
    EXPECT_EQ(Run({"folders", "--fix"}), 0);
    EXPECT_TRUE(m_out.str().ends_with("В config.ini записаны папки In, Out, Error, Log; прежний "
                                      "файл сохранён как " +
                                      p + "config.ini.bak\n"))
        << m_out.str();
    EXPECT_EQ(ReadBytes(m_program / "config.ini"), kIniHead + "[Directories]\r\nIn=" + p +
                                                       "IN\r\nOut=" + p + "out\r\nError=" + p +
                                                       "ERROR\r\nLog=" + p + "LOG\r\n" + kIniTail);
    EXPECT_EQ(ReadBytes(m_program / "config.ini.bak"), kIniHead + kWindowsFolders + kIniTail);

    // On a second --fix every value is used as written, so nothing changes, and process then runs
    // without any notice.
    EXPECT_EQ(Run({"folders", "--fix"}), 0);
    EXPECT_NE(m_out.str().find("In: " + p + "IN\n    используется " + p + "IN - как записано\n"),
              std::string::npos)
        << m_out.str();
    EXPECT_TRUE(m_out.str().ends_with(
        "config.ini не изменён: путей Windows, заменённых папками программы, нет.\n"));
    EXPECT_EQ(Run({"process"}), 0);
    EXPECT_EQ(m_err.str(), "");
}
