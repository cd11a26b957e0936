#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace data {

// The office's file system ignores letter case ("CONFIG" is "Config"); ours
// does not. The path of `name` inside `folder`: the entry that matches it
// without regard to case when one exists, else folder / name.
std::filesystem::path ResolveNoCase(const std::filesystem::path& folder, std::string_view name);

// Whether `name` exists in `folder`, matched without regard to case.
bool ExistsNoCase(const std::filesystem::path& folder, std::string_view name);

// Letter-case-insensitive equality of ASCII names.
bool SameNameNoCase(std::string_view a, std::string_view b);

// `name` with its Latin letters in lower case: equal for names that
// SameNameNoCase takes for one.
std::string FoldedName(std::string_view name);

} // namespace data
