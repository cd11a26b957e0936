/*
 * Checks what constructing the TDmod1 data module does on program folders laid out in several
 * ways: a full copy of the delivered folder, one with only CONFIG and the support library, one
 * with nothing, and ones with a table removed or rebuilt with a wrong field type, a config.ini, or
 * a Log path that is a plain file. StartupTest gives each test a fresh TestFolder, a
 * RecordingNotifier that keeps each call made to the user, and a clock fixed at 12.12.2026
 * 10:00:00, so every logged line carries that stamp. Each test builds the folder before
 * constructing the module, because the assertions read its state right after construction. Results
 * come back through the notifier's calls, the open-table flags, the user log file and dbfread.
 */
#include "data/TDmod1.h"

#include "data/DayCounts.h"
#include "data/TableLayouts.h"
#include "kz/Cp1251Text.h"
#include "support/ProgramFolderLayout.h"
#include "support/PythonReaders.h"
#include "support/RecordingNotifier.h"
#include "support/TestFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace data;
using namespace data::test;
namespace fs = std::filesystem;

namespace {

// Expected recorded call when the tables are not found; the lines are joined by CRLF, and the
// comparison is exact.
const std::string kTablesMissing =
    "message: Файлы, необходимые для работы программы, не найдены.\r\nПрограмма будет закрыта";
// Expected recorded call when the support library cannot be loaded, compared character for
// character.
const std::string kLibraryMissing =
    "message: Не удалось подгрузить библиотеку kolva32.dll\r\nПроверте, находится ли файл "
    "kolva32.dll в папке с программой.\r\nПрограмма будет закрыта.";

// A copy of the delivered program folder of the build, with only the parts a
// test asks for.
class StartupTest : public ::testing::Test {
protected:
    // Copies only the chosen parts of the built folder, so a test can start without CONFIG or the
    // library; unlike LayOutProgramFolder, it makes no work folders and no empty tables.
    void Deliver(bool config, bool library)
    {
        if (config)
            fs::copy(fs::path(MT102_PROGRAM_DIR) / "CONFIG", m_program / "CONFIG");
        if (library)
            fs::copy_file(fs::path(MT102_PROGRAM_DIR) / "kolva32.dll", m_program / "kolva32.dll");
    }
    // The user log is stored in CP1251; converting it to UTF-8 lets the Russian literals in this
    // file be compared directly.
    std::string UserLogText() const
    {
        return kz::Utf8FromCp1251(ReadBytes(m_program / "Log/UserLog.log"));
    }
    // One flag per TableId, in index order, true where the module holds that table; the expected
    // vectors read left to right in the same order.
    std::vector<bool> OpenTables(const TDmod1& module) const
    {
        std::vector<bool> open;
        for (std::size_t i = 0; i < kTableCount; ++i)
            open.push_back(module.Table(static_cast<TableId>(i)) != nullptr);
        return open;
    }

    TestFolder m_program;
    RecordingNotifier m_notifier;
    // Fixed so that the stamps in the user log and the dates of count rows are known in advance.
    kz::FixedClock m_clock{kz::LocalTime(2026, 12, 12, 10, 0, 0)};
};

} // namespace

namespace {

// Counts an error of code 000-05 in the module's tables, as a cycle does.
void CountOneError(const TDmod1& module, kz::Date day)
{
    // Uses the same take-then-write pair a cycle uses; both Statistic and ErrorLog must be open,
    // since their pointers are dereferenced without a check.
    data::DayCounts counts;
    counts.CountError("000-05", "x", day);
    DbfTable& statist = *module.Table(TableId::Statistic);
    DbfTable& errlog = *module.Table(TableId::ErrorLog);
    WriteCountRows(counts.TakeRows(statist, errlog), statist, errlog);
}

} // namespace

TEST_F(StartupTest, DeliveredProgramFolderOpensEverything)
{
    LayOutProgramFolder(MT102_PROGRAM_DIR, m_program.Dir());
    TDmod1 module(m_program.Dir(), m_notifier, m_clock);
    EXPECT_TRUE(m_notifier.calls.empty());
    EXPECT_EQ(OpenTables(module), std::vector<bool>(kTableCount, true));
    EXPECT_TRUE(module.SupportLibraryLoaded());
    EXPECT_NE(module.TestData(), nullptr);
    EXPECT_NE(module.TestKov(), nullptr);
    // SIC.dbf is expected to exist after start-up in the laid-out folder.
    EXPECT_TRUE(fs::exists(m_program / "CONFIG/SIC.dbf"));
    EXPECT_FALSE(fs::exists(m_program / "Log/UserLog.log"));
    // Counting through the opened tables shows they are writable, not only open: the error row
    // comes back through dbfread with the clock's date.
    CountOneError(module, m_clock.Today());
    EXPECT_EQ(DbfreadRows(m_program / "CONFIG/errlog.dbf"),
              "DATE=2026-12-12|ERRCODE=000-05|NAME=x|ERRCOUNT=1\n");
}

TEST_F(StartupTest, WithoutConfigIniFoldersDefaultAndOnlyLogErrIsCreated)
{
    Deliver(true, true);
    {
        TDmod1 module(m_program.Dir(), m_notifier, m_clock);
        const WorkFolders& folders = module.Folders();
        EXPECT_EQ(folders.ProgramDir, m_program.Dir());
        EXPECT_EQ(folders.DirIn, m_program / "In");
        EXPECT_EQ(folders.DirUpd, m_program / "Upd");
        EXPECT_EQ(folders.DirLogErr, m_program / "LogErr");
        EXPECT_EQ(module.HelpFile(), m_program / "help/help.hlp");
        // At start-up only LogErr is created. In, Upd and the rest are named but not made, and
        // config.ini does not exist yet while the module lives.
        EXPECT_EQ(EntryNames(m_program.Dir()),
                  (std::vector<std::string>{"CONFIG", "LogErr", "kolva32.dll"}));
    }
    // Shutdown writes the settings back.
    EXPECT_TRUE(ReadBytes(m_program / "config.ini").starts_with("[CLR]\r\nCHECK=0\r\n"));
}

TEST_F(StartupTest, MissingConfigAndLibraryAskToEndAndLogTheFirstTable)
{
    {
        TDmod1 module(m_program.Dir(), m_notifier, m_clock);
        EXPECT_EQ(OpenTables(module), std::vector<bool>(kTableCount, false));
    }
    // Two failures are shown, tables first and then the library, each followed by a request to
    // end.
    EXPECT_EQ(m_notifier.calls,
              (std::vector<std::string>{kTablesMissing, "end", kLibraryMissing, "end"}));
    // Only the first missing table is logged, under a path spelt Config rather than CONFIG, and
    // the expected text keeps that spelling.
    EXPECT_EQ(UserLogText(), "12.12.2026 ; 10:00:00 ; ОШИБКА: Не найден файл таблицы " +
                                 (m_program / "Config/struct.dbf") + "\r\n");
}

TEST_F(StartupTest, MissingTableLeavesItAndTheLaterTablesClosed)
{
    Deliver(true, true);
    fs::remove(m_program / "CONFIG/KNPTBL.DBF");
    TDmod1 module(m_program.Dir(), m_notifier, m_clock);
    EXPECT_TRUE(m_notifier.calls.empty());
    // Opening stops at the first missing table, so it and every table after it in TableId order
    // stay closed. No notifier call is made, and the failure goes only to the user log.
    EXPECT_EQ(OpenTables(module), (std::vector<bool>{true, true, true, true, true, false, false}));
    EXPECT_EQ(UserLogText(), "12.12.2026 ; 10:00:00 ; ОШИБКА: Не найден файл таблицы " +
                                 (m_program / "CONFIG/KNPTBL.DBF") + "\r\n");
}

TEST_F(StartupTest, IntegerFieldWithDecimalsStopsTheOpening)
{
    Deliver(true, true);
    // Rebuilds Pensfund.DBF with its field as N(10,2); because an integer is needed, opening stops
    // at this table just as it does for a missing file.
    DbfTable::Create(m_program / "CONFIG/Pensfund.DBF", {{"PENSFUND", 'N', 10, 2}});
    TDmod1 module(m_program.Dir(), m_notifier, m_clock);
    EXPECT_EQ(OpenTables(module), (std::vector<bool>{true, true, true, true, false, false, false}));
    EXPECT_EQ(UserLogText(), "12.12.2026 ; 10:00:00 ; ОШИБКА: Поле PENSFUND таблицы " +
                                 (m_program / "CONFIG/Pensfund.DBF") +
                                 " имеет тип N(10,2), нужен тип: целое число\r\n");
}

TEST_F(StartupTest, FoldersAndSettingsComeFromConfigIni)
{
    Deliver(true, true);
    // Only In is set under [Directories], so Out still defaults under the program folder, and
    // Field70=0 maps to OwnLine.
    WriteBytes(m_program / "config.ini",
               "[Directories]\r\nIn=/srv/in\r\n[CLR]\r\nDEBUG=1\r\nField70=0\r\n");
    TDmod1 module(m_program.Dir(), m_notifier, m_clock);
    EXPECT_EQ(module.Folders().DirIn, "/srv/in");
    EXPECT_EQ(module.Folders().DirOut, m_program / "Out");
    EXPECT_TRUE(module.ProcSettings().DEBUG);
    EXPECT_EQ(module.ProcSettings().Field70, swift::Field70Placement::OwnLine);
}

// Only the last table missing: the others open, and the statistics count.
TEST_F(StartupTest, MissingLastTableLeavesTheErrorStatisticsWorking)
{
    Deliver(true, true);
    fs::remove(m_program / "CONFIG/dat_obnov.DBF");
    TDmod1 module(m_program.Dir(), m_notifier, m_clock);
    // With only the last table closed, Statistic and ErrorLog are among the open ones, so
    // CountOneError can dereference them.
    EXPECT_EQ(OpenTables(module), (std::vector<bool>{true, true, true, true, true, true, false}));
    CountOneError(module, m_clock.Today());
    EXPECT_EQ(DbfreadRows(m_program / "CONFIG/errlog.dbf"),
              "DATE=2026-12-12|ERRCODE=000-05|NAME=x|ERRCOUNT=1\n");
}

// A start-up failure that the user log cannot take is shown instead, and the
// data module is made all the same.
TEST_F(StartupTest, FailureThatTheUserLogCannotTakeIsShown)
{
    Deliver(true, true);
    fs::remove(m_program / "CONFIG/struct.dbf");
    // Making Log a regular file means Log/UserLog.log cannot be written; the notifier then gets
    // one error call carrying both the table failure and the write failure.
    WriteBytes(m_program / "Log", "not a folder");
    TDmod1 module(m_program.Dir(), m_notifier, m_clock);
    EXPECT_EQ(m_notifier.calls,
              (std::vector<std::string>{
                  "error: ОШИБКА: Не найден файл таблицы " + (m_program / "CONFIG/struct.dbf") +
                  "\r\nНе удалось записать файл " + (m_program / "Log/UserLog.log")}));
}
