/*
 * Checks one employee in a list entry: the characters of each of the three name fields, that not
 * all three are empty, the birth date, and the operation code against the header's purpose code.
 * PersonKeys resolves the stored names once per message, so each entry is looked up by key.
 * NameFields lists the name fields in the same order as those keys.
 */
#include "PersonCheck.h"

#include "CharChecks.h"
#include "FieldValue.h"
#include "MessageText.h"
#include "kz/CodePages.h"
#include "kz/Cp1251Text.h"
#include "kz/DateByMask.h"
#include "kz/TextHelpers.h"

#include <array>

namespace swift {
namespace {

struct NameField {
    const char* name; // stored name
    const char* kind; // error kind of CheckChars
    std::string label;
    std::string firstLabel; // for the part before a "/"
};

// The order here must match keys.names, which PersonKeys fills from this same array.
const std::array<NameField, 3>& NameFields()
{
    static const std::array<NameField, 3> fields{{
        {":70:/FM/", "FM", kz::Cp1251("фамилии: /FM/ - \""),
         kz::Cp1251("текущей фамилии: /FM/ - \"")},
        {":70:/NM/", "NM", kz::Cp1251("имени: /NM/ - \""), kz::Cp1251("имени: /NM/ - \"")},
        {":70:/FT/", "FT", kz::Cp1251("отчестве: /FT/ - \""), kz::Cp1251("отчестве: /FT/ - \"")},
    }};
    return fields;
}

// Reports the characters of one name part outside the letters.
void CheckNameChars(const ContentCheck& check, const NameField& field, const std::string& label,
                    std::string_view part, const FieldValue& stored)
{
    const std::string list = ForbiddenCharList(part, false);
    if (!list.empty())
        ReportForbiddenChars(check, field.kind, list,
                             MessageText({label, part, "\"", LineMark(), LineNo(stored)}));
}

// Checks one name field; answers whether both its parts are empty. A field
// may hold two names split by "/" (a former and a current surname).
bool CheckNameField(const ContentCheck& check, const NameField& field, const FieldValue& stored)
{
    // A text of nothing but blanks trims to empty in either code page.
    std::string converted;
    std::string_view text = ValueText(stored);
    // A DOS value is converted first. converted must outlive text, which then points into it.
    if (!check.isWin) {
        converted = kz::OemTextToAnsi(text, true);
        text = converted;
    }
    text = kz::TrimText(text);
    std::string_view first = text;
    const size_t slash = text.find('/');
    // Example: "A / B" gives first "A", checked under firstLabel, and text "B", checked under
    // label. Without a slash, first equals text and is checked only once.
    if (slash != std::string_view::npos) {
        first = kz::TrimText(text.substr(0, slash));
        text = kz::TrimText(text.substr(slash + 1));
    }
    CheckNameChars(check, field, field.label, text, stored);
    // Equal parts are checked only once, so the same bad characters are not reported twice.
    if (slash != std::string_view::npos && first != text)
        CheckNameChars(check, field, field.firstLabel, first, stored);
    return text.empty() && first.empty();
}

void CheckBirthDate(const ContentCheck& check, const FieldValue& stored)
{
    static const std::string badLength =
        kz::Cp1251("Длина даты рождения должна быть 8 символов: /DT/");
    static const std::string badFormat = kz::Cp1251("Неверный формат даты рожнения: /DT/ - \"");
    const std::string_view value = ValueText(stored);
    // The length check and the mask check are independent, so one value can raise both DT-01 and
    // DT-02. The mask check takes the current year from the clock.
    if (value.size() != 8)
        check.journal.AddError("DT-01",
                               MessageText({badLength, value, LineMark(), LineNo(stored)}));
    if (!kz::DateByMask("yyyymmdd", value, check.clock.CurrentYear()))
        check.journal.AddError("DT-02",
                               MessageText({badFormat, value, "\"", LineMark(), LineNo(stored)}));
}

// The first letters an operation code may have under a purpose code; empty
// when the purpose code sets no rule.
std::string_view AllowedPrefixes(std::string_view purpose)
{
    // Example: purpose "010" allows codes starting with C, V or D. Purpose "001" sets no rule, so
    // any first letter passes.
    if (purpose == "121" || purpose == "123")
        return "C";
    if (purpose == "015" || purpose == "009")
        return "P";
    if (purpose == "012" || purpose == "017")
        return "S";
    if (purpose == "010" || purpose == "019")
        return "CVD";
    return {};
}

// A hint for a Cyrillic letter written where the Latin one was meant.
std::string CyrillicHint(char first)
{
    // Only the two bytes tested here get a hint; any other first byte gets the empty text.
    if (first == '\xD1')
        return kz::Cp1251("\r\n(С - не латинская)");
    if (first == '\xD0')
        return kz::Cp1251("\r\n(Р - не латинская)");
    return {};
}

void CheckOperationCode(const ContentCheck& check, const FieldValue& stored,
                        std::string_view purpose)
{
    static const std::string noMatch = kz::Cp1251("Код операции не соответствует префиксу: (");
    static const std::string extra = kz::Cp1251("Поле содержит лишние символы: \"");
    static const std::string empty = kz::Cp1251("Поле OPV не может быть пустым.");
    const std::string_view value = ValueText(stored);
    const std::string_view prefixes = AllowedPrefixes(purpose);
    // hint is set only on a prefix mismatch, and it is then also added to the OPV-02 message.
    std::string hint;
    if (!value.empty() && !prefixes.empty() &&
        prefixes.find(value.front()) == std::string_view::npos) {
        hint = CyrillicHint(value.front());
        check.journal.AddError("OPV-01", MessageText({noMatch, purpose, ") - \"", value, "\"",
                                                      LineMark(), LineNo(stored), hint}));
    }
    // Example: under purpose "010", value "C" passes, "CX" raises only OPV-02, and "X" raises only
    // OPV-01.
    if (value.size() > 1)
        check.journal.AddError("OPV-02",
                               MessageText({extra, value, "\"", LineMark(), LineNo(stored), hint}));
    if (value.empty())
        check.journal.AddError("OPV-03", MessageText({empty, LineMark(), LineNo(stored)}));
}

} // namespace

// Looks up the keys of the name, birth date and operation code fields once. It keeps the text of
// the header's KNP value as the purpose code.
PersonKeys::PersonKeys(const ParsedMessage& message)
    : names{message.Key(NameFields()[0].name), message.Key(NameFields()[1].name),
            message.Key(NameFields()[2].name)},
      birthDate(message.Key(":70:/DT/")), operationCode(message.Key(":70:/OPV/")),
      purposeCode(ValueText(message.Header().Value(":70:/KNP/")))
{
}

void CheckPerson(const ContentCheck& check, const NameValueList& entry, const PersonKeys& keys)
{
    static const std::string noName = kz::Cp1251("ФИО не может быть пустым.");
    const std::array<NameField, 3>& nameFields = NameFields();
    bool allEmpty = true;
    for (size_t i = 0; i < nameFields.size(); ++i)
        allEmpty = CheckNameField(check, nameFields[i], entry.Value(keys.names[i])) && allEmpty;
    if (allEmpty)
        check.journal.AddError("", noName);
    CheckBirthDate(check, entry.Value(keys.birthDate));
    CheckOperationCode(check, entry.Value(keys.operationCode), keys.purposeCode);
}

} // namespace swift
