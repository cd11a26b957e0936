/*
 * Tracks which file names of one folder were modified and not yet closed after writing, moved or
 * deleted. It does this through one non-blocking inotify descriptor. Follow sets the watch up
 * again when the folder is another one or the watch has ended, then drains every pending event;
 * Written only looks at the set. A failed setup or a folder that went away closes the descriptor
 * and empties the set, so then no file counts as written.
 */
#include "WriterWatch.h"

#include <cstdint>
#include <sys/inotify.h>
#include <unistd.h>

namespace cycle {

namespace {

constexpr std::uint32_t kWatched =
    IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE | IN_MOVE_SELF;
// The watch no longer follows the folder's path.
constexpr std::uint32_t kFolderGone = IN_MOVE_SELF | IN_IGNORED;
// The file under this name is no longer the one written.
constexpr std::uint32_t kWriterGone = IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE;

} // namespace

WriterWatch::~WriterWatch()
{
    Stop();
}

void WriterWatch::Follow(const std::filesystem::path& folder)
{
    // m_fd is -1 after Stop, so a folder that was moved or removed is watched anew under its path
    // on the next call.
    if (m_fd < 0 || folder != m_folder)
        Watch(folder);
    TakeEvents();
}

bool WriterWatch::Written(const std::filesystem::path& path) const
{
    return m_written.contains(path.filename().native());
}

void WriterWatch::Watch(const std::filesystem::path& folder)
{
    Stop();
    m_folder = folder;
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // If the folder cannot be watched, Stop closes the new descriptor, and Written answers false
    // for every file.
    if (m_fd >= 0 && ::inotify_add_watch(m_fd, folder.c_str(), kWatched) < 0)
        Stop();
}

void WriterWatch::Stop()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_written.clear();
}

void WriterWatch::TakeEvents()
{
    alignas(inotify_event) char events[8192];
    // With IN_NONBLOCK, read fails once the queue is empty, which ends the loop. The m_fd check
    // ends it early when an event stopped the watch.
    for (ssize_t size = 0; m_fd >= 0 && (size = ::read(m_fd, events, sizeof events)) > 0;) {
        for (const char* at = events; m_fd >= 0 && at < events + size;) {
            const auto& event = *reinterpret_cast<const inotify_event*>(at);
            // Each event record is followed by its name, event.len bytes with padding, so the next
            // record begins past both.
            at += sizeof(inotify_event) + event.len;
            TakeEvent(event);
        }
    }
}

void WriterWatch::TakeEvent(const inotify_event& event)
{
    const std::string name = event.len > 0 ? event.name : "";
    // The folder's loss is checked first. An overflow clears the set, since lost events could
    // leave a name marked written for good.
    if (event.mask & kFolderGone)
        Stop();
    else if (event.mask & IN_Q_OVERFLOW)
        m_written.clear();
    else if (event.mask & IN_MODIFY)
        m_written.insert(name);
    else if (event.mask & kWriterGone)
        m_written.erase(name);
}

} // namespace cycle
