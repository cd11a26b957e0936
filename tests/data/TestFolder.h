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

// Lays out a fresh program folder in `to` from the built one `from`: its field
// tables, support library, print templates and help, empty tables made here,
// empty work folders (the built folder may have been used by a run).
void LayOutProgramFolder(const std::string& from, const std::string& to);

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// Names of the entries of `folder`, sorted.
std::vector<std::string> EntryNames(const std::string& folder);

// The name of every regular file below `folder`, as often as it occurs.
std::multiset<std::string> FileNamesBelow(const std::string& folder);

// Standard output of Debian's python3 running `script` with `argument`.
std::string RunPython(const std::string& script, const std::string& argument);

// The rows of a table as dbfread, an independent reader, sees them: one line
// per row, "FIELD=value|FIELD=value", dates in ISO form, text as UTF-8.
std::string DbfreadRows(const std::string& path);

} // namespace data::test
