#include "FolderUtils.h"

#include "FileNames.h"
#include "kz/Cp1251Text.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace data {

namespace {

std::string WithoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// A folder that only the clean-up may look into: not hidden, not read-only.
bool IsPlainFolder(const fs::directory_entry& entry)
{
    std::error_code ec;
    if (!entry.is_directory(ec) || entry.is_symlink(ec))
        return false;
    if (entry.path().filename().string().starts_with('.'))
        return false;
    const auto perms = entry.status(ec).permissions();
    return (perms & fs::perms::owner_write) != fs::perms::none;
}

} // namespace

std::string StripLastPathPart(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(0, slash);
}

std::vector<std::string> ListFolderFiles(const std::string& folder, const std::string& extension)
{
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() >= extension.size() &&
            SameNameNoCase(std::string_view(name).substr(name.size() - extension.size()),
                           extension))
            files.push_back(JoinPath(folder, name));
    }
    return files;
}

void RemoveEmptyFolders(const std::string& folder, const std::string& dirIn)
{
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return;
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec))
        if (IsPlainFolder(*it))
            RemoveEmptyFolders(it->path().string(), dirIn);
    if (WithoutTrailingSlash(folder) != WithoutTrailingSlash(dirIn) && fs::is_empty(folder, ec))
        fs::remove(folder, ec);
}

void CreateFolder(const std::string& folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder))
        throw std::runtime_error(kz::Cp1251("Не удалось создать папку ") + folder);
}

} // namespace data
