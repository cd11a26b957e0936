#pragma once

#include "kz/Clock.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mt102gen {

// The six payment kinds, by the operation kind and purpose code they carry.
enum class Kind {
    Pension,       // /VO/01 /KNP/010
    JudgesPension, // /VO/01 /KNP/001
    JudgesPenalty, // /VO/01 /KNP/014
    Social,        // /VO/01 /KNP/012
    PensionIp,     // /VO/08 /KNP/010
    SocialIp,      // /VO/08 /KNP/012
};

// One fault a generated file can carry; each names the error it provokes.
enum class Fault {
    Utf16Bom,
    Utf8Bom,
    BadBlock1,
    BadBlock2,
    BadBlock4,
    EmptyLine,
    BadLineStart,
    TagWithoutColon,
    Field70Misplaced,
    MissingEnd,
    Second32A,
    MisplacedEnd,
    EmptyAssignLine,
    TabInListValue,
    MissingVo,
    MissingKnp,
    BadVo,
    BadKnp,
    UnknownKind,
    WrongControlSum,
    BadOperationMarker,
    BadPayerAccount,
    BadPayerBin,
    BadBic,
    BadReceiverAccount,
    BadDate,
    FutureDate,
    BadIrs,
    BadSeco,
    BadSend,
    BadPrt,
    BadPayerNameChars,
    LongPayerName,
    HeaderRnn,
    UnknownHeaderField,
    MissingHeaderField,
    PeriodInBothParts,
    BadEntryNumber,
    BadCurrency,
    AmountWithoutComma,
    ZeroAmount,
    BadPeriod,
    BadSurname,
    EmptyFullName,
    BadBirthDate,
    BadOpvPrefix,
    LongOpv,
    EmptyOpv,
    BadIin,
    ListRnn,
    UnknownListField,
    MissingListField,
    TotalMismatch,
    BadTotalDate,
    BadTotalCurrency,
};

std::vector<Fault> AllFaults();
std::string_view FaultName(Fault fault);
// The error code the fault provokes among others; empty for an uncoded error.
// Field70Misplaced needs the placement rule opposite to the file's
// (`field70OwnLine`); BadOpvPrefix provokes nothing for the judges' kinds;
// WrongControlSum shows only against the control sum delivered beside the file.
std::string_view ExpectedCode(Fault fault);

struct Options {
    Kind kind = Kind::Pension;
    int entries = 1;
    bool dos = false;            // code page 866 (no Kazakh letters) instead of 1251
    bool kazakhLetters = true;   // 1251 names with KZ-1048 letters; false: plain 1251
    bool field70OwnLine = false; // ":70:" alone on its line, its subfields below
    bool manyNames = false;      // thousands of surnames instead of a dozen, as an office sees
    std::uint32_t seed = 1;
    kz::Date paymentDate{std::chrono::year{2026}, std::chrono::month{3}, std::chrono::day{5}};
    std::vector<Fault> faults;
};

struct GeneratedFile {
    std::string bytes;        // the file as written, lines ended by CR LF
    std::uint32_t controlSum; // the control sum a bank would deliver beside it
    long long totalTenge;     // the total of the entries as generated
};

GeneratedFile Generate(const Options& options);

} // namespace mt102gen
