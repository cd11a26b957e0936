/*
 * Syncs a set of written paths in chunks of kAtOnce. Each chunk is opened, started on the
 * ParallelSync and waited for before the next chunk is opened, so at most kAtOnce descriptors are
 * open at a time. The first path that fails raises an error, and the chunks after it are not
 * flushed.
 */
#include "FlushWritten.h"

#include "kz/Error.h"

#include <cerrno>
#include <vector>

namespace fs = std::filesystem;

namespace cycle {

namespace {

// As many flushes at a time as the file system commits well together, and
// few descriptors open.
constexpr std::size_t kAtOnce = 32;

void FlushTogether(ParallelSync& sync, const std::vector<fs::path>& paths)
{
    std::vector<data::FileDescriptor> files;
    std::vector<int> fds;
    // opened holds pointers into paths, kept parallel to fds, so a result's index names its path.
    std::vector<const fs::path*> opened;
    for (const fs::path& path : paths) {
        data::FileDescriptor file = data::OpenForSync(path);
        // A path that can no longer be opened is skipped rather than reported.
        if (file.Get() < 0)
            continue;
        fds.push_back(file.Get());
        opened.push_back(&path);
        files.push_back(std::move(file));
    }
    // A chunk in which nothing opened, or an empty last chunk, starts no sync.
    if (fds.empty())
        return;
    sync.Start(std::move(fds));
    const std::vector<data::Errno> synced = sync.Wait();
    for (std::size_t i = 0; i < opened.size(); ++i)
        if (synced[i] != 0 && synced[i] != EINVAL)
            throw kz::Error("Не удалось записать файл ", *opened[i]);
}

} // namespace

void FlushWritten(ParallelSync& sync, const std::set<fs::path>& paths)
{
    std::vector<fs::path> chunk;
    for (const fs::path& path : paths) {
        chunk.push_back(path);
        if (chunk.size() == kAtOnce) {
            FlushTogether(sync, chunk);
            chunk.clear();
        }
    }
    // Flushes whatever is left over: 70 paths give chunks of 32, 32 and 6.
    FlushTogether(sync, chunk);
}

} // namespace cycle
