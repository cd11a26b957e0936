/*
 * Holds an exclusive flock on ".mt102.lock" in the program folder for the object's life; closing
 * the descriptor releases it. m_held starts true, so a lock file that cannot be opened, or a flock
 * error other than EWOULDBLOCK, still counts as held. Only a lock held by another makes it false.
 */
#include "CycleLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace data {

// Opened for reading only: a lock file another user made is still ours to lock.
CycleLock::CycleLock(const std::filesystem::path& programDir)
    : m_fd(::open((programDir / ".mt102.lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666))
{
    // A try without waiting. Only EWOULDBLOCK, the lock held elsewhere, sets m_held to false.
    if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0)
        m_held = errno != EWOULDBLOCK;
}

CycleLock::CycleLock(const std::filesystem::path& programDir, std::chrono::milliseconds patience)
    : CycleLock(programDir)
{
    constexpr auto kStep = std::chrono::milliseconds(10);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // Polls every 10 ms until the deadline, so a patience of zero makes no retry. A descriptor
    // that failed to open leaves m_held true, and the loop is never entered.
    while (!m_held && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kStep);
        m_held = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
    }
}

CycleLock::~CycleLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace data
