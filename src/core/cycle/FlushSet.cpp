/*
 * Opens a set of written paths for syncing, hands their descriptors to a ParallelSync and turns
 * the results into an error. m_files and m_paths stay index-aligned, which RaiseFailures relies
 * on.
 */
#include "FlushSet.h"

#include "kz/Error.h"

#include <cerrno>

namespace cycle {

FlushSet::FlushSet(const std::set<std::filesystem::path>& paths)
{
    for (const std::filesystem::path& path : paths) {
        data::FileDescriptor file = data::OpenForSync(path);
        // A path that cannot be opened is dropped from both vectors, so their indexes stay
        // matched.
        if (file.Get() < 0)
            continue;
        m_files.push_back(std::move(file));
        m_paths.push_back(path);
    }
}

std::vector<int> FlushSet::Descriptors() const
{
    std::vector<int> fds;
    fds.reserve(m_files.size());
    for (const data::FileDescriptor& file : m_files)
        fds.push_back(file.Get());
    return fds;
}

void FlushSet::RaiseFailures(const std::vector<data::Errno>& synced, std::size_t first) const
{
    // EINVAL is tolerated: fsync returns it where the file system cannot sync that kind of file,
    // such as a folder.
    for (std::size_t i = 0; i < m_paths.size(); ++i)
        if (synced[first + i] != 0 && synced[first + i] != EINVAL)
            throw kz::Error("Не удалось записать файл ", m_paths[i]);
}

void FlushSet::Flush(ParallelSync& sync) const
{
    if (m_files.empty())
        return;
    sync.Start(Descriptors());
    // The results are read as following the order of Descriptors, from index 0.
    RaiseFailures(sync.Wait());
}

} // namespace cycle
