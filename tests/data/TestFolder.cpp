/*
 * Implements the helpers declared in TestFolder.h: a private temporary folder per test, a builder
 * of a fresh program folder from the built one, small byte read/write and listing helpers, and a
 * bridge to python3 so tables can be checked with dbfread instead of the program's own reader.
 * TestFolder makes its folder in the constructor and removes it in the destructor, so a fixture
 * that holds one as a member gets a new folder for every test. DbfreadRows goes through RunPython,
 * which throws when the shell or the script exits with a non-zero status.
 */
#include "TestFolder.h"

#include "data/TableLayouts.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace data::test {

TestFolder::TestFolder()
{
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern is kept in a mutable string
    // and read back afterwards.
    std::string pattern = (fs::temp_directory_path() / "mt102-data-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    // The trailing slash lets callers build paths by plain concatenation, as operator/ does.
    m_dir = pattern + "/";
}

TestFolder::~TestFolder()
{
    // Every call takes an error_code, so the destructor never throws; a failure only leaves files
    // behind.
    std::error_code ec;
    // Read-only leftovers must not stop the clean-up.
    for (auto it = fs::recursive_directory_iterator(m_dir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_dir, ec);
}

void LayOutProgramFolder(const std::string& from, const std::string& to)
{
    const fs::path source(from), target(to);
    for (const char* folder : {"In", "Out", "Error", "Log", "Upd", "LogErr", "CONFIG"})
        fs::create_directories(target / folder);
    // Only the .txt field tables are copied from CONFIG; the .dbf tables are made empty below
    // instead.
    for (const auto& entry : fs::directory_iterator(source / "CONFIG"))
        if (entry.path().extension() == ".txt")
            fs::copy_file(entry.path(), target / "CONFIG" / entry.path().filename());
    fs::copy_file(source / "kolva32.dll", target / "kolva32.dll");
    for (const char* folder : {"print", "help"})
        if (fs::exists(source / folder))
            fs::copy(source / folder, target / folder, fs::copy_options::recursive);
    data::CreateEmptyTables((target / "CONFIG").string());
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    // Truncates an existing file. If the file cannot be opened, the write does nothing and reports
    // nothing.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> EntryNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives no defined order, so the names are sorted to make them comparable.
    std::ranges::sort(names);
    return names;
}

std::multiset<std::string> FileNamesBelow(const std::string& folder)
{
    std::multiset<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            names.insert(entry.path().filename().string());
    return names;
}

std::string RunPython(const std::string& script, const std::string& argument)
{
    // The script is passed through a quoted here-document, so the shell does not expand its text.
    // The argument is single-quoted, so it must not itself contain a single quote.
    const std::string command =
        "/usr/bin/python3 - '" + argument + "' <<'PYTHON_END'\n" + script + "\nPYTHON_END\n";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        throw std::runtime_error("popen failed");
    std::string output;
    std::array<char, 4096> buffer{};
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        output.append(buffer.data(), got);
    // pclose returns the shell's exit status; any non-zero status throws with the command and the
    // output captured so far.
    if (::pclose(pipe) != 0)
        throw std::runtime_error("python failed: " + command + "\n" + output);
    return output;
}

std::string DbfreadRows(const std::string& path)
{
    static const std::string script = R"(import sys, dbfread
for row in dbfread.DBF(sys.argv[1]):
    print('|'.join(f'{k}={v.isoformat() if hasattr(v, "isoformat") else v}'
                   for k, v in row.items()))
)";
    return RunPython(script, path);
}

} // namespace data::test
