#pragma once

#include <string>

namespace data::test {

// Standard output of Debian's python3 running `script` with `argument`.
std::string RunPython(const std::string& script, const std::string& argument);

// The rows of a table as dbfread, an independent reader, sees them: one line
// per row, "FIELD=value|FIELD=value", dates in ISO form, text as UTF-8.
std::string DbfreadRows(const std::string& path);

} // namespace data::test
