/*
 * Checks a bank identifier code position by position and refuses with a Windows-1251 message at
 * the first rule broken. An empty value passes.
 */
#include "BicCheck.h"

#include "Cp1251Text.h"

namespace kz {

IdCheckResult CheckBic(std::string_view value)
{
    if (value.empty())
        return IdCheckResult::Valid();
    if (value.size() != 8 && value.size() != 11)
        return IdCheckResult::Refused(Cp1251("Длина не равна 8 или 11 символам."));
    // Only the ASCII capitals A to Z are accepted here.
    for (const char c : value.substr(0, 4))
        if (c < 'A' || c > 'Z')
            return IdCheckResult::Refused(
                Cp1251("Первые 4 разряда должны быть заглавными латинскими буквами (код банка)"));
    // A length of 8 or 11 is already assured, so positions 4 to 7 exist.
    if (value.substr(4, 2) != "KZ")
        return IdCheckResult::Refused(Cp1251("Разряды 5-6 должны быть кодом РК (\"KZ\")"));
    if (value[6] != 'K' && value[6] != '2')
        return IdCheckResult::Refused(Cp1251("Разряд 7 должн быть равен \"K\" или \"2\""));
    // The banks' files have always been judged by 0, 1 and the capital O here,
    // whatever the message says.
    if (value[7] == '0' || value[7] == '1' || value[7] == 'O')
        return IdCheckResult::Refused(Cp1251("Разряд 8 не должен быть равен 1, 2 или букве \"O\""));
    return IdCheckResult::Valid();
}

} // namespace kz
