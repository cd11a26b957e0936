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

// The texts of payment files as UTF-8: KZ-1048 bytes (1251 with the Kazakh
// letters), and code page 866 bytes through their 1251 look-alikes.
std::string Utf8FromKz1048(std::string_view kz1048);
std::string Utf8FromOem(std::string_view oem);

} // namespace kz
