#include "WindowsFolder.h"

#include "kz/CaseFold.h"
#include "kz/Cp1251Text.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace data {

namespace {

// The last part of a value separated by "\" or "/", trailing separators aside.
std::string_view LastPart(std::string_view value)
{
    const std::size_t end = value.find_last_not_of("\\/");
    if (end == std::string_view::npos)
        return {};
    value = value.substr(0, end + 1);
    const std::size_t start = value.find_last_of("\\/:");
    return start == std::string_view::npos ? value : value.substr(start + 1);
}

// A name as it compares without regard to case: Latin and Cyrillic letters
// in upper case; a name with other letters only as it is.
std::string FoldedFolderName(std::string_view utf8)
{
    const std::string cp1251 = kz::Cp1251(utf8);
    if (kz::Utf8FromCp1251(cp1251) != utf8)
        return std::string(utf8);
    return kz::UpperCp1251(cp1251);
}

// The names of the subfolders of `folder`, sorted.
std::vector<std::string> SubfolderNames(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (std::error_code typeError; it->is_directory(typeError))
            names.push_back(it->path().filename().native());
    std::ranges::sort(names);
    return names;
}

} // namespace

bool IsWindowsFolder(const fs::path& value)
{
    const std::string& text = value.native();
    const bool driveLetter =
        text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':';
    return driveLetter || text.find('\\') != std::string::npos;
}

std::optional<fs::path> ProgramFolderFor(const fs::path& windowsValue, const fs::path& programDir)
{
    const std::string_view name = LastPart(windowsValue.native());
    if (name.empty() || name == "." || name == "..")
        return std::nullopt;
    const std::vector<std::string> names = SubfolderNames(programDir);
    if (std::ranges::find(names, name) != names.end())
        return programDir / name;
    const std::string folded = FoldedFolderName(name);
    for (const std::string& candidate : names)
        if (FoldedFolderName(candidate) == folded)
            return programDir / candidate;
    return std::nullopt;
}

} // namespace data
