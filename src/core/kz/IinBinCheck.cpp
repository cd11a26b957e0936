/*
 * Validates a 12-digit IIN or BIN in a fixed order: length, then all-digit bytes, then (unless
 * crcOnly) the date and category digits of a person or an entity, then the check digit. Each test
 * returns the first refusal with its Windows-1251 reason, so later tests may assume twelve ASCII
 * digits.
 */
#include "IinBinCheck.h"

#include "Cp1251Text.h"
#include "TextHelpers.h"

#include <array>

namespace kz {
namespace {

// Position is 1-based, so DigitAt(v, 12) is the last digit. Callers reach it only after every byte
// is known to be a digit.
int DigitAt(std::string_view value, size_t position)
{
    return value[position - 1] - '0';
}

int TwoDigitsAt(std::string_view value, size_t position)
{
    return DigitAt(value, position) * 10 + DigitAt(value, position + 1);
}

bool OneOf(char c, std::string_view set)
{
    return FindByte(set, c) != std::string_view::npos;
}

// Weights run cyclically from firstWeight up to 11 and back to 1. With 1 the eleven digits get
// weights 1 to 11; with 3 they get 3 to 11, then 1 and 2.
int WeightedRemainder(std::string_view value, int firstWeight)
{
    int sum = 0;
    for (size_t i = 0; i < 11; ++i) {
        const int weight = (firstWeight + static_cast<int>(i) - 1) % 11 + 1;
        sum += weight * DigitAt(value, i + 1);
    }
    return sum % 11;
}

bool CheckDigitMatches(std::string_view value)
{
    int remainder = WeightedRemainder(value, 1);
    // A remainder of 10 cannot be a single check digit, so the sum is redone with the shifted
    // weights. If that also gives 10, the number is refused.
    if (remainder == 10)
        remainder = WeightedRemainder(value, 3);
    return remainder != 10 && remainder == DigitAt(value, 12);
}

IdCheckResult CheckPersonPart(std::string_view value, std::string_view birthDate)
{
    const int month = TwoDigitsAt(value, 3);
    const int day = TwoDigitsAt(value, 5);
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return IdCheckResult::Refused(
            Cp1251("Первые 6 разрядов должны быть в фомате ггммдд (год, месяц, день)."));
    // birthDate is yyyymmdd, so skipping its first two characters leaves yymmdd to compare with
    // digits 1-6. std::min keeps substr from throwing on a text shorter than two characters.
    if (!birthDate.empty() &&
        birthDate.substr(std::min<size_t>(2, birthDate.size()), 6) != value.substr(0, 6))
        return IdCheckResult::Refused(Cp1251("Первые 6 разрядов не совпадают с датой рождения."));
    if (!OneOf(value[6], "123456"))
        return IdCheckResult::Refused(Cp1251("Разряд 7 должен быть равен 1, 3, 5, 2, 4 или 6."));
    return IdCheckResult::Valid();
}

IdCheckResult CheckEntityPart(std::string_view value)
{
    const int month = TwoDigitsAt(value, 3);
    if (month < 1 || month > 12)
        return IdCheckResult::Refused(
            Cp1251("Первые 4 разряда должны быть в фомате ггмм (год, месяц)."));
    if (!OneOf(value[4], "456"))
        return IdCheckResult::Refused(Cp1251("Разряд 5 должен быть равен 4, 5 или 6."));
    if (!OneOf(value[5], "01234"))
        return IdCheckResult::Refused(Cp1251("Разряд 6 должен быть равен 0, 1, 2, 3 или 4."));
    return IdCheckResult::Valid();
}

} // namespace

IdCheckResult CheckIinBin(std::string_view value, bool individual, std::string_view birthDate,
                          bool crcOnly)
{
    if (value.size() != 12)
        return IdCheckResult::Refused(Cp1251("Длина поля ИИН/БИН не равна 12 символам."));
    for (const char c : value)
        if (c < '0' || c > '9')
            return IdCheckResult::Refused(Cp1251("В ИИН/БИН содержится не цифровой разряд."));
    if (!crcOnly) {
        IdCheckResult part =
            individual ? CheckPersonPart(value, birthDate) : CheckEntityPart(value);
        if (!part.valid)
            return part;
    }
    if (!CheckDigitMatches(value))
        return IdCheckResult::Refused(Cp1251("Контрольный разряд не совпадает."));
    return IdCheckResult::Valid();
}

} // namespace kz
