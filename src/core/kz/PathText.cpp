/*
 * Makes a path printable by turning each control byte into "?" and leaving every other byte
 * unchanged. For Windows-1251 output it then passes that text to Kz1048.
 */
#include "PathText.h"

#include "Cp1251Text.h"

#include <algorithm>

namespace kz {

namespace {

bool IsControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

} // namespace

std::filesystem::path ShownPath(const std::filesystem::path& path)
{
    std::string text = path.native();
    std::replace_if(text.begin(), text.end(), IsControl, '?');
    return text;
}

std::string PathText(const std::filesystem::path& path)
{
    return Kz1048(ShownPath(path).native());
}

} // namespace kz
