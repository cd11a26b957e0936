#include "TargetName.h"

#include "kz/TextHelpers.h"

namespace cycle {

std::string PayerAccount(std::string_view value50)
{
    std::string rest(value50);
    kz::CutToken(rest, '/', true);
    kz::CutToken(rest, '/', true);
    const size_t lastSeparator = rest.find_last_of("\\:/");
    return lastSeparator == std::string::npos ? rest : rest.substr(lastSeparator + 1);
}

std::string TargetName(bool byAccount, std::string_view fileName, std::string_view value50)
{
    return byAccount ? PayerAccount(value50) + ".txt" : std::string(fileName);
}

} // namespace cycle
