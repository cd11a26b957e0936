#include "kz/UserText.h"

#include "kz/Error.h"
#include "kz/PathText.h"

#include <gtest/gtest.h>
#include <new>

using namespace kz;

// A path in a 1251 text: 1251 letters as themselves, Kazakh letters on their
// KZ-1048 bytes, anything else as "?", one byte per character.
TEST(PathText, EachCharacterInItsSingleByteForm)
{
    const struct {
        const char* path;
        std::string bytes;
    } cases[] = {
        {"/opt/mt102/In", "/opt/mt102/In"},
        {"/home/Платежи", "/home/\xCF\xEB\xE0\xF2\xE5\xE6\xE8"},
        {"Қазақстан Ұ ү", "\x8D\xE0\xE7\xE0\x9D\xF1\xF2\xE0\xED \xA1 \xBF"},
        {"Ќ ў №", "\x8D \xA2 \xB9"}, // 1251's own letters keep their bytes
        {"日本/😀", "?"
                   "?/?"},
        {"bad\xFF", "bad?"}, // a name that is not UTF-8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(PathText(c.path), c.bytes);
    }
}

// The same text in a file and on a screen: the path in its 1251 form, or as
// the system spells it.
TEST(UserText, FileFormAndScreenForm)
{
    const UserText text = UserText("Не удалось скопировать файл ", "/home/Қазақ/a.txt") + "\r\n" +
                          UserText("В папке ", "/日本/", " нет файла");
    EXPECT_EQ(text.Utf8(),
              "Не удалось скопировать файл /home/Қазақ/a.txt\r\nВ папке /日本/ нет файла");
    EXPECT_EQ(text.Cp1251(), "\xCD\xE5 \xF3\xE4\xE0\xEB\xEE\xF1\xFC \xF1\xEA\xEE\xEF\xE8\xF0\xEE"
                             "\xE2\xE0\xF2\xFC \xF4\xE0\xE9\xEB /home/\x8D\xE0\xE7\xE0\x9D/a.txt"
                             "\r\n\xC2 \xEF\xE0\xEF\xEA\xE5 /?"
                             "?/ \xED\xE5\xF2 \xF4\xE0\xE9\xEB\xE0");
}

// Every exception reaches the user in Russian: ours as they stand, the
// standard library's behind a preamble.
TEST(Error, TextOfAnyException)
{
    const Error ours("Не удалось прочитать файл ", "/tmp/Қ.txt");
    EXPECT_EQ(ours.what(), ours.Text().Cp1251());
    EXPECT_EQ(TextOf(ours).Utf8(), "Не удалось прочитать файл /tmp/Қ.txt");
    EXPECT_EQ(TextOf(std::bad_alloc()).Utf8(), "Недостаточно памяти");
    EXPECT_EQ(TextOf(std::runtime_error("boom")).Utf8(), "Непредвиденная ошибка: boom");
}
