#include "kz/CodePages.h"
#include "kz/Cp1251Text.h"

#include <gtest/gtest.h>

using namespace kz;

TEST(CodePages, OemCapitalAIsAnsiC0)
{
    EXPECT_EQ(OemTextToAnsi("\x80", true), "\xC0");
}
