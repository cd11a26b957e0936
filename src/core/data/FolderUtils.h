#pragma once

#include <string>
#include <vector>

namespace data {

// The path without its last "/" and what follows; unchanged without a "/".
std::string StripLastPathPart(const std::string& path);

// Full paths of the entries of `folder` whose names end in `extension`
// (".txt", any letter case), subfolders included, unsorted.
std::vector<std::string> ListFolderFiles(const std::string& folder, const std::string& extension);

// Removes, bottom up, every subfolder of `folder` that holds no content
// anywhere below it. A file, a hidden (dot-named) entry or a read-only folder
// is content. `folder` is removed too when empty, unless it is `dirIn`.
void RemoveEmptyFolders(const std::string& folder, const std::string& dirIn);

// Creates `folder` with its missing parents; throws, with a Russian message
// naming the folder, when that fails.
void CreateFolder(const std::string& folder);

} // namespace data
