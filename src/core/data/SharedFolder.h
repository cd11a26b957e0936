#pragma once

#include <filesystem>

namespace data {

// A program folder shared by several users is group-owned with the
// set-group-ID bit (new files there take its group). Within such a folder
// every file and folder this program makes must stay writable for the group,
// whatever umask the user's session has: the umask is set to 0002 then.
void KeepGroupAccessIn(const std::filesystem::path& programDir);

} // namespace data
