#pragma once

#include <filesystem>
#include <sys/types.h>

namespace data {

// What tells that a file changed without reading it: which file the name
// stands for, its size and the time of its last change.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    long long changedNs = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of `path` now; the stamp of no file when it cannot be read.
FileStamp StampOf(const std::filesystem::path& path);

// Whether the file changed within the last second: a change in the same tick
// of the file system's clock may leave the stamp as it was, so a file read so
// soon after its change is looked at again.
bool ChangedLately(const FileStamp& stamp);

} // namespace data
