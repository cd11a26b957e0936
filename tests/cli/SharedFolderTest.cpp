// Several programs on one program folder, in processes of their own: what
// they count and write together is what one program alone would have.
#include "ChildProcess.h"
#include "Mt102Generator.h"
#include "payments/PaymentIndex.h"
#include "support/ProgramFolderLayout.h"
#include "support/PythonReaders.h"
#include "support/TestFolder.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <unistd.h>

using cli::test::ChildProcess;
using data::test::DbfreadRows;
using data::test::FileNamesBelow;
using data::test::ReadBytes;
using data::test::WriteBytes;
namespace fs = std::filesystem;

namespace {

const std::string kNow = "2026-12-12T10:00:00";
const std::string kReady = "Обработка папки : ";
const std::string kProtocolLost = "Не удалось записать протокол работы в файл ";

std::string Payment(int seed)
{
    using mt102gen::Fault;
    static const std::vector<std::vector<Fault>> kFaults = {
        {}, {Fault::BadIin}, {}, {Fault::BadBic}, {Fault::WrongControlSum, Fault::BadIin}};
    mt102gen::Options options;
    options.seed = static_cast<std::uint32_t>(seed);
    options.faults = kFaults[static_cast<std::size_t>(seed) % kFaults.size()];
    return mt102gen::Generate(options).bytes;
}

std::string Name(int seed)
{
    return "PAY_" + std::to_string(seed) + ".txt";
}

// The rows dbfread reads from a table, sorted: programs taking files in turns
// may add the day's error codes in another order than one program alone.
std::string SortedRows(const std::string& table)
{
    std::vector<std::string> rows;
    std::istringstream lines(DbfreadRows(table));
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line);
    std::sort(rows.begin(), rows.end());
    std::string sorted;
    for (const std::string& row : rows)
        sorted += row + "\n";
    return sorted;
}

class SharedFolderTest : public ::testing::Test {
protected:
    SharedFolderTest() { data::test::LayOutProgramFolder(MT102_PROGRAM_DIR, m_shared.Dir()); }

    static std::vector<std::string> Process(const data::test::TestFolder& folder,
                                            std::vector<std::string> more = {})
    {
        std::vector<std::string> args{MT102CHECK, "process",       "--now",
                                      kNow,       "--program-dir", folder.Dir()};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    // A file written elsewhere and moved into In whole, dated back so that it
    // is taken at once.
    static void MoveIn(const data::test::TestFolder& folder, int seed)
    {
        const std::string outside = folder / Name(seed);
        WriteBytes(outside, Payment(seed));
        fs::last_write_time(outside, fs::file_time_type::clock::now() - std::chrono::seconds(5));
        fs::rename(outside, folder / ("In/" + Name(seed)));
    }

    // Waits until `count` files have left In for Out or Error.
    bool AllTaken(std::size_t count) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (std::chrono::steady_clock::now() < deadline) {
            if (FileNamesBelow(m_shared / "Out").size() +
                    FileNamesBelow(m_shared / "Error").size() ==
                count)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // The paths the index names, and those of the files below Out and Error, sorted.
    std::pair<std::vector<std::string>, std::vector<std::string>> IndexedAndProcessed() const
    {
        std::vector<std::string> indexed;
        for (const fs::path& path : payments::PaymentIndex(m_shared.Dir()).IndexedPaths())
            indexed.push_back(path);
        std::vector<std::string> processed;
        for (const char* folder : {"Out", "Error"})
            for (const auto& entry : fs::recursive_directory_iterator(m_shared / folder))
                if (entry.is_regular_file())
                    processed.push_back(entry.path());
        std::sort(indexed.begin(), indexed.end());
        std::sort(processed.begin(), processed.end());
        return {indexed, processed};
    }

    data::test::TestFolder m_shared;
};

TEST_F(SharedFolderTest, TwoWatchersAndOneShotRunsCountAsOneProgramAlone)
{
    constexpr int kFiles = 60;
    const auto first = std::make_unique<ChildProcess>(Process(m_shared, {"--watch"}));
    const auto second = std::make_unique<ChildProcess>(Process(m_shared, {"--watch"}));
    ASSERT_TRUE(first->WaitForLine(kReady)) << first->Errors();
    ASSERT_TRUE(second->WaitForLine(kReady)) << second->Errors();
    for (int seed = 1; seed <= kFiles; ++seed) {
        if (seed % 2 == 0)
            MoveIn(m_shared, seed);
        else
            WriteBytes(m_shared / ("In/" + Name(seed)), Payment(seed));
        if (seed % 20 == 0) {
            ChildProcess oneShot(Process(m_shared));
            EXPECT_EQ(oneShot.Finish(), 0) << oneShot.Errors();
        }
    }
    ASSERT_TRUE(AllTaken(kFiles));
    for (const auto* watch : {first.get(), second.get()})
        watch->Signal(SIGTERM);
    EXPECT_EQ(first->Finish(), 0) << first->Errors();
    EXPECT_EQ(second->Finish(), 0) << second->Errors();
    const auto [indexed, processed] = IndexedAndProcessed();
    EXPECT_EQ(indexed, processed);
    EXPECT_EQ(payments::PaymentIndex(m_shared.Dir()).Find({}).size(), std::size_t(kFiles));

    data::test::TestFolder alone;
    data::test::LayOutProgramFolder(MT102_PROGRAM_DIR, alone.Dir());
    for (int seed = 1; seed <= kFiles; ++seed)
        MoveIn(alone, seed);
    ASSERT_EQ(ChildProcess(Process(alone)).Finish(), 0);
    EXPECT_EQ(SortedRows(m_shared / "CONFIG/statist.dbf"),
              SortedRows(alone / "CONFIG/statist.dbf"));
    EXPECT_EQ(SortedRows(m_shared / "CONFIG/errlog.dbf"), SortedRows(alone / "CONFIG/errlog.dbf"));
    const std::string protocol = "Log/12.12.2026.log";
    EXPECT_EQ(ReadBytes(m_shared / protocol).size(), ReadBytes(alone / protocol).size());
}

// The README's shared set-up: a group-owned folder with the set-group-ID bit,
// used by two users whose sessions have the usual umask 0022.
class SharedGroupFolderTest : public SharedFolderTest {
protected:
    static constexpr gid_t kGroup = 60500;

    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to run the programs as other users";
        fs::permissions(m_shared.Dir(), fs::perms::others_exec, fs::perm_options::add);
        for (const auto& entry : fs::recursive_directory_iterator(m_shared.Dir()))
            Share(entry.path());
        Share(m_shared.Dir());
        CopyProgramWhereUsersReachIt();
    }

    // The program as user `uid` of the group, with umask 0022, run from the
    // copy the other users can reach.
    std::vector<std::string> AsUser(uid_t uid, std::vector<std::string> args) const
    {
        args.front() = m_command;
        std::vector<std::string> user{"/usr/bin/setpriv",
                                      "--reuid=" + std::to_string(uid),
                                      "--regid=" + std::to_string(kGroup),
                                      "--clear-groups",
                                      "/bin/sh",
                                      "-c",
                                      "umask 0022 && exec \"$@\"",
                                      "sh"};
        user.insert(user.end(), args.begin(), args.end());
        return user;
    }

private:
    // The build tree may lie where other users cannot go (a home folder of
    // mode 0700). The command links only system libraries and loads
    // kolva32.dll from the program folder, so a copy of it alone runs; it
    // lies in a bin folder of its own, where no installed template is found.
    void CopyProgramWhereUsersReachIt()
    {
        const fs::path bin = fs::path(m_reachable.Dir()) / "bin";
        fs::create_directory(bin);
        m_command = bin / "mt102check";
        fs::copy_file(MT102CHECK, m_command);
        for (const fs::path& path : {fs::path(m_reachable.Dir()), bin, fs::path(m_command)})
            ASSERT_EQ(::chmod(path.c_str(), 0755), 0);
    }

    static void Share(const fs::path& path)
    {
        ASSERT_EQ(::chown(path.c_str(), 0, kGroup), 0);
        const bool folder = fs::is_directory(path);
        ASSERT_EQ(::chmod(path.c_str(), folder ? 02770 : 0660), 0);
    }

    data::test::TestFolder m_reachable;
    std::string m_command;
};

TEST_F(SharedGroupFolderTest, EveryUserWritesTheProtocolTheOtherMade)
{
    ChildProcess empty(AsUser(60501, Process(m_shared)));
    ASSERT_EQ(empty.Finish(), 0) << empty.Errors();
    const std::string protocol = m_shared / "Log/12.12.2026.log";
    ASSERT_TRUE(fs::exists(protocol));
    EXPECT_EQ(fs::status(protocol).permissions() & fs::perms::group_write, fs::perms::group_write);

    MoveIn(m_shared, 1);
    ChildProcess other(AsUser(60502, Process(m_shared)));
    EXPECT_EQ(other.Finish(), 0) << other.Errors();
    EXPECT_NE(ReadBytes(protocol).find(Name(1)), std::string::npos);
}

TEST_F(SharedGroupFolderTest, EveryUserWritesTheIndexTheOtherMade)
{
    MoveIn(m_shared, 1);
    ChildProcess first(AsUser(60501, Process(m_shared)));
    ASSERT_EQ(first.Finish(), 0) << first.Errors();
    const std::string index = m_shared / "Index/payments.sqlite";
    EXPECT_EQ(fs::status(index).permissions() & fs::perms::group_write, fs::perms::group_write);
    MoveIn(m_shared, 3);
    ChildProcess other(AsUser(60502, Process(m_shared)));
    EXPECT_EQ(other.Finish(), 0) << other.Errors();
    const auto [indexed, processed] = IndexedAndProcessed();
    EXPECT_EQ(indexed.size(), 2u);
    EXPECT_EQ(indexed, processed);
}

TEST_F(SharedGroupFolderTest, AProtocolTheUserCannotWriteIsToldAndEndsWithStatusOne)
{
    const std::string protocol = m_shared / "Log/12.12.2026.log";
    WriteBytes(protocol, "");
    ASSERT_EQ(::chown(protocol.c_str(), 60501, kGroup), 0);
    ASSERT_EQ(::chmod(protocol.c_str(), 0644), 0);
    MoveIn(m_shared, 2);
    ChildProcess other(AsUser(60502, Process(m_shared)));
    EXPECT_EQ(other.Finish(), 1) << other.Errors();
    EXPECT_NE(other.Output().find(kProtocolLost + protocol), std::string::npos) << other.Output();
    EXPECT_TRUE(fs::exists(m_shared / ("Out/" + Name(2))));
    EXPECT_EQ(ReadBytes(protocol), "");
}

} // namespace
