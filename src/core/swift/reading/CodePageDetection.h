#pragma once

#include <string_view>

namespace swift {

// The start of a file in one of the Unicode forms that are refused.
enum class ByteOrderMark { None, Utf16Le, Utf8 };

// FF FE is UTF-16 little-endian; EF BB, the start of the UTF-8 mark, is UTF-8.
ByteOrderMark FindByteOrderMark(std::string_view content);

// One of the 34 bytes that are Cyrillic letters in code page 866 but rare
// symbols in Windows-1251 and KZ-1048. ScanContent looks for them.
bool IsDosMarker(unsigned char byte);

} // namespace swift
