#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace data {

// The entries of one folder, read in one pass: their names in the order the
// folder yields them, and a look-up by name that ignores the letter case of
// Latin letters, as the office's file system does.
class FolderListing {
public:
    FolderListing() = default;
    // Lists `folder`; a folder that cannot be read lists nothing.
    explicit FolderListing(const std::filesystem::path& folder);

    // Whether this is the listing of `folder` (a trailing "/" aside).
    bool Lists(const std::filesystem::path& folder) const;
    // Full paths of the entries whose names end in `extension`, any letter
    // case, in listing order; subfolders included.
    std::vector<std::filesystem::path> WithExtension(std::string_view extension) const;
    // The entry spelt `name` in any letter case, its own spelling first.
    std::optional<std::filesystem::path> Find(std::string_view name) const;
    // An entry removed since the folder was listed.
    void Forget(std::string_view name);

private:
    std::filesystem::path m_folder;
    std::vector<std::string> m_names;
    std::unordered_multimap<std::string, std::string> m_byFolded; // folded name, name
};

} // namespace data
