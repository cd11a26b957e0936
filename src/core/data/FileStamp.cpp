/*
 * Reads a file's device, inode, size and change time through stat. It also tells whether that
 * change is under a second old by the real-time clock.
 */
#include "FileStamp.h"

#include <sys/stat.h>
#include <time.h>

namespace data {

FileStamp StampOf(const std::filesystem::path& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {};
    // The change time becomes whole nanoseconds: 5 s and 20 ns give 5000000020.
    return {info.st_dev, info.st_ino, info.st_size,
            static_cast<long long>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

bool ChangedLately(const FileStamp& stamp)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const long long nowNs = static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    return nowNs - stamp.changedNs < 1'000'000'000;
}

} // namespace data
