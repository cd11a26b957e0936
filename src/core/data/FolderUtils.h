#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace data {

// The path without its last "/" and what follows; unchanged without a "/".
std::string StripLastPathPart(const std::string& path);

// The path without "." steps, repeated separators or a last separator: one
// spelling of a place however it was written. ".." stays: a link before it
// may lead elsewhere.
std::filesystem::path PlainPath(const std::filesystem::path& path);

// Full paths of the entries of `folder` whose names end in `extension`
// (".txt", any letter case), subfolders included, unsorted.
std::vector<std::filesystem::path> ListFolderFiles(const std::filesystem::path& folder,
                                                   std::string_view extension);

// Removes, bottom up, every subfolder of `folder` that holds no content
// anywhere below it. A file, a hidden (dot-named) entry or a read-only folder
// is content. `folder` is removed too when empty, unless it is `dirIn`.
void RemoveEmptyFolders(const std::filesystem::path& folder, const std::filesystem::path& dirIn);

// Creates `folder` with its missing parents; throws kz::Error naming the
// folder when that fails.
void CreateFolder(const std::filesystem::path& folder);

} // namespace data
