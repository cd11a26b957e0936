#include "swift/checks/HeaderPartCheck.h"

#include "CheckFixture.h"

#include <gtest/gtest.h>

using namespace swift;
using namespace swift::test;

namespace {

// A correct header part of a pension payment.
const std::vector<Line>& ValidHeader()
{
    static const std::vector<Line> lines{
        {":50:", "/D/KZ86125KZT5004100100", 4},
        {":50:/NAME/", "ТОО Ромашка", 5},
        {":50:/IDN/", "980640000013", 6},
        {":50:/IRS/", "1", 7},
        {":50:/SECO/", "7", 8},
        {":52B:", "KCJBKZKX", 9},
        {":57B:", "KCJBKZKX", 10},
        {":59:", "KZ86125KZT5004100100", 11},
        {":59:/NAME/", "РГП Фонд", 12},
        {":59:/IRS/", "1", 13},
        {":70:/NUM/", "123", 14},
        {":70:/DATE/", "240514", 15},
        {":70:/SEND/", "07", 16},
        {":70:/PRT/", "50", 17},
        {":70:/VO/", "01", 18},
        {":70:/KNP/", "010", 19},
        {":32A:", "240514KZT100,00", 40},
    };
    return lines;
}

FieldTable HeaderTable()
{
    return {
        Field(":50:", ":50:", Place::Header, true, "Счет плательщика"),
        Field(":50:", "/NAME/", Place::Header, true),
        Field(":50:", "/IDN/", Place::Header, true),
        Field(":50:", "/IRS/", Place::Header, true),
        Field(":50:", "/SECO/", Place::Header, true),
        Field(":50:", "/CHIEF/", Place::Header, false),
        Field(":50:", "/MAINBK/", Place::Header, false),
        Field(":52B:", ":52B:", Place::Header, true),
        Field(":57B:", ":57B:", Place::Header, true),
        Field(":59:", ":59:", Place::Header, true),
        Field(":59:", "/NAME/", Place::Header, true),
        Field(":59:", "/IRS/", Place::Header, true),
        Field(":70:", "/NUM/", Place::Header, true),
        Field(":70:", "/DATE/", Place::Header, true),
        Field(":70:", "/SEND/", Place::Header, true),
        Field(":70:", "/PRT/", Place::Header, false),
        Field(":70:", "/VO/", Place::Header, true),
        Field(":70:", "/KNP/", Place::Header, true),
        Field(":70:", "/PERIOD/", Place::Either, true),
        Field(":32A:", ":32A:", Place::Header, true),
        Field(":21:", ":21:", Place::List, true),
    };
}

struct HeaderCase {
    const char* name;
    std::vector<Line> set = {};             // replaces a line of the valid header or adds one
    std::vector<std::string> remove = {};   // lines taken out of the valid header
    std::vector<FieldDescriptor> more = {}; // descriptors added to the field table
    bool isWin = true;
    std::vector<Finding> expected = {};
};

TEST(CheckHeaderPart, PresenceValuesAndPermissions)
{
    std::string longName = "ТОО "; // 61 characters in 1251
    for (int i = 0; i < 57; ++i)
        longName += "А";
    const HeaderCase cases[] = {
        {.name = "valid"},
        {.name = "unknown operation marker",
         .set = {{":50:", "/X/KZ86125KZT5004100100", 4}},
         .expected = {{"50-02", "Неизвестный вид операции - :50: - \"/X/KZ86125KZT5004100100\""}}},
        {.name = "blank payer account",
         .set = {{":50:", " ", 4}},
         .expected = {{"50-01", "Не заполнен реквизит - :50: - Счет плательщика"}}},
        {.name = "payer account check digits",
         .set = {{":50:", "/C/KZ86125KZT5004100101", 4}},
         .expected = {{"50-03",
                       "Контрольный разряд не совпадает. - :50: - \"KZ86125KZT5004100101\""}}},
        {.name = "payer non-resident", .set = {{":50:/IRS/", "2", 7}}},
        {.name = "beneficiary non-resident",
         .set = {{":59:/IRS/", "2", 13}},
         .expected = {{"IRS-01", "Недопустимое значение для поля: /IRS/ - \"2\" | Строка № 13"}}},
        {.name = "sector 9", .set = {{":50:/SECO/", "9", 8}}},
        {.name = "sector Cyrillic A", .set = {{":50:/SECO/", "А", 8}}},
        {.name = "sector 15 passes as text", .set = {{":50:/SECO/", "15", 8}}},
        {.name = "sector 0",
         .set = {{":50:/SECO/", "0", 8}},
         .expected = {{"SECO-01", "Недопустимое значение для поля: /SECO/ = \"0\" | Строка № 8"}}},
        {.name = "sector 90",
         .set = {{":50:/SECO/", "90", 8}},
         .expected = {{"SECO-01", "Недопустимое значение для поля: /SECO/ = \"90\" | Строка № 8"}}},
        {.name = "sector Cyrillic A of a DOS file is compared as stored",
         .set = {{":50:/SECO/", "А", 8}},
         .isWin = false,
         .expected = {{"SECO-01", "Недопустимое значение для поля: /SECO/ = \"Ђ\" | Строка № 8"}}},
        {.name = "Latin name, sector 7", .set = {{":50:/NAME/", "ТОО Sigma", 5}}},
        {.name = "Latin name, sector 1",
         .set = {{":50:/SECO/", "1", 8}, {":50:/NAME/", "ТОО Sigma", 5}},
         .expected = {{"FM01", "Недопустимые символы (S#83 g#103 m#109 a#97) в поле: /NAME/ - "
                               "\"ТОО Sigma\" | (Сектор экономикми 1,2) Строка № 5\r\n"}}},
        {.name = "Latin chief, sector 2",
         .set = {{":50:/SECO/", "2", 8}, {":50:/CHIEF/", "Smith", 20}},
         .expected = {{"FM01", "Недопустимые символы (S#83 m#109 t#116 h#104) в поле: /CHIEF/ - "
                               "\"Smith\" | (Сектор экономикми 1,2) Строка № 20\r\n"}}},
        {.name = "main bookkeeper whatever the sector",
         .set = {{":50:/MAINBK/", "Bank №1", 21}},
         .expected = {{"FM01", "Недопустимые символы (B#66 a#97 n#110 k#107) в поле: /MAINBK/ - "
                               "\"Bank №1\" | Строка № 21\r\n"}}},
        {.name = "DOS names are tested and quoted converted",
         .set = {{":50:/SECO/", "1", 8},
                 {":50:/NAME/", "ТОО Ромашка!", 5},
                 {":59:/NAME/", "РГП Фонд", 12}},
         .isWin = false,
         .expected = {{"FM01", "Недопустимые символы (!#33) в поле: /NAME/ - \"ТОО Ромашка!\" | "
                               "(Сектор экономикми 1,2) Строка № 5\r\n"}}},
        {.name = "name of 61 characters",
         .set = {{":50:/NAME/", longName, 5}},
         .expected = {{"60-01", "Длина поля /NAME/ не должны превышать 60 символов:  - \"" +
                                    longName + "\" | Строка № 4\r\n"}}},
        {.name = "send code",
         .set = {{":70:/SEND/", "7", 16}},
         .expected = {{"SEND-01", "Недопустимое значение для поля: /SEND/ - \"7\" | Строка № 16"}}},
        {.name = "priority",
         .set = {{":70:/PRT/", "5", 17}},
         .expected = {{"PRT-01", "Недопустимое значение для поля: /PRT/ - \"5\" | Строка № 17"}}},
        {.name = "RNN listed for the header",
         .set = {{":50:/RNN/", "123456789012", 20}},
         .more = {Field(":50:", "/RNN/", Place::Header, false)},
         .expected = {{"RNN-01", "Недопустимое поле: /RNN/  | Строка № 20\r\n"}}},
        {.name = "RNN not listed",
         .set = {{":50:/RNN/", "123456789012", 20}},
         .expected = {{"/RNN/-2-", "Недопустимый реквизит заголовочной части: /RNN/ - "
                                   "\"123456789012\" Строка № 20"}}},
        {.name = "subfield and plain tag not in the table",
         .set = {{":70:/XYZ/", "1", 20}, {":23B:", "CRED", 21}},
         .expected = {{"/XYZ/-2-", "Недопустимый реквизит заголовочной части: /XYZ/ - \"1\" "
                                   "Строка № 20"},
                      {":23B:-2-", "Недопустимый реквизит заголовочной части: :23B: - \"CRED\" "
                                   "Строка № 21"}}},
        {.name = "DOS value of a field not permitted is quoted converted",
         .set = {{":70:/XYZ/", "Привет", 20}},
         .isWin = false,
         .expected = {{"/XYZ/-2-", "Недопустимый реквизит заголовочной части: /XYZ/ - "
                                   "\"Привет\" Строка № 20"}}},
        {.name = "lower-case subfield is found but not permitted",
         .set = {{":50:/name/", "ТОО Ромашка", 5}},
         .remove = {":50:/NAME/"},
         .expected = {{"/name/-2-", "Недопустимый реквизит заголовочной части: /name/ - "
                                    "\"ТОО Ромашка\" Строка № 5"}}},
        {.name = "mandatory field missing",
         .remove = {":70:/NUM/"},
         .expected = {{"/NUM/-1-", "Пропущен обязательный реквизит заголовочной части - /NUM/"}}},
        {.name = "optional field missing", .remove = {":70:/PRT/"}},
        {.name = "period in the header",
         .set = {{":70:/PERIOD/", "131999", 20}},
         .expected = {{"PRD-01", "Неверный формат даты: /PERIOD/ - \"131999\""}}},
        {.name = "payer BIN",
         .set = {{":50:/IDN/", "980640000014", 6}},
         .expected = {{"IDN-01", "Ошибка в значении поля: /IDN/ Контрольный разряд не "
                                 "совпадает. | Строка № 6\r\n"}}},
        {.name = "bank code",
         .set = {{":52B:", "KCJBKZK", 9}},
         .expected = {{"2013", "БИК :52B: - Длина не равна 8 или 11 символам. - \"KCJBKZK\" | "
                               "Строка № 9\r\n"}}},
        {.name = "beneficiary account",
         .set = {{":59:", "KZ1", 11}},
         .expected = {{"59-00", "ИИК: Длина ИИК не равна 20 символам. - :59: - \"KZ1\" | "
                                "Строка № 11\r\n"}}},
        {.name = "payment date tomorrow",
         .set = {{":70:/DATE/", "240516", 15}},
         .expected = {{"/DATE/-02", "Дата платежа больше текущей: /DATE/ - \"240516\""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckFixture fx;
        fx.isWin = c.isWin;
        fx.fields = HeaderTable();
        fx.fields.insert(fx.fields.end(), c.more.begin(), c.more.end());
        FileLines(fx.message, false, ValidHeader(), c.set, c.remove, c.isWin);
        CheckHeaderPart(fx.Context());
        EXPECT_EQ(fx.Findings(), c.expected);
    }
}

} // namespace
