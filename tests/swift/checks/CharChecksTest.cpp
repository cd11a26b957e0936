#include "swift/checks/CharChecks.h"

#include "CheckFixture.h"

#include <gtest/gtest.h>

using namespace swift;
using namespace swift::test;

namespace {

struct CharsCase {
    const char* name;
    std::string text; // Windows-1251 bytes
    bool digitsAllowed;
    std::string listed; // the list of the message; empty when the text passes
};

TEST(CheckChars, ListsEachOffendingCharacterOnce)
{
    const CharsCase cases[] = {
        {"Russian letters, quotes, hyphen, apostrophes", Win("Ёлкин-Ян «Ак» д'Арк `ё"), false, ""},
        {"Kazakh letters of KZ-1048",
         "\x8D\x8E\x9D\x9E\xA1\xA2\xA3\xA5\xAA\xAF\xB4\xBA\xBC\xBD\xBE\xBF\xB2", false, ""},
        {"sign and exclamation", Win("ИВАН+ОВ!"), false, "+#43 !#33"},
        {"digit, letters only", Win("Иван 2"), false, "2#50"},
        {"digit, digits allowed", Win("Иван 2"), true, ""},
        {"extras", Win("№1/2 (3.4,5) \"i\" 50% і"), true, ""},
        {"Latin capital I, letters only", "I", false, "I#73"},
        {"Latin capital I, digits allowed", "I", true, "I#73"},
        {"Latin small i, letters only", "i", false, "i#105"},
        {"repeated character", "!!", false, "!#33"},
        // A character already in the list text, its digits included, is not listed again.
        {"digit met in an earlier entry", "+4", false, "+#43"},
        {"exclamation with digits allowed", "!", true, "!#33"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckFixture fx;
        const bool bad = CheckChars(fx.Context(), c.text, "FM", c.digitsAllowed, "T");
        EXPECT_EQ(bad, !c.listed.empty());
        const std::vector<Finding> expected =
            c.listed.empty()
                ? std::vector<Finding>{}
                : std::vector<Finding>{{"FM01", "Недопустимые символы (" + c.listed + ") в T\r\n"}};
        EXPECT_EQ(fx.Findings(), expected);
    }
}

TEST(CheckChars, EmptyTextPasses)
{
    CheckFixture fx;
    EXPECT_FALSE(CheckChars(fx.Context(), "", "NM", false, "T"));
    EXPECT_EQ(fx.journal.ErrorCount(), 0);
}

} // namespace
