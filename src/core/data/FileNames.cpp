/*
 * Matches names without regard to case on a file system that does regard it. SameNameNoCase and
 * FoldedName fold each byte with the same std::tolower call, so they agree. ResolveNoCase tries
 * the exact spelling before scanning the folder, and ExistsNoCase answers through it.
 */
#include "FileNames.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace fs = std::filesystem;

namespace data {

bool SameNameNoCase(std::string_view a, std::string_view b)
{
    // std::ranges::equal gives false at once for views of different lengths, so "ab" never equals
    // "abc". Bytes pass through unsigned char because std::tolower of a negative char is
    // undefined.
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string FoldedName(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

fs::path ResolveNoCase(const fs::path& folder, std::string_view name)
{
    fs::path exact = folder / name;
    std::error_code ec;
    if (fs::exists(exact, ec))
        return exact;
    // A folder that cannot be read sets `ec` and ends the scan, so the exact path is returned. The
    // first case-blind match in listing order wins.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path entry = it->path().filename();
        if (SameNameNoCase(entry.native(), name))
            return folder / entry;
    }
    return exact;
}

bool ExistsNoCase(const fs::path& folder, std::string_view name)
{
    std::error_code ec;
    return fs::exists(ResolveNoCase(folder, name), ec);
}

} // namespace data
