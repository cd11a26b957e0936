#include "CheckFixture.h"

#include <gtest/gtest.h>

using namespace swift;
using namespace swift::test;

namespace {

class ContentChecks : public ::testing::Test {
protected:
    void SetUp() override
    {
        fx.fields = {Field(":70:", "/KNP/", Place::Header, true),
                     Field(":70:", "/PERIOD/", Place::Either, true),
                     Field(":32A:", ":32A:", Place::Header, true),
                     Field(":21:", ":21:", Place::List, true),
                     Field(":32B:", ":32B:", Place::List, true)};
        FileLines(
            fx.message, false,
            {{":70:/KNP/", "010", 10}, {":70:/XYZ/", "1", 11}, {":32A:", "240101KZT300,00", 40}},
            {}, {}, true);
    }

    void AddEntry(const std::vector<Line>& lines)
    {
        FileLines(fx.message, true, lines, {}, {}, true);
    }

    CheckFixture fx;
};

TEST_F(ContentChecks, HeaderThenEntriesUnderTheirNumbersThenTotalUnderNone)
{
    AddEntry({{":21:", "1", 20}, {":32B:", "KZT100,00", 21}});
    AddEntry({{":21:", "2", 22}, {":32B:", "KZT100,00", 23}, {":70:/PERIOD/", "052024", 24}});
    AddEntry({{":21:", "3", 25}, {":32B:", "KZT100", 26}, {":70:/PERIOD/", "052024", 27}});
    RunContentChecks(fx.Context());
    EXPECT_EQ(
        fx.Findings(),
        (std::vector<Finding>{
            {"/XYZ/-2-", "Недопустимый реквизит заголовочной части: /XYZ/ - \"1\" Строка № 11"},
            {"", "\r\nРегистрационный номер: 1"},
            {"/PERIOD/-3-", "Пропущен обязательный реквизит списочной части: /PERIOD/"},
            {"", "\r\nРегистрационный номер: 3"},
            {":32B:-02", "Неверный Формат суммы: :32B: - \"KZT100\""},
            {"32A-04", "Не сходится общая сумма: :32A: - 240101KZT300,00"}}));
    EXPECT_EQ(fx.journal.EntryNo(), 0);
}

TEST_F(ContentChecks, PeriodHeldByTheHeaderIsRefusedInEntries)
{
    PutHeader(fx.message, ":70:/PERIOD/", "052024", 12);
    AddEntry({{":21:", "1", 20}, {":32B:", "KZT100,00", 21}});
    AddEntry({{":21:", "2", 22}, {":32B:", "KZT200,00", 23}, {":70:/PERIOD/", "052024", 24}});
    RunContentChecks(fx.Context());
    EXPECT_EQ(
        fx.Findings(),
        (std::vector<Finding>{
            {"/XYZ/-2-", "Недопустимый реквизит заголовочной части: /XYZ/ - \"1\" Строка № 11"},
            {"", "\r\nРегистрационный номер: 2"},
            {"/PERIOD/-3-", "Поле PERIOD уже присутствует в заголовочной части: /PERIOD/"}}));
}

TEST_F(ContentChecks, RefusedFileGetsOnlyTheTotalCheck)
{
    fx.refused = true;
    AddEntry({{":21:", "-1", 20}, {":32B:", "KZT300,00", 21}});
    RunContentChecks(fx.Context());
    EXPECT_EQ(fx.Findings(), (std::vector<Finding>{{"32A-04", "Не сходится общая сумма: :32A: - "
                                                              "240101KZT300,00"}}));
}

} // namespace
