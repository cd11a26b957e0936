#pragma once

#include <filesystem>
#include <string>

namespace kz {

// A path as it stands in a Windows-1251 text (report, protocol, logs): each
// character in its 1251 form, a Kazakh letter on its KZ-1048 byte, any other
// character as "?". Windows and terminals show the path itself instead.
std::string PathText(const std::filesystem::path& path);

} // namespace kz
