/*
 * Pins SearchText's 1-based start positions, with 0 for no match. The search goes forward when the
 * end lies past the start and backward otherwise, ignoring Latin and Cyrillic case.
 */
#include "kz/SearchText.h"

#include "kz/Cp1251Text.h"

#include <gtest/gtest.h>

using namespace kz;

TEST(SearchText, ForwardAndBackward)
{
    const std::string text = "abc abc"; // positions 1 and 5
    EXPECT_EQ(SearchText("abc", text, 1, 8), 1);
    EXPECT_EQ(SearchText("abc", text, 2, 8), 5);
    EXPECT_EQ(SearchText("abc", text, 6, 8), 0);
    EXPECT_EQ(SearchText("abc", text, 7, 1), 5); // a match may end at position 7
    // Backward from 6 the match at 5 would end past 6, so the one at 1 is found.
    EXPECT_EQ(SearchText("abc", text, 6, 1), 1);
    EXPECT_EQ(SearchText("abc", text, 2, 1), 0);
    EXPECT_EQ(SearchText("abcd", "abc", 1, 4), 0); // cut short by the end
}

TEST(SearchText, IgnoresCaseOfCyrillicAndLatin)
{
    const std::string report = Cp1251("Строка 5: ОШИБКА формата; Ёлка и ёлка");
    EXPECT_EQ(SearchText(Cp1251("ошибка"), report, 1, int(report.size()) + 1), 11);
    EXPECT_EQ(SearchText(Cp1251("ЁЛКА"), report, 30, int(report.size()) + 1), 34);
    EXPECT_EQ(SearchText("STROKA", "x stroka", 1, 9), 3);
}
