// mt102check process (mostly --watch) in a process of its own, ended by real
// signals.
#include "ChildProcess.h"
#include "Mt102Generator.h"
#include "data/ProcSettings.h"
#include "support/ChildWriter.h"
#include "support/ProgramFolderLayout.h"
#include "support/PythonReaders.h"
#include "support/TestFolder.h"

#include <atomic>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <thread>

using cli::test::ChildProcess;
using data::test::ChildWriter;
using data::test::DbfreadRows;
using data::test::FileNamesBelow;
using data::test::ReadBytes;
using data::test::WriteBytes;
namespace fs = std::filesystem;

namespace {

const std::string kReady = "Обработка папки : ";
const std::string kStopped = "Обработка остановлена по сигналу.";

std::string Payment(std::uint32_t seed, bool faulty = false)
{
    mt102gen::Options options;
    options.seed = seed;
    if (faulty)
        options.faults = {mt102gen::Fault::BadIin};
    return mt102gen::Generate(options).bytes;
}

// The sum of one numeric field over the rows dbfread reads from a table.
int SumOf(const std::string& rows, const std::string& field)
{
    int sum = 0;
    std::istringstream lines(rows);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find(field + "=");
        if (at != std::string::npos)
            sum += std::stoi(line.substr(at + field.size() + 1));
    }
    return sum;
}

class WatchTest : public ::testing::Test {
protected:
    void SetUp() override { data::test::LayOutProgramFolder(MT102_PROGRAM_DIR, m_program.Dir()); }

    // mt102check process on the test's program folder, with `options`.
    std::unique_ptr<ChildProcess> StartProcess(const std::vector<std::string>& options) const
    {
        std::vector<std::string> args{MT102CHECK,      "process",
                                      "--now",         "2026-12-12T10:00:00",
                                      "--program-dir", m_program.Dir()};
        args.insert(args.end(), options.begin(), options.end());
        return std::make_unique<ChildProcess>(args);
    }
    std::unique_ptr<ChildProcess> StartWatch() const { return StartProcess({"--watch"}); }

    // `files` payment files in In (every fourth one faulty), dated back so that
    // the cycle takes them at once; their names.
    std::multiset<std::string> FillIn(int files) const
    {
        std::multiset<std::string> delivered;
        for (int n = 1; n <= files; ++n) {
            const std::string name = "PAY_" + std::to_string(n) + ".txt";
            const std::string path = m_program / ("In/" + name);
            WriteBytes(path, Payment(std::uint32_t(n), n % 4 == 0));
            fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(5));
            delivered.insert(name);
        }
        return delivered;
    }

    // A file written elsewhere and moved into In whole, dated back so that
    // the cycle takes it at once.
    void MoveIn(const std::string& name, const std::string& bytes) const
    {
        const std::string outside = m_program / name;
        WriteBytes(outside, bytes);
        fs::last_write_time(outside, fs::file_time_type::clock::now() - std::chrono::seconds(5));
        fs::rename(outside, m_program / ("In/" + name));
    }

    data::test::TestFolder m_program;
};

TEST_F(WatchTest, FilesArrivingAfterStartAreProcessed)
{
    const auto watch = StartWatch();
    ASSERT_TRUE(watch->WaitForLine(kReady)) << watch->Errors();
    MoveIn("moved.txt", Payment(1));
    ASSERT_TRUE(watch->WaitForLine("moved.txt")) << watch->Output();
    WriteBytes(m_program / "In/written.txt", Payment(2, true));
    ASSERT_TRUE(watch->WaitForLine("written.txt")) << watch->Output();
    ASSERT_TRUE(watch->WaitForLine("Файл  ОТВЕРГНУТ")) << watch->Output();
    watch->Signal(SIGTERM);
    EXPECT_EQ(watch->Finish(), 0) << watch->Errors();
    EXPECT_TRUE(fs::exists(m_program / "Out/moved.txt"));
    EXPECT_TRUE(fs::exists(m_program / "Error/12.12.2026/written.txt"));
    EXPECT_TRUE(fs::exists(m_program / "LogErr/12.12.2026/written.txt_1.err"));
}

// A bank's program writes a file slowly: a cycle that runs meanwhile (woken by
// another file) leaves it alone, and it is taken whole once written.
TEST_F(WatchTest, FileStillBeingWrittenWaits)
{
    const std::string bytes = Payment(3);
    const std::string slow = m_program / "In/slow.txt";
    WriteBytes(slow, bytes.substr(0, bytes.size() / 2));
    std::atomic<bool> writing{true};
    // Each write keeps the file's time ahead of the settle time.
    std::jthread writer([&] {
        while (writing) {
            fs::last_write_time(slow,
                                fs::file_time_type::clock::now() + std::chrono::milliseconds(900));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    const auto watch = StartWatch();
    ASSERT_TRUE(watch->WaitForLine(kReady)) << watch->Errors();
    MoveIn("marker.txt", Payment(4));
    ASSERT_TRUE(watch->WaitForLine("marker.txt")) << watch->Output();
    ASSERT_TRUE(watch->WaitForLine("Файл  ПРИНЯТ")) << watch->Output();
    writing = false;
    writer.join();
    WriteBytes(slow, bytes);
    ASSERT_TRUE(watch->WaitForLine("slow.txt")) << watch->Output();
    ASSERT_TRUE(watch->WaitForLine("Файл  ПРИНЯТ")) << watch->Output();
    watch->Signal(SIGTERM);
    EXPECT_EQ(watch->Finish(), 0) << watch->Errors();
    EXPECT_EQ(ReadBytes(m_program / "Out/slow.txt"), bytes);
}

// A correct file arrives in two halves from a writer that pauses between them
// longer than the settle time: it is taken whole, once its writer closes it.
TEST_F(WatchTest, FileOpenForWritingIsTakenOnceClosed)
{
    const std::string bytes = Payment(6);
    const auto watch = StartWatch();
    ASSERT_TRUE(watch->WaitForLine(kReady)) << watch->Errors();
    ChildWriter writer(m_program / "In/halves.txt");
    writer.Write(bytes.substr(0, bytes.size() / 2));
    // The cycle that takes the marker lists the half file too.
    MoveIn("marker.txt", Payment(4));
    ASSERT_TRUE(watch->WaitForLine("marker.txt")) << watch->Output();
    ASSERT_TRUE(watch->WaitForLine("Файл  ПРИНЯТ")) << watch->Output();
    EXPECT_EQ(watch->Output().find("halves.txt"), std::string::npos) << watch->Output();
    writer.Write(bytes.substr(bytes.size() / 2));
    writer.Close();
    ASSERT_TRUE(watch->WaitForLine("halves.txt")) << watch->Output();
    ASSERT_TRUE(watch->WaitForLine("Файл  ПРИНЯТ")) << watch->Output();
    watch->Signal(SIGTERM);
    EXPECT_EQ(watch->Finish(), 0) << watch->Errors();
    EXPECT_EQ(ReadBytes(m_program / "Out/halves.txt"), bytes);
    EXPECT_FALSE(fs::exists(m_program / "Error/12.12.2026"));
}

// The signal comes while the cycle works through a long In: the file in hand
// is finished, nothing is lost or taken twice, the tables stay readable.
TEST_F(WatchTest, SigtermDuringALongRunLeavesEveryFileOnce)
{
    constexpr int kFiles = 1000;
    const std::multiset<std::string> delivered = FillIn(kFiles);
    const auto watch = StartWatch();
    // Output not read holds the child back once the pipe is full, so the
    // signal comes long before the end of In.
    ASSERT_TRUE(watch->WaitForLine("Приём из файла:")) << watch->Errors();
    watch->Signal(SIGTERM);
    EXPECT_EQ(watch->Finish(), 0) << watch->Errors();
    EXPECT_TRUE(watch->Output().ends_with(kStopped + "\n"));

    const std::multiset<std::string> out = FileNamesBelow(m_program / "Out");
    const std::multiset<std::string> rejected = FileNamesBelow(m_program / "Error");
    std::multiset<std::string> everywhere = FileNamesBelow(m_program / "In");
    const int processed = int(out.size() + rejected.size());
    EXPECT_GT(processed, 0);
    EXPECT_LT(processed, kFiles);
    everywhere.insert(out.begin(), out.end());
    everywhere.insert(rejected.begin(), rejected.end());
    EXPECT_EQ(everywhere, delivered);
    EXPECT_EQ(FileNamesBelow(m_program / "LogErr").size(), rejected.size());

    const std::string statistics = DbfreadRows(m_program / "CONFIG/statist.dbf");
    EXPECT_EQ(SumOf(statistics, "IN"), processed);
    EXPECT_EQ(SumOf(statistics, "OUT"), int(out.size()));
    EXPECT_EQ(SumOf(statistics, "ERR"), int(rejected.size()));
    EXPECT_EQ(SumOf(DbfreadRows(m_program / "CONFIG/errlog.dbf"), "ERRCOUNT"),
              int(rejected.size()));
}

// A share that is not there yet: told at start, and the cycles keep trying
// until it comes.
TEST_F(WatchTest, MissingInIsToldAndItsFilesTakenOnceItIsThere)
{
    const std::string share = m_program / "Share";
    WriteBytes(m_program / "config.ini", "[Directories]\r\nIn=" + share + "\r\n");
    const auto watch = StartWatch();
    ASSERT_TRUE(watch->WaitForLine(kReady)) << watch->Errors();
    EXPECT_EQ(watch->Errors(), "Папка входящих файлов «" + share +
                                   "» не найдена (config.ini, [Directories] In). Укажите её в "
                                   "Сервис → Папки...\n");
    fs::create_directory(share);
    MoveIn("later.txt", Payment(6));
    fs::rename(m_program / "In/later.txt", share + "/later.txt");
    ASSERT_TRUE(watch->WaitForLine("Файл  ПРИНЯТ")) << watch->Output();
    watch->Signal(SIGTERM);
    EXPECT_EQ(watch->Finish(), 0) << watch->Errors();
    EXPECT_TRUE(fs::exists(m_program / "Out/later.txt"));
}

// A window's settings dialog writes config.ini while the service runs: the
// service's next cycle takes the new switches.
TEST_F(WatchTest, ChangedSettingsAreFollowedWithoutARestart)
{
    const auto watch = StartWatch();
    ASSERT_TRUE(watch->WaitForLine(kReady)) << watch->Errors();
    MoveIn("before.txt", Payment(6));
    ASSERT_TRUE(watch->WaitForLine("Файл  ПРИНЯТ")) << watch->Output();
    data::TProcSettings dated;
    dated.OUTASDATE = true;
    data::SaveChangedSettings(m_program / "config.ini", data::TProcSettings{}, dated);
    MoveIn("after.txt", Payment(7));
    ASSERT_TRUE(watch->WaitForLine("after.txt")) << watch->Output();
    ASSERT_TRUE(watch->WaitForLine("Файл  ПРИНЯТ")) << watch->Output();
    watch->Signal(SIGTERM);
    EXPECT_EQ(watch->Finish(), 0) << watch->Errors();
    EXPECT_TRUE(fs::exists(m_program / "Out/before.txt"));
    EXPECT_TRUE(fs::exists(m_program / "Out/12.12.2026/after.txt"));
}

TEST_F(WatchTest, SignalOnAnEmptyInEndsTheRun)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const auto watch = StartWatch();
        ASSERT_TRUE(watch->WaitForLine(kReady)) << watch->Errors();
        watch->Signal(signal);
        EXPECT_EQ(watch->Finish(), 0) << watch->Errors();
        EXPECT_EQ(watch->Output(), kReady + m_program / "In" + "\n" + kStopped + "\n");
    }
}

struct StopSignal {
    const char* name;
    int number;
};

void PrintTo(const StopSignal& signal, std::ostream* out)
{
    *out << signal.name;
}

class OneShotSignalTest : public WatchTest, public ::testing::WithParamInterface<StopSignal> {};

// A run without --watch stopped halfway through In: the file in hand is
// finished, the rest waits in In for a later run, and the status tells so.
TEST_P(OneShotSignalTest, EndsAfterTheFileInHandWithStatusThree)
{
    const std::multiset<std::string> delivered = FillIn(1000);
    const auto run = StartProcess({});
    // Output read no further holds the run back once the pipe is full, so the
    // signal comes long before the end of In.
    ASSERT_TRUE(run->WaitForLine("Приём из файла:")) << run->Errors();
    run->Signal(GetParam().number);
    EXPECT_EQ(run->Finish(), 3) << run->Errors();
    EXPECT_TRUE(run->Output().ends_with("\n" + kStopped + "\n"));

    const std::multiset<std::string> out = FileNamesBelow(m_program / "Out");
    const std::multiset<std::string> rejected = FileNamesBelow(m_program / "Error");
    std::multiset<std::string> everywhere = FileNamesBelow(m_program / "In");
    EXPECT_FALSE(everywhere.empty());
    everywhere.insert(out.begin(), out.end());
    everywhere.insert(rejected.begin(), rejected.end());
    EXPECT_EQ(everywhere, delivered);
}

INSTANTIATE_TEST_SUITE_P(Signals, OneShotSignalTest,
                         ::testing::Values(StopSignal{"SIGTERM", SIGTERM},
                                           StopSignal{"SIGINT", SIGINT},
                                           StopSignal{"SIGHUP", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WatchTest, CycleErrorEndsTheRunWithStatusOne)
{
    fs::remove(m_program / "Out");
    WriteBytes(m_program / "Out", "");
    MoveIn("a.txt", Payment(5));
    const auto watch = StartWatch();
    EXPECT_EQ(watch->Finish(), 1);
    EXPECT_EQ(watch->Errors(),
              "Ошибка: Не удалось скопировать файл " + m_program / "Out/a.txt" + "\n");
    EXPECT_TRUE(fs::exists(m_program / "In/a.txt"));
}

} // namespace
