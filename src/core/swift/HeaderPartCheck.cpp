/*
 * Checks the header part of a payment message. For each header descriptor it looks up the field,
 * records whether the field is held, and reports a missing mandatory header-only field. When the
 * field is present, it runs the value rule mapped to the descriptor's code. It then reports header
 * fields that no descriptor permits. A value rule gets a HeaderField holding the check, the
 * descriptor, the stored value and the payer's economic sector. Rules add coded errors to the
 * check's journal. A refused file skips all of this.
 */
#include "HeaderPartCheck.h"

#include "CharChecks.h"
#include "DateChecks.h"
#include "FieldValue.h"
#include "MessageText.h"
#include "PermittedFields.h"
#include "RnnField.h"
#include "kz/BicCheck.h"
#include "kz/CodePages.h"
#include "kz/Cp1251Text.h"
#include "kz/IikCheck.h"
#include "kz/IinBinCheck.h"
#include "kz/TextHelpers.h"

#include <unordered_map>

namespace swift {
namespace {

// A header field found for a descriptor, with what its value rule needs.
struct HeaderField {
    // Held by reference, so a HeaderField lives only for the one rule call made in
    // CheckHeaderField.
    const ContentCheck& check;
    const FieldDescriptor& descriptor;
    FieldValue stored;
    // Read once per header from :50:/SECO/; it is 0 when that field is absent or not a number.
    int sector; // economic sector of the payer

    std::string_view Value() const { return ValueText(stored); }
    std::string Line() const { return LineNo(stored); }
    FieldValue HeaderValue(std::string_view name) const
    {
        // Any header field can be looked up here, not only the descriptor's own; the bank code
        // rule, for example, reads by tag.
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
    static const std::string invalid = kz::Cp1251("Недопустимое значение для поля: ");
    // For CheckResidency with value "3", this reads: the text, "/IRS/", " - \"", "3", "\"", then
    // the line mark and line number.
    field.AddError(errorCode, MessageText({invalid, field.descriptor.code, joiner, field.Value(),
                                           "\"", LineMark(), field.Line()}));
}

void CheckBin(const HeaderField& field)
{
    static const std::string message = kz::Cp1251("Ошибка в значении поля: /IDN/ ");
    // The reason that CheckIinBin returns is quoted in the message; the check's idnCrcOnly option
    // is passed through to it.
    const kz::IdCheckResult idCheck =
        kz::CheckIinBin(field.Value(), false, {}, field.check.options.idnCrcOnly);
    if (!idCheck.valid)
        field.AddError("IDN-01",
                       MessageText({message, idCheck.reason, LineMark(), field.Line(), "\r\n"}));
}

void CheckResidency(const HeaderField& field)
{
    const std::string_view value = field.Value();
    // "1" always passes; "2" passes everywhere except the :59: field, where only "1" is allowed.
    if (value != "1" && (field.descriptor.tag == ":59:" || value != "2"))
        ReportInvalidValue(field, "IRS-01");
}

// Compared as text: "15" passes, "0" and "90" do not; "A" Latin or "А" Cyrillic.
void CheckSector(const HeaderField& field)
{
    const std::string_view value = field.Value();
    // Text comparison means an empty value fails, and so does any value that sorts outside "1" to
    // "9" and is not one of the two letters.
    const bool valid = (value >= "1" && value <= "9") || value == "A" || value == "\xC0";
    if (!valid)
        ReportInvalidValue(field, "SECO-01", " = \"");
}

void CheckBankCode(const HeaderField& field)
{
    static const std::string bic = kz::Cp1251("БИК ");
    // The value is read by the descriptor's tag, such as ":52B:", and the line number in the
    // message is that field's own.
    const FieldValue stored = field.HeaderValue(field.descriptor.tag);
    const std::string_view value = ValueText(stored);
    const kz::IdCheckResult idCheck = kz::CheckBic(value);
    if (!idCheck.valid)
        field.AddError("2013",
                       MessageText({bic, field.descriptor.code, " - ", idCheck.reason, " - \"",
                                    value, "\"", LineMark(), LineNo(stored), "\r\n"}));
}

void CheckBeneficiaryAccount(const HeaderField& field)
{
    static const std::string iik = kz::Cp1251("ИИК: ");
    // The :59: field is read whatever descriptor ran this rule.
    const FieldValue stored = field.HeaderValue(":59:");
    const std::string_view value = ValueText(stored);
    const kz::IdCheckResult idCheck = kz::CheckIik(value);
    if (!idCheck.valid)
        field.AddError("59-00", MessageText({iik, idCheck.reason, " - :59: - \"", value, "\"",
                                             LineMark(), LineNo(stored), "\r\n"}));
}

// The permitted characters of a name-like subfield, with or without regard to the sector.
void CheckNameChars(const HeaderField& field, std::string_view code, bool sectorRule)
{
    // Spelt as the users have always read it.
    static const std::string sectorNote = kz::Cp1251(" | (Сектор экономикми 1,2) Строка № ");
    static const std::string fieldWord = kz::Cp1251("поле: ");
    // With sectorRule, only sectors 1 and 2 are checked; sector 0, which comes from a missing or
    // non-numeric :50:/SECO/, skips the check.
    if (sectorRule && field.sector != 1 && field.sector != 2)
        return;
    // The value is converted once and used by both CheckChars and the message, so DOS and Windows
    // files are checked on the same text.
    const std::string converted = field.Converted();
    // The message ends with either the sector note or the usual line mark, followed by the field's
    // line.
    CheckChars(field.check, converted, "FM", true,
               MessageText({fieldWord, code, " - \"", converted, "\"",
                            sectorRule ? sectorNote : LineMark(), field.Line()}));
}

void CheckName(const HeaderField& field)
{
    static const std::string tooLong =
        kz::Cp1251("Длина поля /NAME/ не должны превышать 60 символов:  - \"");
    CheckNameChars(field, "/NAME/", true);
    // The length is taken on the stored bytes, not the converted text: 61 bytes give 60-01.
    if (field.Value().size() > 60)
        field.AddError("60-01",
                       MessageText({tooLong, field.Converted(), "\"", LineMark(),
                                    LineNo(field.HeaderValue(field.descriptor.tag)), "\r\n"}));
}

void CheckSendCode(const HeaderField& field)
{
    // Only the exact text "07" passes.
    if (field.Value() != "07")
        ReportInvalidValue(field, "SEND-01");
}

void CheckPriority(const HeaderField& field)
{
    // Only the length is tested: any two characters pass.
    if (field.Value().size() != 2)
        ReportInvalidValue(field, "PRT-01");
}

// The value rule of each descriptor code that has one; other codes are only
// tested for presence.
const std::unordered_map<std::string_view, ValueRule>& ValueRules()
{
    // A function-local static, built on the first call; its keys view string literals, which
    // outlive the map. The :50: and /RNN/ rules pass the check on to functions that take it
    // directly.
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
    // The payer's sector subfield; a missing or non-numeric value gives 0.
    return kz::TextToIntDef(ValueText(check.message.Header().Value(":50:/SECO/")), 0);
}

void CheckHeaderField(const ContentCheck& check, FieldDescriptor& descriptor, int sector)
{
    static const std::string missing =
        kz::Cp1251("Пропущен обязательный реквизит заголовочной части - ");
    // The field is looked up by LookupName, while ValueRules is keyed by code.
    const FieldValue stored = check.message.Header().Value(descriptor.LookupName());
    // held is written on the descriptor itself, which is why the descriptors are taken as
    // non-const.
    descriptor.held = stored.present;
    if (!stored.present) {
        // The code is the descriptor's code plus "-1-"; only descriptors that are mandatory and
        // header-only are reported missing.
        if (descriptor.mandatory && descriptor.HeaderOnly())
            check.journal.AddError(descriptor.code + "-1-", missing + descriptor.code);
        return;
    }
    const auto rule = ValueRules().find(descriptor.code);
    // A code with no rule gets only the presence test above.
    if (rule != ValueRules().end())
        rule->second(HeaderField{check, descriptor, stored, sector});
}

void CheckHeaderPermissions(const ContentCheck& check)
{
    static const std::string notPermitted =
        kz::Cp1251("Недопустимый реквизит заголовочной части: ");
    static const std::string lineNote = kz::Cp1251("\" Строка № ");
    // Only descriptors flagged as header are permitted here; fields outside that set are reported
    // with the "-2-" suffix.
    const PermittedFields permitted(check.fields,
                                    [](const FieldDescriptor& d) { return d.header; });
    ReportFieldsNotPermitted(check, check.message.Header(), permitted, "-2-", notPermitted,
                             lineNote);
}

} // namespace

void CheckHeaderPart(const ContentCheck& check)
{
    // A refused file gets no header errors.
    if (check.refused)
        return;
    // Header errors carry entry 0, so no entry heading comes before them.
    check.journal.SetEntryNo(0);
    // The sector is read once, before the loop, and shared by every rule.
    const int sector = EconomicSector(check);
    for (FieldDescriptor& descriptor : check.fields)
        if (descriptor.header)
            CheckHeaderField(check, descriptor, sector);
    CheckHeaderPermissions(check);
}

void CheckPayerAccount(const ContentCheck& check, const FieldDescriptor& descriptor)
{
    static const std::string notFilled = kz::Cp1251("Не заполнен реквизит - ");
    static const std::string unknownKind = kz::Cp1251("Неизвестный вид операции - ");
    const std::string_view value = ValueText(check.message.Header().Value(":50:"));
    // A value of only blanks counts as not filled and ends the check.
    if (kz::TrimText(value).empty()) {
        check.journal.AddError(
            "50-01", MessageText({notFilled, descriptor.code, " - ", descriptor.caption}));
        return;
    }
    // substr returns at most three characters, so a shorter value gives a shorter kind, which
    // fails; an unknown kind still goes on to the account check.
    const std::string_view kind = value.substr(0, 3);
    if (kind != "/C/" && kind != "/D/")
        AddValueError(check.journal, "50-02", unknownKind, descriptor.code, value);
    // std::min keeps substr from throwing on values shorter than 3: "/C" gives an empty account.
    const std::string_view account = value.substr(std::min<size_t>(3, value.size()));
    const kz::IdCheckResult idCheck = kz::CheckIik(account);
    if (!idCheck.valid)
        check.journal.AddError(
            "50-03", MessageText({idCheck.reason, " - ", descriptor.code, " - \"", account, "\""}));
}

} // namespace swift
