/*
 * Checks how TargetName picks a target file name and how PayerAccount cuts an account out of a
 * ":50:" value.
 */
#include "cycle/TargetName.h"

#include <gtest/gtest.h>

TEST(TargetName, OwnNameUnlessByAccount)
{
    EXPECT_EQ(cycle::TargetName(false, "pay.txt", "/D/KZ72722S000000000001"), "pay.txt");
    EXPECT_EQ(cycle::TargetName(true, "pay.txt", "/D/KZ72722S000000000001"),
              "KZ72722S000000000001.txt");
}

TEST(TargetName, PayerAccount)
{
    // A value needs at least two "/"; then the part after the last "/" or "\" is the account, so
    // "../../etc/passwd" gives "passwd", while ".." stays as is.
    const struct {
        const char* value;
        const char* account;
    } cases[] = {
        {"/D/KZ72722S000000000001", "KZ72722S000000000001"},
        {"KZ72722S000000000001", ""}, // fewer than two "/"
        {"/D", ""},
        {"", ""},
        {"/D/C:\\OUT\\KZ1", "KZ1"},
        {"/D/../../etc/passwd", "passwd"}, // never leads out of the target folder
        {"/D/..", ".."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(cycle::PayerAccount(c.value), c.account);
    }
}
