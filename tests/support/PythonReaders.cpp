/*
 * Runs a Python script by feeding it to python3 on standard input through a shell here-document,
 * with one argument, and returns what it prints. DbfreadRows uses this to dump a table with the
 * dbfread library.
 */
#include "PythonReaders.h"

#include <array>
#include <cstdio>
#include <stdexcept>

namespace data::test {

std::string RunPython(const std::string& script, const std::string& argument)
{
    // "-" makes python read the script from standard input, and the quoted delimiter keeps the
    // shell from expanding anything in the script.
    const std::string command =
        "/usr/bin/python3 - '" + argument + "' <<'PYTHON_END'\n" + script + "\nPYTHON_END\n";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        throw std::runtime_error("popen failed");
    std::string output;
    std::array<char, 4096> buffer{};
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        output.append(buffer.data(), got);
    // A nonzero exit status throws, and the message carries the command and whatever output was
    // read.
    if (::pclose(pipe) != 0)
        throw std::runtime_error("python failed: " + command + "\n" + output);
    return output;
}

std::string DbfreadRows(const std::string& path)
{
    // Values that have isoformat, such as dates, print in ISO form; all others print through their
    // default string form.
    static const std::string script = R"(import sys, dbfread
for row in dbfread.DBF(sys.argv[1]):
    print('|'.join(f'{k}={v.isoformat() if hasattr(v, "isoformat") else v}'
                   for k, v in row.items()))
)";
    return RunPython(script, path);
}

} // namespace data::test
