#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace data {

// How a folder stands in config.ini, which is a Windows-1251 file. A folder
// whose every character has a 1251 form is stored in 1251, so that an
// ordinary file stays one 1251 text and older files read as before. Any
// other folder (Kazakh letters, other scripts) is stored as its UTF-8 bytes.
// On reading, a value that is valid UTF-8 with a byte above 127 is UTF-8, any
// other is 1251. Cyrillic 1251 text is as good as never valid UTF-8; the rare
// 1251 form that is (a capital letter followed by "Ё", say) is stored in UTF-8
// instead, so every folder whose name is UTF-8 reads back exactly.
std::string FolderIniValue(const std::filesystem::path& folder);
std::filesystem::path FolderFromIniValue(std::string_view value);

} // namespace data
