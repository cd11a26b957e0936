#include "swift/checks/DateChecks.h"

#include "CheckFixture.h"

#include <gtest/gtest.h>

using namespace swift;
using namespace swift::test;

namespace {

struct DateCase {
    const char* text;
    std::vector<Finding> expected;
};

// Today is 15.05.2024 in every case.
TEST(CheckDate, LengthFormatAndNotLaterThanToday)
{
    const DateCase cases[] = {
        {"240515", {}},
        {"640101", {}}, // 1964: two-digit years reach 60 years back
        {"991301", {{"/DATE/-03", "Неверный формат даты: /DATE/ - \"991301\""}}},
        {"24051", {{"/DATE/-01", "Длина даты должна быть 6 символов: /DATE/ - \"24051\""}}},
        {"2405155", {{"/DATE/-01", "Длина даты должна быть 6 символов: /DATE/ - \"2405155\""}}},
        {"240516", {{"/DATE/-02", "Дата платежа больше текущей: /DATE/ - \"240516\""}}},
        {"630101", {{"/DATE/-02", "Дата платежа больше текущей: /DATE/ - \"630101\""}}},
    };
    const FieldDescriptor date = Field(":70:", "/DATE/", Place::Header, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CheckFixture fx;
        CheckDate(fx.Context(), c.text, date);
        EXPECT_EQ(fx.Findings(), c.expected);
    }
}

TEST(CheckPeriod, MonthYearFrom1990ToTenYearsAhead)
{
    const DateCase cases[] = {
        {"011990", {}},
        {"122034", {}},
        {"131999", {{"PRD-01", "Неверный формат даты: /PERIOD/ - \"131999\""}}},
        {"001999", {{"PRD-01", "Неверный формат даты: /PERIOD/ - \"001999\""}}},
        {"011989", {{"PRD-01", "Неверный формат даты: /PERIOD/ - \"011989\""}}},
        {"AB2020", {{"PRD-01", "Неверный формат даты: /PERIOD/ - \"AB2020\""}}},
        {"01202", {{"PRD-01", "Неверный формат даты: /PERIOD/ - \"01202\""}}},
        {"012035", {{"PRD-01", "Год больше текущего (2024): /PERIOD/ - \"012035\""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CheckFixture fx;
        CheckPeriod(fx.Context(), c.text);
        EXPECT_EQ(fx.Findings(), c.expected);
    }
}

} // namespace
