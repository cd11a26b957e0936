#pragma once

#include <chrono>
#include <filesystem>

namespace data {

// Keeps apart the cycles of programs that share a program folder (the
// service and the windows of an office): while one holds the lock, the others
// take no file and post nothing. The lock is the hidden file ".mt102.lock" in
// the folder, held with flock(2) and released by the end of the object or of
// the process. A folder where the file cannot be made is not locked at all:
// the cycle then tells its own failure.
class CycleLock {
public:
    explicit CycleLock(const std::filesystem::path& programDir);
    // Waits up to `patience` for another's lock to be released (a clerk's
    // edit waits for the service's cycle in hand).
    CycleLock(const std::filesystem::path& programDir, std::chrono::milliseconds patience);
    ~CycleLock();
    CycleLock(const CycleLock&) = delete;
    CycleLock& operator=(const CycleLock&) = delete;

    // False only when another holds the lock.
    bool Held() const { return m_held; }

private:
    int m_fd = -1;
    bool m_held = true;
};

} // namespace data
