/*
 * Runs fsync on a set of descriptors across helper threads and the caller. Start publishes the
 * descriptors and wakes the helpers through m_work. Each thread claims the next index under
 * m_mutex, flushes with the lock released, and records the result. The thread that finishes the
 * last file signals m_done. Wait lets the caller claim the remaining files itself, then waits for
 * the count of finished files to reach the total and resets the state for the next Start.
 */
#include "ParallelSync.h"

#include <cerrno>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace cycle {

ParallelSync::~ParallelSync()
{
    {
        const std::lock_guard lock(m_mutex);
        // Set under the lock so that a helper between its predicate check and its wait cannot miss
        // it.
        m_ending = true;
    }
    m_work.notify_all();
    for (std::thread& helper : m_helpers)
        helper.join();
}

void ParallelSync::Start(std::vector<int> fds)
{
    // Called before taking the lock; new helpers block on m_mutex until the descriptors are in
    // place.
    StartHelpers(fds.size());
    const std::lock_guard lock(m_mutex);
    m_results.assign(fds.size(), 0);
    m_fds = std::move(fds);
    m_next = 0;
    m_finished = 0;
    m_work.notify_all();
}

bool ParallelSync::Done()
{
    const std::lock_guard lock(m_mutex);
    // With no descriptors, 0 equals 0, so an empty call counts as done.
    return m_finished == m_fds.size();
}

std::vector<data::Errno> ParallelSync::Wait()
{
    std::unique_lock lock(m_mutex);
    TakeFiles(lock);
    // An empty call passes at once, since 0 files finished equals 0 files.
    m_done.wait(lock, [this] { return m_finished == m_fds.size(); });
    m_fds.clear();
    m_next = 0;
    m_finished = 0;
    return std::exchange(m_results, {});
}

void ParallelSync::StartHelpers(std::size_t wanted)
{
    while (m_helpers.size() < wanted) {
        try {
            m_helpers.emplace_back([this] { Help(); });
        } catch (const std::system_error&) {
            return; // the caller's thread flushes what no helper takes
        }
    }
}

void ParallelSync::Help()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_work.wait(lock, [this] { return m_ending || m_next < m_fds.size(); });
        if (m_ending)
            return;
        TakeFiles(lock);
    }
}

void ParallelSync::TakeFiles(std::unique_lock<std::mutex>& lock)
{
    while (m_next < m_fds.size()) {
        // The index is claimed under the lock, so no two threads flush the same file.
        const std::size_t i = m_next++;
        const int fd = m_fds[i];
        lock.unlock();
        // The flush runs unlocked, so the files are flushed concurrently.
        const data::Errno synced = ::fsync(fd) == 0 ? 0 : errno;
        lock.lock();
        m_results[i] = synced;
        if (++m_finished == m_fds.size())
            m_done.notify_one();
    }
}

} // namespace cycle
