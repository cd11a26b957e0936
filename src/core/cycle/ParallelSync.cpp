#include "ParallelSync.h"

#include <cerrno>
#include <system_error>
#include <unistd.h>

namespace cycle {

ParallelSync::~ParallelSync()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_work.notify_all();
    for (std::thread& helper : m_helpers)
        helper.join();
}

std::vector<data::Errno> ParallelSync::SyncAll(std::span<const int> fds)
{
    if (fds.size() > 1)
        StartHelpers(fds.size() - 1);
    std::unique_lock lock(m_mutex);
    m_fds = fds;
    m_results.assign(fds.size(), 0);
    m_next = 0;
    m_finished = 0;
    m_work.notify_all();
    TakeFiles(lock);
    m_done.wait(lock, [this] { return m_finished == m_fds.size(); });
    m_fds = {};
    return std::move(m_results);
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
        const std::size_t i = m_next++;
        const int fd = m_fds[i];
        lock.unlock();
        const data::Errno synced = ::fsync(fd) == 0 ? 0 : errno;
        lock.lock();
        m_results[i] = synced;
        if (++m_finished == m_fds.size())
            m_done.notify_one();
    }
}

} // namespace cycle
