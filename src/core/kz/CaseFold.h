#pragma once

#include <string>
#include <string_view>

namespace kz {

// Upper case of a Windows-1251 byte: Latin and Cyrillic letters alike.
unsigned char UpperCp1251(unsigned char c);
std::string UpperCp1251(std::string_view text);

// Upper case of a Latin or Cyrillic letter, Kazakh letters included; any
// other character as it is.
char32_t UpperLetter(char32_t letter);

// Upper case of a UTF-8 text: Latin, Cyrillic and the Kazakh letters; other
// characters and malformed bytes stay as they are.
std::string UpperUtf8(std::string_view utf8);

} // namespace kz
