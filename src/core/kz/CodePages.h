#pragma once

#include <string>
#include <string_view>

namespace kz {

// Code page 866 (DOS) and Windows-1251 conversions. Every byte gives exactly
// one character: 866 bytes without a 1251 counterpart become their nearest
// look-alike ('|', '-', '+', else '?').
std::string OemToAnsi(std::string_view oem);
std::string AnsiToOem(std::string_view ansi);

// A value taken from a payment file, made readable in 1251: empty when it holds
// nothing above a blank, converted from 866 when `convert` is set.
std::string OemTextToAnsi(std::string_view text, bool convert);

// The Unicode character of a Windows-1251 byte; the undefined byte 98 stays U+0098.
char16_t AnsiToUnicode(unsigned char ansi);

// The Unicode character of a KZ-1048 byte: 1251 but for the sixteen Kazakh letters.
char16_t Kz1048ToUnicode(unsigned char byte);

// A KZ-1048 text (1251 with sixteen Kazakh letters) as Unicode, byte by byte.
std::u16string Kz1048ToWide(std::string_view text);

} // namespace kz
