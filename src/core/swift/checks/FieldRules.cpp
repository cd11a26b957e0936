/*
 * Holds the value rules of the fields. Each rule gets a PresentField and writes its findings to
 * the journal of the file. kRules maps a part and a field code to one rule, RuleFor finds it, and
 * PartFields calls it for each field that is present. FileFacts reads the payer's sector and the
 * person keys once per file, and Converted turns the value of a DOS file into 1251 for quoting and
 * for the character tables.
 */
#include "FieldRules.h"

#include "AmountChecks.h"
#include "CharChecks.h"
#include "DateChecks.h"
#include "MessageText.h"
#include "RnnField.h"
#include "kz/BicCheck.h"
#include "kz/CodePages.h"
#include "kz/IikCheck.h"
#include "kz/IinBinCheck.h"
#include "kz/TextHelpers.h"
#include "swift/reading/MessageTexts.h"

namespace swift {
namespace {

// "Недопустимое значение для поля: " with the code, `joiner`, the quoted value and the line.
void ReportInvalidValue(const PresentField& field, std::string_view errorCode,
                        std::string_view joiner = " - \"")
{
    const MessageTexts& texts = Texts();
    // The message is the invalid-value text, the field code, the joiner, the quoted value and the
    // line mark with the line number of the field.
    field.AddError(errorCode, MessageText({texts.invalidFieldValue, field.descriptor.code, joiner,
                                           field.Value(), "\"", texts.lineMark, field.Line()}));
}

// The ":50:" line: "/C/" or "/D/" followed by the payer's account.
void CheckPayerAccount(const PresentField& field)
{
    const MessageTexts& texts = Texts();
    const FieldDescriptor& descriptor = field.descriptor;
    // The whole ":50:" header value is read directly, prefix included, rather than through the
    // field's own value.
    const std::string_view value = ValueText(field.HeaderValue(":50:"));
    // A blank value is reported as not filled, and nothing else is tested.
    if (kz::TrimText(value).empty()) {
        field.AddError("50-01", MessageText({texts.fieldNotFilled, descriptor.code, " - ",
                                             descriptor.caption}));
        return;
    }
    const std::string_view kind = value.substr(0, 3);
    // A wrong prefix is reported, but the text after the first three characters is still tested as
    // an account.
    if (kind != "/C/" && kind != "/D/")
        AddValueError(field.check.journal, "50-02", texts.unknownOperationKind, descriptor.code,
                      value);
    // A value shorter than three characters leaves an empty account for CheckIik.
    const std::string_view account = value.substr(std::min<size_t>(3, value.size()));
    const kz::IdCheckResult idCheck = kz::CheckIik(account);
    if (!idCheck.valid)
        field.AddError(
            "50-03", MessageText({idCheck.reason, " - ", descriptor.code, " - \"", account, "\""}));
}

void CheckBin(const PresentField& field)
{
    const MessageTexts& texts = Texts();
    // For the company's number this passes false and an empty birth date, while CheckPersonIin
    // passes true and the entry's birth date.
    const kz::IdCheckResult idCheck =
        kz::CheckIinBin(field.Value(), false, {}, field.check.options.idnCrcOnly);
    if (!idCheck.valid)
        field.AddError("IDN-01", MessageText({texts.idnValueError, idCheck.reason, texts.lineMark,
                                              field.Line(), "\r\n"}));
}

void CheckResidency(const PresentField& field)
{
    const std::string_view value = field.Value();
    // "1" always passes; "2" passes except when the field's tag is ":59:".
    if (value != "1" && (field.descriptor.tag == ":59:" || value != "2"))
        ReportInvalidValue(field, "IRS-01");
}

// Compared as text: "15" passes, "0" and "90" do not; "A" Latin or "А" Cyrillic.
void CheckSector(const PresentField& field)
{
    const std::string_view value = field.Value();
    const bool valid = (value >= "1" && value <= "9") || value == "A" || value == "\xC0";
    if (!valid)
        ReportInvalidValue(field, "SECO-01", " = \"");
}

void CheckBankCode(const PresentField& field)
{
    const MessageTexts& texts = Texts();
    // The value and its line number both come from the header entry named by the descriptor's tag.
    const FieldValue stored = field.HeaderValue(field.descriptor.tag);
    const std::string_view value = ValueText(stored);
    const kz::IdCheckResult idCheck = kz::CheckBic(value);
    if (!idCheck.valid)
        field.AddError(
            "2013", MessageText({texts.bankCodeLabel, field.descriptor.code, " - ", idCheck.reason,
                                 " - \"", value, "\"", texts.lineMark, LineNo(stored), "\r\n"}));
}

void CheckBeneficiaryAccount(const PresentField& field)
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
void CheckNameChars(const PresentField& field, bool sectorRule)
{
    const int sector = field.facts.sector;
    // With sectorRule, characters are tested only when the payer's sector is 1 or 2; a sector that
    // is absent or not numeric reads as 0 and skips the test.
    if (sectorRule && sector != 1 && sector != 2)
        return;
    const MessageTexts& texts = Texts();
    // The permitted-character tables are in 1251, so the value of a DOS file is converted before
    // testing.
    const std::string converted = field.Converted();
    // Digits are allowed here, and any finding goes under the code "FM01".
    CheckChars(field.check, converted, "FM", true,
               MessageText({texts.fieldLabel, field.descriptor.code, " - \"", converted, "\"",
                            sectorRule ? texts.sectorLineMark : texts.lineMark, field.Line()}));
}

void CheckName(const PresentField& field)
{
    const MessageTexts& texts = Texts();
    CheckNameChars(field, true);
    // The limit counts the bytes of the raw value, so 61 bytes fail.
    if (field.Value().size() > 60)
        field.AddError(
            "60-01", MessageText({texts.companyNameTooLong, field.Converted(), "\"", texts.lineMark,
                                  LineNo(field.HeaderValue(field.descriptor.tag)), "\r\n"}));
}

void CheckChief(const PresentField& field)
{
    CheckNameChars(field, true);
}

void CheckMainBookkeeper(const PresentField& field)
{
    CheckNameChars(field, false);
}

void CheckPaymentDate(const PresentField& field)
{
    CheckDate(field.check, field.Value(), field.descriptor);
}

void CheckSendCode(const PresentField& field)
{
    // Only the exact text "07" passes.
    if (field.Value() != "07")
        ReportInvalidValue(field, "SEND-01");
}

void CheckPriority(const PresentField& field)
{
    // Only the length is tested: any two characters pass.
    if (field.Value().size() != 2)
        ReportInvalidValue(field, "PRT-01");
}

void ReportRnn(const PresentField& field)
{
    // The value is not tested here; the stored field is passed to ReportRnnField whenever it is
    // present.
    ReportRnnField(field.check, field.stored);
}

void CheckPeriodValue(const PresentField& field)
{
    CheckPeriod(field.check, field.Value());
}

void CheckEntryNumber(const PresentField& field)
{
    // Text that is not a whole number reads as -1 and fails, as does a negative number.
    if (kz::TextToIntDef(field.Value(), -1) < 0)
        AddValueError(field.check.journal, "21-01", Texts().invalidFieldValue,
                      field.descriptor.code, field.Value());
}

void CheckEntryAmount(const PresentField& field)
{
    CheckAmount(field.check, field.Value(), field.descriptor);
}

void CheckEntryPerson(const PresentField& field)
{
    // The whole entry and the person keys go to CheckPerson, so the name fields of the entry are
    // checked together.
    CheckPerson(field.check, field.part, field.facts.person);
}

void CheckPersonIin(const PresentField& field)
{
    const MessageTexts& texts = Texts();
    // The birth date comes from the same entry as the number, so each person's number is checked
    // against their own birth date.
    const std::string_view birthDate = ValueText(field.part.Value(field.facts.person.birthDate));
    const kz::IdCheckResult idCheck =
        kz::CheckIinBin(field.Value(), true, birthDate, field.check.options.idnCrcOnly);
    if (!idCheck.valid)
        field.AddError("IDN-02", MessageText({texts.idnValueError, idCheck.reason, texts.lineMark,
                                              field.Line()}));
}

// Every value check. The order of the rows does not matter: a part's fields
// are checked in the order of the field table.
constexpr FieldRule kRules[] = {
    {"50-01 50-02 50-03", Part::Header, ":50:", CheckPayerAccount},
    {"FM01 60-01", Part::Header, "/NAME/", CheckName},
    {"IDN-01", Part::Header, "/IDN/", CheckBin},
    {"IRS-01", Part::Header, "/IRS/", CheckResidency},
    {"SECO-01", Part::Header, "/SECO/", CheckSector},
    {"FM01", Part::Header, "/CHIEF/", CheckChief},
    {"FM01", Part::Header, "/MAINBK/", CheckMainBookkeeper},
    {"RNN-01", Part::Header, "/RNN/", ReportRnn},
    {"2013", Part::Header, ":52B:", CheckBankCode},
    {"2013", Part::Header, ":53B:", CheckBankCode},
    {"2013", Part::Header, ":54B:", CheckBankCode},
    {"2013", Part::Header, ":56B:", CheckBankCode},
    {"2013", Part::Header, ":57B:", CheckBankCode},
    {"59-00", Part::Header, ":59:", CheckBeneficiaryAccount},
    {"/DATE/-01 /DATE/-02 /DATE/-03", Part::Header, "/DATE/", CheckPaymentDate},
    {"SEND-01", Part::Header, "/SEND/", CheckSendCode},
    {"PRT-01", Part::Header, "/PRT/", CheckPriority},
    {"PRD-01", Part::Header, "/PERIOD/", CheckPeriodValue},
    {"21-01", Part::List, ":21:", CheckEntryNumber},
    {":32B:-01 :32B:-02 :32B:-03", Part::List, ":32B:", CheckEntryAmount},
    // An entry whose names are all empty is reported uncoded as well.
    {"FM01 NM01 FT01 DT-01 DT-02 OPV-01 OPV-02 OPV-03", Part::List, "/OPV/", CheckEntryPerson},
    {"IDN-02", Part::List, "/IDN/", CheckPersonIin},
    {"RNN-01", Part::List, "/RNN/", ReportRnn},
    {"PRD-01", Part::List, "/PERIOD/", CheckPeriodValue},
};

} // namespace

// The sector reads as 0 when ":50:/SECO/" is absent or not numeric.
FileFacts::FileFacts(const ParsedMessage& message)
    : sector(kz::TextToIntDef(ValueText(message.Header().Value(":50:/SECO/")), 0)), person(message)
{
}

std::string PresentField::Converted() const
{
    // isWin false means DOS 866 or undecided, and asks for conversion; a Windows file's value is
    // passed unconverted.
    return kz::OemTextToAnsi(Value(), !check.isWin);
}

ValueCheck RuleFor(Part part, std::string_view code)
{
    // The first row that matches both part and code wins; e.g. "/IDN/" finds CheckBin in the
    // header and CheckPersonIin in an entry.
    for (const FieldRule& rule : kRules)
        if (rule.part == part && rule.code == code)
            return rule.check;
    return nullptr;
}

} // namespace swift
