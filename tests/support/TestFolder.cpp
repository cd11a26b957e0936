/*
 * Gives each test object a uniquely named folder under the system temp directory and removes it
 * with its contents on destruction. Small helpers read and write whole files in binary mode and
 * list the names found in a folder.
 */
#include "TestFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace data::test {

TestFolder::TestFolder()
{
    std::string pattern = (fs::temp_directory_path() / "mt102-data-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so afterwards pattern holds the name of the
    // folder it created.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    // The trailing "/" lets operator/ join names by plain concatenation.
    m_dir = pattern + "/";
}

TestFolder::~TestFolder()
{
    // The error_code overloads keep the destructor from throwing.
    std::error_code ec;
    // Read-only leftovers must not stop the clean-up.
    for (auto it = fs::recursive_directory_iterator(m_dir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    // Adding owner read, write and search permission beforehand lets remove_all enter and delete
    // read-only entries.
    fs::remove_all(m_dir, ec);
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads to end of file; a file that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> EntryNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorted because directory_iterator yields entries in no fixed order.
    std::ranges::sort(names);
    return names;
}

std::multiset<std::string> FileNamesBelow(const std::string& folder)
{
    std::multiset<std::string> names;
    // A multiset keeps a name once for each subfolder that holds a file of that name.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            names.insert(entry.path().filename().string());
    return names;
}

} // namespace data::test
