#pragma once

#include "ParallelSync.h"
#include "data/FileIo.h"

#include <filesystem>
#include <set>
#include <vector>

namespace cycle {

// Flushes the files and folders a cycle wrote to disk, a few dozen side by
// side at a time on helper threads, while the cycle goes on; those that
// cannot be opened any more are left out. A failure names the first file
// that could not be flushed; a file system that cannot flush a folder is no
// failure.
class WrittenFlush {
public:
    explicit WrittenFlush(ParallelSync& sync) : m_sync(sync) {}
    // Waits for the flush in flight, whose files it holds open.
    ~WrittenFlush();
    WrittenFlush(const WrittenFlush&) = delete;
    WrittenFlush& operator=(const WrittenFlush&) = delete;

    // Files written once (reports), flushed as soon as may be.
    void AddOnce(const std::vector<std::filesystem::path>& paths);
    // Files and folders written again and again (logs, tables, folders),
    // flushed once, by Finish.
    void AddShared(const std::vector<std::filesystem::path>& paths);
    // Starts flushing what waits once the flush in flight is done; raises
    // kz::Error for a file that one could not flush.
    void GoOn();
    // Flushes everything added and waits; raises as GoOn.
    void Finish();

private:
    void StartNext();
    // Waits for the flush in flight and raises its failure.
    void Collect();

    ParallelSync& m_sync;
    std::set<std::filesystem::path> m_waiting;
    std::set<std::filesystem::path> m_shared;
    std::vector<data::FileDescriptor> m_files; // in flight
    std::vector<std::filesystem::path> m_paths;
};

} // namespace cycle
