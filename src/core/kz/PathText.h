#pragma once

#include <filesystem>
#include <string>

namespace kz {

// A path as a person is shown it (window, standard output): as the system
// spells it, but with every control character (a file name here may hold CR,
// LF or TAB, which would break or forge the lines it stands in) as "?".
std::filesystem::path ShownPath(const std::filesystem::path& path);

// A path as it stands in a Windows-1251 text (report, protocol, logs): each
// character in its 1251 form, a Kazakh letter on its KZ-1048 byte, a control
// character or any other character as "?".
std::string PathText(const std::filesystem::path& path);

} // namespace kz
