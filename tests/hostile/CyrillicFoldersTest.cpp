#include "ProgramRun.h"
#include "kz/Cp1251Text.h"
#include "support/ProgramFolderLayout.h"
#include "support/TestFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

using data::test::ReadBytes;
using data::test::TestFolder;
using data::test::WriteBytes;
namespace fs = std::filesystem;

namespace {

const std::string kToday = "12.12.2026";

// A program folder named in Cyrillic and Kazakh letters, its work folders
// likewise, named in config.ini.
struct CyrillicProgram {
    CyrillicProgram()
    {
        data::test::LayOutProgramFolder(MT102_PROGRAM_DIR, dir);
        for (const std::string& folder : {in, out, error, log})
            fs::create_directories(folder);
        // Kazakh letters have no 1251 form: these folders are stored as UTF-8.
        WriteBytes(dir + "config.ini", "[Directories]\r\nIn=" + in + "\r\nOut=" + out +
                                           "\r\nError=" + error + "\r\nLog=" + log + "\r\n");
    }

    TestFolder root;
    std::string dir = root / "Платежи Қазақстан/";
    std::string in = dir + "Входящие";
    std::string out = dir + "Принятые Ұ";
    std::string error = dir + "Ошибочные";
    std::string log = dir + "Протоколы";
};

} // namespace

// Files are taken, decided and placed in the named folders; the 1251 files
// (report, protocol, user log) name the folders in their 1251 form, Kazakh
// letters on their KZ-1048 bytes; the terminal names them as the system does.
TEST(CyrillicFolders, WholeRunNamesEveryFolderRightly)
{
    CyrillicProgram program;
    const std::string good = hostile::Payment(false), bad = hostile::Payment(true);
    hostile::DeliverAged(program.in + "/платёж.txt", good);
    hostile::DeliverAged(program.in + "/ошибка.txt", bad);

    const hostile::RunResult run = hostile::RunProcess(program.dir);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("\nплатёж.txt  (обнаружена кодировка: WIN)\n"), std::string::npos)
        << run.out;
    EXPECT_EQ(ReadBytes(program.out + "/платёж.txt"), good);
    EXPECT_EQ(ReadBytes(program.error + "/" + kToday + "/ошибка.txt"), bad);
    EXPECT_TRUE(fs::is_empty(program.in));

    const std::string report = ReadBytes(program.dir + "LogErr/" + kToday + "/ошибка.txt_1.err");
    EXPECT_TRUE(report.starts_with("*****\r\n" + kz::Cp1251("Имя принимаемого файла - ") +
                                   kz::Kz1048(program.in + "/ошибка.txt") + "\r\n"))
        << report;
    const std::string protocol = ReadBytes(program.log + "/" + kToday + ".log");
    for (const char* name : {"платёж.txt", "ошибка.txt"})
        EXPECT_NE(protocol.find(kz::Cp1251("Приём из файла:\r\n") + kz::Cp1251(name) + "\r\n"),
                  std::string::npos)
            << name;
}

// A failed move names the target in the user log (1251) and on standard
// error (as the system spells it); the file stays in In.
TEST(CyrillicFolders, FailedMoveIsToldWithTheFolderAsNamed)
{
    CyrillicProgram program;
    fs::remove(program.out);
    WriteBytes(program.out, "not a folder");
    const std::string good = hostile::Payment(false);
    hostile::DeliverAged(program.in + "/платёж.txt", good);

    const hostile::RunResult run = hostile::RunProcess(program.dir);
    EXPECT_EQ(run.status, 1);
    const std::string target = program.out + "/платёж.txt";
    EXPECT_EQ(run.err, "Ошибка: Не удалось скопировать файл " + target + "\n");
    EXPECT_TRUE(ReadBytes(program.dir + "Log/UserLog.log")
                    .ends_with(" ; " + kz::Cp1251("Не удалось скопировать файл ") +
                               kz::Kz1048(target) + "\r\n"));
    EXPECT_EQ(ReadBytes(program.in + "/платёж.txt"), good);
}
