#include "IikCheck.h"

#include "Cp1251Text.h"
#include "TextHelpers.h"

#include <optional>

namespace kz {
namespace {

// The account's characters 5-20 followed by "KZ00" as one digit string,
// each non-digit written as its code minus 55; none when a character has
// no such number (codes below that of "0").
std::optional<std::string> DigitString(std::string_view value)
{
    std::string digits;
    for (const char c : std::string(value.substr(4)) + "KZ00") {
        const int code = static_cast<unsigned char>(c);
        if (code < '0')
            return std::nullopt;
        if (c >= '0' && c <= '9')
            digits += c;
        else
            digits += std::to_string(code - 55);
    }
    return digits;
}

int Mod97(std::string_view digits)
{
    int remainder = 0;
    for (const char c : digits)
        remainder = (remainder * 10 + (c - '0')) % 97;
    return remainder;
}

} // namespace

IdCheckResult CheckIik(std::string_view value)
{
    if (value.size() != 20)
        return IdCheckResult::Refused(Cp1251("Длина ИИК не равна 20 символам."));
    if (value.substr(0, 2) != "KZ")
        return IdCheckResult::Refused(Cp1251("Первые 2 символа не равны \"KZ\"."));
    const std::string_view inner = value.substr(7);
    if (inner.find_first_of("IQO") != std::string_view::npos)
        return IdCheckResult::Refused(Cp1251("Внутрибанковский номер (") + std::string(inner) +
                                      Cp1251(") не должен содержать символы I, Q, O."));
    const auto digits = DigitString(value);
    if (!digits || TwoDigitText(98 - Mod97(*digits)) != value.substr(2, 2))
        return IdCheckResult::Refused(Cp1251("Контрольный разряд не совпадает."));
    return IdCheckResult::Valid();
}

} // namespace kz
