#include "FileNames.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace data {

bool SameNameNoCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string JoinPath(const std::string& folder, std::string_view name)
{
    if (folder.empty() || folder.back() == '/')
        return folder + std::string(name);
    return folder + "/" + std::string(name);
}

std::string ResolveNoCase(const std::string& folder, std::string_view name)
{
    const std::string exact = JoinPath(folder, name);
    std::error_code ec;
    if (fs::exists(exact, ec))
        return exact;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (SameNameNoCase(entry, name))
            return JoinPath(folder, entry);
    }
    return exact;
}

bool ExistsNoCase(const std::string& folder, std::string_view name)
{
    std::error_code ec;
    return fs::exists(ResolveNoCase(folder, name), ec);
}

} // namespace data
