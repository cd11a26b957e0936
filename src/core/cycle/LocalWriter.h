#pragma once

#include <filesystem>

namespace cycle {

// Whether a program on this computer holds a file open for writing.
enum class LocalWriter {
    None,    // no program here writes it
    Present, // a program here (a copy, a file server writing for a client) writes it
    Unseen,  // this program may not look: the file's writers are not known
};

// Asks the kernel for a read lease on `path`, which it refuses while any
// process has the file open for writing, and gives the lease back at once.
// A lease is allowed on the program's own files and, with the capability
// CAP_LEASE, on every file; on others, on file systems without leases and on
// network mounts (where writers on other computers are not seen anyway) the
// answer is Unseen.
LocalWriter FindLocalWriter(const std::filesystem::path& path);

} // namespace cycle
