#pragma once

#include "WriterWatch.h"

#include <chrono>
#include <filesystem>

namespace cycle {

// What the cycle makes of an entry of the input listing.
enum class EntryState {
    Payment, // a payment file to take now
    Writing, // open for writing here, or changed within the settle time
    Other,   // a folder or anything else that is not a regular file
};

// Classifies `path`, a file of the folder `watch` follows. A file counts as
// being written while a program on this computer holds it open for writing
// (where the kernel will not tell, while `watch` saw it written and not yet
// closed), and while it changed within `settleTime` (zero: never), for
// writers on other computers that no look at this one finds. Modification
// times are the file system's, so "now" is the real system time.
EntryState ClassifyEntry(const std::filesystem::path& path, std::chrono::milliseconds settleTime,
                         const WriterWatch& watch);

} // namespace cycle
