// What keeps a cycle from taking the files of In: a stop request (a signal),
// an error and the cycle of another program on the same program folder.
#include "data/CycleLock.h"
#include "kz/Error.h"
#include "payments/PaymentIndex.h"
#include "support/CycleFixture.h"
#include "support/PythonReaders.h"
#include "support/TestFolder.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>

using namespace cycle::test;
using Lines = std::vector<std::string>;

namespace {

const std::string kToday = "12.12.2026";
constexpr int kDelivered = 6;
constexpr int kInterruptedAt = 4; // the file in hand when the interruption comes

// Rejected files whose reports may wait to be flushed together, and a hook
// that runs when the head line of file number kInterruptedAt shows.
void DeliverRejectedFiles(CycleFixture& f, const std::function<void()>& interrupt)
{
    for (int n = 1; n <= kDelivered; ++n)
        f.Deliver("f" + std::to_string(n) + ".txt", PaymentFile(n, {mt102gen::Fault::BadIin}));
    f.m_view.onMonitorLine = [&f, interrupt, heads = 0]() mutable {
        if (f.m_view.monitor.back() == "-|Приём из файла:" && ++heads == kInterruptedAt)
            interrupt();
    };
}

// Every file gone from In lies in Error beside its report, of which the view
// heard with the file's new place; the others wait in In.
void ExpectEachMovedWithItsReport(const CycleFixture& f, std::size_t moved)
{
    const Lines files = f.Entries("Error/" + kToday);
    ASSERT_EQ(files.size(), moved);
    EXPECT_EQ(f.Entries("In").size(), kDelivered - moved);
    Lines reports, told;
    for (const std::string& name : files) {
        reports.push_back(name + "_1.err");
        told.push_back(f.Path("LogErr/" + kToday + "/" + name + "_1.err -> ") +
                       f.Path("Error/" + kToday + "/" + name));
    }
    EXPECT_EQ(f.Entries("LogErr/" + kToday), reports) << "no temporary report is left";
    Lines moves = f.m_view.rejectedMoves;
    std::ranges::sort(moves);
    EXPECT_EQ(moves, told);
    EXPECT_EQ(f.m_view.rejected.size(), moved);
}

TEST(CycleInterruption, StopRequestEndsTheCycleAfterTheFileInHand)
{
    CycleFixture f;
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        f.Deliver(name, PaymentFile(1));
    std::atomic<bool> stop{false};
    f.Cycle().SetStopRequest(stop);
    // The request comes while the first file is read.
    f.m_view.onMonitorLine = [&] { stop = true; };
    const cycle::CycleResult result = f.Run();
    EXPECT_EQ(result.filesTaken, 1);
    EXPECT_FALSE(result.error);
    EXPECT_EQ(f.Entries("Out").size(), 1u);
    EXPECT_EQ(f.Entries("In").size(), 2u);
    EXPECT_EQ(f.m_view.counters.back(), "accepted=1") << "the file in hand is counted";
}

TEST(CycleInterruption, StopRequestAmidRejectedFilesMovesEachTakenWithItsReport)
{
    CycleFixture f;
    std::atomic<bool> stop{false};
    f.Cycle().SetStopRequest(stop);
    DeliverRejectedFiles(f, [&] { stop = true; });
    const cycle::CycleResult result = f.Run();
    EXPECT_EQ(result.filesTaken, kInterruptedAt);
    EXPECT_FALSE(result.error);
    ExpectEachMovedWithItsReport(f, kInterruptedAt);
}

// The file in hand stays in In; those taken before it are finished first.
TEST(CycleInterruption, ErrorAmidRejectedFilesMovesEachTakenBeforeWithItsReport)
{
    CycleFixture f;
    DeliverRejectedFiles(f, [] { throw kz::Error("Сбой"); });
    const cycle::CycleResult result = f.Run();
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->Utf8(), "Сбой");
    ExpectEachMovedWithItsReport(f, kInterruptedAt - 1);
}

TEST(CycleInterruption, AnotherProgramsCycleHoldsThisOneBack)
{
    CycleFixture f;
    f.Deliver("a.txt", PaymentFile(1));
    {
        const data::CycleLock otherProgram(f.Path(""));
        ASSERT_TRUE(otherProgram.Held());
        const cycle::CycleResult busy = f.Run();
        EXPECT_TRUE(busy.folderBusy);
        EXPECT_EQ(busy.filesTaken, 0);
        EXPECT_EQ(f.Entries("In"), std::vector<std::string>{"a.txt"});
        EXPECT_TRUE(f.m_view.monitor.empty());
    }
    const cycle::CycleResult free = f.Run();
    EXPECT_FALSE(free.folderBusy);
    EXPECT_EQ(free.filesTaken, 1);
}

} // namespace

// A cycle that fails while its files are done leaves them in the journal to
// the next cycle, which finishes them without taking any file twice: one
// record, one count and one report each, every file in the index.
TEST(CycleInterruption, NextCycleFinishesWhatAFailedCycleLeft)
{
    CycleFixture f;
    f.Deliver("a.txt", PaymentFile(1, {mt102gen::Fault::BadIin}));
    f.Deliver("b.txt", PaymentFile(2));
    f.m_view.onRejected = [] { throw kz::Error("Окно не ответило"); };
    EXPECT_TRUE(f.Run().error);
    f.m_view.onRejected = nullptr;

    const cycle::CycleResult next = f.Run();
    EXPECT_FALSE(next.error);
    EXPECT_EQ(next.filesTaken, 0);
    EXPECT_NE(std::ranges::find(f.m_view.monitor,
                                "b|Завершена обработка файлов, прерванная остановкой программы: 2"),
              f.m_view.monitor.end());
    EXPECT_EQ(f.Entries("Error/" + kToday), Lines{"a.txt"});
    EXPECT_EQ(f.Entries("Out"), Lines{"b.txt"});
    EXPECT_EQ(f.Entries("LogErr/" + kToday), Lines{"a.txt_1.err"});
    EXPECT_EQ(data::test::DbfreadRows(f.Path("CONFIG/statist.dbf")),
              "DATE=2026-12-12|IN=2|OUT=1|ERR=1\n");
    const std::string protocol = data::test::ReadBytes(f.Path("Log/" + kToday + ".log"));
    EXPECT_EQ(std::ranges::count(protocol, '*'), 6) << "two records, each closed by ***";
    EXPECT_EQ(payments::PaymentIndex(f.m_folder.Dir()).IndexedPaths().size(), 2u);
}
