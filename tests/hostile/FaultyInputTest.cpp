#include "Mt102Generator.h"
#include "ProgramRun.h"
#include "data/DbfTable.h"
#include "data/TableLayouts.h"
#include "kz/Cp1251Text.h"
#include "support/CycleFixture.h"
#include "support/ProgramFolderLayout.h"
#include "support/PythonReaders.h"
#include "support/TestFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using data::test::ReadBytes;
using data::test::TestFolder;
namespace fs = std::filesystem;

namespace {

std::string UserLog(const std::string& program)
{
    return kz::Utf8FromCp1251(ReadBytes(program + "Log/UserLog.log"));
}

std::string UserLogTail(const std::string& program)
{
    const std::string log = UserLog(program);
    const auto lineStart = log.rfind(" ; ", log.size() >= 3 ? log.size() - 3 : 0);
    return lineStart == std::string::npos ? log : log.substr(lineStart + 3);
}

// Makes everything below `folder` open to any user, for a run as nobody.
void OpenToAnyone(const std::string& folder)
{
    const fs::perms readWrite = fs::perms::owner_read | fs::perms::owner_write |
                                fs::perms::group_read | fs::perms::group_write |
                                fs::perms::others_read | fs::perms::others_write;
    fs::permissions(folder, fs::perms::all);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        fs::permissions(entry.path(), entry.is_directory() ? fs::perms::all : readWrite);
}

// Who runs the program when a permission must hold: as root, which reads
// anything, nobody (through setpriv) with the program folder opened to anyone.
// False when no such user can be had.
bool RunsWithoutRootPowers(const std::string& program, std::vector<std::string>& prefix)
{
    if (::geteuid() != 0)
        return true;
    if (::access("/usr/bin/setpriv", X_OK) != 0)
        return false;
    prefix = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    OpenToAnyone(program);
    return true;
}

} // namespace

// A payment file the program may not read ends the cycle with its message in
// the user log; it stays in In, whole.
TEST(FaultyInput, FileWithoutReadPermissionStaysInIn)
{
    TestFolder program;
    data::test::LayOutProgramFolder(MT102_PROGRAM_DIR, program.Dir());
    const std::string file = program / "In/locked.txt";
    const std::string bytes = mt102gen::Generate({}).bytes;
    hostile::DeliverAged(file, bytes);
    std::vector<std::string> prefix;
    if (!RunsWithoutRootPowers(program.Dir(), prefix))
        GTEST_SKIP() << "running as root without setpriv: no user to lack the permission";
    fs::permissions(file, fs::perms::none);

    const hostile::RunResult run = hostile::RunProcess(program.Dir(), prefix);
    if (run.status == 127)
        GTEST_SKIP() << "mt102check cannot be started as nobody: " << run.err;
    EXPECT_EQ(run.status, 1);
    const std::string message = "Не удалось прочитать файл " + file;
    EXPECT_EQ(run.err, "Ошибка: " + message + "\n");
    EXPECT_EQ(UserLogTail(program.Dir()), message + "\r\n");
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_EQ(ReadBytes(file), bytes);
    EXPECT_TRUE(hostile::FilesBelow(program / "Out").empty());
    EXPECT_TRUE(hostile::FilesBelow(program / "Error").empty());
    EXPECT_TRUE(hostile::FilesBelow(program / "LogErr").empty());
}

// A config.ini the office user may not read is not taken for an empty one:
// start-up says so in the user log, and shutdown leaves the file as it was
// instead of writing the defaults over its folders.
TEST(FaultyInput, UnreadableConfigIniIsNeverReplaced)
{
    TestFolder program;
    data::test::LayOutProgramFolder(MT102_PROGRAM_DIR, program.Dir());
    const std::string config = "[Directories]\r\nIn=/srv/in\r\n[CLR]\r\nDEBUG=1\r\n";
    data::test::WriteBytes(program / "config.ini", config);
    std::vector<std::string> prefix;
    if (!RunsWithoutRootPowers(program.Dir(), prefix))
        GTEST_SKIP() << "running as root without setpriv: no user to lack the permission";
    fs::permissions(program / "config.ini", fs::perms::none);

    const hostile::RunResult run = hostile::RunProcess(program.Dir(), prefix);
    if (run.status == 127)
        GTEST_SKIP() << "mt102check cannot be started as nobody: " << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    fs::permissions(program / "config.ini", fs::perms::owner_read);
    EXPECT_EQ(ReadBytes(program / "config.ini"), config);
    const std::string unread = "Не удалось прочитать файл " + (program / "config.ini");
    EXPECT_TRUE(
        UserLog(program.Dir())
            .ends_with(
                "ОШИБКА: " + unread + "\r\n12.12.2026 ; 10:00:00 ; Запись конфигурации. \r\n" +
                "ОШИБКА: Настройки не были прочитаны при запуске, файл оставлен без изменений: " +
                (program / "config.ini") + "\r\n"))
        << UserLog(program.Dir());
}

// Start-up without statist.dbf and with a Log that is not a folder: the
// start-up failure the user log cannot take and the cycle's error are both
// told on standard error in UTF-8, and so is the missing protocol folder;
// nothing aborts, the file stays in In.
TEST(FaultyInput, StartupFailureWithoutUserLogIsToldAndNothingAborts)
{
    TestFolder program;
    data::test::LayOutProgramFolder(MT102_PROGRAM_DIR, program.Dir());
    fs::remove(program / "CONFIG/statist.dbf");
    fs::remove(program / "Log");
    data::test::WriteBytes(program / "Log", "not a folder");
    const std::string bytes = mt102gen::Generate({}).bytes;
    hostile::DeliverAged(program / "In/a.txt", bytes);

    const hostile::RunResult run = hostile::RunProcess(program.Dir());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "ОШИБКА: Не найден файл таблицы " + (program / "CONFIG/statist.dbf") +
                           "\nНе удалось записать файл " + (program / "Log/UserLog.log") +
                           "\nПапка протоколов работы «" + (program / "Log") +
                           "» не найдена (config.ini, [Directories] Log). Укажите её в Сервис → "
                           "Папки...\nОшибка: Не открыта таблица statist.dbf\n");
    EXPECT_EQ(ReadBytes(program / "In/a.txt"), bytes);
}

// A file removed between the listing of In and its reading ends the cycle
// with a message; nothing is counted or reported for it.
TEST(FaultyInput, FileVanishingBeforeItIsReadEndsTheCycle)
{
    cycle::test::CycleFixture f;
    f.Deliver("a.txt", cycle::test::PaymentFile(1));
    f.m_view.onMonitorLine = [&] { fs::remove(f.Path("In/a.txt")); };
    const cycle::CycleResult result = f.Run();
    ASSERT_TRUE(result.error);
    const std::string message = "Не удалось прочитать файл " + f.Path("In/a.txt");
    EXPECT_EQ(result.error->Utf8(), message);
    EXPECT_EQ(f.m_view.stops, 1);
    EXPECT_EQ(UserLogTail(f.Path("")), message + "\r\n");
    EXPECT_EQ(f.Cycle().Counters().received, 0);
    EXPECT_TRUE(hostile::FilesBelow(f.Path("Out")).empty());
    EXPECT_TRUE(hostile::FilesBelow(f.Path("Error")).empty());
    EXPECT_EQ(data::test::DbfreadRows(f.Path("CONFIG/statist.dbf")), "");
}
