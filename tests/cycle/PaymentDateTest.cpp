/*
 * Checks YYMMDD values turned into DD.MM.YYYY: year 65 reads as 2065 and 66 as 1966, an empty
 * value gives 30.12.1899, and a bad or short value gives empty text.
 */
#include "cycle/PaymentDate.h"

#include <gtest/gtest.h>

TEST(PaymentDate, Cases)
{
    const struct {
        const char* value;
        const char* expected;
    } cases[] = {
        {"260305", "05.03.2026"}, {"650101", "01.01.2065"}, {"660101", "01.01.1966"},
        {"", "30.12.1899"},       {"991332", ""},           {"26030", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(cycle::PaymentDateText(c.value, 2026), c.expected);
    }
}
