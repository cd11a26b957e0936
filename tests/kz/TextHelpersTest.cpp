/*
 * Pins the small text and date helpers on chosen inputs, including the empty, missing and
 * malformed cases each of them must handle.
 */
#include "kz/TextHelpers.h"

#include "kz/DateFormat.h"

#include <gtest/gtest.h>

using namespace kz;
using namespace std::chrono;

TEST(TextHelpers, TextIfAndVariantText)
{
    EXPECT_EQ(TextIf(false, "note"), "");
    EXPECT_EQ(TextIf(true, "note"), "note");
    EXPECT_EQ(VariantText(true, "WIN", "DOS"), "WIN");
    EXPECT_EQ(VariantText(false, "WIN", "DOS"), "DOS");
    // A missing flag picks the second text, the same as false.
    EXPECT_EQ(VariantText(std::nullopt, "WIN", "DOS"), "DOS");
}

TEST(TextHelpers, CutToken)
{
    std::string value = "/D/KZ12";
    // With the flag on, the token and its separator are cut from the front, and a leading
    // separator gives an empty token; with no separator the whole text goes, and with the flag off
    // the text stays as it was.
    EXPECT_EQ(CutToken(value, '/', true), "");
    EXPECT_EQ(CutToken(value, '/', true), "D");
    EXPECT_EQ(value, "KZ12");

    std::string whole = "abc";
    EXPECT_EQ(CutToken(whole, '/', true), "abc");
    EXPECT_EQ(whole, "");

    std::string kept = "a/b";
    EXPECT_EQ(CutToken(kept, '/', false), "a");
    EXPECT_EQ(kept, "a/b");
}

TEST(TextHelpers, TextBeforeAndTwoDigitText)
{
    EXPECT_EQ(TextBefore("7\t12", "\t"), "7");
    EXPECT_EQ(TextBefore("7", "\t"), "7");
    EXPECT_EQ(TwoDigitText(7), "07");
    EXPECT_EQ(TwoDigitText(98), "98");
    EXPECT_EQ(TwoDigitText(123), "123");
}

TEST(TextHelpers, FullYearOf)
{
    EXPECT_EQ(FullYearOf(1951y / 1 / 1), 1951);
    EXPECT_EQ(FullYearOf(2050y / 12 / 31), 2050);
    // Year 50 lands in 2050 and year 51 in 1951, while four-digit years pass unchanged.
    EXPECT_EQ(FullYearOf(year{50} / 1 / 1), 2050);
    EXPECT_EQ(FullYearOf(year{51} / 1 / 1), 1951);
}

TEST(TextHelpers, ReplaceAllText)
{
    EXPECT_EQ(ReplaceAllText("1,000,50", ",", "."), "1.000.50");
    // Replacement scans left to right without overlap or rescanning: aaa gives ba, and replacing a
    // point with a point still ends.
    EXPECT_EQ(ReplaceAllText("aaa", "aa", "b"), "ba");
    EXPECT_EQ(ReplaceAllText("a.b", ".", "."), "a.b");
    EXPECT_EQ(ReplaceAllText("a--b", "-", ""), "ab");
}

TEST(TextHelpers, TextToFloatDef)
{
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"12.50", 12.5}, {"1000.5", 1000.5}, {"-5.00", -5}, {"+3", 3},
        {"1e3", 1000},   {" 7 ", 7},         {".5", 0.5},   {"5.", 5},
        {"", -1},        {"1 000", -1},      {"abc", -1},   {"1.000.50", -1},
        {"12,50", -1},   {"1e", -1},         {".", -1},     {"1e999", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(TextToFloatDef(c.text, -1), c.expected);
    }
}

TEST(DateFormat, OfficeFormats)
{
    EXPECT_EQ(FormatDate(2026y / 3 / 5), "05.03.2026");
    EXPECT_EQ(FormatDate(kEmptyDate), "30.12.1899");
    // The hour has no leading zero, while minutes and seconds always have two digits.
    EXPECT_EQ(FormatTime(LocalTime(2026, 3, 5, 9, 5, 3)), "9:05:03");
    EXPECT_EQ(FormatTime(LocalTime(2026, 3, 5, 17, 0, 0)), "17:00:00");
}

TEST(DateFormat, ParseDateTakesTheShortFormatOnly)
{
    // Only dd.mm.yyyy with a two-digit day and month is taken, and a date that does not exist,
    // such as 31.02, is refused.
    EXPECT_EQ(ParseDate("05.03.2026"), std::optional<Date>(2026y / 3 / 5));
    EXPECT_EQ(ParseDate(FormatDate(2024y / 2 / 29)), std::optional<Date>(2024y / 2 / 29));
    for (const char* text :
         {"31.02.2026", "5.03.2026", "05-03-2026", "05.03.26", "0a.03.2026", "05.13.2026", ""})
        EXPECT_EQ(ParseDate(text), std::nullopt) << text;
}
