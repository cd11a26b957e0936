// Processing stopped at random moments, by a kill or by a signal, and started
// again until In is empty, leaves what one plain run leaves: every file once
// in Out or Error, one protocol record and one report each, each file and
// error counted once, the index naming each file once.
#include "Mt102Generator.h"
#include "data/DbfTable.h"
#include "data/TableLayouts.h"
#include "payments/PaymentIndex.h"
#include "support/ProgramFolderLayout.h"
#include "support/PythonReaders.h"
#include "support/TestFolder.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using data::test::DbfreadRows;
using data::test::FileNamesBelow;
using data::test::ReadBytes;
using data::test::TestFolder;
namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 300;
constexpr const char* kNow = "2026-12-14T10:00:00";

pid_t StartProcess(const std::string& programDir)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (std::freopen("/dev/null", "w", stdout) == nullptr ||
            std::freopen("/dev/null", "w", stderr) == nullptr)
            ::_exit(127);
        ::execl(MT102CHECK, MT102CHECK, "process", "--now", kNow, "--program-dir",
                programDir.c_str(), static_cast<char*>(nullptr));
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

// Starts processing and stops it with `signal` `delayUs` microseconds after
// it has taken `files` more files from In; false when it ended by itself first.
bool RunAndStop(const std::string& programDir, int signal, int files, unsigned delayUs)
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
    ::kill(pid, signal);
    WaitFor(pid);
    return true;
}

void Deliver(const TestFolder& program)
{
    data::test::LayOutProgramFolder(MT102_PROGRAM_DIR, program.Dir());
    for (int n = 1; n <= kFiles; ++n) {
        mt102gen::Options options;
        options.seed = std::uint32_t(n);
        options.entries = 3;
        if (n % 4 == 0)
            options.faults = {mt102gen::Fault::BadIin};
        if (n % 7 == 0)
            options.faults.push_back(mt102gen::Fault::BadBic);
        const std::string path = program / ("In/PAY_" + std::to_string(n) + ".txt");
        data::test::WriteBytes(path, mt102gen::Generate(options).bytes);
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(5));
    }
}

std::vector<std::string> Sorted(std::vector<std::string> items)
{
    std::sort(items.begin(), items.end());
    return items;
}

// The protocol's records, each a file's lines up to its closing "***".
std::vector<std::string> ProtocolRecords(const std::string& protocol)
{
    std::vector<std::string> records;
    const std::string text = ReadBytes(protocol);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("***\r\n", at);
        const std::size_t next = end == std::string::npos ? text.size() : end + 5;
        records.push_back(text.substr(at, next - at));
        at = next;
    }
    return Sorted(records);
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return Sorted(lines);
}

std::vector<std::string> RelativeFiles(const std::string& root, const char* folder)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root + folder))
        if (entry.is_regular_file())
            files.push_back(fs::relative(entry.path(), root).string());
    return Sorted(files);
}

// What processing has left in a program folder that a plain run can be compared with.
struct Left {
    std::vector<std::string> processed; // below Out and Error
    std::vector<std::string> reports;
    std::vector<std::string> protocol;
    std::string statist;
    std::vector<std::string> errlog;
    std::vector<std::string> indexed;
    bool inEmpty = false;

    explicit Left(const TestFolder& program)
    {
        processed = RelativeFiles(program.Dir(), "Out");
        for (std::string& file : RelativeFiles(program.Dir(), "Error"))
            processed.push_back(std::move(file));
        processed = Sorted(processed);
        reports = RelativeFiles(program.Dir(), "LogErr");
        protocol = ProtocolRecords(program / "Log/14.12.2026.log");
        statist = DbfreadRows(program / "CONFIG/statist.dbf");
        errlog = Lines(DbfreadRows(program / "CONFIG/errlog.dbf"));
        for (const fs::path& path : payments::PaymentIndex(program.Dir()).IndexedPaths())
            indexed.push_back(fs::relative(path, program.Dir()).string());
        indexed = Sorted(indexed);
        inEmpty = fs::is_empty(program / "In");
    }
};

void ExpectSame(const Left& stopped, const Left& plain)
{
    EXPECT_TRUE(stopped.inEmpty);
    EXPECT_EQ(stopped.processed, plain.processed);
    EXPECT_EQ(stopped.reports, plain.reports);
    EXPECT_EQ(stopped.protocol, plain.protocol);
    EXPECT_EQ(stopped.statist, plain.statist);
    EXPECT_EQ(stopped.errlog, plain.errlog);
    EXPECT_EQ(stopped.indexed, plain.indexed);
    EXPECT_EQ(plain.indexed, plain.processed);
}

const Left& PlainRun()
{
    static const TestFolder* program = [] {
        auto* folder = new TestFolder;
        Deliver(*folder);
        WaitFor(StartProcess(folder->Dir()));
        return folder;
    }();
    static const Left left(*program);
    return left;
}

} // namespace

// The process is stopped at random moments and started again until it ends
// by itself, for each way a program is stopped.
TEST(CrashSafety, StoppedProcessingWritesEachFileOnce)
{
    const Left& plain = PlainRun();
    ASSERT_EQ(plain.processed.size(), std::size_t(kFiles));
    for (const int signal : {SIGKILL, SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        TestFolder program;
        Deliver(program);
        std::mt19937 random(12345 + unsigned(signal));
        for (int stop = 0; stop < 8; ++stop)
            RunAndStop(program.Dir(), signal, 1 + int(random() % 30), random() % 20000);
        const int status = WaitFor(StartProcess(program.Dir()));
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        for (const data::TableLayout& layout : data::StartupTables())
            EXPECT_NO_THROW(data::DbfTable(program / "CONFIG", layout.fileName, {}));
        ExpectSame(Left(program), plain);
    }
}
