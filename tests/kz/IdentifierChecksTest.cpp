/*
 * Table-driven tests for the IIN/BIN, IIK and BIC checks. Each case names a value, the options
 * passed and the exact reason text expected; an empty reason means the value must be valid.
 * Reasons are written in UTF-8 and converted with Cp1251 before comparing with what the checks
 * return. A last test drives the account check past 64-bit arithmetic.
 */
#include "kz/BicCheck.h"
#include "kz/Cp1251Text.h"
#include "kz/IikCheck.h"
#include "kz/IinBinCheck.h"

#include <gtest/gtest.h>

using namespace kz;

namespace {

// individual picks the person rules over the company rules, birthDate is compared only for
// persons, and crcOnly skips the date and birth-date rules while keeping the length, digit and
// check-digit rules.
struct IinCase {
    const char* name;
    const char* value;
    bool individual;
    const char* birthDate;
    bool crcOnly;
    const char* reason; // UTF-8; empty for a valid value
};

// Among the 800416301 cases, 1806 is expected valid while 1807, 1820 and 1829 are refused, the
// last even with crcOnly; a 6-character birth date is reported as a mismatch, not as a format
// error.
const IinCase kIinCases[] = {
    {"ValidPerson", "800416300009", true, "", false, ""},
    {"ValidPersonWithBirthDate", "800416300009", true, "19800416", false, ""},
    {"ValidCompany", "940140000385", false, "", false, ""},
    {"SecondPassGivesCheckDigit", "800416301806", true, "", false, ""},
    {"SecondPassDigitWrong", "800416301807", true, "", false, "Контрольный разряд не совпадает."},
    {"BothPassesTen", "800416301820", true, "", false, "Контрольный разряд не совпадает."},
    {"BothPassesTenAnyDigit", "800416301829", true, "", true, "Контрольный разряд не совпадает."},
    {"WrongCheckDigit", "800416300008", true, "", true, "Контрольный разряд не совпадает."},
    {"TooShort", "80041630000", true, "", true, "Длина поля ИИН/БИН не равна 12 символам."},
    {"TooLong", "8004163000099", false, "", true, "Длина поля ИИН/БИН не равна 12 символам."},
    {"LeadingPlus", "+80041630000", true, "", true, "В ИИН/БИН содержится не цифровой разряд."},
    {"LeadingBlank", " 80041630000", true, "", true, "В ИИН/БИН содержится не цифровой разряд."},
    {"Letter", "8004163000O9", true, "", true, "В ИИН/БИН содержится не цифровой разряд."},
    {"Month13CrcOnlyPerson", "801316300008", true, "", true, ""},
    {"Month13CrcOnlyCompany", "801316300008", false, "", true, ""},
    {"Month13Person", "801316300008", true, "", false,
     "Первые 6 разрядов должны быть в фомате ггммдд (год, месяц, день)."},
    {"Month13Company", "801316300008", false, "", false,
     "Первые 4 разряда должны быть в фомате ггмм (год, месяц)."},
    {"Day32Person", "800432300009", true, "", false,
     "Первые 6 разрядов должны быть в фомате ггммдд (год, месяц, день)."},
    {"BirthDateDiffers", "800416300009", true, "19800115", false,
     "Первые 6 разрядов не совпадают с датой рождения."},
    {"BirthDateIgnoredWhenCrcOnly", "800416300009", true, "19800115", true, ""},
    {"BirthDateIgnoredForCompany", "940140000385", false, "19800115", false, ""},
    {"ShortBirthDate", "800416300009", true, "198004", false,
     "Первые 6 разрядов не совпадают с датой рождения."},
    {"PersonDigit7", "800416700009", true, "", false,
     "Разряд 7 должен быть равен 1, 3, 5, 2, 4 или 6."},
    {"CompanyDigit5", "940130000385", false, "", false, "Разряд 5 должен быть равен 4, 5 или 6."},
    {"CompanyDigit6", "940145000385", false, "", false,
     "Разряд 6 должен быть равен 0, 1, 2, 3 или 4."},
};

// PrintTo lets gtest show a failing case by its name rather than by the bytes of the struct.
void PrintTo(const IinCase& c, std::ostream* os)
{
    *os << c.name;
}

class IinBin : public testing::TestWithParam<IinCase> {};

} // namespace

TEST_P(IinBin, VerdictAndReason)
{
    const IinCase& c = GetParam();
    const IdCheckResult idCheck = CheckIinBin(c.value, c.individual, c.birthDate, c.crcOnly);
    // Validity and reason must agree: valid exactly when no reason is expected.
    EXPECT_EQ(idCheck.valid, std::string(c.reason).empty());
    EXPECT_EQ(idCheck.reason, Cp1251(c.reason));
}

INSTANTIATE_TEST_SUITE_P(Cases, IinBin, testing::ValuesIn(kIinCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// One case for a check that takes only the text; check points at CheckIik or CheckBic.
struct TextCase {
    const char* name;
    IdCheckResult (*check)(std::string_view);
    const char* value;
    const char* reason;
};

// An empty BIC passes, an 11-character BIC passes whatever its last three characters, and a blank
// inside an account reaches the check-digit rule rather than a character rule.
const TextCase kTextCases[] = {
    {"IikValidWithLetter", CheckIik, "KZ72722S000000000001", ""},
    {"IikValidDigits", CheckIik, "KZ12009NPS0413609816", ""},
    {"IikShort", CheckIik, "KZ72722S00000000001", "Длина ИИК не равна 20 символам."},
    {"IikSmallKz", CheckIik, "kz72722S000000000001", "Первые 2 символа не равны \"KZ\"."},
    {"IikCapitalO", CheckIik, "KZ72722SO00000000001",
     "Внутрибанковский номер (SO00000000001) не должен содержать символы I, Q, O."},
    {"IikCapitalQ", CheckIik, "KZ72722Q000000000001",
     "Внутрибанковский номер (Q000000000001) не должен содержать символы I, Q, O."},
    {"IikWrongCheckDigits", CheckIik, "KZ73722S000000000001", "Контрольный разряд не совпадает."},
    {"IikBlankInAccount", CheckIik, "KZ72722S 00000000001", "Контрольный разряд не совпадает."},
    {"IikCheckValueBlankPadded", CheckIik, "KZ7 722S000000000001",
     "Контрольный разряд не совпадает."},

    {"BicEmpty", CheckBic, "", ""},
    {"BicValid8", CheckBic, "CASPKZKA", ""},
    {"BicValid11AnyBranch", CheckBic, "GCVPKZ2A#1x", ""},
    {"BicNine", CheckBic, "CASPKZKAX", "Длина не равна 8 или 11 символам."},
    {"BicLowerBankCode", CheckBic, "CaSPKZKA",
     "Первые 4 разряда должны быть заглавными латинскими буквами (код банка)"},
    {"BicNotKz", CheckBic, "CASPRUKA", "Разряды 5-6 должны быть кодом РК (\"KZ\")"},
    {"BicPosition7", CheckBic, "CASPKZ1A", "Разряд 7 должн быть равен \"K\" или \"2\""},
    {"BicPosition8Zero", CheckBic, "CASPKZK0",
     "Разряд 8 не должен быть равен 1, 2 или букве \"O\""},
    {"BicPosition8One", CheckBic, "CASPKZK1", "Разряд 8 не должен быть равен 1, 2 или букве \"O\""},
    {"BicPosition8O", CheckBic, "CASPKZKO", "Разряд 8 не должен быть равен 1, 2 или букве \"O\""},
    {"BicPosition8Two", CheckBic, "CASPKZK2", ""},
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class AccountAndBank : public testing::TestWithParam<TextCase> {};

} // namespace

TEST_P(AccountAndBank, VerdictAndReason)
{
    const IdCheckResult idCheck = GetParam().check(GetParam().value);
    EXPECT_EQ(idCheck.valid, std::string(GetParam().reason).empty());
    EXPECT_EQ(idCheck.reason, Cp1251(GetParam().reason));
}

INSTANTIATE_TEST_SUITE_P(Cases, AccountAndBank, testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IikCheck, ManyLettersReduceWithoutOverflow)
{
    // Sixteen letters Z give the 38 digits "35" x 16 + "203500", far beyond 64 bits;
    // that number is 20 modulo 97, so the check digits are 98 - 20 = 78.
    const std::string account(16, 'Z');
    EXPECT_TRUE(CheckIik("KZ78" + account).valid);
    // Any other check digits must fail, so the 78 is not accepted by chance.
    EXPECT_FALSE(CheckIik("KZ79" + account).valid);
}
