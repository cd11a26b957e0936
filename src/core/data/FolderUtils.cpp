/*
 * Path helpers for the work folders. They trim and normalise paths, list files by extension
 * through FolderListing, prune empty subfolders while keeping the input folder, and create
 * folders, throwing kz::Error when that fails.
 */
#include "FolderUtils.h"

#include "FileNames.h"
#include "FolderListing.h"
#include "kz/Error.h"

#include <system_error>

namespace fs = std::filesystem;

namespace data {

namespace {

// "In/" and "In" are one folder.
std::string WithoutTrailingSlash(std::string path)
{
    // The size test keeps the root: "///" becomes "/", not an empty string.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// A folder that only the clean-up may look into: not hidden, not read-only.
bool IsPlainFolder(const fs::directory_entry& entry)
{
    std::error_code ec;
    // Links are excluded, so the clean-up never descends into or removes a folder reached through
    // a link.
    if (!entry.is_directory(ec) || entry.is_symlink(ec))
        return false;
    if (entry.path().filename().native().starts_with('.'))
        return false;
    const auto perms = entry.status(ec).permissions();
    // A folder without owner write is content: it is not entered, and its parent is therefore not
    // empty and stays.
    return (perms & fs::perms::owner_write) != fs::perms::none;
}

} // namespace

std::string StripLastPathPart(const std::string& path)
{
    const auto slash = path.rfind('/');
    // "a/b/c" gives "a/b"; "/a" gives an empty string, because the only slash is the first byte.
    return slash == std::string::npos ? path : path.substr(0, slash);
}

fs::path PlainPath(const fs::path& path)
{
    fs::path plain;
    // Path iteration collapses repeated separators and yields an empty step for a trailing one. So
    // "./In//x/" gives ".", "In", "x" and an empty step, and becomes "In/x".
    for (const fs::path& step : path)
        if (!step.empty() && step != ".")
            plain /= step;
    return plain;
}

std::vector<fs::path> ListFolderFiles(const fs::path& folder, std::string_view extension)
{
    return FolderListing(folder).WithExtension(extension);
}

void RemoveEmptyFolders(const fs::path& folder, const fs::path& dirIn)
{
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return;
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec))
        if (IsPlainFolder(*it))
            RemoveEmptyFolders(it->path(), dirIn);
    // Children are handled first, so a folder whose subfolders were all removed is empty by now.
    // The slash-trimmed comparison keeps "In/" equal to "In". An is_empty failure returns false,
    // and the folder stays.
    if (WithoutTrailingSlash(folder.native()) != WithoutTrailingSlash(dirIn.native()) &&
        fs::is_empty(folder, ec))
        fs::remove(folder, ec);
}

void CreateFolder(const fs::path& folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The is_directory check makes success mean that a folder really stands at the path
    // afterwards.
    if (ec || !fs::is_directory(folder, ec))
        throw kz::Error("Не удалось создать папку ", folder);
}

} // namespace data
