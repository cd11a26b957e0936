/*
 * Flushes files in batches through ParallelSync. StartNext opens up to kAtOnce waiting paths and
 * hands their descriptors to the sync, and m_files keeps them open while the batch runs. Collect
 * waits for the batch and raises for the first path whose result is an error. GoOn moves on one
 * batch without blocking; Finish adds the shared paths and runs batches until nothing waits.
 */
#include "WrittenFlush.h"

#include "kz/Error.h"

#include <cerrno>

namespace fs = std::filesystem;

namespace cycle {

namespace {

// As many flushes at a time as the file system commits well together, and
// few descriptors open.
constexpr std::size_t kAtOnce = 32;

} // namespace

WrittenFlush::~WrittenFlush()
{
    // Waits without looking at the results, so the descriptors outlive the flush; failures found
    // here are dropped.
    if (!m_files.empty())
        m_sync.Wait();
}

void WrittenFlush::AddOnce(const std::vector<fs::path>& paths)
{
    m_waiting.insert(paths.begin(), paths.end());
}

void WrittenFlush::AddShared(const std::vector<fs::path>& paths)
{
    m_shared.insert(paths.begin(), paths.end());
}

void WrittenFlush::GoOn()
{
    if (!m_files.empty()) {
        // A batch still running makes GoOn return at once instead of blocking the cycle.
        if (!m_sync.Done())
            return;
        Collect();
    }
    StartNext();
}

void WrittenFlush::Finish()
{
    Collect();
    // Shared paths join only now. The set merge drops a path already waiting as a report.
    m_waiting.merge(m_shared);
    while (!m_waiting.empty()) {
        StartNext();
        Collect();
    }
}

void WrittenFlush::StartNext()
{
    std::vector<int> fds;
    while (!m_waiting.empty() && fds.size() < kAtOnce) {
        // Paths leave the ordered set in sorted order, extracted so the path can be moved out.
        fs::path path = std::move(m_waiting.extract(m_waiting.begin()).value());
        data::FileDescriptor file = data::OpenForSync(path);
        // A path that can no longer be opened, for instance removed since, is skipped without a
        // failure.
        if (file.Get() < 0)
            continue;
        fds.push_back(file.Get());
        m_files.push_back(std::move(file));
        m_paths.push_back(std::move(path));
    }
    if (!fds.empty())
        m_sync.Start(std::move(fds));
}

void WrittenFlush::Collect()
{
    if (m_files.empty())
        return;
    const std::vector<data::Errno> synced = m_sync.Wait();
    m_files.clear();
    // The paths are moved out before checking, so a raise leaves no batch behind. The clear makes
    // the moved-from vector surely empty.
    const std::vector<fs::path> paths = std::move(m_paths);
    m_paths.clear();
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (synced[i] != 0 && synced[i] != EINVAL)
            throw kz::Error("Не удалось записать файл ", paths[i]);
}

} // namespace cycle
