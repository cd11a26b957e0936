/*
 * Reads one folder in the constructor into two views: names in listing order, which WithExtension
 * walks, and a multimap from folded name to spelling, which Find uses. Forget drops a name from
 * both views so that later look-ups skip an entry the caller removed. Lists compares folders with
 * a trailing slash dropped.
 */
#include "FolderListing.h"

#include "FileNames.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace data {

namespace {

// "In/" and "In" are one folder.
fs::path WithoutTrailingSlash(const fs::path& folder)
{
    // "In/" ends in an empty filename, so parent_path turns it into "In". "In" already has a
    // filename and is kept as is.
    return folder.has_filename() ? folder : folder.parent_path();
}

} // namespace

FolderListing::FolderListing(const fs::path& folder) : m_folder(WithoutTrailingSlash(folder))
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().native();
        // Several spellings can fold alike ("Log" and "LOG"), so the map keeps every one under the
        // same key.
        m_byFolded.emplace(FoldedName(name), name);
        m_names.push_back(std::move(name));
    }
}

bool FolderListing::Lists(const fs::path& folder) const
{
    return WithoutTrailingSlash(folder) == m_folder;
}

std::vector<fs::path> FolderListing::WithExtension(std::string_view extension) const
{
    std::vector<fs::path> paths;
    for (const std::string& name : m_names) {
        const std::string_view view(name);
        // The size check keeps substr in range. For "a.TXT" and ".txt", the last four bytes ".TXT"
        // are compared case-blind and match.
        if (view.size() >= extension.size() &&
            SameNameNoCase(view.substr(view.size() - extension.size()), extension))
            paths.push_back(m_folder / name);
    }
    return paths;
}

std::optional<fs::path> FolderListing::Find(std::string_view name) const
{
    const auto [first, last] = m_byFolded.equal_range(FoldedName(name));
    if (first == last)
        return std::nullopt;
    const auto exact =
        std::find_if(first, last, [name](const auto& item) { return item.second == name; });
    // With "log" asked and both "LOG" and "log" listed, the exact spelling is returned. With only
    // "LOG" listed, the first case-blind match is returned.
    return m_folder / (exact != last ? exact : first)->second;
}

void FolderListing::Forget(std::string_view name)
{
    const auto [first, last] = m_byFolded.equal_range(FoldedName(name));
    for (auto it = first; it != last; ++it) {
        if (it->second == name) {
            m_byFolded.erase(it);
            break;
        }
    }
    std::erase(m_names, name);
}

} // namespace data
