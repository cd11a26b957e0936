/*
 * Converts folder paths to and from config.ini values. Writing stores the 1251 bytes when they
 * convert back to the same path and would not read as UTF-8; otherwise it stores the UTF-8 bytes.
 * Reading takes a value as UTF-8 only when it holds a byte above 127 and is valid UTF-8; any other
 * value is converted from 1251.
 */
#include "FolderValue.h"

#include "kz/Cp1251Text.h"

#include <algorithm>

namespace data {

namespace {

bool HasNonAscii(std::string_view text)
{
    return std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
}

// Length of the UTF-8 sequence a lead byte opens; 0 for a byte no sequence starts with.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    // Lead bytes 0xC0, 0xC1 and those above 0xF4 return 0 and fail validation, as do continuation
    // bytes 0x80 to 0xBF.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(text[pos]));
        // A sequence cut off by the end fails, for example a two-byte lead as the last byte.
        if (length == 0 || pos + length > text.size())
            return false;
        for (std::size_t i = 1; i < length; ++i)
            if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80)
                return false;
        pos += length;
    }
    return true;
}

bool ReadsAsUtf8(std::string_view value)
{
    return HasNonAscii(value) && IsValidUtf8(value);
}

} // namespace

std::string FolderIniValue(const std::filesystem::path& folder)
{
    const std::string& native = folder.native();
    const std::string cp1251 = kz::Cp1251(native);
    // Only if converting the 1251 bytes back gives the same native bytes is the 1251 form usable;
    // otherwise the UTF-8 path is stored.
    const bool exact = kz::Utf8FromCp1251(cp1251) == native;
    return exact && !ReadsAsUtf8(cp1251) ? cp1251 : native;
}

std::filesystem::path FolderFromIniValue(std::string_view value)
{
    if (ReadsAsUtf8(value))
        return std::filesystem::path(std::string(value));
    return std::filesystem::path(kz::Utf8FromCp1251(value));
}

} // namespace data
