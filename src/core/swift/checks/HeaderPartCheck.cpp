#include "HeaderPartCheck.h"

#include "CharChecks.h"
#include "DateChecks.h"
#include "MessageText.h"
#include "PermittedFields.h"
#include "RnnField.h"
#include "kz/BicCheck.h"
#include "kz/CodePages.h"
#include "kz/IikCheck.h"
#include "kz/IinBinCheck.h"
#include "kz/TextHelpers.h"
#include "swift/reading/FieldValue.h"
#include "swift/reading/MessageTexts.h"

#include <unordered_map>

namespace swift {
namespace {

// A header field found for a descriptor, with what its value rule needs.
struct HeaderField {
    const ContentCheck& check;
    const FieldDescriptor& descriptor;
    FieldValue stored;
    int sector; // economic sector of the payer

    std::string_view Value() const { return ValueText(stored); }
    std::string Line() const { return LineNo(stored); }
    FieldValue HeaderValue(std::string_view name) const
    {
        return check.message.Header().Value(name);
    }
    // The value as the messages quote a name: in 1251 even from a DOS file.
    std::string Converted() const { return kz::OemTextToAnsi(Value(), !check.isWin); }
    void AddError(std::string_view code, const std::string& text) const
    {
        check.journal.AddError(code, text);
    }
};

using ValueRule = void (*)(const HeaderField&);

// "Недопустимое значение для поля: " with the code, `joiner`, the quoted value and the line.
void ReportInvalidValue(const HeaderField& field, std::string_view errorCode,
                        std::string_view joiner = " - \"")
{
    const MessageTexts& texts = Texts();
    field.AddError(errorCode, MessageText({texts.invalidFieldValue, field.descriptor.code, joiner,
                                           field.Value(), "\"", texts.lineMark, field.Line()}));
}

void CheckBin(const HeaderField& field)
{
    const MessageTexts& texts = Texts();
    const kz::IdCheckResult idCheck =
        kz::CheckIinBin(field.Value(), false, {}, field.check.options.idnCrcOnly);
    if (!idCheck.valid)
        field.AddError("IDN-01", MessageText({texts.idnValueError, idCheck.reason, texts.lineMark,
                                              field.Line(), "\r\n"}));
}

void CheckResidency(const HeaderField& field)
{
    const std::string_view value = field.Value();
    if (value != "1" && (field.descriptor.tag == ":59:" || value != "2"))
        ReportInvalidValue(field, "IRS-01");
}

// Compared as text: "15" passes, "0" and "90" do not; "A" Latin or "А" Cyrillic.
void CheckSector(const HeaderField& field)
{
    const std::string_view value = field.Value();
    const bool valid = (value >= "1" && value <= "9") || value == "A" || value == "\xC0";
    if (!valid)
        ReportInvalidValue(field, "SECO-01", " = \"");
}

void CheckBankCode(const HeaderField& field)
{
    const MessageTexts& texts = Texts();
    const FieldValue stored = field.HeaderValue(field.descriptor.tag);
    const std::string_view value = ValueText(stored);
    const kz::IdCheckResult idCheck = kz::CheckBic(value);
    if (!idCheck.valid)
        field.AddError(
            "2013", MessageText({texts.bankCodeLabel, field.descriptor.code, " - ", idCheck.reason,
                                 " - \"", value, "\"", texts.lineMark, LineNo(stored), "\r\n"}));
}

void CheckBeneficiaryAccount(const HeaderField& field)
{
    const MessageTexts& texts = Texts();
    const FieldValue stored = field.HeaderValue(":59:");
    const std::string_view value = ValueText(stored);
    const kz::IdCheckResult idCheck = kz::CheckIik(value);
    if (!idCheck.valid)
        field.AddError("59-00", MessageText({texts.accountLabel, idCheck.reason, " - :59: - \"",
                                             value, "\"", texts.lineMark, LineNo(stored), "\r\n"}));
}

// The permitted characters of a name-like subfield, with or without regard to the sector.
void CheckNameChars(const HeaderField& field, std::string_view code, bool sectorRule)
{
    if (sectorRule && field.sector != 1 && field.sector != 2)
        return;
    const MessageTexts& texts = Texts();
    const std::string converted = field.Converted();
    CheckChars(field.check, converted, "FM", true,
               MessageText({texts.fieldLabel, code, " - \"", converted, "\"",
                            sectorRule ? texts.sectorLineMark : texts.lineMark, field.Line()}));
}

void CheckName(const HeaderField& field)
{
    const MessageTexts& texts = Texts();
    CheckNameChars(field, "/NAME/", true);
    if (field.Value().size() > 60)
        field.AddError(
            "60-01", MessageText({texts.companyNameTooLong, field.Converted(), "\"", texts.lineMark,
                                  LineNo(field.HeaderValue(field.descriptor.tag)), "\r\n"}));
}

void CheckSendCode(const HeaderField& field)
{
    if (field.Value() != "07")
        ReportInvalidValue(field, "SEND-01");
}

void CheckPriority(const HeaderField& field)
{
    if (field.Value().size() != 2)
        ReportInvalidValue(field, "PRT-01");
}

// The value rule of each descriptor code that has one; other codes are only
// tested for presence.
const std::unordered_map<std::string_view, ValueRule>& ValueRules()
{
    static const std::unordered_map<std::string_view, ValueRule> rules{
        {":50:", [](const HeaderField& f) { CheckPayerAccount(f.check, f.descriptor); }},
        {"/RNN/", [](const HeaderField& f) { ReportRnnField(f.check, f.stored); }},
        {"/IDN/", CheckBin},
        {"/IRS/", CheckResidency},
        {"/SECO/", CheckSector},
        {":52B:", CheckBankCode},
        {":53B:", CheckBankCode},
        {":54B:", CheckBankCode},
        {":56B:", CheckBankCode},
        {":57B:", CheckBankCode},
        {":59:", CheckBeneficiaryAccount},
        {"/NAME/", CheckName},
        {"/CHIEF/", [](const HeaderField& f) { CheckNameChars(f, "/CHIEF/", true); }},
        {"/MAINBK/", [](const HeaderField& f) { CheckNameChars(f, "/MAINBK/", false); }},
        {"/DATE/", [](const HeaderField& f) { CheckDate(f.check, f.Value(), f.descriptor); }},
        {"/PERIOD/", [](const HeaderField& f) { CheckPeriod(f.check, f.Value()); }},
        {"/SEND/", CheckSendCode},
        {"/PRT/", CheckPriority},
    };
    return rules;
}

int EconomicSector(const ContentCheck& check)
{
    return kz::TextToIntDef(ValueText(check.message.Header().Value(":50:/SECO/")), 0);
}

void CheckHeaderField(const ContentCheck& check, FieldDescriptor& descriptor, int sector)
{
    const FieldValue stored = check.message.Header().Value(descriptor.LookupName());
    descriptor.held = stored.present;
    if (!stored.present) {
        if (descriptor.mandatory && descriptor.HeaderOnly())
            check.journal.AddError(descriptor.code + "-1-",
                                   Texts().headerFieldMissing + descriptor.code);
        return;
    }
    const auto rule = ValueRules().find(descriptor.code);
    if (rule != ValueRules().end())
        rule->second(HeaderField{check, descriptor, stored, sector});
}

void CheckHeaderPermissions(const ContentCheck& check)
{
    const PermittedFields permitted(check.fields,
                                    [](const FieldDescriptor& d) { return d.header; });
    ReportFieldsNotPermitted(check, check.message.Header(), permitted, "-2-",
                             Texts().headerFieldNotPermitted, Texts().headerFieldLineNote);
}

} // namespace

void CheckHeaderPart(const ContentCheck& check)
{
    if (check.refused)
        return;
    check.journal.SetEntryNo(0);
    const int sector = EconomicSector(check);
    for (FieldDescriptor& descriptor : check.fields)
        if (descriptor.header)
            CheckHeaderField(check, descriptor, sector);
    CheckHeaderPermissions(check);
}

void CheckPayerAccount(const ContentCheck& check, const FieldDescriptor& descriptor)
{
    const MessageTexts& texts = Texts();
    const std::string_view value = ValueText(check.message.Header().Value(":50:"));
    if (kz::TrimText(value).empty()) {
        check.journal.AddError("50-01", MessageText({texts.fieldNotFilled, descriptor.code, " - ",
                                                     descriptor.caption}));
        return;
    }
    const std::string_view kind = value.substr(0, 3);
    if (kind != "/C/" && kind != "/D/")
        AddValueError(check.journal, "50-02", texts.unknownOperationKind, descriptor.code, value);
    const std::string_view account = value.substr(std::min<size_t>(3, value.size()));
    const kz::IdCheckResult idCheck = kz::CheckIik(account);
    if (!idCheck.valid)
        check.journal.AddError(
            "50-03", MessageText({idCheck.reason, " - ", descriptor.code, " - \"", account, "\""}));
}

} // namespace swift
