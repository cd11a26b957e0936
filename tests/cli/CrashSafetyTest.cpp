#include "Mt102Generator.h"
#include "data/DbfTable.h"
#include "data/TableLayouts.h"
#include "support/ProgramFolderLayout.h"
#include "support/PythonReaders.h"
#include "support/TestFolder.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using data::test::DbfreadRows;
using data::test::FileNamesBelow;
using data::test::TestFolder;
namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 300;

pid_t StartProcess(const std::string& programDir)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (std::freopen("/dev/null", "w", stdout) == nullptr)
            ::_exit(127);
        ::execl(MT102CHECK, MT102CHECK, "process", "--program-dir", programDir.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

int WaitFor(pid_t pid)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

std::size_t CountEntries(const std::string& folder)
{
    std::error_code ec;
    std::size_t count = 0;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        ++count;
    return count;
}

// Starts processing and kills it `delayUs` microseconds after it has taken
// `files` more files from In; false when it ended by itself first.
bool RunAndKill(const std::string& programDir, int files, unsigned delayUs)
{
    const std::string in = programDir + "In";
    const std::size_t target = CountEntries(in) - std::min<std::size_t>(files, CountEntries(in));
    const pid_t pid = StartProcess(programDir);
    int status = 0;
    while (CountEntries(in) > target) {
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
    ::kill(pid, SIGKILL);
    return WIFSIGNALED(WaitFor(pid));
}

} // namespace

// The process is killed at random moments and started again until it ends by
// itself: every file then lies in Out or Error exactly once.
TEST(CrashSafety, KilledProcessingLosesAndDuplicatesNothing)
{
    TestFolder program;
    data::test::LayOutProgramFolder(MT102_PROGRAM_DIR, program.Dir());
    std::set<std::string> delivered;
    for (int n = 1; n <= kFiles; ++n) {
        mt102gen::Options options;
        options.seed = std::uint32_t(n);
        options.entries = 3;
        if (n % 4 == 0)
            options.faults = {mt102gen::Fault::BadIin};
        const std::string name = "PAY_" + std::to_string(n) + ".txt";
        const std::string path = program / ("In/" + name);
        data::test::WriteBytes(path, mt102gen::Generate(options).bytes);
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(5));
        delivered.insert(name);
    }

    std::mt19937 random(12345);
    int kills = 0;
    for (int attempt = 0; attempt < 6; ++attempt)
        kills += RunAndKill(program.Dir(), 1 + int(random() % 40), random() % 2000) ? 1 : 0;
    const int status = WaitFor(StartProcess(program.Dir()));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(kills, 6);

    EXPECT_TRUE(fs::is_empty(program / "In"));
    std::multiset<std::string> placed = FileNamesBelow(program / "Out");
    placed.merge(FileNamesBelow(program / "Error"));
    EXPECT_EQ(placed, std::multiset<std::string>(delivered.begin(), delivered.end()));

    for (const data::TableLayout& layout : data::StartupTables())
        EXPECT_NO_THROW(data::DbfTable(program / "CONFIG", layout.fileName, {}));
    EXPECT_FALSE(DbfreadRows(program / "CONFIG/statist.dbf").empty());
}
