/*
 * Checks one list entry as a person. The surname, first name and patronymic are checked for
 * forbidden characters and for all three being empty. The date of birth is checked for length and
 * form, and the operation code's first letter against the header's purpose code. PersonKeys
 * resolves the keys and the purpose code once per file, so CheckPerson only looks up values by key
 * for each entry. One field may yield several errors in the journal.
 */
#include "PersonCheck.h"

#include "CharChecks.h"
#include "MessageText.h"
#include "kz/CodePages.h"
#include "kz/DateByMask.h"
#include "kz/TextHelpers.h"
#include "swift/reading/FieldValue.h"
#include "swift/reading/MessageTexts.h"

#include <array>

namespace swift {
namespace {

struct NameField {
    const char* name; // stored name
    const char* kind; // error kind of CheckChars
    const std::string& label;
    const std::string& firstLabel; // for the part before a "/"
};

const std::array<NameField, 3>& NameFields()
{
    const MessageTexts& texts = Texts();
    // The labels are references into Texts(), bound the first time this runs; only the surname
    // gives the part before a "/" a label of its own.
    static const std::array<NameField, 3> fields{{
        {":70:/FM/", "FM", texts.surnameLabel, texts.currentSurnameLabel},
        {":70:/NM/", "NM", texts.firstNameLabel, texts.firstNameLabel},
        {":70:/FT/", "FT", texts.patronymicLabel, texts.patronymicLabel},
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
                             MessageText({label, part, "\"", Texts().lineMark, LineNo(stored)}));
}

// Checks one name field; answers whether both its parts are empty. A field
// may hold two names split by "/" (a former and a current surname).
bool CheckNameField(const ContentCheck& check, const NameField& field, const FieldValue& stored)
{
    // A text of nothing but blanks trims to empty in either code page.
    std::string converted;
    std::string_view text = ValueText(stored);
    // A DOS value is converted first, so the checks below see the same code page whatever the
    // file's.
    if (!check.isWin) {
        converted = kz::OemTextToAnsi(text, true);
        text = converted;
    }
    text = kz::TrimText(text);
    std::string_view first = text;
    const size_t slash = kz::FindByte(text, '/');
    // For "AAA / BBB", first becomes "AAA" and text "BBB", each trimmed; without a "/" both hold
    // the whole trimmed value.
    if (slash != std::string_view::npos) {
        first = kz::TrimText(text.substr(0, slash));
        text = kz::TrimText(text.substr(slash + 1));
    }
    CheckNameChars(check, field, field.label, text, stored);
    // When both parts read the same they are checked only once, so one fault is not reported
    // twice.
    if (slash != std::string_view::npos && first != text)
        CheckNameChars(check, field, field.firstLabel, first, stored);
    // Without a "/" both views are the same text, so this is just whether the value is empty.
    return text.empty() && first.empty();
}

void CheckBirthDate(const ContentCheck& check, const FieldValue& stored)
{
    const MessageTexts& texts = Texts();
    const std::string_view value = ValueText(stored);
    // Length and form are tested separately, so one bad value can give both DT-01 and DT-02.
    if (value.size() != 8)
        check.journal.AddError(
            "DT-01", MessageText({texts.birthDateLength, value, texts.lineMark, LineNo(stored)}));
    if (!kz::DateByMask("yyyymmdd", value, check.clock.CurrentYear()))
        check.journal.AddError("DT-02", MessageText({texts.birthDateFormat, value, "\"",
                                                     texts.lineMark, LineNo(stored)}));
}

// The first letters an operation code may have under a purpose code; empty
// when the purpose code sets no rule.
std::string_view AllowedPrefixes(std::string_view purpose)
{
    // Each rule is a set of allowed first letters: under "010", for example, a code starting with
    // C, V or D passes.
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
    if (first == '\xD1')
        return Texts().cyrillicEsHint;
    if (first == '\xD0')
        return Texts().cyrillicErHint;
    return {};
}

void CheckOperationCode(const ContentCheck& check, const FieldValue& stored,
                        std::string_view purpose)
{
    const MessageTexts& texts = Texts();
    const std::string_view value = ValueText(stored);
    const std::string_view prefixes = AllowedPrefixes(purpose);
    std::string hint;
    // An empty value skips this test and gets only OPV-03; a purpose code with no rule skips it
    // too.
    if (!value.empty() && !prefixes.empty() &&
        kz::FindByte(prefixes, value.front()) == std::string_view::npos) {
        // The hint stays empty unless the first byte is one of the two CyrillicHint knows, and it
        // is added to OPV-02 as well.
        hint = CyrillicHint(value.front());
        check.journal.AddError("OPV-01",
                               MessageText({texts.operationCodePrefix, purpose, ") - \"", value,
                                            "\"", texts.lineMark, LineNo(stored), hint}));
    }
    if (value.size() > 1)
        check.journal.AddError("OPV-02", MessageText({texts.operationCodeExtraChars, value, "\"",
                                                      texts.lineMark, LineNo(stored), hint}));
    if (value.empty())
        check.journal.AddError(
            "OPV-03", MessageText({texts.operationCodeEmpty, texts.lineMark, LineNo(stored)}));
}

} // namespace

PersonKeys::PersonKeys(const ParsedMessage& message)
    : names{message.Key(NameFields()[0].name), message.Key(NameFields()[1].name),
            message.Key(NameFields()[2].name)},
      birthDate(message.Key(":70:/DT/")), operationCode(message.Key(":70:/OPV/")),
      purposeCode(ValueText(message.Header().Value(":70:/KNP/")))
{
}

void CheckPerson(const ContentCheck& check, const NameValueList& entry, const PersonKeys& keys)
{
    const std::array<NameField, 3>& nameFields = NameFields();
    bool allEmpty = true;
    // The field's check comes before "&&", so all three fields are checked even after one is found
    // non-empty.
    for (size_t i = 0; i < nameFields.size(); ++i)
        allEmpty = CheckNameField(check, nameFields[i], entry.Value(keys.names[i])) && allEmpty;
    if (allEmpty)
        check.journal.AddError("", Texts().fullNameEmpty);
    CheckBirthDate(check, entry.Value(keys.birthDate));
    CheckOperationCode(check, entry.Value(keys.operationCode), keys.purposeCode);
}

} // namespace swift
