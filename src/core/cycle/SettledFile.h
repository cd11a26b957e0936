#pragma once

#include <chrono>
#include <filesystem>

namespace cycle {

// What the cycle makes of an entry of the input listing.
enum class EntryState {
    Payment, // a payment file to take now
    Writing, // changed within the settle time: another program may still be writing it
    Other,   // a folder or anything else that is not a regular file
};

// Classifies `path`; with a zero `settleTime` no file counts as being written.
// Modification times are the file system's, so "now" is the real system time.
EntryState ClassifyEntry(const std::filesystem::path& path, std::chrono::milliseconds settleTime);

} // namespace cycle
