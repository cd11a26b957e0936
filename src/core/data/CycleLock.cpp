#include "CycleLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace data {

// Opened for reading only: a lock file another user made is still ours to lock.
CycleLock::CycleLock(const std::filesystem::path& programDir)
    : m_fd(::open((programDir / ".mt102.lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666))
{
    if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0)
        m_held = errno != EWOULDBLOCK;
}

CycleLock::~CycleLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace data
