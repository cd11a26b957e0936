// Files of In that a program on this computer still writes: the cycle leaves
// each until its writer closes it, and tells of one written for too long.
#include "kz/Cp1251Text.h"
#include "support/ChildWriter.h"
#include "support/CycleFixture.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <optional>
#include <stdexcept>
#include <sys/syscall.h>
#include <unistd.h>

using namespace cycle::test;
using data::test::ChildWriter;
using data::test::ReadBytes;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

const std::string kNotice = "b|Файл a.txt всё ещё записывается: с 10:00:00";

// A cycle as the programs run it: with the settle time of files just changed.
struct RealTimeCycle : CycleFixture {
    RealTimeCycle() { Cycle().SetRealTimeWaits(true); }
};

// Takes CAP_LEASE from this thread while it lives.
class WithoutLeaseRight {
public:
    WithoutLeaseRight() { Set(false); }
    ~WithoutLeaseRight() { Set(true); }
    WithoutLeaseRight(const WithoutLeaseRight&) = delete;
    WithoutLeaseRight& operator=(const WithoutLeaseRight&) = delete;

private:
    static void Set(bool on)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        const std::uint32_t lease = 1u << CAP_LEASE;
        if (::syscall(SYS_capget, &header, data) != 0)
            throw std::runtime_error("capget failed");
        data[0].effective = on ? data[0].effective | lease : data[0].effective & ~lease;
        if (::syscall(SYS_capset, &header, data) != 0)
            throw std::runtime_error("capset failed");
    }
};

// A file written in parts, the cycle run after each: the writer dates the
// file back each time, so only its open file keeps the cycle from taking it.
// With `othersFile`, the file belongs to another user and this program may
// not ask for a lease: what it saw written since it began decides.
void ExpectTakenOnlyOnceClosed(bool othersFile)
{
    const std::string bytes = PaymentFile(1);
    const struct {
        const char* name;
        Lines parts;
    } cases[] = {
        {"written in two halves",
         {bytes.substr(0, bytes.size() / 2), bytes.substr(bytes.size() / 2)}},
        {"kept open without writing", {bytes, ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RealTimeCycle f;
        EXPECT_EQ(f.Run().filesTaken, 0); // the program runs before the file comes
        ChildWriter writer(f.Path("In/a.txt"));
        std::optional<WithoutLeaseRight> noLease;
        if (othersFile) {
            ASSERT_EQ(::chown(f.Path("In/a.txt").c_str(), 65534, 65534), 0);
            noLease.emplace();
        }
        for (const std::string& part : c.parts) {
            writer.Write(part);
            const cycle::CycleResult result = f.Run();
            EXPECT_EQ(result.filesTaken, 0);
            EXPECT_EQ(result.filesWaiting, 1);
        }
        EXPECT_TRUE(f.m_view.monitor.empty());
        writer.Close();
        EXPECT_EQ(f.Run().filesTaken, 1);
        EXPECT_EQ(f.m_view.accepted, Lines{"a.txt"});
        EXPECT_EQ(ReadBytes(f.Path("Out/a.txt")), bytes);
    }
}

TEST(FileBeingWritten, TakenOnlyOnceItsWriterClosesIt)
{
    ExpectTakenOnlyOnceClosed(false);
}

TEST(FileBeingWritten, WithoutALeaseTheWritesSeenDecide)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    ExpectTakenOnlyOnceClosed(true);
}

TEST(FileBeingWritten, RenamedInWholeIsTakenAtOnce)
{
    RealTimeCycle f;
    const std::string outside = f.Path("a.txt");
    data::test::WriteBytes(outside, PaymentFile(1));
    fs::last_write_time(outside, fs::file_time_type::clock::now() - std::chrono::seconds(5));
    fs::rename(outside, f.Path("In/a.txt"));
    EXPECT_EQ(f.Run().filesTaken, 1);
    EXPECT_EQ(f.m_view.accepted, Lines{"a.txt"});
}

// Told once, when the bound of ten minutes is reached, and the file is still
// taken once closed.
TEST(FileBeingWritten, LongWriteIsToldOnce)
{
    RealTimeCycle f;
    ChildWriter writer(f.Path("In/a.txt"));
    writer.Write(PaymentFile(1));
    for (const int minute : {0, 9, 10, 11, 30}) {
        f.m_clock.Set(kz::LocalTime(2026, 12, 12, 10, minute, 0));
        EXPECT_EQ(f.Run().filesTaken, 0);
    }
    EXPECT_EQ(f.m_view.monitor, Lines{kNotice});
    EXPECT_EQ(kz::Utf8FromCp1251(ReadBytes(f.Path("Log/UserLog.log"))),
              "12.12.2026 ; 10:10:00 ; Файл a.txt всё ещё записывается: с 10:00:00\r\n");
    writer.Close();
    EXPECT_EQ(f.Run().filesTaken, 1);
    EXPECT_EQ(f.m_view.accepted, Lines{"a.txt"});
    EXPECT_EQ(std::ranges::count(f.m_view.monitor, kNotice), 1);
}

} // namespace
