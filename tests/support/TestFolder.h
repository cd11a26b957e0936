#pragma once

#include <set>
#include <string>
#include <vector>

namespace data::test {

// A fresh folder for one test, removed with everything in it afterwards.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // The folder, ending with "/".
    const std::string& Dir() const { return m_dir; }
    std::string operator/(const std::string& name) const { return m_dir + name; }

private:
    std::string m_dir;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// Names of the entries of `folder`, sorted.
std::vector<std::string> EntryNames(const std::string& folder);

// The name of every regular file below `folder`, as often as it occurs.
std::multiset<std::string> FileNamesBelow(const std::string& folder);

} // namespace data::test
