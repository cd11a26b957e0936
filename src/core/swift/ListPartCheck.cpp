/*
 * Checks every list entry of a parsed message against the list part of the field table: mandatory
 * fields, the value of each present field by a rule chosen from its code, and fields the table
 * does not permit there. CheckListPart builds the descriptors and person keys once, then sets each
 * entry's number on the journal before checking it, so that entry's errors carry the number.
 * Nothing is checked when the file was refused.
 */
#include "ListPartCheck.h"

#include "AmountChecks.h"
#include "DateChecks.h"
#include "FieldValue.h"
#include "MessageText.h"
#include "PermittedFields.h"
#include "PersonCheck.h"
#include "RnnField.h"
#include "kz/Cp1251Text.h"
#include "kz/IinBinCheck.h"
#include "kz/TextHelpers.h"

#include <vector>

namespace swift {
namespace {

// What is checked of a present list field, by its code.
enum class ValueRule { None, EntryNumber, Amount, Person, Period, Rnn, Iin };

// The whole code must match. For example ":32B:" gives Amount, while a code not in the table, such
// as ":70:/NM/", gives None and only its presence is checked.
ValueRule RuleFor(const std::string& code)
{
    static const std::pair<const char*, ValueRule> rules[] = {
        {":21:", ValueRule::EntryNumber}, {":32B:", ValueRule::Amount},
        {"/OPV/", ValueRule::Person},     {"/PERIOD/", ValueRule::Period},
        {"/RNN/", ValueRule::Rnn},        {"/IDN/", ValueRule::Iin},
    };
    for (const auto& [ruleCode, rule] : rules)
        if (code == ruleCode)
            return rule;
    return ValueRule::None;
}

// A descriptor of the list part with the name its field is stored under and
// its value rule, worked out once per file.
struct ListDescriptor {
    // Refers into check.fields, which must outlive the descriptors.
    const FieldDescriptor& field;
    FieldKey key;
    ValueRule rule;
};

// Fields outside the header, and fields allowed in either part, belong to the list part.
bool InListPart(const FieldDescriptor& field)
{
    return !field.header || field.either;
}

void CheckEntryNumber(const ContentCheck& check, const FieldDescriptor& field,
                      std::string_view value)
{
    static const std::string invalid = kz::Cp1251("Недопустимое значение для поля: ");
    // A value counts as invalid when TextToIntDef gives a negative number, including the -1 passed
    // as default. For example "0" and "12" pass, while "-5" is reported under 21-01.
    if (kz::TextToIntDef(value, -1) < 0)
        AddValueError(check.journal, "21-01", invalid, field.code, value);
}

void CheckPersonIin(const ContentCheck& check, const NameValueList& entry, const FieldValue& stored,
                    const PersonKeys& keys)
{
    static const std::string message = kz::Cp1251("Ошибка в значении поля: /IDN/ ");
    // The IIN/BIN text is validated together with the entry's birth date, with the strictness set
    // by idnCrcOnly. Any failure is reported under IDN-02 with the reason CheckIinBin gives.
    const kz::IdCheckResult idCheck = kz::CheckIinBin(
        ValueText(stored), true, ValueText(entry.Value(keys.birthDate)), check.options.idnCrcOnly);
    if (!idCheck.valid)
        check.journal.AddError("IDN-02",
                               MessageText({message, idCheck.reason, LineMark(), LineNo(stored)}));
}

// The value of a present field, by the descriptor's rule.
void CheckPresentField(const ContentCheck& check, const NameValueList& entry,
                       const ListDescriptor& descriptor, const FieldValue& stored,
                       const PersonKeys& keys)
{
    const FieldDescriptor& field = descriptor.field;
    // A field allowed in either part that is held and also present in this entry is reported under
    // its code plus "-3-", yet its value is still checked below.
    if (field.either && field.held) {
        static const std::string inHeader =
            kz::Cp1251("Поле PERIOD уже присутствует в заголовочной части: ");
        check.journal.AddError(field.code + "-3-", inHeader + field.code);
    }
    const std::string_view value = ValueText(stored);
    switch (descriptor.rule) {
    case ValueRule::EntryNumber:
        CheckEntryNumber(check, field, value);
        break;
    case ValueRule::Amount:
        CheckAmount(check, value, field);
        break;
    // The /OPV/ field starts the check of the whole person in this entry: the names, the birth
    // date and the operation code.
    case ValueRule::Person:
        CheckPerson(check, entry, keys);
        break;
    case ValueRule::Period:
        CheckPeriod(check, value);
        break;
    case ValueRule::Rnn:
        ReportRnnField(check, stored);
        break;
    case ValueRule::Iin:
        CheckPersonIin(check, entry, stored, keys);
        break;
    case ValueRule::None:
        break;
    }
}

void CheckEntryFields(const ContentCheck& check, const NameValueList& entry,
                      const std::vector<ListDescriptor>& descriptors, const PersonKeys& keys)
{
    static const std::string missing =
        kz::Cp1251("Пропущен обязательный реквизит списочной части: ");
    for (const ListDescriptor& descriptor : descriptors) {
        const FieldDescriptor& field = descriptor.field;
        // A missing mandatory field is excused only when it is an either-part field that is held.
        if (const FieldValue stored = entry.Value(descriptor.key); stored.present)
            CheckPresentField(check, entry, descriptor, stored, keys);
        else if (field.mandatory && !(field.either && field.held))
            check.journal.AddError(field.code + "-3-", missing + field.code);
    }
}

} // namespace

void CheckListPart(const ContentCheck& check)
{
    static const std::string notPermitted = kz::Cp1251("Недопустимый реквизит списочной части: ");
    static const std::string lineNote = "\"" + LineMark();
    if (check.refused)
        return;
    std::vector<ListDescriptor> descriptors;
    // Keeps table order, which is the order in which one entry's errors appear.
    for (const FieldDescriptor& field : check.fields)
        if (InListPart(field))
            descriptors.push_back(
                {field, check.message.Key(field.LookupName()), RuleFor(field.code)});
    // Uses the same InListPart choice as the descriptors, but keys fields by tag and code.
    const PermittedFields permitted(check.fields, InListPart);
    const PersonKeys keys(check.message);
    int entryNo = 0;
    for (const NameValueList& entry : check.message.Entries()) {
        // Entries are numbered from 1.
        check.journal.SetEntryNo(++entryNo);
        CheckEntryFields(check, entry, descriptors, keys);
        ReportFieldsNotPermitted(check, entry, permitted, "-4-", notPermitted, lineNote);
    }
}

} // namespace swift
