#pragma once

#include <filesystem>
#include <string>
#include <unordered_set>

struct inotify_event;

namespace cycle {

// The files of one folder written since they were last closed after writing,
// as inotify tells it from the time the watch began: what the cycle knows of
// a file's local writers where it may not ask for a lease. A writer that
// opened a file before the watch began shows only once it writes again.
class WriterWatch {
public:
    WriterWatch() = default;
    ~WriterWatch();
    WriterWatch(const WriterWatch&) = delete;
    WriterWatch& operator=(const WriterWatch&) = delete;

    // Watches `folder` (again, after it was removed or moved, or when it is
    // another one) and takes in what happened there since the last call.
    // A folder that cannot be watched tells of no writer.
    void Follow(const std::filesystem::path& folder);
    // Whether the file of the folder was written and has not been closed since.
    bool Written(const std::filesystem::path& path) const;

private:
    void Watch(const std::filesystem::path& folder);
    // Ends the watch; the next Follow begins it anew.
    void Stop();
    void TakeEvents();
    void TakeEvent(const inotify_event& event);

    int m_fd = -1;
    std::filesystem::path m_folder;
    std::unordered_set<std::string> m_written; // file names
};

} // namespace cycle
