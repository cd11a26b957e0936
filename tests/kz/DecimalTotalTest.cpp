/*
 * Checks that DecimalTotal adds decimal amount texts exactly and prints the sum, and that a
 * refused text leaves the running total as it was.
 */
#include "kz/DecimalTotal.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(DecimalTotal, SumsExactlyWithCarriesAndLongerFractions)
{
    const struct {
        const char* name;
        std::vector<std::string> amounts;
        std::string total;
    } cases[] = {
        {"nothing", {}, "0.00"},
        {"whole and two decimals", {"8500.00", "1500", "0.25"}, "10000.25"},
        {"carry through every digit", {"999.99", "0.01"}, "1000.00"},
        {"carry past a long sum",
         {"99999999999999999999.99", "99999999999999999999.99"},
         "199999999999999999999.98"},
        {"a longer fraction widens the sum", {"0.005", "1.1"}, "1.105"},
        {"sums beyond a double", {"12345678901234567.89", "0.01"}, "12345678901234567.90"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kz::DecimalTotal total;
        for (const std::string& amount : c.amounts)
            EXPECT_TRUE(total.Add(amount)) << amount;
        // The sum keeps as many fraction digits as the longest amount added, at least two: nothing
        // gives 0.00, while 0.005 plus 1.1 gives 1.105.
        EXPECT_EQ(total.Text(), c.total);
    }
}

TEST(DecimalTotal, RefusesWhatIsNoAmount)
{
    kz::DecimalTotal total;
    total.Add("10.50");
    for (const char* text : {"", "-5.00", "8 500.00", "8500,00", "1.", ".5", "1.2.3", "1e3"})
        EXPECT_FALSE(total.Add(text)) << text;
    // The total is still 10.50, so a refused Add contributes nothing, not even a part of its text.
    EXPECT_EQ(total.Text(), "10.50");
}

} // namespace
