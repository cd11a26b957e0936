#pragma once

#include "ParallelSync.h"
#include "data/FileIo.h"

#include <cstddef>
#include <filesystem>
#include <set>
#include <vector>

namespace cycle {

// Files and folders written, opened to be flushed together; those that
// cannot be opened any more are left out.
class FlushSet {
public:
    explicit FlushSet(const std::set<std::filesystem::path>& paths);

    // The descriptors, in the order of the paths.
    std::vector<int> Descriptors() const;
    // Raises kz::Error naming the first that could not be flushed; the
    // results start at `first` of `synced`. A file system that cannot flush a
    // folder is no failure.
    void RaiseFailures(const std::vector<data::Errno>& synced, std::size_t first = 0) const;
    // Flushes them all and waits.
    void Flush(ParallelSync& sync) const;

private:
    std::vector<data::FileDescriptor> m_files;
    std::vector<std::filesystem::path> m_paths;
};

} // namespace cycle
