/*
 * Checks that ReaderOptionsOf copies the KAZ1048, Field70 and IDN_CRC_ONLY settings into the
 * reader options kaz1048, field70 and idnCrcOnly.
 */
#include "cycle/ReaderOptionsOf.h"

#include <gtest/gtest.h>

TEST(ReaderOptionsOf, TakesTheReaderSwitchesOfTheSettings)
{
    data::TProcSettings settings;
    settings.KAZ1048 = true;
    settings.Field70 = swift::Field70Placement::SameLine;
    settings.IDN_CRC_ONLY = false;
    const swift::ReaderOptions options = cycle::ReaderOptionsOf(settings);
    EXPECT_TRUE(options.kaz1048);
    EXPECT_EQ(options.field70, swift::Field70Placement::SameLine);
    EXPECT_FALSE(options.idnCrcOnly);
}
