/*
 * Drives CheckListPart through a table of cases, each a variation on one valid employee entry
 * filed under a header whose /KNP/ is 010. A case may replace or add lines, drop lines by name, or
 * append descriptors to the base table. It may also mark the period as already held by the header,
 * compare the IIN with the birth date as well as its check digit, or file the entry in the DOS
 * code page. Each case gets a fresh fixture, so nothing carries over between cases. Expected
 * findings are written without the entry heading, and the loop puts the heading in front whenever
 * any finding is expected.
 */
#include "swift/checks/ListPartCheck.h"

#include "CheckFixture.h"

#include <gtest/gtest.h>

using namespace swift;
using namespace swift::test;

namespace {

// One correct employee entry.
const std::vector<Line>& ValidEntry()
{
    // Each line is a name, a value and a file line number. The numbers 20 to 28 are the ones
    // findings quote after "Строка №", and added lines take 30 or 31 so they stand apart. The
    // vector is built once and shared read-only by every case.
    static const std::vector<Line> lines{
        {":21:", "1", 20},        {":32B:", "KZT100,00", 21},        {":70:/FM/", "Иванов", 22},
        {":70:/NM/", "Иван", 23}, {":70:/FT/", "Иванович", 24},      {":70:/DT/", "19900115", 25},
        {":70:/OPV/", "C", 26},   {":70:/IDN/", "900115300122", 27}, {":70:/PERIOD/", "052024", 28},
    };
    return lines;
}

// Base table: /KNP/ belongs to the header and /PERIOD/ may stand in either part. The last flag is
// set for :21:, :32B:, /OPV/, /IDN/, /PERIOD/ and /KNP/, and removing /OPV/ or /PERIOD/ yields a
// missing-field finding. A fresh table comes back from each call, so cases can append to it.
FieldTable ListTable()
{
    return {
        Field(":70:", "/KNP/", Place::Header, true), Field(":21:", ":21:", Place::List, true),
        Field(":32B:", ":32B:", Place::List, true),  Field(":70:", "/FM/", Place::List, false),
        Field(":70:", "/NM/", Place::List, false),   Field(":70:", "/FT/", Place::List, false),
        Field(":70:", "/DT/", Place::List, false),   Field(":70:", "/OPV/", Place::List, true),
        Field(":70:", "/IDN/", Place::List, true),   Field(":70:", "/PERIOD/", Place::Either, true),
    };
}

struct EntryCase {
    const char* name;
    // Lines to put in the entry; a line named like one in ValidEntry takes its place.
    std::vector<Line> set = {};
    // Names of ValidEntry lines to leave out.
    std::vector<std::string> remove = {};
    // Descriptors appended to ListTable for this case only.
    std::vector<FieldDescriptor> more = {};
    bool periodHeld = false; // the header part holds the period
    // Copied into options.idnCrcOnly. False makes the IIN also compared with /DT/, so a birth date
    // one day off yields IDN-02 on the /IDN/ line.
    bool crcOnly = true;
    // Selects the code page the entry is filed in; findings still quote values converted, as the
    // DOS case shows with "Тест".
    bool isWin = true;
    std::vector<Finding> expected = {}; // below the entry heading
};

// A removed /OPV/ gives only the missing-field finding and no name findings, even with a Latin
// /FM/. A period in both parts is reported as a duplicate and its value is still checked. :21:
// accepts 0 but refuses -1, letters and empty. /RNN/ yields RNN-01 when listed and the
// not-permitted finding when not. A lower-case /opv/ is checked as an operation code and also
// refused as a name. A blank value is quoted trimmed.
TEST(CheckListPart, PresenceValuesAndPermissions)
{
    const EntryCase cases[] = {
        {.name = "valid"},
        {.name = "no operation code: no person checks",
         .set = {{":70:/FM/", "Smith", 22}},
         .remove = {":70:/OPV/"},
         .expected = {{"/OPV/-3-", "Пропущен обязательный реквизит списочной части: /OPV/"}}},
        {.name = "period in both parts",
         .set = {{":70:/PERIOD/", "131999", 28}},
         .periodHeld = true,
         .expected = {{"/PERIOD/-3-",
                       "Поле PERIOD уже присутствует в заголовочной части: /PERIOD/"},
                      {"PRD-01", "Неверный формат даты: /PERIOD/ - \"131999\""}}},
        {.name = "period in neither part",
         .remove = {":70:/PERIOD/"},
         .expected = {{"/PERIOD/-3-", "Пропущен обязательный реквизит списочной части: /PERIOD/"}}},
        {.name = "period in the header only", .remove = {":70:/PERIOD/"}, .periodHeld = true},
        {.name = "entry number 0", .set = {{":21:", "0", 20}}},
        {.name = "negative entry number",
         .set = {{":21:", "-1", 20}},
         .expected = {{"21-01", "Недопустимое значение для поля: :21: - \"-1\""}}},
        {.name = "entry number with a letter",
         .set = {{":21:", "12A", 20}},
         .expected = {{"21-01", "Недопустимое значение для поля: :21: - \"12A\""}}},
        {.name = "empty entry number",
         .set = {{":21:", "", 20}},
         .expected = {{"21-01", "Недопустимое значение для поля: :21: - \"\""}}},
        {.name = "amount without comma",
         .set = {{":32B:", "KZT100", 21}},
         .expected = {{":32B:-02", "Неверный Формат суммы: :32B: - \"KZT100\""}}},
        {.name = "RNN listed for the list part",
         .set = {{":70:/RNN/", "123456789012", 30}},
         .more = {Field(":70:", "/RNN/", Place::List, false)},
         .expected = {{"RNN-01", "Недопустимое поле: /RNN/  | Строка № 30\r\n"}}},
        {.name = "a code with a header rule only is tested for presence in an entry",
         .set = {{":70:/SEND/", "7", 30}},
         .more = {Field(":70:", "/SEND/", Place::List, false)}},
        {.name = "RNN not listed",
         .set = {{":70:/RNN/", "123456789012", 30}},
         .expected = {{"/RNN/-4-", "Недопустимый реквизит списочной части: /RNN/ - "
                                   "\"123456789012\" | Строка № 30"}}},
        {.name = "lower-case operation code is checked and not permitted",
         .set = {{":70:/opv/", "P", 26}},
         .remove = {":70:/OPV/"},
         .expected = {{"OPV-01", "Код операции не соответствует префиксу: (010) - \"P\" | "
                                 "Строка № 26"},
                      {"/opv/-4-", "Недопустимый реквизит списочной части: /opv/ - \"P\" | "
                                   "Строка № 26"}}},
        {.name = "IIN check digit",
         .set = {{":70:/IDN/", "900115300123", 27}},
         .expected = {{"IDN-02", "Ошибка в значении поля: /IDN/ Контрольный разряд не "
                                 "совпадает. | Строка № 27"}}},
        {.name = "IIN against the entry's birth date",
         .set = {{":70:/DT/", "19900116", 25}},
         .crcOnly = false,
         .expected = {{"IDN-02", "Ошибка в значении поля: /IDN/ Первые 6 разрядов не совпадают "
                                 "с датой рождения. | Строка № 27"}}},
        {.name = "header-only field in an entry",
         .set = {{":70:/KNP/", "010", 31}},
         .expected = {{"/KNP/-4-", "Недопустимый реквизит списочной части: /KNP/ - \"010\" | "
                                   "Строка № 31"}}},
        {.name = "blank value of a field not permitted",
         .set = {{":70:/XX/", "  ", 31}},
         .expected = {{"/XX/-4-", "Недопустимый реквизит списочной части: /XX/ - \"\" | "
                                  "Строка № 31"}}},
        {.name = "DOS entry: names pass, a value not permitted is quoted converted",
         .set = {{":70:/XX/", "Тест", 31}},
         .isWin = false,
         .expected = {{"/XX/-4-", "Недопустимый реквизит списочной части: /XX/ - \"Тест\" | "
                                  "Строка № 31"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture per case keeps findings and table marks from leaking between cases.
        CheckFixture fx;
        fx.isWin = c.isWin;
        fx.options.idnCrcOnly = c.crcOnly;
        fx.fields = ListTable();
        fx.fields.insert(fx.fields.end(), c.more.begin(), c.more.end());
        // Every descriptor is reassigned, so held ends true only on Place::Either fields, here
        // /PERIOD/, and only when the case says the header already holds the period.
        for (FieldDescriptor& field : fx.fields)
            field.held = field.either && c.periodHeld;
        // The header /KNP/ 010 sets the prefix that /OPV/ is judged against, which is why "P" is
        // refused with "(010)" in the message.
        PutHeader(fx.message, ":70:/KNP/", "010", 19);
        // Files ValidEntry with the case's overrides and removals, in the case's code page.
        FileLines(fx.message, true, ValidEntry(), c.set, c.remove, c.isWin);
        CheckListPart(fx.Context());
        std::vector<Finding> expected = c.expected;
        // The heading finding has an empty code and starts with CR LF. It is expected only when
        // the entry has findings, so a clean case expects an empty list.
        if (!expected.empty())
            expected.insert(expected.begin(), {"", "\r\nРегистрационный номер: 1"});
        EXPECT_EQ(fx.Findings(), expected);
    }
}

} // namespace
