/*
 * Checks DecimalText on a table of inputs: a comma or a point becomes a point, at least two
 * decimals are kept (12,3400 gives 12.34, while 1,234 keeps 1.234), leading zeros and outer spaces
 * drop, and signs, letters, inner spaces or a second separator give empty text.
 */
#include "payments/DecimalText.h"

#include <gtest/gtest.h>

TEST(DecimalText, AmountsOfTheFilesInTheIndexForm)
{
    const std::pair<const char*, const char*> cases[] = {
        {"8500,00", "8500.00"},
        {"8500", "8500.00"},
        {"8500.5", "8500.50"},
        {"0850,5", "850.50"},
        {"1,234", "1.234"},
        {"12,3400", "12.34"},
        {",5", "0.50"},
        {"000", "0.00"},
        {" 7 ", "7.00"},
        {"", ""},
        {",", ""},
        {"KZT", ""},
        {"1,2,3", ""},
        {"-5,00", ""},
        {"85 00", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(payments::DecimalText(text), expected) << text;
}
