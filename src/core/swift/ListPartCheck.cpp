#include "ListPartCheck.h"

#include "AmountChecks.h"
#include "DateChecks.h"
#include "MessageText.h"
#include "PermittedFields.h"
#include "PersonCheck.h"
#include "RnnField.h"
#include "FieldValue.h"
#include "kz/Cp1251Text.h"
#include "kz/IinBinCheck.h"
#include "kz/TextHelpers.h"

#include <vector>

namespace swift {
namespace {

// A descriptor of the list part with the name its field is stored under.
struct ListDescriptor {
    const FieldDescriptor& field;
    std::string lookupName;
};

bool InListPart(const FieldDescriptor& field)
{
    return !field.header || field.either;
}

void CheckEntryNumber(const ContentCheck& check, const FieldDescriptor& field,
                      std::string_view value)
{
    static const std::string invalid = kz::Cp1251("Недопустимое значение для поля: ");
    if (kz::TextToIntDef(value, -1) < 0)
        AddValueError(check.journal, "21-01", invalid, field.code, value);
}

void CheckPersonIin(const ContentCheck& check, const NameValueList& entry,
                    const FieldValue& stored)
{
    static const std::string message = kz::Cp1251("Ошибка в значении поля: /IDN/ ");
    const kz::Verdict verdict = kz::CheckIinBin(ValueText(stored), true,
                                                ValueText(entry.Value(":70:/DT/")),
                                                check.options.idnCrcOnly);
    if (!verdict.valid)
        check.journal.AddError("IDN-02",
                               MessageText({message, verdict.reason, LineMark(), LineNo(stored)}));
}

// The value of a present field, by the descriptor's code.
void CheckPresentField(const ContentCheck& check, const NameValueList& entry,
                       const FieldDescriptor& field, const FieldValue& stored)
{
    static const std::string inHeader =
        kz::Cp1251("Поле PERIOD уже присутствует в заголовочной части: ");
    if (field.either && field.held)
        check.journal.AddError(field.code + "-3-", inHeader + field.code);
    const std::string& code = field.code;
    const std::string_view value = ValueText(stored);
    if (code == ":21:")
        CheckEntryNumber(check, field, value);
    else if (code == ":32B:")
        CheckAmount(check, value, field);
    else if (code == "/OPV/")
        CheckPerson(check, entry);
    else if (code == "/PERIOD/")
        CheckPeriod(check, value);
    else if (code == "/RNN/")
        ReportRnnField(check, stored);
    else if (code == "/IDN/")
        CheckPersonIin(check, entry, stored);
}

void CheckEntryFields(const ContentCheck& check, const NameValueList& entry,
                      const std::vector<ListDescriptor>& descriptors)
{
    static const std::string missing =
        kz::Cp1251("Пропущен обязательный реквизит списочной части: ");
    for (const auto& [field, lookupName] : descriptors) {
        if (const FieldValue stored = entry.Value(lookupName); stored.present)
            CheckPresentField(check, entry, field, stored);
        else if (field.mandatory && !(field.either && field.held))
            check.journal.AddError(field.code + "-3-", missing + field.code);
    }
}

} // namespace

void CheckListPart(const ContentCheck& check)
{
    static const std::string notPermitted =
        kz::Cp1251("Недопустимый реквизит списочной части: ");
    static const std::string lineNote = "\"" + LineMark();
    if (check.refused)
        return;
    std::vector<ListDescriptor> descriptors;
    for (const FieldDescriptor& field : check.fields)
        if (InListPart(field))
            descriptors.push_back({field, field.LookupName()});
    const PermittedFields permitted(check.fields, InListPart);
    int entryNo = 0;
    for (const NameValueList& entry : check.message.Entries()) {
        check.journal.SetEntryNo(++entryNo);
        CheckEntryFields(check, entry, descriptors);
        ReportFieldsNotPermitted(check, entry, permitted, "-4-", notPermitted, lineNote);
    }
}

} // namespace swift
