#pragma once

#include <string>
#include <string_view>

namespace kz {

// Fixed texts are written in the source as UTF-8; everything the program
// writes is Windows-1251. A character without a 1251 byte becomes '?'.
std::string Cp1251(std::string_view utf8);

// The same, and the sixteen Kazakh letters on their KZ-1048 bytes.
std::string Kz1048(std::string_view utf8);

// 1251 bytes as UTF-8, for terminals and the GUI.
std::string Utf8FromCp1251(std::string_view cp1251);

// The KZ-1048 byte of a character, '?' when it has none.
char Kz1048Byte(char32_t character);

// Decodes the UTF-8 sequence at `pos`, advancing it; malformed input gives U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

// The texts of payment files as UTF-8: KZ-1048 bytes (1251 with the Kazakh
// letters), and code page 866 bytes through their 1251 look-alikes.
std::string Utf8FromKz1048(std::string_view kz1048);
std::string Utf8FromOem(std::string_view oem);
// The same appended to `out`, which keeps its room between calls.
void AppendUtf8FromKz1048(std::string_view kz1048, std::string& out);
void AppendUtf8FromOem(std::string_view oem, std::string& out);

// The number of characters of UTF-8 text, as a terminal lines them up.
std::size_t Utf8CharacterCount(std::string_view utf8);

} // namespace kz
