#include "ListPartCheck.h"

#include "AmountChecks.h"
#include "DateChecks.h"
#include "MessageText.h"
#include "PermittedFields.h"
#include "PersonCheck.h"
#include "RnnField.h"
#include "kz/IinBinCheck.h"
#include "kz/TextHelpers.h"
#include "swift/reading/FieldValue.h"
#include "swift/reading/MessageTexts.h"

#include <vector>

namespace swift {
namespace {

// What is checked of a present list field, by its code.
enum class ValueRule { None, EntryNumber, Amount, Person, Period, Rnn, Iin };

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
    const FieldDescriptor& field;
    FieldKey key;
    ValueRule rule;
};

bool InListPart(const FieldDescriptor& field)
{
    return !field.header || field.either;
}

void CheckEntryNumber(const ContentCheck& check, const FieldDescriptor& field,
                      std::string_view value)
{
    if (kz::TextToIntDef(value, -1) < 0)
        AddValueError(check.journal, "21-01", Texts().invalidFieldValue, field.code, value);
}

void CheckPersonIin(const ContentCheck& check, const NameValueList& entry, const FieldValue& stored,
                    const PersonKeys& keys)
{
    const MessageTexts& texts = Texts();
    const kz::IdCheckResult idCheck = kz::CheckIinBin(
        ValueText(stored), true, ValueText(entry.Value(keys.birthDate)), check.options.idnCrcOnly);
    if (!idCheck.valid)
        check.journal.AddError("IDN-02", MessageText({texts.idnValueError, idCheck.reason,
                                                      texts.lineMark, LineNo(stored)}));
}

// The value of a present field, by the descriptor's rule.
void CheckPresentField(const ContentCheck& check, const NameValueList& entry,
                       const ListDescriptor& descriptor, const FieldValue& stored,
                       const PersonKeys& keys)
{
    const FieldDescriptor& field = descriptor.field;
    if (field.either && field.held)
        check.journal.AddError(field.code + "-3-", Texts().periodAlsoInHeader + field.code);
    const std::string_view value = ValueText(stored);
    switch (descriptor.rule) {
    case ValueRule::EntryNumber:
        CheckEntryNumber(check, field, value);
        break;
    case ValueRule::Amount:
        CheckAmount(check, value, field);
        break;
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
    for (const ListDescriptor& descriptor : descriptors) {
        const FieldDescriptor& field = descriptor.field;
        if (const FieldValue stored = entry.Value(descriptor.key); stored.present)
            CheckPresentField(check, entry, descriptor, stored, keys);
        else if (field.mandatory && !(field.either && field.held))
            check.journal.AddError(field.code + "-3-", Texts().listFieldMissing + field.code);
    }
}

} // namespace

void CheckListPart(const ContentCheck& check)
{
    if (check.refused)
        return;
    std::vector<ListDescriptor> descriptors;
    for (const FieldDescriptor& field : check.fields)
        if (InListPart(field))
            descriptors.push_back(
                {field, check.message.Key(field.LookupName()), RuleFor(field.code)});
    const PermittedFields permitted(check.fields, InListPart);
    const PersonKeys keys(check.message);
    const MessageTexts& texts = Texts();
    int entryNo = 0;
    for (const NameValueList& entry : check.message.Entries()) {
        check.journal.SetEntryNo(++entryNo);
        CheckEntryFields(check, entry, descriptors, keys);
        ReportFieldsNotPermitted(check, entry, permitted, "-4-", texts.listFieldNotPermitted,
                                 texts.quotedLineMark);
    }
}

} // namespace swift
