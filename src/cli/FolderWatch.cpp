/*
 * Wraps a non-blocking inotify descriptor that watches one folder; the caller waits on Descriptor,
 * then calls Drain so that events already seen do not wake it again.
 */
#include "FolderWatch.h"

#include <array>
#include <sys/inotify.h>
#include <unistd.h>

namespace cli {

FolderWatch::FolderWatch(const std::filesystem::path& folder)
    : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (m_fd >= 0 && ::inotify_add_watch(m_fd, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

FolderWatch::~FolderWatch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void FolderWatch::Drain() const
{
    std::array<char, 4096> events{};
    while (m_fd >= 0 && ::read(m_fd, events.data(), events.size()) > 0) {
    }
}

} // namespace cli
