#include "kz/DateByMask.h"

#include <gtest/gtest.h>

using namespace kz;
using namespace std::chrono;

namespace {

struct DateCase {
    const char* mask;
    const char* text;
    int currentYear;
    std::optional<Date> expected;
};

const DateCase kCases[] = {
    {"yymmdd", "", 2024, kEmptyDate},
    {"yymmdd", "630101", 2024, 2063y / 1 / 1},
    {"yymmdd", "640101", 2024, 1964y / 1 / 1},
    {"yymmdd", "260305", 2026, 2026y / 3 / 5},
    {"yymmdd", "660101", 2026, 1966y / 1 / 1},
    {"yymmdd", "650101", 2026, 2065y / 1 / 1},
    {"YYMMDD", "240229", 2024, 2024y / 2 / 29},
    {"yymmdd", "230229", 2024, std::nullopt},
    {"yymmdd", "991301", 2024, std::nullopt},
    {"yymmdd", "991332", 2024, std::nullopt},
    {"yymmdd", "24 1 5", 2024, 2024y / 1 / 5}, // blanks are left out
    {"yymmdd", "2401", 2024, std::nullopt},    // no day characters
    {"yymmdd", "ab0101", 2024, std::nullopt},
    {"yymmdd", "24.1.5", 2024, 2024y / 1 / 5}, // second try, separated
    {"yymmdd", "2024.03.05", 2024, 2024y / 3 / 5},
    {"yymmdd", " 3 . 5", 2024, 2024y / 3 / 5}, // two numbers: month and day
    {"yymmdd", "24.03.05x", 2024, std::nullopt},
    {"yymmdd", "24.03.05.01", 2024, std::nullopt},
    {"yyyymmdd", "19800416", 2026, 1980y / 4 / 16},
    {"yyyymmdd", "00800416", 2026, 1980y / 4 / 16}, // year 80 is expanded
    {"yyyymmdd", "19801341", 2026, std::nullopt},
    {"yyyymmdd", "1980041", 2026, 1980y / 4 / 1},             // the day takes what is there
    {"yymmyy", "240399", 2026, 2024y / 3 / 1},                // only a letter's first run counts
    {"mmyyyy", "032026", 2026, 2026y / 3 / 1},                // no day: the first
    {"ddmm", "0503", 2026, 2026y / 3 / 5},                    // no year: the current one
    {"yyyyyyyyyymmdd", "00000020240305", 2026, std::nullopt}, // ten year digits are too many
};

} // namespace

TEST(DateByMask, Cases)
{
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.mask) + " '" + c.text + "'");
        EXPECT_EQ(DateByMask(c.mask, c.text, c.currentYear), c.expected);
    }
}
