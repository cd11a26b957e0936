/*
 * Turns each Fault into an edit of a generated message's lines, and holds the table of each
 * fault's name and the error code it should provoke. InjectFault picks one of five group functions
 * by comparing the fault with the last enum member of each group, so it depends on the order of
 * the Fault enum. Each group switches on the fault and finds its target line by prefix through
 * MessageLines, whose Find throws when no line matches. Faults that need no line edit reach a
 * group's default branch and change nothing.
 */
#include "FaultInjection.h"

#include <array>
#include <cstdio>
#include <stdexcept>

namespace mt102gen {

namespace {

// One row of kFaults: `name` is what FaultName returns, and `code` is what ExpectedCode returns.
struct FaultInfo {
    Fault fault;
    std::string_view name;
    std::string_view code;
};

// Codes as Windows-1251 bytes: "АААА!" is four bytes C0 and "!".
constexpr std::array kFaults = {
    FaultInfo{Fault::Utf16Bom, "utf16-bom", "000-01"},
    FaultInfo{Fault::Utf8Bom, "utf8-bom", "000-01"},
    FaultInfo{Fault::BadBlock1, "bad-block1", "000-01"},
    FaultInfo{Fault::BadBlock2, "bad-block2", "000-02"},
    FaultInfo{Fault::BadBlock4, "bad-block4", "000-04"},
    FaultInfo{Fault::EmptyLine, "empty-line", "000-05"},
    FaultInfo{Fault::BadLineStart, "bad-line-start", "000-06"},
    FaultInfo{Fault::TagWithoutColon, "tag-without-colon", "000-07"},
    FaultInfo{Fault::Field70Misplaced, "field70-misplaced", "000-07"},
    FaultInfo{Fault::MissingEnd, "missing-end", "000-09"},
    FaultInfo{Fault::Second32A, "second-32a", "000-10"},
    FaultInfo{Fault::MisplacedEnd, "misplaced-end", "000-11"},
    FaultInfo{Fault::EmptyAssignLine, "empty-assign-line", "ASG-01"},
    FaultInfo{Fault::TabInListValue, "tab-in-list-value", "\xC0\xC0\xC0\xC0!"},
    FaultInfo{Fault::MissingVo, "missing-vo", "VO-01"},
    FaultInfo{Fault::MissingKnp, "missing-knp", "KNP-01"},
    FaultInfo{Fault::BadVo, "bad-vo", "VO-02"},
    FaultInfo{Fault::BadKnp, "bad-knp", "KNP-02"},
    FaultInfo{Fault::UnknownKind, "unknown-kind", "VO-03"},
    FaultInfo{Fault::WrongControlSum, "wrong-control-sum", "SRC-01"},
    FaultInfo{Fault::BadOperationMarker, "bad-operation-marker", "50-02"},
    FaultInfo{Fault::BadPayerAccount, "bad-payer-account", "50-03"},
    FaultInfo{Fault::BadPayerBin, "bad-payer-bin", "IDN-01"},
    FaultInfo{Fault::BadBic, "bad-bic", "2013"},
    FaultInfo{Fault::BadReceiverAccount, "bad-receiver-account", "59-00"},
    FaultInfo{Fault::BadDate, "bad-date", "/DATE/-03"},
    FaultInfo{Fault::FutureDate, "future-date", "/DATE/-02"},
    FaultInfo{Fault::BadIrs, "bad-irs", "IRS-01"},
    FaultInfo{Fault::BadSeco, "bad-seco", "SECO-01"},
    FaultInfo{Fault::BadSend, "bad-send", "SEND-01"},
    FaultInfo{Fault::BadPrt, "bad-prt", "PRT-01"},
    FaultInfo{Fault::BadPayerNameChars, "bad-payer-name-chars", "FM01"},
    FaultInfo{Fault::LongPayerName, "long-payer-name", "60-01"},
    FaultInfo{Fault::HeaderRnn, "header-rnn", "RNN-01"},
    FaultInfo{Fault::UnknownHeaderField, "unknown-header-field", "/XYZ/-2-"},
    FaultInfo{Fault::MissingHeaderField, "missing-header-field", "/SEND/-1-"},
    FaultInfo{Fault::PeriodInBothParts, "period-in-both-parts", "/PERIOD/-3-"},
    FaultInfo{Fault::BadEntryNumber, "bad-entry-number", "21-01"},
    FaultInfo{Fault::BadCurrency, "bad-currency", ":32B:-01"},
    FaultInfo{Fault::AmountWithoutComma, "amount-without-comma", ":32B:-02"},
    FaultInfo{Fault::ZeroAmount, "zero-amount", ":32B:-03"},
    FaultInfo{Fault::BadPeriod, "bad-period", "PRD-01"},
    FaultInfo{Fault::BadSurname, "bad-surname", "FM01"},
    FaultInfo{Fault::EmptyFullName, "empty-full-name", ""},
    FaultInfo{Fault::BadBirthDate, "bad-birth-date", "DT-02"},
    FaultInfo{Fault::BadOpvPrefix, "bad-opv-prefix", "OPV-01"},
    FaultInfo{Fault::LongOpv, "long-opv", "OPV-02"},
    FaultInfo{Fault::EmptyOpv, "empty-opv", "OPV-03"},
    FaultInfo{Fault::BadIin, "bad-iin", "IDN-02"},
    FaultInfo{Fault::ListRnn, "list-rnn", "RNN-01"},
    FaultInfo{Fault::UnknownListField, "unknown-list-field", "/XYZ/-4-"},
    FaultInfo{Fault::MissingListField, "missing-list-field", "/DT/-3-"},
    FaultInfo{Fault::TotalMismatch, "total-mismatch", "32A-04"},
    FaultInfo{Fault::BadTotalDate, "bad-total-date", "32A-01"},
    FaultInfo{Fault::BadTotalCurrency, "bad-total-currency", "32A-02"},
};

// A linear scan of kFaults, so every Fault needs exactly one row to be found.
const FaultInfo& InfoOf(Fault fault)
{
    for (const FaultInfo& info : kFaults) {
        if (info.fault == fault)
            return info;
    }
    // Reached only for a Fault that has no row in kFaults.
    throw std::logic_error("fault without description");
}

// Makes the check digit of an identifier ending the line wrong.
void BreakLastDigit(std::string& line)
{
    // Adds one modulo 10 to the last character, so '7' becomes '8' and '9' becomes '0'. The line
    // must end in a digit. Only that digit changes, so the identifier's check no longer holds.
    line.back() = char('0' + (line.back() - '0' + 1) % 10);
}

std::string_view OpvPrefix(const FaultContext& context)
{
    // In the own-line layout "/OPV/" starts its own line; otherwise it follows ":70:" on the same
    // line. Find matches on either prefix.
    return context.field70OwnLine ? "/OPV/" : ":70:/OPV/";
}

// Flips the layout of the header's field 70 only; the entries keep theirs. In the own-line layout,
// ":70:" plus the next line "/NUM/n" becomes ":70:/NUM/n". In the inline layout, ":70:/NUM/n" is
// split into ":70:" and "/NUM/n" (substr(4) drops ":70:").
void MoveField70(MessageLines& lines, const FaultContext& context)
{
    const size_t at = lines.Find(context.field70OwnLine ? ":70:" : ":70:/NUM/");
    if (context.field70OwnLine) {
        lines.At(at) += lines.At(at + 1);
        lines.Remove(at + 1);
    } else {
        const std::string subfield = lines.At(at).substr(4);
        lines.At(at) = ":70:";
        lines.InsertAt(at + 1, subfield);
    }
}

void InjectStructureFault(Fault fault, MessageLines& lines, const FaultContext& context)
{
    // In a generated message ":20:" is at index 3, after the three block lines, so
    // `afterReference` is 4, which is the ":50:" line.
    const size_t afterReference = lines.Find(":20:") + 1;
    switch (fault) {
    case Fault::BadBlock1:
        // Keeps the address but drops the digits the builder writes after it.
        lines.At(0) = "{1:F01KCJBKZKXAXXX}";
        break;
    case Fault::BadBlock2:
        // The output direction letter 'O' replaces the input 'I'.
        lines.At(1) = "{2:O102GCVPKZ2AXXXXN}";
        break;
    case Fault::BadBlock4:
        // The trailing space leaves the block-4 opening line as something other than exactly
        // "{4:".
        lines.At(2) = "{4: ";
        break;
    case Fault::EmptyLine:
        lines.InsertAt(afterReference, "");
        break;
    case Fault::BadLineStart:
        lines.InsertAt(afterReference, " PAY");
        break;
    case Fault::TagWithoutColon:
        // Erases the colon at index 3 of the ":20:" line, so ":20:PAY1" becomes ":20PAY1".
        lines.At(afterReference - 1).erase(3, 1);
        break;
    case Fault::Field70Misplaced:
        MoveField70(lines, context);
        break;
    case Fault::MissingEnd:
        lines.Remove(lines.Find("-}"));
        break;
    case Fault::Second32A: {
        const size_t total = lines.Find(":32A:");
        // Inserts a copy before the original, leaving two identical ":32A:" lines in a row.
        lines.InsertAt(total, lines.At(total));
        break;
    }
    case Fault::MisplacedEnd:
        lines.InsertAt(afterReference, "-}");
        break;
    case Fault::EmptyAssignLine:
        // The empty line goes directly after the "/ASSIGN/" line, before its continuation line.
        lines.InsertAt(lines.Find("/ASSIGN/") + 1, "");
        break;
    case Fault::TabInListValue:
        // Searching from the first ":21:" puts the tab at the end of the first entry's surname.
        lines.At(lines.Find("/FM/", lines.FirstEntry())) += '\t';
        break;
    default:
        break;
    }
}

void InjectKindFault(Fault fault, MessageLines& lines)
{
    switch (fault) {
    case Fault::MissingVo:
        // Removing the line drops the whole subfield, not just its value.
        lines.Remove(lines.Find("/VO/"));
        break;
    case Fault::MissingKnp:
        lines.Remove(lines.Find("/KNP/"));
        break;
    case Fault::BadVo:
        lines.ReplaceValue("/VO/", "03");
        break;
    case Fault::BadKnp:
        lines.ReplaceValue("/KNP/", "999");
        break;
    case Fault::UnknownKind:
        // Changes both codes so that the pair (08, 015) matches none of the six kinds in CodesOf.
        lines.ReplaceValue("/VO/", "08");
        lines.ReplaceValue("/KNP/", "015");
        break;
    default:
        break;
    }
}

void InjectHeaderFault(Fault fault, MessageLines& lines, const FaultContext& context)
{
    // Later searches start at `payer` or `receiver`, so they hit that party's own "/IDN/",
    // "/IRS/", "/SECO/" or "/NAME/". The payer's lines come first in the message.
    const size_t payer = lines.Find(":50:");
    const size_t receiver = lines.Find(":59:");
    switch (fault) {
    case Fault::BadOperationMarker:
        // Index 5 of ":50:/D/..." is the 'D', so the line becomes ":50:/X/...".
        lines.At(payer)[5] = 'X';
        break;
    case Fault::BadPayerAccount:
        BreakLastDigit(lines.At(payer));
        break;
    case Fault::BadPayerBin:
        BreakLastDigit(lines.At(lines.Find("/IDN/", payer)));
        break;
    case Fault::BadBic:
        // Six characters where the builder writes eight ("CASPKZKA").
        lines.ReplaceValue(":52B:", "CASPKZ");
        break;
    case Fault::BadReceiverAccount:
        BreakLastDigit(lines.At(receiver));
        break;
    case Fault::BadDate:
        // Month 13 in YYMMDD form.
        lines.ReplaceValue("/DATE/", "261301");
        break;
    case Fault::FutureDate: {
        // One year after the payment date. For 2026-03-05, `text` becomes "270305".
        const auto later = context.paymentDate + std::chrono::years{1};
        char text[16]; // room for any value the compiler can imagine
        std::snprintf(text, sizeof text, "%02d%02u%02u", int(later.year()) % 100,
                      unsigned(later.month()), unsigned(later.day()));
        lines.ReplaceValue("/DATE/", text);
        break;
    }
    case Fault::BadIrs:
        // Starting at `receiver` skips the payer's "/IRS/", which comes earlier in the message.
        lines.ReplaceValue("/IRS/", "2", receiver);
        break;
    case Fault::BadSeco:
        lines.ReplaceValue("/SECO/", "0", payer);
        break;
    case Fault::BadSend:
        lines.ReplaceValue("/SEND/", "7");
        break;
    case Fault::BadPrt:
        lines.ReplaceValue("/PRT/", "5");
        break;
    case Fault::BadPayerNameChars:
        // Latin letters replace the Cyrillic payer name, and the payer's sector becomes "1".
        lines.ReplaceValue("/SECO/", "1", payer);
        lines.ReplaceValue("/NAME/", "TOO DALA", payer);
        break;
    case Fault::LongPayerName:
        // 61 bytes C0, each a single Windows-1251 character.
        lines.ReplaceValue("/NAME/", std::string(61, '\xC0'), payer);
        break;
    case Fault::HeaderRnn:
        // Adds the line right after the payer's "/IDN/", inside the header.
        lines.InsertAt(lines.Find("/IDN/", payer) + 1, "/RNN/600400000000");
        break;
    case Fault::UnknownHeaderField:
        lines.InsertAt(lines.Find("/PRT/") + 1, "/XYZ/1");
        break;
    case Fault::MissingHeaderField:
        lines.Remove(lines.Find("/SEND/"));
        break;
    case Fault::PeriodInBothParts:
        // Adds a header "/PERIOD/" with the same period the entries already carry.
        lines.InsertAt(lines.Find("/PRT/") + 1, "/PERIOD/" + context.period);
        break;
    default:
        break;
    }
}

void InjectListFault(Fault fault, MessageLines& lines, const FaultContext& context)
{
    // Every search below starts at the first ":21:", so only the first entry changes.
    const size_t entry = lines.FirstEntry();
    const size_t amount = lines.Find(":32B:", entry);
    const size_t opv = lines.Find(OpvPrefix(context), entry);
    switch (fault) {
    case Fault::BadEntryNumber:
        lines.ReplaceValue(":21:", "A1", entry);
        break;
    case Fault::BadCurrency:
        // Positions 5 to 7 of ":32B:KZT..." hold "KZT", so the line becomes ":32B:USD...".
        lines.At(amount).replace(5, 3, "USD");
        break;
    case Fault::AmountWithoutComma:
        // Drops ",00", so ":32B:KZT12345,00" becomes ":32B:KZT12345".
        lines.At(amount).resize(lines.At(amount).size() - 3);
        break;
    case Fault::ZeroAmount:
        lines.ReplaceValue(":32B:", "KZT0,00", entry);
        break;
    case Fault::BadPeriod:
        // Month 13 in the MMYYYY form that Period writes.
        lines.ReplaceValue("/PERIOD/", "132026", entry);
        break;
    case Fault::BadSurname:
        lines.ReplaceValue("/FM/", "IVANOV", entry);
        break;
    case Fault::EmptyFullName:
        // Empties all three name parts of the first entry but keeps their lines.
        for (const char* name : {"/FM/", "/NM/", "/FT/"})
            lines.ReplaceValue(name, "", entry);
        break;
    case Fault::BadBirthDate:
        lines.ReplaceValue("/DT/", "19901315", entry);
        break;
    case Fault::BadOpvPrefix:
        // The last character of the "/OPV/" line is the operation code letter, so "/OPV/C" becomes
        // "/OPV/X".
        lines.At(opv).back() = 'X';
        break;
    case Fault::LongOpv:
        // Doubles the code letter, so "/OPV/C" becomes "/OPV/CC".
        lines.At(opv) += lines.At(opv).back();
        break;
    case Fault::EmptyOpv:
        // Leaves the "/OPV/" prefix with no code.
        lines.At(opv).pop_back();
        break;
    case Fault::BadIin:
        BreakLastDigit(lines.At(lines.Find("/IDN/", entry)));
        break;
    case Fault::ListRnn:
        lines.InsertAt(lines.Find("/IDN/", entry) + 1, "/RNN/600400000000");
        break;
    case Fault::UnknownListField:
        lines.InsertAt(lines.Find("/IDN/", entry) + 1, "/XYZ/1");
        break;
    case Fault::MissingListField:
        lines.Remove(lines.Find("/DT/", entry));
        break;
    default:
        break;
    }
}

void InjectTotalFault(Fault fault, MessageLines& lines)
{
    // The total line reads ":32A:YYMMDDKZT<n>,00". The date is at indices 5 to 10, the currency at
    // 11 to 13, and the amount starts at 14.
    std::string& total = lines.At(lines.Find(":32A:"));
    switch (fault) {
    case Fault::TotalMismatch:
        // Prepends a digit to the amount, so "KZT12345,00" becomes "KZT112345,00".
        total.insert(14, "1");
        break;
    case Fault::BadTotalDate:
        total.replace(5, 6, "261301");
        break;
    case Fault::BadTotalCurrency:
        total.replace(11, 3, "USD");
        break;
    default:
        break;
    }
}

} // namespace

// In table order, which is also the order of the enum.
std::vector<Fault> AllFaults()
{
    std::vector<Fault> faults;
    for (const FaultInfo& info : kFaults)
        faults.push_back(info.fault);
    return faults;
}

std::string_view FaultName(Fault fault)
{
    return InfoOf(fault).name;
}

std::string_view ExpectedCode(Fault fault)
{
    return InfoOf(fault).code;
}

void InjectFault(Fault fault, MessageLines& lines, const FaultContext& context)
{
    // Utf16Bom, Utf8Bom and WrongControlSum fall into the structure and kind groups, where the
    // default branch does nothing. Generate applies them to the bytes and the control sum instead.
    if (fault <= Fault::TabInListValue)
        InjectStructureFault(fault, lines, context);
    else if (fault <= Fault::WrongControlSum)
        InjectKindFault(fault, lines);
    else if (fault <= Fault::PeriodInBothParts)
        InjectHeaderFault(fault, lines, context);
    else if (fault <= Fault::MissingListField)
        InjectListFault(fault, lines, context);
    else
        InjectTotalFault(fault, lines);
}

} // namespace mt102gen
