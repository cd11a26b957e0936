#pragma once

#include "data/FileIo.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace cycle {

// Flushes several files to disk at the same time on helper threads, while
// the caller goes on; the caller's thread takes its share once it waits. The
// helpers are started at the first call that needs them and kept for the
// next: starting and ending a thread for each file costs more than its flush,
// all the more while other threads of the program run.
class ParallelSync {
public:
    ParallelSync() = default;
    // Ends the helper threads.
    ~ParallelSync();
    ParallelSync(const ParallelSync&) = delete;
    ParallelSync& operator=(const ParallelSync&) = delete;

    // Starts the fsync of each descriptor; the last call's must have been
    // waited for. The descriptors stay open until then.
    void Start(std::vector<int> fds);
    // Whether every flush of the call started is done.
    bool Done();
    // Waits for the call started: the error of each flush, 0 for success.
    std::vector<data::Errno> Wait();

private:
    // Starts helpers up to `wanted`; fewer when the system refuses more.
    void StartHelpers(std::size_t wanted);
    void Help();
    // Flushes the files of the current call until none is left to take.
    void TakeFiles(std::unique_lock<std::mutex>& lock);

    std::mutex m_mutex;
    std::condition_variable m_work; // files to flush, or the end
    std::condition_variable m_done; // the last file of a call flushed
    std::vector<int> m_fds;
    std::vector<data::Errno> m_results;
    std::size_t m_next = 0;     // the next file to take
    std::size_t m_finished = 0; // files flushed in this call
    bool m_ending = false;
    std::vector<std::thread> m_helpers;
};

} // namespace cycle
