#pragma once

#include <filesystem>

namespace cli {

// Tells, through a descriptor to wait on, that a file was closed after
// writing in a folder or moved into it. A folder that cannot be watched (it
// does not exist yet) gives no descriptor: the caller's timer still runs.
class FolderWatch {
public:
    explicit FolderWatch(const std::filesystem::path& folder);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Readable when something happened; -1 when nothing is watched.
    int Descriptor() const { return m_fd; }
    // Forgets what happened so far.
    void Drain() const;

private:
    int m_fd = -1;
};

} // namespace cli
