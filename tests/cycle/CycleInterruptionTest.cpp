// What keeps a cycle from taking the files of In: a stop request (a signal)
// and the cycle of another program on the same program folder.
#include "data/CycleLock.h"
#include "support/CycleFixture.h"

#include <atomic>
#include <gtest/gtest.h>

using namespace cycle::test;

namespace {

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
