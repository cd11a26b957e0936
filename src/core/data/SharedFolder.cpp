/*
 * Sets a group-writable umask when the program folder carries the set-group-ID bit.
 */
#include "SharedFolder.h"

#include <sys/stat.h>

namespace data {

void KeepGroupAccessIn(const std::filesystem::path& programDir)
{
    struct stat folder {};
    if (::stat(programDir.c_str(), &folder) == 0 && (folder.st_mode & S_ISGID) != 0)
        ::umask(S_IWOTH);
}

} // namespace data
