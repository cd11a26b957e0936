/*
 * Builds the name a processed file is moved under: its own name, or the payer's account taken from
 * the ":50:" value with ".txt" added, converted from Windows-1251 to UTF-8.
 */
#include "TargetName.h"

#include "kz/Cp1251Text.h"
#include "kz/TextHelpers.h"

namespace cycle {

std::string PayerAccount(std::string_view value50)
{
    std::string rest(value50);
    // The two cuts drop the first two "/"-separated parts; for "/D/KZ12" the first part is empty
    // and the second is "D".
    kz::CutToken(rest, '/', true);
    kz::CutToken(rest, '/', true);
    const size_t lastSeparator = rest.find_last_of("\\:/");
    return lastSeparator == std::string::npos ? rest : rest.substr(lastSeparator + 1);
}

std::filesystem::path TargetName(bool byAccount, const std::filesystem::path& fileName,
                                 std::string_view value50)
{
    if (!byAccount)
        return fileName;
    return kz::Utf8FromCp1251(PayerAccount(value50) + ".txt");
}

} // namespace cycle
