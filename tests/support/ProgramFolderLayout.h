#pragma once

#include <string>

namespace data::test {

// Lays out a fresh program folder in `to` from the built one `from`: its field
// tables, support library, print templates and help, empty tables made here,
// empty work folders (the built folder may have been used by a run).
void LayOutProgramFolder(const std::string& from, const std::string& to);

} // namespace data::test
