/*
 * Drives CheckPerson over one entry built from a PersonCase. The name, birth-date and
 * operation-code fields are filed at fixed lines in the chosen code page, and the /KNP/ code goes
 * into the header. Keys built from the same message are passed with the entry. Findings are
 * compared as they stand, with no entry heading, and a fresh fixture per case keeps cases apart.
 */
#include "swift/checks/PersonCheck.h"

#include "CheckFixture.h"

#include <gtest/gtest.h>

using namespace swift;
using namespace swift::test;

namespace {

// One employee; a null field is absent from the entry. Names are filed in
// the file's code page. Lines: /FM/ 11, /NM/ 12, /FT/ 13, /DT/ 14, /OPV/ 15.
struct PersonCase {
    const char* name;
    // The defaults make a valid person under /KNP/ 010, so each case sets only what it tests and
    // "valid" expects nothing.
    const char* fm = "Иванов";
    const char* nm = "Иван";
    const char* ft = "Иванович";
    // A seven-character value yields DT-01, plus DT-02 only when it does not convert: "1990011"
    // gives one finding and "1990A11" gives two. Month 13 yields DT-02 alone.
    const char* dt = "19900115";
    // An empty code yields OPV-03 alone, while a blank is judged against the prefix like any other
    // code.
    const char* opv = "C";
    const char* knp = "010";
    // Chooses Win or Dos encoding for the filed values; findings quote them converted either way.
    bool isWin = true;
    std::vector<Finding> expected = {};
};

// /FM/ splits at the slash, with spaces around it allowed. The part before the slash is reported
// as the current surname and the part after as the surname, and for "Петров1/Иванов!" the finding
// on "Иванов!" comes first. Each bad character is listed as itself and its code, such as 1#49.
// Leading spaces and a trailing \x1F are trimmed before checking. A null, an empty and a blank
// name together give one uncoded finding.
TEST(CheckPerson, NamesBirthDateAndOperationCode)
{
    // A Cyrillic letter in the operation code adds a note naming it as not Latin. "CC" under 121
    // starts with an allowed code, so it gives only OPV-02, while "PP" gives both OPV-01 and
    // OPV-02. An absent /DT/ gives DT-01 with nothing after the name or after "Строка №".
    const PersonCase cases[] = {
        {.name = "valid"},
        {.name = "two surnames", .fm = "Петрова / Иванова"},
        {.name = "former surname in Latin letters",
         .fm = "Ivanova/Петрова",
         .expected = {{"FM01", "Недопустимые символы (I#73 v#118 a#97 n#110 o#111) в текущей "
                               "фамилии: /FM/ - \"Ivanova\" | Строка № 11\r\n"}}},
        {.name = "both surnames bad",
         .fm = "Петров1/Иванов!",
         .expected = {{"FM01", "Недопустимые символы (!#33) в фамилии: /FM/ - \"Иванов!\" | "
                               "Строка № 11\r\n"},
                      {"FM01", "Недопустимые символы (1#49) в текущей фамилии: /FM/ - "
                               "\"Петров1\" | Строка № 11\r\n"}}},
        {.name = "digit in first name",
         .nm = "Иван2",
         .expected = {{"NM01", "Недопустимые символы (2#50) в имени: /NM/ - \"Иван2\" | "
                               "Строка № 12\r\n"}}},
        {.name = "patronymic trimmed",
         .ft = "  Ivanovich\x1F",
         .expected = {{"FT01", "Недопустимые символы (I#73 v#118 a#97 n#110 o#111 i#105 c#99 "
                               "h#104) в отчестве: /FT/ - \"Ivanovich\" | Строка № 13\r\n"}}},
        {.name = "no name at all",
         .fm = nullptr,
         .nm = "",
         .ft = "   ",
         .expected = {{"", "ФИО не может быть пустым."}}},
        {.name = "birth date month 13",
         .dt = "19901315",
         .expected = {{"DT-02",
                       "Неверный формат даты рожнения: /DT/ - \"19901315\" | Строка № 14"}}},
        {.name = "birth date of 7 characters still converts",
         .dt = "1990011",
         .expected = {{"DT-01", "Длина даты рождения должна быть 8 символов: /DT/1990011 | "
                                "Строка № 14"}}},
        {.name = "birth date of 7 characters that does not convert",
         .dt = "1990A11",
         .expected = {{"DT-01", "Длина даты рождения должна быть 8 символов: /DT/1990A11 | "
                                "Строка № 14"},
                      {"DT-02", "Неверный формат даты рожнения: /DT/ - \"1990A11\" | "
                                "Строка № 14"}}},
        {.name = "birth date absent",
         .dt = nullptr,
         .expected = {{"DT-01", "Длина даты рождения должна быть 8 символов: /DT/ | Строка № "}}},
        {.name = "010 allows V", .opv = "V"},
        {.name = "010 allows D", .opv = "D"},
        {.name = "010 refuses P",
         .opv = "P",
         .expected = {{"OPV-01", "Код операции не соответствует префиксу: (010) - \"P\" | "
                                 "Строка № 15"}}},
        {.name = "015 allows P", .opv = "P", .knp = "015"},
        {.name = "015 refuses S",
         .opv = "S",
         .knp = "015",
         .expected = {{"OPV-01", "Код операции не соответствует префиксу: (015) - \"S\" | "
                                 "Строка № 15"}}},
        {.name = "017 allows S", .opv = "S", .knp = "017"},
        {.name = "001 sets no prefix", .opv = "Z", .knp = "001"},
        {.name = "Cyrillic Es under 121",
         .opv = "С",
         .knp = "121",
         .expected = {{"OPV-01", "Код операции не соответствует префиксу: (121) - \"С\" | "
                                 "Строка № 15\r\n(С - не латинская)"}}},
        {.name = "CC under 121",
         .opv = "CC",
         .knp = "121",
         .expected = {{"OPV-02", "Поле содержит лишние символы: \"CC\" | Строка № 15"}}},
        {.name = "PP under 121",
         .opv = "PP",
         .knp = "121",
         .expected = {{"OPV-01", "Код операции не соответствует префиксу: (121) - \"PP\" | "
                                 "Строка № 15"},
                      {"OPV-02", "Поле содержит лишние символы: \"PP\" | Строка № 15"}}},
        {.name = "Cyrillic Er and more under 123",
         .opv = "РC",
         .knp = "123",
         .expected = {{"OPV-01", "Код операции не соответствует префиксу: (123) - \"РC\" | "
                                 "Строка № 15\r\n(Р - не латинская)"},
                      {"OPV-02", "Поле содержит лишние символы: \"РC\" | Строка № 15\r\n"
                                 "(Р - не латинская)"}}},
        {.name = "blank under 012",
         .opv = " ",
         .knp = "012",
         .expected = {{"OPV-01", "Код операции не соответствует префиксу: (012) - \" \" | "
                                 "Строка № 15"}}},
        {.name = "blank under 001", .opv = " ", .knp = "001"},
        {.name = "empty operation code",
         .opv = "",
         .expected = {{"OPV-03", "Поле OPV не может быть пустым. | Строка № 15"}}},
        {.name = "DOS names are checked and quoted converted",
         .fm = "ПетровX",
         .isWin = false,
         .expected = {{"FM01", "Недопустимые символы (X#88) в фамилии: /FM/ - \"ПетровX\" | "
                               "Строка № 11\r\n"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckFixture fx;
        fx.isWin = c.isWin;
        // Converts the literal to the case's code page before filing, so the check sees the bytes
        // a file in that page would hold.
        auto encode = [&](const char* text) { return c.isWin ? Win(text) : Dos(text); };
        // Opens the entry that PutEntry fills and that Entries().back() later yields.
        fx.message.StartEntry();
        const std::pair<const char*, const char*> fields[] = {{":70:/FM/", c.fm},
                                                              {":70:/NM/", c.nm},
                                                              {":70:/FT/", c.ft},
                                                              {":70:/DT/", c.dt},
                                                              {":70:/OPV/", c.opv}};
        // The counter advances for skipped null fields too, so each field keeps the line given in
        // the struct comment and an absent one leaves its line unused.
        int line = 11;
        for (const auto& [name, text] : fields) {
            if (text)
                PutEntry(fx.message, name, encode(text), line);
            ++line;
        }
        // Filing the header after the entry still lets the check read /KNP/, since a header field
        // set while an entry is open goes to the header.
        PutHeader(fx.message, ":70:/KNP/", c.knp, 5);
        // The keys are built after every field is filed, from the same message the entry belongs
        // to.
        CheckPerson(fx.Context(), fx.message.Entries().back(), PersonKeys(fx.message));
        EXPECT_EQ(fx.Findings(), c.expected);
    }
}

} // namespace
