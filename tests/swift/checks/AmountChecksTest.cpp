#include "swift/checks/AmountChecks.h"

#include "CheckFixture.h"

#include <gtest/gtest.h>
#include <random>

using namespace swift;
using namespace swift::test;

namespace {

const FieldDescriptor kAmountField = Field(":32B:", ":32B:", Place::List, true);

struct AmountCase {
    const char* text;
    const char* totalAfter; // the list total it leaves, read as TextToFloatDef would
    std::vector<Finding> expected;
};

TEST(CheckAmount, CurrencyCommaAndPositiveAmount)
{
    const AmountCase cases[] = {
        {"KZT1000,5", "1000.5", {}},
        {"KZT1000,50", "1000.5", {}},
        {"KZT1,5e3", "1500", {}},
        {"KZT0,000001", "0.000001", {}},
        {"USD100,00", "100", {{":32B:-01", "Недопустимый код валюты: :32B: - \"USD100,00\""}}},
        // The comma is looked for in the whole text, the currency included.
        {"KZ,100", "100", {{":32B:-01", "Недопустимый код валюты: :32B: - \"KZ,100\""}}},
        // Shorter than the currency code: no amount text at all.
        {"K,",
         "0",
         {{":32B:-01", "Недопустимый код валюты: :32B: - \"K,\""},
          {":32B:-03", "Неверный формат суммы: :32B: - \"K,\""}}},
        {"KZT100", "0", {{":32B:-02", "Неверный Формат суммы: :32B: - \"KZT100\""}}},
        {"",
         "0",
         {{":32B:-01", "Недопустимый код валюты: :32B: - \"\""},
          {":32B:-02", "Неверный Формат суммы: :32B: - \"\""}}},
        {"KZT0,00", "0", {{":32B:-03", "Неверный формат суммы: :32B: - \"KZT0,00\""}}},
        {"KZT-5,00", "0", {{":32B:-03", "Неверный формат суммы: :32B: - \"KZT-5,00\""}}},
        {"KZT1.000,50", "0", {{":32B:-03", "Неверный формат суммы: :32B: - \"KZT1.000,50\""}}},
        {"KZT1 000,50", "0", {{":32B:-03", "Неверный формат суммы: :32B: - \"KZT1 000,50\""}}},
        {"KZT1,0e999", "0", {{":32B:-03", "Неверный формат суммы: :32B: - \"KZT1,0e999\""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CheckFixture fx;
        CheckAmount(fx.Context(), c.text, kAmountField);
        EXPECT_EQ(fx.Findings(), c.expected);
        EXPECT_TRUE(fx.total == DecimalAmount::Read(c.totalAfter));
    }
}

struct TotalCase {
    const char* name;
    const char* total; // value text of ":32A:", nullptr when the header lacks it
    std::vector<const char*> amounts;
    std::vector<Finding> expected;
};

TEST(CheckTotal, AllFourStepsAgainstTheListTotal)
{
    const TotalCase cases[] = {
        {"sum matches", "240101KZT300,00", {"KZT100,00", "KZT200,00"}, {}},
        {"tenths add exactly", "240101KZT0,3", {"KZT0,1", "KZT0,2"}, {}},
        {"off by a cent",
         "240101KZT300,00",
         {"KZT100,00", "KZT199,99"},
         {{"32A-04", "Не сходится общая сумма: :32A: - 240101KZT300,00"}}},
        {"no tolerance left",
         "240101KZT100,00000001",
         {"KZT100,00"},
         {{"32A-04", "Не сходится общая сумма: :32A: - 240101KZT100,00000001"}}},
        {"no comma reads as a fraction", "240101KZT1000", {"KZT0,1"}, {}},
        {"bad date",
         "241301KZT300,00",
         {"KZT300,00"},
         {{"32A-01", "Неверный формат даты: :32A: - 241301KZT300,00"}}},
        {"currency",
         "240101USD300,00",
         {"KZT300,00"},
         {{"32A-02", "Недопустимый код валюты: :32A: - 240101USD300,00"}}},
        {"zero total of an empty list",
         "240101KZT0,00",
         {},
         {{"32A-03", "Неверный формат суммы: :32A: - 240101KZT0,00"}}},
        {"two decimal marks",
         "240101KZT1.000,00",
         {"KZT1000,00"},
         {{"32A-03", "Неверный формат суммы: :32A: - 240101KZT1.000,00"},
          {"32A-04", "Не сходится общая сумма: :32A: - 240101KZT1.000,00"}}},
        {"missing, empty list",
         nullptr,
         {},
         {{"32A-02", "Недопустимый код валюты: :32A: - "},
          {"32A-03", "Неверный формат суммы: :32A: - "}}},
        {"missing, list total not 0",
         nullptr,
         {"KZT100,00"},
         {{"32A-02", "Недопустимый код валюты: :32A: - "},
          {"32A-03", "Неверный формат суммы: :32A: - "},
          {"32A-04", "Не сходится общая сумма: :32A: - "}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckFixture fx;
        if (c.total)
            PutHeader(fx.message, ":32A:", c.total, 40);
        for (const char* amount : c.amounts)
            CheckAmount(fx.Context(), amount, kAmountField);
        CheckTotal(fx.Context());
        EXPECT_EQ(fx.Findings(), c.expected);
    }
}

// 10,000 employees of 50,000 to 200,000 tenge: binary floating point would
// drift far beyond any tolerance; the decimal sum does not.
class LargeList : public ::testing::Test {
protected:
    void SetUp() override
    {
        fx.fields = {Field(":21:", ":21:", Place::List, true),
                     Field(":32B:", ":32B:", Place::List, true),
                     Field(":32A:", ":32A:", Place::Header, true)};
        std::mt19937 random(102);
        std::uniform_int_distribution<long long> cents(5'000'000, 20'000'000);
        for (int i = 1; i <= 10'000; ++i) {
            const long long amount = cents(random);
            totalCents += amount;
            fx.message.StartEntry();
            PutEntry(fx.message, ":21:", std::to_string(i), 2 * i + 10);
            PutEntry(fx.message, ":32B:", "KZT" + Tenge(amount), 2 * i + 11);
        }
    }

    static std::string Tenge(long long cents)
    {
        const std::string fraction = std::to_string(cents % 100);
        return std::to_string(cents / 100) + "," + (fraction.size() == 1 ? "0" : "") + fraction;
    }

    CheckFixture fx;
    long long totalCents = 0;
};

TEST_F(LargeList, TotalEqualToTheDecimalSumIsAccepted)
{
    PutHeader(fx.message, ":32A:", "240101KZT" + Tenge(totalCents), 20'100);
    RunContentChecks(fx.Context());
    EXPECT_EQ(fx.Findings(), std::vector<Finding>{});
}

TEST_F(LargeList, TotalOffByOneCentIsRefused)
{
    const std::string total = "240101KZT" + Tenge(totalCents + 1);
    PutHeader(fx.message, ":32A:", total, 20'100);
    RunContentChecks(fx.Context());
    EXPECT_EQ(fx.Findings(),
              (std::vector<Finding>{{"32A-04", "Не сходится общая сумма: :32A: - " + total}}));
}

} // namespace

TEST(DecimalAmount, UsualAndOtherFormsAddUpExactly)
{
    DecimalAmount sum;
    for (const char* amount : {"1.5e3", "10.25", "0.0000001", " 7 "})
        sum.Add(DecimalAmount::Read(amount));
    EXPECT_TRUE(sum == DecimalAmount::Read("1517.2500001"));
    EXPECT_FALSE(sum == DecimalAmount::Read("1517.25"));

    DecimalAmount large; // passes what millionths in 64 bits can hold
    for (int i = 0; i < 10; ++i)
        large.Add(DecimalAmount::Read("999999999999.999999"));
    EXPECT_TRUE(large == DecimalAmount::Read("9999999999999.99999"));
    EXPECT_TRUE(large.IsPositive());
    EXPECT_FALSE(DecimalAmount::Read("0.000").IsPositive());
    EXPECT_FALSE(DecimalAmount::Read("-5").IsPositive());
}
