/*
 * Checks that the debug log stamp writes day, month and two-digit year, then the hour unpadded,
 * then minutes and seconds.
 */
#include "cycle/DebugLogStamp.h"

#include "kz/Clock.h"

#include <gtest/gtest.h>

TEST(DebugLogStamp, HourWithoutLeadingZero)
{
    EXPECT_EQ(cycle::DebugLogStamp(kz::LocalTime(2026, 12, 9, 9, 5, 3)), "09122690503");
    EXPECT_EQ(cycle::DebugLogStamp(kz::LocalTime(2026, 12, 9, 17, 5, 3)), "091226170503");
    EXPECT_EQ(cycle::DebugLogStamp(kz::LocalTime(2027, 1, 1, 0, 0, 0)), "01012700000");
}
